#include "AppEinstellungen.h"

#include "LangFile.h"
#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/Dc.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/System.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <climits>
#include <system_error>

namespace {

constexpr std::size_t kMaxProfilText = 4095;

bool istLeerzeichen(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads up to n integers separated by ',' as "%d,%d,..." does: each number may have blanks
// and a sign in front; reading stops at the first thing that does not fit. Returns the count.
int leseZahlenliste(std::string_view text, int *werte, int n)
{
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            if (i >= text.size() || text[i] != ',')
                return k;
            ++i;
        }
        while (i < text.size() && istLeerzeichen(text[i]))
            ++i;
        bool negativ = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativ = text[i++] == '-';
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return k;
        long long wert = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (wert <= INT_MAX)
                wert = wert * 10 + (text[i] - '0');
        if (negativ)
            wert = -wert;
        werte[k] = static_cast<int>(std::clamp<long long>(wert, INT_MIN, INT_MAX));
    }
    return n;
}

constexpr std::string_view kArchiv = "archiv";

// The path with "." and ".." taken out by name and without a trailing separator.
std::filesystem::path normal(const std::filesystem::path &p)
{
    std::filesystem::path n = p.lexically_normal();
    if (!n.has_filename() && n.has_relative_path())
        n = n.parent_path();
    return n;
}

// The folder a full path names as the system reaches it: links and ".." resolved as far as
// the folders exist, the rest by name; without a trailing separator.
std::filesystem::path wirklich(const std::filesystem::path &p)
{
    std::error_code ec;
    const std::filesystem::path w = std::filesystem::weakly_canonical(p, ec);
    return normal(ec ? p : w);
}

// A full path as the system reaches the folders above it, under its last name: a last folder
// that is a link (an "archiv" kept on a share) keeps the name it was given. "." and empty parts
// at the end name the folder before them.
std::filesystem::path benannt(const std::filesystem::path &p)
{
    std::filesystem::path q = p;
    while (q.has_relative_path() && (q.filename().empty() || q.filename() == "."))
        q = q.parent_path();
    const std::filesystem::path name = q.filename();
    if (name.empty() || name == "..")
        return wirklich(p);
    return wirklich(q.parent_path()) / name;
}

// A stored or typed folder as the full path it names: a relative one counts from the data
// folder, as the archive commands reach it.
std::filesystem::path vollerPfad(const std::filesystem::path &datenOrdner,
                                 const std::filesystem::path &ordner)
{
    return ordner.is_absolute() ? ordner : datenOrdner / ordner;
}

// A stored or typed folder as it is shown and used: the full path the system reaches, without
// "..".
std::string gezeigt(const std::filesystem::path &datenOrdner, const std::filesystem::path &ordner)
{
    return benannt(vollerPfad(datenOrdner, ordner)).string();
}

bool gleicherOrdner(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code ec;
    return wirklich(a) == wirklich(b) || std::filesystem::equivalent(a, b, ec);
}

bool istArchivDes(const std::filesystem::path &datenOrdner, const std::filesystem::path &p)
{
    return gleicherOrdner(p, datenOrdner / kArchiv);
}

// The folder that holds an "archiv" beside a file data.db, else empty; p a full path: the full
// path that earlier runs stored for the default and that a copied data folder carries along. A
// folder that is missing is no evidence: a share that is not mounted looks just like a data
// folder that moved away.
std::filesystem::path datenordnerDes(const std::filesystem::path &p)
{
    namespace fs = std::filesystem;
    // As named (an "archiv" that is itself a link stays that data folder's archive) and as the
    // system reaches it.
    for (const fs::path &w : {wirklich(p), benannt(p)}) {
        std::error_code ec;
        if (w.filename() == kArchiv && fs::is_regular_file(w.parent_path() / "data.db", ec))
            return w.parent_path();
    }
    return {};
}

// The data folder whose "archiv" a folder is, when that is another one than this.
std::filesystem::path andererDatenordner(const std::filesystem::path &datenOrdner,
                                         const std::filesystem::path &ordner)
{
    if (datenOrdner.empty() || ordner.empty())
        return {};
    const std::filesystem::path p = vollerPfad(datenOrdner, ordner);
    if (istArchivDes(datenOrdner, p))
        return {};
    const std::filesystem::path anderer = datenordnerDes(p);
    return anderer.empty() || gleicherOrdner(anderer, datenOrdner) ? std::filesystem::path()
                                                                   : anderer;
}

// Whether a folder is the data folder's own archive: by name, by another way to the same
// folder, or as another data folder's "archiv".
bool istEigenesArchiv(const std::filesystem::path &datenOrdner, const std::filesystem::path &ordner)
{
    if (datenOrdner.empty() || ordner.empty())
        return false;
    const std::filesystem::path p = vollerPfad(datenOrdner, ordner);
    return istArchivDes(datenOrdner, p) || !datenordnerDes(p).empty();
}

std::string textZeile(std::string_view bytes)
{
    const std::size_t ende = bytes.find('\n');
    std::string zeile(bytes.substr(0, ende));
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return pf::cp1252ToUtf8(zeile);
}

} // namespace

bool GetProgrammOrdner(std::string &ordner)
{
    const std::filesystem::path p = pf::programFolder();
    if (p.empty())
        return false;
    ordner = p.string();
    return true;
}

// ---------------------------------------------------------------------------------------------

CProfil::CProfil() = default;
CProfil::~CProfil() = default;

bool CProfil::IstIniSektion(std::string_view sektion)
{
    return sektion != "Workspace" && sektion != "Settings";
}

void CProfil::SetIniDatei(const std::filesystem::path &datei)
{
    m_ini = datei.empty() ? nullptr : std::make_unique<pf::Profile>(datei);
    std::erase_if(m_behalten, [](const auto &e) { return e.first.front() == 'i'; });
}

void CProfil::SetBenutzerSpeicher(std::unique_ptr<pf::Profile> speicher)
{
    m_benutzer = std::move(speicher);
    std::erase_if(m_behalten, [](const auto &e) { return e.first.front() == 'b'; });
}

std::string CProfil::BehaltenSchluessel(std::string_view sektion, std::string_view schluessel)
{
    // Sections and keys match without regard to case, as in the stores; the two stores apart.
    std::string s(1, IstIniSektion(sektion) ? 'i' : 'b');
    for (std::string_view teil : {sektion, std::string_view("\n"), schluessel})
        for (char c : teil)
            s += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return s;
}

pf::Profile *CProfil::Ziel(std::string_view sektion) const
{
    return IstIniSektion(sektion) ? m_ini.get() : m_benutzer.get();
}

int CProfil::GetProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe) const
{
    if (const auto it = m_behalten.find(BehaltenSchluessel(sektion, schluessel));
        it != m_behalten.end())
        return pf::Profile::intValue(it->second, vorgabe);
    const pf::Profile *p = Ziel(sektion);
    return p ? p->getInt(sektion, schluessel, vorgabe) : vorgabe;
}

std::string CProfil::GetProfileString(std::string_view sektion, std::string_view schluessel,
                                      std::string_view vorgabe) const
{
    const pf::Profile *p = Ziel(sektion);
    const auto it = m_behalten.find(BehaltenSchluessel(sektion, schluessel));
    std::string wert = it != m_behalten.end() ? it->second
                       : p                    ? p->getString(sektion, schluessel, vorgabe)
                                              : std::string(vorgabe);
    // The ini file's buffer holds 4095 characters of the file's code page, one byte each; the
    // user's store has no such limit. Cut between characters, never inside one.
    if (IstIniSektion(sektion))
        wert.resize(ZeichenPosition(wert, kMaxProfilText));
    return wert;
}

bool CProfil::WriteProfileInt(std::string_view sektion, std::string_view schluessel, int wert)
{
    return WriteProfileString(sektion, schluessel, std::to_string(wert));
}

bool CProfil::WriteProfileString(std::string_view sektion, std::string_view schluessel,
                                 std::string_view wert)
{
    pf::Profile *p = Ziel(sektion);
    std::string grund;
    const std::string behalten = BehaltenSchluessel(sektion, schluessel);
    if (p && p->writeString(sektion, schluessel, wert, &grund)) {
        m_behalten.erase(behalten);
        return true;
    }
    if (m_pSchreibfehler) {
        if (m_pSchreibfehler->m_bBehalten)
            m_behalten[behalten] = Trim(wert);
        m_pSchreibfehler->Notiere(p ? p->file() : std::filesystem::path(),
                                  p ? grund : "Die Einstellungsdatei ist nicht bekannt.");
    }
    return false;
}

CProfil &GetProfil()
{
    static CProfil profil;
    return profil;
}

CProfilSchreibfehler::CProfilSchreibfehler(bool behalten)
    : m_pAeusserer(GetProfil().m_pSchreibfehler), m_bBehalten(behalten)
{
    GetProfil().m_pSchreibfehler = this;
}

CProfilSchreibfehler::~CProfilSchreibfehler()
{
    GetProfil().m_pSchreibfehler = m_pAeusserer;
}

void CProfilSchreibfehler::Notiere(const std::filesystem::path &datei, const std::string &grund)
{
    if (m_pAeusserer)
        m_pAeusserer->Notiere(datei, grund);
    if (m_bFehlgeschlagen)
        return;
    m_bFehlgeschlagen = true;
    m_datei = datei;
    m_strGrund = grund;
}

// ---------------------------------------------------------------------------------------------

CAppEinstellungen::CAppEinstellungen()
{
    m_aStil[2] = 1;
    m_aStil[3] = 4;
    m_aStil[10] = 2;
}

bool CAppEinstellungen::Init()
{
    std::string programmOrdner;
    GetProgrammOrdner(programmOrdner);
    const std::filesystem::path datapfad = std::filesystem::path(programmOrdner) / "datapfad.dat";
    m_strDatenOrdner.clear();
    bool ok = true;

    std::string inhalt;
    if (pf::readBytes(datapfad, inhalt, 1 << 20)) {
        m_strDatenOrdner = Trim(textZeile(inhalt));
        std::error_code ec;
        const auto status = std::filesystem::status(m_strDatenOrdner, ec);
        if (m_strDatenOrdner.empty() || ec || !std::filesystem::exists(status)) {
            const std::string text =
                Uebersetzt(6500, "FEHLER: Auf den Ordner") + " \n  '" + m_strDatenOrdner + "'\n" +
                Uebersetzt(6501, "kann nicht zugegriffen werden!\n\nPrüfen Sie bitte, ob die "
                                 "Pfad-Angabe in der Datei\n") +
                "  '" + datapfad.string() + "'\n" +
                Uebersetzt(6502, "korrekt ist und, wenn der Ordner auf einem anderen Rechner "
                                 "liegt,\ndieser z.Z. auch erreichbar ist.\n");
            pf::MessageBox(text, {}, pf::MbOk);
            ok = false;
        }
    } else {
        m_strDatenOrdner = (std::filesystem::path(programmOrdner) / "data").string();
    }

    m_strProgrammOrdner = programmOrdner;
    if (!programmOrdner.empty()) {
        std::error_code ec; // the suite names its files by full path; a refusal is no error
        std::filesystem::current_path(programmOrdner, ec);
    }
    m_strIniDatei = (std::filesystem::path(m_strDatenOrdner) / "pramo.ini").string();
    GetProfil().SetIniDatei(m_strIniDatei);
    Laden();
    return ok;
}

void CAppEinstellungen::Laden()
{
    CProfil &profil = GetProfil();
    const std::string archiv = profil.GetProfileString("Archivierung", "Ordner");
    m_strArchivOrdner = ArchivOrdnerZumSpeichern(m_strDatenOrdner, archiv);
    // A missing default, or an old full path of it, is stored at once as the name that goes
    // with the data folder.
    if (m_strArchivOrdner != archiv)
        profil.WriteProfileString("Archivierung", "Ordner", m_strArchivOrdner);

    for (int i = 0; i < kAnzLayout; ++i) {
        const std::string wert =
            profil.GetProfileString("Layout", "color" + std::to_string(i), "0,0,0,1");
        int werte[6] = {0, 0, 0, 1, m_aStil[i], m_aWert4[i]};
        leseZahlenliste(wert, werte, 6);
        m_aFarbe[i] = static_cast<std::uint32_t>(werte[0] & 0xFF) |
                      static_cast<std::uint32_t>(werte[1] & 0xFF) << 8 |
                      static_cast<std::uint32_t>(werte[2] & 0xFF) << 16;
        m_aBreite[i] = werte[3];
        m_aStil[i] = werte[4];
        m_aWert4[i] = werte[5];
    }
    SetzeFesteLayouts();

    g_strSprachCode = profil.GetProfileString("General", "LangCode").substr(0, 2);
    g_bDruckDeutsch = profil.GetProfileString("General", "PrintGerman").starts_with('1');
    m_bKeinSicherungsHinweis = profil.GetProfileInt("General", "NoDatasaveInfo", 0);
    m_bLogoDrucken = 1;
}

void CAppEinstellungen::SetzeFesteLayouts()
{
    // The arrows of defined materials are always drawn thin and solid.
    m_aBreite[7] = 0;
    m_aStil[7] = 0;
}

void CAppEinstellungen::Speichern()
{
    CProfil &profil = GetProfil();
    profil.WriteProfileString("Archivierung", "Ordner",
                              ArchivOrdnerZumSpeichern(m_strDatenOrdner, m_strArchivOrdner));
    profil.WriteProfileInt("General", "NoDatasaveInfo", m_bKeinSicherungsHinweis);
    for (int i = 0; i < kAnzLayout; ++i) {
        const std::uint32_t f = m_aFarbe[i];
        const std::string wert = std::to_string(f & 0xFF) + "," + std::to_string((f >> 8) & 0xFF) +
                                 "," + std::to_string((f >> 16) & 0xFF) + "," +
                                 std::to_string(m_aBreite[i]) + "," + std::to_string(m_aStil[i]) +
                                 "," + std::to_string(m_aWert4[i]);
        profil.WriteProfileString("Layout", "color" + std::to_string(i), wert);
    }
}

std::string CAppEinstellungen::ArchivOrdnerAus(const std::string &datenOrdner,
                                               const std::string &gespeichert)
{
    const std::filesystem::path daten(datenOrdner);
    // The own one too: datapfad.dat may name the data folder with "..".
    if (gespeichert.empty() || istEigenesArchiv(daten, gespeichert))
        return gezeigt(daten, kArchiv);
    return gezeigt(daten, gespeichert);
}

std::string CAppEinstellungen::ArchivOrdnerZumSpeichern(const std::string &datenOrdner,
                                                        const std::string &ordner)
{
    if (ordner.empty() || istEigenesArchiv(datenOrdner, ordner))
        return std::string(kArchiv);
    return ordner;
}

std::string CAppEinstellungen::GetArchivOrdner() const
{
    return ArchivOrdnerAus(m_strDatenOrdner, m_strArchivOrdner);
}

bool CAppEinstellungen::ArchivOrdnerBereit(const std::string &datenOrdner,
                                           const std::string &ordner, std::string *meldung)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = ArchivOrdnerAus(datenOrdner, ordner);
    if (!datenOrdner.empty() && p == ArchivOrdnerAus(datenOrdner, {}))
        fs::create_directory(p, ec);
    if (fs::is_directory(p, ec))
        return true;
    if (meldung)
        *meldung = "ERROR 7293\n\n[" + p.string() + "] " +
                   Uebersetzt(7293, "Der Archivordner ist nicht erreichbar.\nLiegt er auf einem "
                                    "anderen Rechner, prüfen Sie bitte, ob dieser z.Z. "
                                    "erreichbar ist.\nEs wurde nichts archiviert oder "
                                    "dearchiviert.");
    return false;
}

bool CAppEinstellungen::ArchivOrdnerBereit(const std::string &datenOrdner,
                                           const std::string &ordner, QWidget *owner)
{
    std::string meldung;
    if (ArchivOrdnerBereit(datenOrdner, ordner, &meldung))
        return true;
    pf::MessageBox(meldung, {}, pf::MbOk | pf::MbIconError, owner);
    return false;
}

bool CAppEinstellungen::ArchivWahlMoeglich(const std::string &datenOrdner,
                                           const std::string &gewaehlt, const std::string &inKraft,
                                           std::string *meldung)
{
    // The folder in force stays, in any spelling, whatever a disk has come to hold beside it
    // since.
    if (IstArchivOrdnerInKraft(datenOrdner, gewaehlt, inKraft))
        return true;
    if (!ArchivOrdnerSpeicherbar(datenOrdner, gewaehlt)) {
        if (meldung)
            *meldung = Uebersetzt(7294, "Der Ordner") + "\n[" + gezeigt(datenOrdner, gewaehlt) +
                       "]\n" +
                       Uebersetzt(7297, "enthält Zeichen, die die Einstellungsdatei nicht "
                                        "speichern kann. Es gilt weiterhin:") +
                       "\n[" + inKraft + "]";
        return false;
    }
    const std::filesystem::path anderer = andererDatenordner(datenOrdner, gewaehlt);
    if (anderer.empty())
        return true;
    if (meldung)
        *meldung = Uebersetzt(7294, "Der Ordner") + "\n[" + gezeigt(datenOrdner, gewaehlt) + "]\n" +
                   Uebersetzt(7295, "ist der Archivordner des Datenordners") + "\n[" +
                   anderer.string() + "].\n\n" +
                   Uebersetzt(7296, "Der Archivordner eines anderen Datenordners kann nicht "
                                    "gewählt werden. Es gilt weiterhin:") +
                   "\n[" + inKraft + "]";
    return false;
}

bool CAppEinstellungen::ArchivOrdnerSpeicherbar(const std::string &datenOrdner,
                                                const std::string &ordner)
{
    // pramo.ini holds code page 1252: a folder named with another character would be another
    // one after the next start.
    const std::string wert = ArchivOrdnerZumSpeichern(datenOrdner, ordner);
    return pf::cp1252ToUtf8(pf::utf8ToCp1252(wert)) == wert;
}

bool CAppEinstellungen::IstArchivOrdnerInKraft(const std::string &datenOrdner,
                                               const std::string &ordner,
                                               const std::string &inKraft)
{
    return !ordner.empty() && !inKraft.empty() &&
           gleicherOrdner(vollerPfad(datenOrdner, ordner), vollerPfad(datenOrdner, inKraft));
}

void CAppEinstellungen::Uebernimm(const CAppEinstellungen &neu)
{
    *this = neu;
    m_strArchivOrdner = ArchivOrdnerZumSpeichern(m_strDatenOrdner, m_strArchivOrdner);
    SetzeFesteLayouts();
}

void CAppEinstellungen::GetDruckRect(pf::Dc &dc, pf::Rect &r)
{
    GetDruckRect(dc.caps(), r);
}

void CAppEinstellungen::GetDruckRect(const pf::DeviceCaps &caps, pf::Rect &r)
{
    m_dDruckBreite = caps.widthMm / 10.0 - m_dRandLinks - 0.1;
    m_dDruckHoehe = caps.heightMm / 10.0 - m_dRandOben - 0.5;
    BerechneDruckRect(caps, r);
}

void CAppEinstellungen::BerechneDruckRect(const pf::DeviceCaps &caps, pf::Rect &r) const
{
    const int versatzX = caps.offsetXMetric();
    const int versatzY = caps.offsetYMetric();
    r.left = static_cast<int>(1000 * m_dRandLinks) - versatzX;
    r.top = versatzY - static_cast<int>(1000 * m_dRandOben);
    r.right = r.left + static_cast<int>(1000 * m_dDruckBreite);
    r.bottom = r.top - static_cast<int>(1000 * m_dDruckHoehe);
}

bool CAppEinstellungen::ErzeugeStift(pf::Pen &stift, int i, int basis) const
{
    if (i < 0 || i >= kAnzLayout)
        return false;
    int w = m_aBreite[i];
    if (w == 1 || w < 0)
        w = 0;
    stift.color = pf::colorFromValue(m_aFarbe[i]);
    stift.width = w * basis;
    // Only thin lines carry a dash style; a style the settings dialog cannot give is solid.
    static constexpr pf::PenStyle stile[] = {pf::PenStyle::Solid, pf::PenStyle::Dash,
                                             pf::PenStyle::Dot, pf::PenStyle::DashDot,
                                             pf::PenStyle::DashDotDot};
    const int stil = m_aStil[i];
    stift.style = w < 2 && stil >= 0 && stil <= 4 ? stile[stil] : pf::PenStyle::Solid;
    return true;
}

void CAppEinstellungen::ZeichneLogoFeld(pf::Dc &dc, const pf::Rect &r, bool kreuzWennLeer) const
{
    const pf::Color textFarbe = dc.fontColor();
    const pf::Background hintergrund = dc.setBackground(pf::Background::Transparent);
    const pf::Alignment ausrichtung = dc.alignment();
    const pf::Pen stift = dc.setPen({pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)});
    const pf::Brush pinsel = dc.brush();

    dc.moveTo({r.left, r.top});
    dc.lineTo({r.left, r.bottom});
    dc.lineTo({r.right, r.bottom});

    std::vector<std::uint8_t> rgba;
    if (m_bLogoDrucken && m_dibLogo.ToRgba(rgba)) {
        dc.drawImage({r.left + 40, r.top - 40, r.right - 40, r.bottom + 40},
                     {m_dibLogo.Width(), m_dibLogo.Height(), rgba.data()});
    } else if (kreuzWennLeer) {
        const pf::Point rahmen[] = {{r.left, r.top},
                                    {r.right, r.top},
                                    {r.right, r.bottom},
                                    {r.left, r.bottom},
                                    {r.left, r.top}};
        dc.polyline(rahmen);
        dc.moveTo({r.left, r.top});
        dc.lineTo({r.right, r.bottom});
        dc.moveTo({r.left, r.bottom});
        dc.lineTo({r.right, r.top});
    }

    dc.setFontColor(textFarbe);
    dc.setBackground(hintergrund);
    dc.setAlignment(ausrichtung);
    dc.setPen(stift);
    dc.setBrush(pinsel);
}

namespace {
const CAppEinstellungen *g_pEinstellungen = nullptr;
} // namespace

const CAppEinstellungen &GetAppEinstellungen()
{
    if (g_pEinstellungen)
        return *g_pEinstellungen;
    static const CAppEinstellungen vorgabe;
    return vorgabe;
}

void SetAppEinstellungen(const CAppEinstellungen *einstellungen)
{
    g_pEinstellungen = einstellungen;
}

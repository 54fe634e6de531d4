/*
 * Reads and writes the mix file: lines "KEY=[value]" in code page 1252 with CR LF, one "MATERIAL="
 * line of three bracket groups per component, and one curve-style line per component slot.
 * LeseMischungsText parses into a fresh mix and replaces the caller's only when some known key was
 * seen, after setting the shares right. LeseMischungsdatei adds the file checks and remembers the
 * bytes read in a snapshot. GetMischungsText and SchreibeMischungsdatei write the same layout and
 * remember what was saved, which PruefeMischungsdatei later compares with the file.
 */
#include "Mischung.h"

#include "LangFile.h"
#include "SliderVerwaltung.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <system_error>

namespace {

// One limit serves the size check before reading, the read itself, the text parser and the
// snapshot check.
constexpr std::uintmax_t kMaxDateiGroesse = std::uintmax_t(1) << 20;

// Same order as the targets in LeseMischungsText, which picks them by the same index.
const char *const kTextSchluessel[] = {
    "BEZEICHNUNG",      "BEMERKUNG",         "KOPFTEXT_LINKS",
    "KOPFTEXT_RECHTS",  "ALLEKURVENDRUCKEN", "MATERIALTABELLEDRUCKEN",
    "DATEIPFADDRUCKEN", "LOGODRUCKEN",       "ANGELEGT_AM"};

// The value behind "KEY=" when the line starts with it.
bool HatSchluessel(std::string_view zeile, std::string_view key)
{
    // The key must be followed directly by '=', so "MATERIAL" does not take a
    // "MATERIALTABELLEDRUCKEN=" line and "MFARBE1" does not take "MFARBE10=". "KEY=" with nothing
    // after it still counts.
    return zeile.size() > key.size() && zeile.substr(0, key.size()) == key &&
           zeile[key.size()] == '=';
}

std::string ErsterWert(const std::string &zeile)
{
    return CStringTool(zeile).GetDelimitedField("[", "]", 0);
}

// First '[' to last ']': these values carry brackets of their own.
std::string AeussererWert(const std::string &zeile)
{
    const std::size_t auf = zeile.find('[');
    const std::size_t zu = zeile.rfind(']');
    if (auf == std::string::npos || zu == std::string::npos || auf > zu)
        return {};
    // "ANFORDSTRING=[a[b]c]" gives "a[b]c"; with no '[', or no ']' after it, the result is empty.
    return zeile.substr(auf + 1, zu - auf - 1);
}

std::string Mitte(const std::string &s, std::size_t pos, std::size_t n)
{
    // A position past the end gives empty instead of the exception substr would throw, as for a
    // short creation text.
    return pos < s.size() ? s.substr(pos, n) : std::string();
}

// A file counts as a mix file when at least one of its lines starts with one of these keys and
// '='.
bool IstFormatZeile(std::string_view zeile)
{
    static const char *const keys[] = {"BEZEICHNUNG",
                                       "ZIELTURM",
                                       "ANFORDSTRING",
                                       "SDM",
                                       "SOLLKURVEN",
                                       "ANGELEGT_AM",
                                       "KOPFTEXT_LINKS",
                                       "KOPFTEXT_RECHTS",
                                       "LOGODRUCKEN",
                                       "ALLEKURVENDRUCKEN",
                                       "MATERIALTABELLEDRUCKEN",
                                       "DATEIPFADDRUCKEN",
                                       "GRAF360",
                                       "NKDURCHGANG",
                                       "BEMERKUNG",
                                       "OHNEMI",
                                       "MATERIAL",
                                       "LISTCTRLDATEN"};
    for (const char *k : keys)
        if (HatSchluessel(zeile, k))
            return true;
    // MFARBE with '=' at index 7 or 8, that is one or two characters after it, as "MFARBE0=" or
    // "MFARBE12="; "MFARBE=" is not one.
    if (zeile.substr(0, 6) == "MFARBE") {
        const std::size_t gleich = zeile.find('=');
        return gleich > 6 && gleich <= 8 && gleich != std::string_view::npos;
    }
    return false;
}

// Shares a window could not balance are set right: each into 0..1000, an inactive component at
// 0, fixed flags off when the fixed shares exceed the whole or leave nothing free, and a single
// active component takes everything.
bool KorrigiereAnteile(std::vector<CMaterial> &material)
{
    bool korrigiert = false;
    int aktive = 0, freie = 0, fixSumme = 0;
    bool fixAktiv = false;
    for (CMaterial &m : material) {
        // Inactive gives 0 whatever was stored; an active 1200 becomes 1000 and counts as
        // corrected.
        const int a = m.m_bAktiv ? std::clamp(m.m_nAnteil, 0, 1000) : 0;
        korrigiert |= a != m.m_nAnteil;
        m.m_nAnteil = a;
        if (!m.m_bAktiv)
            continue;
        ++aktive;
        if (m.m_bFix) {
            fixAktiv = true;
            fixSumme += a;
        } else {
            ++freie;
        }
    }
    // Two active components that are both fixed leave none free, so every fixed flag is cleared,
    // those of inactive ones too.
    if (fixAktiv && (fixSumme > 1000 || freie == 0)) {
        for (CMaterial &m : material)
            m.m_bFix = false;
        korrigiert = true;
    }
    // With several active components a total other than 1000 is left as it is here.
    if (aktive == 1)
        for (CMaterial &m : material)
            if (m.m_bAktiv && m.m_nAnteil != 1000) {
                m.m_nAnteil = 1000;
                korrigiert = true;
            }
    return korrigiert;
}

} // namespace

const char *const kAnteileKorrigiertText =
    "Die Anteile der Mischung ergaben nicht 100 % und wurden berichtigt.";

std::string CKurvenStil::GetAlsText() const
{
    char buf[96];
    // Red is in the lowest byte, green next, blue third; the text reads r,g,b,width,style,fourth
    // value.
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%d", int(farbe & 0xFF), int((farbe >> 8) & 0xFF),
                  int((farbe >> 16) & 0xFF), breite, stil, vierte);
    return buf;
}

void CKurvenStil::LeseAusText(const std::string &text)
{
    int r = 0, g = 0, b = 0, w = 0, s = 0, v = 0;
    unsigned int hex = 0;
    // With six numbers the colour parts go into 0..255, the width into 1..5 and the style into
    // 0..4, and the fourth stays as it is. Otherwise a leading hex number sets only the colour, at
    // most 0xFFFFFF, and a text with neither leaves the style unchanged.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d", &r, &g, &b, &w, &s, &v) == 6) {
        farbe = std::uint32_t(std::clamp(r, 0, 255)) | std::uint32_t(std::clamp(g, 0, 255)) << 8 |
                std::uint32_t(std::clamp(b, 0, 255)) << 16;
        breite = std::clamp(w, 1, 5);
        stil = std::clamp(s, 0, 4);
        vierte = v;
    } else if (std::sscanf(text.c_str(), "%x", &hex) >= 1) {
        farbe = std::min<std::uint32_t>(hex, 0xFFFFFF);
    }
}

void CMaterial::LeseAusText(const std::string &gruppe1, const std::string &gruppe2,
                            const std::string &gruppe3)
{
    // Group 1 (name|sieves|passings) and group 2 (share|active|fixed) come in brackets, while
    // group 3 (price|date) is used as passed.
    const CStringTool g1(CStringTool(gruppe1).GetDelimitedField("[", "]", 0));
    m_strBezeichnung = g1.GetField('|', 0);
    m_strSiebe = g1.GetField('|', 1);
    m_strDurchgaenge = g1.GetField('|', 2);

    const CStringTool g2(CStringTool(gruppe2).GetDelimitedField("[", "]", 0));
    // Active and fixed are set only by exactly "1".
    m_nAnteil = ParseLeadingInt(g2.GetField('|', 0));
    m_bAktiv = g2.GetField('|', 1) == "1";
    m_bFix = g2.GetField('|', 2) == "1";

    const CStringTool g3(gruppe3);
    m_strGrundpreis = g3.GetField('|', 0);
    m_strGrundpreisDatum = FormatDatumDeutsch(g3.GetField('|', 1));

    m_aSiebe = CStringTool(m_strSiebe).GetFieldsUntilEmpty(';');
    m_aDurchgaenge = CStringTool(m_strDurchgaenge).GetFieldsUntilEmpty(';');
    // When there are more passings than sieves, only one trailing passing is dropped.
    if (m_aDurchgaenge.size() > m_aSiebe.size())
        m_aDurchgaenge.pop_back();
}

std::string CMaterial::GetAlsText() const
{
    std::string datum;
    // Only a date of ten characters, taken as dd.mm.yyyy, is written as yyyy-mm-dd; any other
    // gives an empty field.
    if (ZeichenAnzahl(m_strGrundpreisDatum) == 10)
        datum = ZeichenTeil(m_strGrundpreisDatum, 6, 4) + "-" +
                ZeichenTeil(m_strGrundpreisDatum, 3, 2) + "-" +
                ZeichenTeil(m_strGrundpreisDatum, 0, 2);
    // The reader passes over a first group ending in '|' (no passings), so a component without
    // passings leaves its empty fields off and is read back.
    std::string gruppe1 = m_strBezeichnung + "|" + m_strSiebe + "|" + m_strDurchgaenge;
    // "Sand||", with no sieves and no passings, is written as "Sand".
    while (!gruppe1.empty() && gruppe1.back() == '|')
        gruppe1.pop_back();
    return "[" + ErsetzeKlammern(gruppe1) + "][" + std::to_string(m_nAnteil) + "|" +
           (m_bAktiv ? "1" : "0") + "|" + (m_bFix ? "1" : "0") + "][" +
           ErsetzeKlammern(m_strGrundpreis) + "|" + datum + "]";
}

std::string CMaterial::GetPruefnummer() const
{
    // The text before the first blank, or the whole name when there is none.
    return m_strBezeichnung.substr(0, m_strBezeichnung.find(' '));
}

std::string CMaterial::GetMaterialname() const
{
    const std::size_t blank = m_strBezeichnung.find(' ');
    if (blank == std::string::npos)
        return {};
    const std::size_t start = m_strBezeichnung.find_first_not_of(' ', blank);
    // Blanks after the first one are skipped, and a name without a blank gives empty.
    return start == std::string::npos ? std::string() : m_strBezeichnung.substr(start);
}

void CMischung::UebernimmAnteile(const CSliderVerwaltung &verwaltung)
{
    // Only the components that both sides hold are taken over; the rest keep their values.
    const int n = std::min<int>(verwaltung.GetAnz(), static_cast<int>(m_aMaterial.size()));
    for (int i = 0; i < n; ++i) {
        m_aMaterial[i].m_nAnteil = verwaltung.GetAnteil(i);
        m_aMaterial[i].m_bAktiv = verwaltung.IsAktiv(i);
        m_aMaterial[i].m_bFix = verwaltung.IsFix(i);
    }
}

void CMischung::FuelleVerwaltung(CSliderVerwaltung &verwaltung) const
{
    verwaltung.Init(static_cast<int>(m_aMaterial.size()));
    for (int i = 0; i < verwaltung.GetAnz(); ++i) {
        const CMaterial &m = m_aMaterial[i];
        verwaltung.SetWerte(i, m.m_bAktiv, m.m_nAnteil, m.m_bFix);
    }
}

CLeseErgebnis LeseMischungsText(std::string_view bytes, CMischung &mischung)
{
    CLeseErgebnis ergebnis;
    // Over 1 MiB, or holding a NUL byte: invalid, and the caller's mix stays as it was.
    if (bytes.size() > kMaxDateiGroesse || bytes.find('\0') != std::string_view::npos) {
        ergebnis.status = ELeseStatus::Ungueltig;
        return ergebnis;
    }
    // Everything starts at its default except the tower and the path, which carry over from the
    // caller's mix; no line sets them here.
    CMischung neu;
    neu.m_strZielturm = mischung.m_strZielturm;
    neu.m_strDateipfad = mischung.m_strDateipfad;
    bool formatGefunden = false;

    for (std::string &zeile : pf::splitLines(pf::cp1252ToUtf8(bytes))) {
        formatGefunden |= IstFormatZeile(zeile);

        if (HatSchluessel(zeile, "MATERIAL")) {
            // Components past kMaxKomponenten are ignored.
            if (neu.m_aMaterial.size() >= kMaxKomponenten)
                continue;
            const CStringTool z(zeile);
            const std::string g1 = z.GetDelimitedField("[", "]", 0);
            // A first group ending in '|' is passed over; GetAlsText writes none such.
            if (!g1.empty() && g1.back() == '|')
                continue;
            CMaterial m;
            // Groups 1 and 2 go back into brackets because LeseAusText takes them out again; group
            // 3 is passed bare.
            m.LeseAusText("[" + g1 + "]", "[" + z.GetDelimitedField("[", "]", 1) + "]",
                          z.GetDelimitedField("[", "]", 2));
            neu.m_aMaterial.push_back(std::move(m));
            continue;
        }
        std::string *const ziele[] = {&neu.m_strBezeichnung,       &neu.m_strBemerkung,
                                      &neu.m_strKopftextLinks,     &neu.m_strKopftextRechts,
                                      &neu.m_strAlleKurvenDrucken, &neu.m_strMaterialtabelleDrucken,
                                      &neu.m_strDateipfadDrucken,  &neu.m_strLogoDrucken,
                                      &neu.m_strAngelegtAm};
        bool erledigt = false;
        for (std::size_t k = 0; k < std::size(kTextSchluessel) && !erledigt; ++k)
            if (HatSchluessel(zeile, kTextSchluessel[k])) {
                *ziele[k] = ErsterWert(zeile);
                erledigt = true;
            }
        if (erledigt)
            continue;
        // Lines that match none of the keys are read over, among them ZIELTURM, SOLLKURVEN and
        // LISTCTRLDATEN.
        if (HatSchluessel(zeile, "GRAF360"))
            neu.m_bGraf360 = ErsterWert(zeile) == "1";
        else if (HatSchluessel(zeile, "OHNEMI"))
            neu.m_bOhneMischung = ErsterWert(zeile) == "1";
        else if (HatSchluessel(zeile, "NKDURCHGANG"))
            neu.m_nNkDurchgang = std::clamp(ParseLeadingInt(ErsterWert(zeile)), 0, 1);
        else if (HatSchluessel(zeile, "ANFORDSTRING"))
            neu.m_strAnfordString = AeussererWert(zeile);
        else if (HatSchluessel(zeile, "SDM"))
            neu.m_strSDM = AeussererWert(zeile);
        else
            for (int i = 0; i < kMaxKomponenten; ++i)
                if (HatSchluessel(zeile, "MFARBE" + std::to_string(i))) {
                    // Only style slots below kMaxKomponenten are read.
                    neu.m_aKurvenStil[i].LeseAusText(ErsterWert(zeile));
                    break;
                }
    }
    // Without a single known key the text is invalid and the caller's mix is left untouched.
    if (!formatGefunden) {
        ergebnis.status = ELeseStatus::Ungueltig;
        return ergebnis;
    }
    // Shares are set right only after all lines are read, so that every component is seen.
    ergebnis.bAnteileKorrigiert = KorrigiereAnteile(neu.m_aMaterial);
    mischung = std::move(neu);
    return ergebnis;
}

CLeseErgebnis LeseMischungsdatei(const std::filesystem::path &pfad, CMischung &mischung,
                                 pf::FileSnapshot *stand)
{
    CLeseErgebnis ergebnis;
    std::error_code ec;
    // An empty path, a missing file or a folder is not readable.
    if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) {
        ergebnis.status = ELeseStatus::NichtLesbar;
        return ergebnis;
    }
    // On error file_size gives the largest value, so ec decides: an error means not readable,
    // while a real size over the limit means invalid.
    if (std::filesystem::file_size(pfad, ec) > kMaxDateiGroesse || ec) {
        ergebnis.status = ec ? ELeseStatus::NichtLesbar : ELeseStatus::Ungueltig;
        return ergebnis;
    }
    std::string bytes;
    if (!pf::readBytes(pfad, bytes, kMaxDateiGroesse)) {
        ergebnis.status = ELeseStatus::NichtLesbar;
        return ergebnis;
    }
    const std::string vorher = mischung.m_strDateipfad;
    // The new path is set first so that LeseMischungsText carries it into the result; a failed
    // read puts the old one back.
    mischung.m_strDateipfad = pfad.string();
    ergebnis = LeseMischungsText(bytes, mischung);
    // On success the snapshot keeps the bytes as read, for a later PruefeMischungsdatei.
    if (ergebnis.status != ELeseStatus::Ok)
        mischung.m_strDateipfad = vorher;
    else if (stand)
        stand->remember(std::move(bytes));
    return ergebnis;
}

std::string GetMischungsText(const CMischung &m, const std::string &anforderungTitel)
{
    std::string s;
    // A bracket inside a value would end it early or shift the groups after it. The two values
    // read from the first '[' to the last ']' keep theirs: they carry keys in brackets.
    const auto zeileMitKlammern = [&s](std::string_view key, std::string_view wert) {
        s.append(key).append("=[").append(wert).append("]\r\n");
    };
    const auto zeile = [&](std::string_view key, std::string_view wert) {
        zeileMitKlammern(key, ErsetzeKlammern(wert));
    };
    zeile("BEZEICHNUNG", m.m_strBezeichnung);
    zeile("ZIELTURM", m.m_strZielturm);
    zeileMitKlammern("ANFORDSTRING", m.m_strAnfordString);
    zeileMitKlammern("SDM", m.m_strSDM);
    zeile("SOLLKURVEN", m.m_strSollkurven);
    zeile("ANGELEGT_AM", m.m_strAngelegtAm);
    zeile("KOPFTEXT_LINKS", m.m_strKopftextLinks);
    zeile("KOPFTEXT_RECHTS", m.m_strKopftextRechts);
    zeile("ALLEKURVENDRUCKEN", m.m_strAlleKurvenDrucken);
    zeile("MATERIALTABELLEDRUCKEN", m.m_strMaterialtabelleDrucken);
    zeile("DATEIPFADDRUCKEN", m.m_strDateipfadDrucken);
    zeile("LOGODRUCKEN", m.m_strLogoDrucken);
    zeile("GRAF360", m.m_bGraf360 ? "1" : "0");
    zeile("NKDURCHGANG", std::to_string(m.m_nNkDurchgang));
    zeile("BEMERKUNG", m.m_strBemerkung);
    zeile("OHNEMI", m.m_bOhneMischung ? "1" : "0");
    // Every style slot is written, whether or not a component uses it.
    for (int i = 0; i < kMaxKomponenten; ++i)
        zeile("MFARBE" + std::to_string(i), m.m_aKurvenStil[i].GetAlsText());
    for (const CMaterial &mat : m.m_aMaterial)
        s.append("MATERIAL=").append(mat.GetAlsText()).append("\r\n");
    const std::string &a = m.m_strAngelegtAm;
    // The creation text, taken as yymmdd, becomes dd.mm.20yy; a shorter text leaves parts empty,
    // giving "..20" for none.
    const std::string datum = Mitte(a, 4, 2) + "." + Mitte(a, 2, 2) + ".20" + Mitte(a, 0, 2);
    // name|component count|date|requirement title.
    zeile("LISTCTRLDATEN", m.m_strBezeichnung + "|" + std::to_string(m.m_aMaterial.size()) + "|" +
                               datum + "|" + anforderungTitel);
    return pf::utf8ToCp1252(s);
}

bool SchreibeMischungsdatei(const std::filesystem::path &pfad, const CMischung &mischung,
                            const std::string &anforderungTitel, std::string *reason,
                            pf::FileSnapshot *stand)
{
    std::string bytes = GetMischungsText(mischung, anforderungTitel);
    // On failure the snapshot keeps the bytes it had.
    if (!pf::SaveFile(pfad, bytes, reason))
        return false;
    // The bytes as written, so that a later check of the file compares with this save.
    if (stand)
        stand->remember(std::move(bytes));
    return true;
}

std::string GetLesefehlerMeldung(const std::string &pfad, ELeseStatus status)
{
    // Only the read-open text goes through Uebersetzt with its number; the invalid-file text is
    // fixed.
    const std::string text = status == ELeseStatus::Ungueltig
                                 ? std::string("ist keine gültige Mischungsdatei.")
                                 : Uebersetzt(7120, "konnte nicht zum Lesen geöffnet werden.");
    return "ERROR 8777\n\n[" + pfad + "] " + text;
}

std::string GetSchreibfehlerMeldung(const std::string &pfad)
{
    return "ERROR 1212\n\n[" + pfad + "] " +
           Uebersetzt(7131, "konnte nicht zum Schreiben geöffnet werden.");
}

pf::FileSnapshot::State PruefeMischungsdatei(const std::filesystem::path &pfad,
                                             const pf::FileSnapshot &stand)
{
    // The same size limit as the reader.
    return stand.check(pfad, static_cast<std::size_t>(kMaxDateiGroesse));
}

std::string GetFremdGeaendertFrage(const std::string &pfad)
{
    return "Die Mischungsdatei wurde inzwischen von einem anderen Programm geändert:\n[" + pfad +
           "]\n\nJa: die Datei mit Ihren Änderungen überschreiben; die andere Änderung geht "
           "verloren.\nNein: Ihre Mischung unter einem anderen Namen speichern.\nAbbrechen: "
           "nicht speichern.";
}

std::string ErsetzeKlammern(std::string_view text)
{
    std::string s(text);
    for (char &c : s)
        c = c == '[' ? '(' : c == ']' ? ')' : c;
    return s;
}

std::string BereinigeFeldtext(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    // '|' separates the fields of the component groups, so it is dropped before the brackets are
    // replaced.
    for (char c : text)
        if (c != '|')
            s += c;
    return ErsetzeKlammern(s);
}

std::string ErzeugeZeitstempelName(std::time_t zeit)
{
    std::tm t{};
    // localtime_r is the POSIX form; the name is twelve digits, yymmddHHMMSS.
    localtime_r(&zeit, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%y%m%d%H%M%S", &t);
    return buf;
}

std::filesystem::path FreierMischungsPfad(const std::filesystem::path &ordner, std::time_t zeit)
{
    // Each name that is taken moves the time on by one second and tries again.
    for (;; ++zeit) {
        std::filesystem::path p = ordner / (ErzeugeZeitstempelName(zeit) + ".pmm");
        std::error_code ec;
        // A folder that cannot be looked into (no right to it, a link onto itself) gives the
        // same error for every name: the save of this name then fails and says so, where the
        // search for a free one would never end.
        if (!std::filesystem::exists(p, ec))
            return p;
    }
}

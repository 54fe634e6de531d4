#include "Versuch.h"

#include "Anforderung.h"
#include "DiaAchse.h"
#include "MaterialDef.h"
#include "Platzvorrat.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <sys/mman.h>
#include <utility>

#if PM_ADRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The 22 planned test methods, in the order of a new record's token list.
constexpr std::string_view kPruefarten[] = {
    "VA_GRUND",         "VA_SIEBL",      "VA_KORNF",     "VA_PLATT",       "VA_ORGAN",
    "VA_BRUCH",         "VA_PETRO",      "VA_RCZUS",     "VA_WASSERG",     "VA_SANDEQ",
    "VA_FLIESSK",       "VA_ALKALI",     "VA_ROHDI",     "VA_WBS",         "VA_100MM",
    "VA_GS_KORNFORM",   "VA_GS_UMWELT",  "VA_GS_WASSER", "VA_GS_KRISTALL", "VA_GS_PLATTIGKEIT",
    "VA_GS_LAENGER100", "VA_GS_REINHEIT"};

// Methods planned when the material definition lists them among its side tests.
constexpr std::string_view kNebenpruefungen[] = {
    "VA_KORNF",     "VA_PLATT",       "VA_100MM",          "VA_ORGAN",         "VA_BRUCH",
    "VA_PETRO",     "VA_ALKALI",      "VA_ROHDI",          "VA_WBS",           "VA_RCZUS",
    "VA_WASSERG",   "VA_SANDEQ",      "VA_FLIESSK",        "VA_GS_KORNFORM",   "VA_GS_UMWELT",
    "VA_GS_WASSER", "VA_GS_KRISTALL", "VA_GS_PLATTIGKEIT", "VA_GS_LAENGER100", "VA_GS_REINHEIT"};

constexpr std::string_view kSeiten[] = {"SEITE_A", "SEITE_B", "SEITE_C", "SEITE_D",
                                        "SEITE_E", "SEITE_F", "SEITE_X", "SEITE_Y"};

bool enthaelt(const std::string &text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// "[key" followed by the rest of a test-method token. Built by appending: GCC 12 warns falsely
// on "literal" + string in optimised builds.
std::string tokenKopf(std::string_view key, std::string_view rest)
{
    std::string t = "[";
    t += key;
    t += rest;
    return t;
}

// A part must never break the part list or the store's line formats.
std::string ersetzeTrenner(std::string value)
{
    for (char &c : value)
        if (c == '~' || c == '|' || c == '$')
            c = '#';
    return value;
}

// Under the address sanitizer a block's bytes count as freed until a text takes them and again
// once its record lets go of them. A block hands out no place twice, so a text read after that
// is reported, as a text of its own would be.
void SperreText([[maybe_unused]] const char *p, [[maybe_unused]] std::size_t n)
{
#if PM_ADRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}

void GibTextFrei([[maybe_unused]] const char *p, [[maybe_unused]] std::size_t n)
{
#if PM_ADRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

// Relaxed: the store's readers stamp the records they repair on threads of their own, and a
// stamp is read only on the thread that owns the record.
std::atomic<std::uint64_t> g_nStand{0};

std::uint64_t NeuerStand()
{
    return g_nStand.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// Fresh memory of a paravirtualised machine costs a trap per page on its first touch; a load of
// 50 000 records in small pages spent most of its time there. A block asks for large pages.
struct CVersuch::Block
{
    static constexpr std::size_t kGroesse = std::size_t(32) << 20;
    static constexpr std::size_t kSeite = std::size_t(2) << 20;

    // Null when the system has no memory to map; the records then keep texts of their own.
    static Block *Neu()
    {
        void *mapping = nullptr;
        std::size_t laenge = 0;
        char *basis = GrosseSeiten(kGroesse, mapping, laenge);
        if (!basis)
            return nullptr;
        SperreText(basis, kGroesse);
        return new Block{mapping, laenge, basis};
    }

    char *Platz(std::size_t n)
    {
        if (n > kGroesse - belegt)
            return nullptr;
        char *p = basis + belegt;
        belegt += n;
        GibTextFrei(p, n);
        return p;
    }

    void Frei()
    {
        if (--nutzer > 0)
            return;
        // The address space may be mapped again for other memory.
        GibTextFrei(basis, kGroesse);
        ::munmap(mapping, laenge);
        delete this;
    }

    void *mapping;
    std::size_t laenge;
    char *basis;
    std::size_t belegt = 0;
    // The records whose text stands here, and the reader while it places texts here.
    std::size_t nutzer = 1;
};

void *CVersuch::operator new(std::size_t n)
{
    return n == sizeof(CVersuch) ? CPlatzvorrat<sizeof(CVersuch)>::Der().Nimm() : ::operator new(n);
}

void CVersuch::operator delete(void *p) noexcept
{
    if (p)
        CPlatzvorrat<sizeof(CVersuch)>::Der().Gib(p);
}

CVersuch::~CVersuch()
{
    GibBlockFrei();
}

CVersuch::CVersuch(const CVersuch &other)
    : m_dibUnterschrift(other.m_dibUnterschrift), m_bEinzelAusgewaehlt(other.m_bEinzelAusgewaehlt),
      m_text(other.Text()), m_ende(other.m_ende), m_nStand(NeuerStand())
{
}

CVersuch &CVersuch::operator=(const CVersuch &other)
{
    if (this == &other)
        return *this;
    std::string text(other.Text());
    GibBlockFrei();
    m_text = std::move(text);
    m_ende = other.m_ende;
    m_dibUnterschrift = other.m_dibUnterschrift;
    m_bEinzelAusgewaehlt = other.m_bEinzelAusgewaehlt;
    m_nStand = NeuerStand();
    return *this;
}

CVersuch::CVersuch(CVersuch &&other) noexcept
    : m_dibUnterschrift(std::move(other.m_dibUnterschrift)),
      m_bEinzelAusgewaehlt(other.m_bEinzelAusgewaehlt), m_text(std::move(other.m_text)),
      m_pFremd(std::exchange(other.m_pFremd, nullptr)),
      m_pBlock(std::exchange(other.m_pBlock, nullptr)), m_ende(std::exchange(other.m_ende, {})),
      m_nStand(other.m_nStand)
{
    other.m_text.clear();
}

CVersuch &CVersuch::operator=(CVersuch &&other) noexcept
{
    if (this == &other)
        return *this;
    GibBlockFrei();
    m_text = std::move(other.m_text);
    other.m_text.clear();
    m_pFremd = std::exchange(other.m_pFremd, nullptr);
    m_pBlock = std::exchange(other.m_pBlock, nullptr);
    m_ende = std::exchange(other.m_ende, {});
    m_dibUnterschrift = std::move(other.m_dibUnterschrift);
    m_bEinzelAusgewaehlt = other.m_bEinzelAusgewaehlt;
    // The record here now holds another text: a change of this record, whatever the other's
    // stamp says.
    m_nStand = NeuerStand();
    return *this;
}

void CVersuch::GibBlockFrei()
{
    if (!m_pBlock)
        return;
    SperreText(m_pFremd, m_ende.back());
    m_pBlock->Frei();
    m_pBlock = nullptr;
    m_pFremd = nullptr;
}

void CVersuch::Eigen()
{
    if (!m_pBlock)
        return;
    m_text.assign(m_pFremd, m_ende.back());
    GibBlockFrei();
}

std::string CVersuch::GetFeld(int i) const
{
    return std::string(FeldText(i));
}

std::string CVersuch::GetFeldTeil(int i, int m) const
{
    return std::string(FeldTeilText(i, m));
}

std::string_view CVersuch::FeldTeilText(int i, int m) const
{
    return FeldAnsicht(FeldText(i), '|', m);
}

std::string CVersuch::GetFeldGruppe(int i, int n) const
{
    return CStringTool(GetFeld(i)).GetDelimitedField("{", "}", n);
}

std::string CVersuch::GetFeldGruppenTeil(int i, int n, int m) const
{
    return CStringTool(GetFeldGruppe(i, n)).GetField('|', m);
}

bool CVersuch::SetFeld(int i, const std::string &text)
{
    if (i < 0 || i >= kAnzFelder)
        return false;
    if (FeldText(i) == text)
        return false;
    Eigen();
    const std::size_t anfang = i == 0 ? 0 : m_ende[std::size_t(i) - 1];
    const std::size_t alt = m_ende[std::size_t(i)] - anfang;
    m_text.replace(anfang, alt, text);
    for (std::size_t j = std::size_t(i); j < m_ende.size(); ++j)
        m_ende[j] = std::uint32_t(m_ende[j] - alt + text.size());
    m_nStand = NeuerStand();
    return true;
}

std::uint64_t CVersuch::AktuellerStand()
{
    return g_nStand.load(std::memory_order_relaxed);
}

bool CVersuch::SetFeldTeil(int i, int m, const std::string &value)
{
    CStringTool text(GetFeld(i));
    text.SetField('|', m, ersetzeTrenner(value));
    SetFeld(i, text);
    return true;
}

bool CVersuch::SetFeldInt(int i, int m, int value)
{
    return SetFeldTeil(i, m, std::to_string(value));
}

void CVersuch::SetStatistikWert(int m, const std::string &value)
{
    SetFeldTeil(10, m, value);
}

void CVersuch::SetBruchFeld(int m, const std::string &value)
{
    SetFeldTeil(20, m, value);
}

bool CVersuch::SetSandEqDaten(const std::string &text)
{
    return SetFeld(31, text);
}

namespace {

// A field 18 of an older layout loses its first ';' when that does not stand first.
void RepariereFeld18(std::string &text, std::size_t anfang)
{
    const std::size_t p = text.find(';', anfang);
    if (p != std::string::npos && p > anfang)
        text.erase(p, 1);
}

} // namespace

void CVersuch::SetFeldBeimLaden(int i, std::string text)
{
    if (i < 0 || i >= kAnzFelder)
        return;
    if (i == 18)
        RepariereFeld18(text, 0);
    SetFeld(i, text);
}

void CVersuchAufbau::WertEnde()
{
    const std::size_t anfang = m_anzahl == 0 ? 0 : m_ende[std::size_t(m_anzahl) - 1];
    if (m_anzahl >= CVersuch::kAnzFelder) {
        m_text.resize(anfang);
        return;
    }
    if (m_anzahl == 18)
        RepariereFeld18(m_text, anfang);
    m_ende[std::size_t(m_anzahl++)] = std::uint32_t(m_text.size());
}

CVersuchAufbau::~CVersuchAufbau()
{
    if (m_vorbereitung.joinable())
        m_vorbereitung.join();
    if (m_pBlock)
        m_pBlock->Frei();
}

void CVersuchAufbau::NeuerBlock()
{
    if (m_vorbereitung.joinable())
        m_vorbereitung.join();
    if (m_pBlock)
        m_pBlock->Frei();
    m_pBlock = CVersuch::Block::Neu();
    if (!m_pBlock || m_erwartet == 0)
        return;
    // The kernel clears each fresh page before it is handed out, which cost a load of 50 000
    // records a third of its time; another processor does it ahead of the texts. The pages are
    // only made present, never written, so the texts placed meanwhile stay as they are.
    constexpr std::size_t kSeite = CVersuch::Block::kSeite;
    const std::size_t n = std::min(m_erwartet, CVersuch::Block::kGroesse);
    m_erwartet -= n;
    // One large page at a time: the address space stays locked for one call only, and the
    // reader's own allocations must not wait for the whole block.
    // Without a thread the pages are cleared as the texts reach them.
    pf::startThread(m_vorbereitung, [basis = m_pBlock->basis, n] {
        for (std::size_t i = 0; i < n; i += kSeite)
            ::madvise(basis + i, kSeite, MADV_POPULATE_WRITE);
    });
}

void CVersuchAufbau::Uebergib(CVersuch &v)
{
    v.GibBlockFrei();
    v.m_text.clear();
    const std::size_t n = m_text.size();
    // A record far larger than usual gets a text of its own rather than a block's rest.
    char *platz = nullptr;
    if (n > 0 && n <= CVersuch::Block::kGroesse / 64) {
        platz = m_pBlock ? m_pBlock->Platz(n) : nullptr;
        if (!platz) {
            NeuerBlock();
            platz = m_pBlock ? m_pBlock->Platz(n) : nullptr;
        }
    }
    if (platz) {
        std::memcpy(platz, m_text.data(), n);
        v.m_pFremd = platz;
        v.m_pBlock = m_pBlock;
        ++m_pBlock->nutzer;
    } else {
        // A text of its own size: the scratch text keeps its capacity for the next record.
        v.m_text.assign(m_text);
    }
    for (std::size_t j = 0; j < m_ende.size(); ++j)
        v.m_ende[j] = j < std::size_t(m_anzahl) ? m_ende[j] : std::uint32_t(m_text.size());
    m_text.clear();
    m_anzahl = 0;
}

std::string CVersuch::GetEntnahmedatum() const
{
    return GetFeldTeil(1, 11);
}

std::string CVersuch::GetEntnahmedatumTag() const
{
    return GetEntnahmedatum().substr(0, 8);
}

std::string CVersuch::GetMaterialReferenz() const
{
    return std::string(FeldAnsicht(FeldText(5), ';', 8));
}

bool CVersuch::GetKatalogMaterial(std::string &art, int &nummer) const
{
    art.clear();
    nummer = 0;
    const std::string ref = GetMaterialReferenz();
    constexpr std::string_view prefix = "[SDM-DBDBDB-";
    if (ref.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::size_t strich = ref.find('-', prefix.size());
    if (strich == std::string::npos)
        return false;
    art = ref.substr(prefix.size(), strich - prefix.size());
    nummer = ParseLeadingInt(std::string_view(ref).substr(strich + 1));
    return true;
}

bool CVersuch::IsKatalogMaterial() const
{
    return enthaelt(GetMaterialReferenz(), "-DBDBDB-");
}

bool CVersuch::IsGleisschotter() const
{
    const std::string ref = GetMaterialReferenz();
    return enthaelt(ref, "DBDBDB-GS-") || enthaelt(ref, "DBDBDB-GSRC-");
}

bool CVersuch::IsGleisschotterNeu() const
{
    return enthaelt(GetMaterialReferenz(), "DBDBDB-GS-");
}

bool CVersuch::IsGleisschotterAufbereitet() const
{
    return enthaelt(GetMaterialReferenz(), "DBDBDB-GSRC-");
}

bool CVersuch::IsGleisschotterPruefung() const
{
    return IsGleisschotter();
}

bool CVersuch::IsKorngemisch(int &nummer) const
{
    std::string art;
    if (!GetKatalogMaterial(art, nummer))
        return false;
    return art == "BK" || art == "RK" || art == "RC";
}

bool CVersuch::IsKorngemischMaterial() const
{
    int nummer = 0;
    return IsKorngemisch(nummer);
}

bool CVersuch::IsNachDBS() const
{
    return IsGleisschotter() && enthaelt(GetFeldTeil(18, 1), "DBS 918 061");
}

bool CVersuch::IsNachEN13450() const
{
    return IsGleisschotter() && enthaelt(GetFeldTeil(18, 1), "DIN EN 13450 / DBS 918061");
}

std::string CVersuch::GetNebenpruefungen() const
{
    return GetFeldGruppe(25, 5);
}

std::string CVersuch::GetNebenpruefungEintrag(const std::string &key) const
{
    return SucheNebenpruefung(GetNebenpruefungen(), key);
}

bool CVersuch::SetMaterialDatensatz(const std::string &text)
{
    return SetFeld(25, text);
}

void CVersuch::GetSollkurvenPunkte(CPunktArray &points) const
{
    PunkteAusKurventext(GetFeldGruppenTeil(25, 1, 3), points);
}

bool CVersuch::PruefePruefart(const std::string &key) const
{
    if (key == "VA_GRUND")
        return true;
    if (key == "VA_SIEBL")
        return !GetFeldGruppenTeil(25, 1, 2).empty();
    for (std::string_view neben : kNebenpruefungen)
        if (key == neben)
            return enthaelt(GetNebenpruefungen(), key);
    if (key == "VA_REINH")
        return GetFeldTeil(1, 2) == "3";
    if (key == "VA_KRIST")
        return IsGleisschotterNeu();
    if (key == "VA_UMWEL")
        return IsGleisschotterAufbereitet();
    return false;
}

bool CVersuch::IsPruefartGeplant(const std::string &key) const
{
    return PruefePruefart(key);
}

void CVersuch::InitPruefarten()
{
    std::string liste;
    for (std::string_view key : kPruefarten)
        if (PruefePruefart(std::string(key)))
            liste += tokenKopf(key, ":0]");
    SetFeldTeil(29, 0, liste);
}

void CVersuch::SetPruefartenListe(const std::string &text)
{
    SetFeldTeil(29, 0, text);
}

void CVersuch::SetPruefartStatus(const std::string &key, const std::string &status)
{
    std::string liste = GetFeldTeil(29, 0);
    const std::string kopf = "[" + key + ":";
    const std::size_t b = liste.find(kopf);
    if (b == std::string::npos) {
        liste += kopf + status + "]";
    } else {
        // The old status runs to its ']', which stays in the rest. An empty or longer status
        // (a raw edit, an import) would otherwise lose the ']' or keep a digit.
        const std::size_t statusAb = b + kopf.size();
        const std::size_t zu = liste.find(']', statusAb);
        const bool geschlossen = zu != std::string::npos && liste.find('[', statusAb) > zu;
        const std::size_t restAb = geschlossen ? zu : statusAb + 1;
        std::string rest = restAb < liste.size() ? liste.substr(restAb) : std::string();
        for (std::size_t d = rest.find(kopf); d != std::string::npos; d = rest.find(kopf, d)) {
            const std::size_t ende = rest.find(']', d + kopf.size());
            rest.erase(d, ende == std::string::npos ? std::string::npos : ende + 1 - d);
        }
        liste = liste.substr(0, b + 1) + key + ":" + status + rest;
    }
    SetFeldTeil(29, 0, liste);
}

void CVersuch::SetPruefartErledigt(const std::string &key, const std::string &status)
{
    SetPruefartStatus(key, status);
    SetFeldTeil(1, 6, GetHeuteDatum());
}

int CVersuch::GetSiebart() const
{
    if (!IsPruefartGeplant("VA_SIEBL"))
        return 0;
    const std::string art = GetFeldTeil(7, 2);
    if (art == "1")
        return 2;
    if (art == "0")
        return 1;
    return 0;
}

void CVersuch::SetTrockensiebung(bool trocken)
{
    SetFeldTeil(7, 2, trocken ? "1" : "0");
}

std::string CVersuch::GetSchluesselwert(int i, int m, const std::string &tokens,
                                        const std::string &key) const
{
    CStringTool wert(GetFeldTeil(i, m));
    wert.FindReplace("_*", "", true);
    const std::size_t p = tokens.find(key);
    if (p == std::string::npos || p < 1)
        return {};
    // The status digit stands behind the key and its ':'.
    const std::size_t status = p + key.size() + 1;
    if (status < tokens.size() && tokens[status] == '9')
        wert += "_*";
    return wert;
}

bool CVersuch::HatSeite(const std::string &letter) const
{
    const bool gleis = IsGleisschotter();
    const std::string liste = GetFeldTeil(29, 0);
    const auto vorhanden = [&](std::string_view key) {
        return enthaelt(liste, tokenKopf(key, ":"));
    };
    const auto erledigt = [&](std::string_view key) {
        return vorhanden(key) && !enthaelt(liste, tokenKopf(key, ":0]"));
    };
    if (letter == "SEITE_A")
        return !gleis && erledigt("VA_SIEBL");
    if (letter == "SEITE_B")
        return !gleis && erledigt("VA_PETRO");
    if (letter == "SEITE_C")
        return !gleis && (erledigt("VA_BRUCH") || erledigt("VA_RCZUS") || erledigt("VA_SANDEQ") ||
                          erledigt("VA_100MM"));
    if (letter == "SEITE_D")
        return !gleis && erledigt("VA_ALKALI");
    if (letter == "SEITE_E" || letter == "SEITE_F")
        return !gleis && vorhanden("VA_WBS");
    if (letter == "SEITE_X" || letter == "SEITE_Y")
        return gleis;
    return false;
}

int CVersuch::GetSeitenAnzahl() const
{
    int anzahl = 0;
    for (std::string_view seite : kSeiten)
        if (HatSeite(std::string(seite)))
            ++anzahl;
    return anzahl;
}

std::string CVersuch::GetUnterschriftDatei() const
{
    return GetFeldTeil(1, 25);
}

// The file comes with the record, possibly from another installation: the bitmap reader takes
// regular files only and refuses anything that does not add up.
void CVersuch::LadeUnterschrift()
{
    m_dibUnterschrift.Free();
    const std::string datei = GetUnterschriftDatei();
    if (!datei.empty())
        m_dibUnterschrift.Read(std::filesystem::path(datei));
}

std::string CVersuch::GetLeertext(const std::string &number) const
{
    (void)ParseLeadingInt(number);
    return {};
}

std::string CVersuch::GetStandardSollkurven(bool innen) const
{
    int nummer = 0;
    if (!IsKorngemisch(nummer) || nummer < 101 || nummer > 399)
        return GetFeld(11);
    switch (nummer % 100) {
    case 1:
    case 2:
        return "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.25;32;-1}{0.5;43;-1}{1;53;-1}{2;60;-1}"
               "{4;71;-1}{8;82;-1}{10;85;-1}{16;92;-1}{31.5;99;-1}{45;100;-1}|1|O|"
               "{0.063;0;-1}{0.125;7;-1}{0.25;14;-1}{0.5;23;-1}{1;32;-1}{2;40;-1}{4;50;-1}"
               "{8;62;-1}{16;73;-1}{31.5;85;-1}{45;100;-1}|1|U";
    case 5:
    case 6: {
        std::string s = "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{4;60;-1}{8;68;-1}{16;85;-1}"
                        "{31.5;99;-1}{45;100;-1}|1|O|"
                        "{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{4;22;-1}{8;35;-1}{16;55;-1}"
                        "{31.5;90;-1}{45;100;-1}|1|U|";
        if (innen)
            s += "{0.063;5;-1}{0.5;30;-1}{1;35;-1}{2;40;-1}{4;52;-1}{8;60;-1}{16;77;-1}"
                 "{31.5;99;-1}{45;100;-1}|1|O|"
                 "{0.063;0;-1}{0.5;10;-1}{1;14;-1}{2;23;-1}{4;30;-1}{8;43;-1}{16;63;-1}"
                 "{31.5;90;-1}{45;100;-1}|1|U|";
        return s;
    }
    case 9:
    case 10: {
        std::string s = "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{5.6;60;-1}{11.2;68;-1}"
                        "{22.4;85;-1}{45;99;-1}{63;100;-1}|1|O|"
                        "{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{5.6;22;-1}{11.2;35;-1}"
                        "{22.4;55;-1}{45;90;-1}{63;100;-1}|1|U|";
        if (innen)
            s += "{0.063;5;-1}{0.5;30;-1}{1;35;-1}{2;40;-1}{5.6;52;-1}{11.2;60;-1}"
                 "{22.4;77;-1}{45;99;-1}{63;100;-1}|1|O|"
                 "{0.063;0;-1}{0.5;10;-1}{1;14;-1}{2;23;-1}{5.6;30;-1}{11.2;43;-1}"
                 "{22.4;63;-1}{45;90;-1}{63;100;-1}|1|U|";
        return s;
    }
    case 13:
    case 14: {
        std::string s = "{0.063;5;-1}{1;35;-1}{2;40;-1}{4;47;-1}{8;60;-1}{16;68;-1}"
                        "{31.5;85;-1}{56;99;-1}{80;100;-1}|1|O|"
                        "{0.063;0;-1}{1;5;-1}{2;9;-1}{4;16;-1}{8;22;-1}{16;35;-1}"
                        "{31.5;55;-1}{56;90;-1}{80;100;-1}|1|U|";
        if (innen)
            s += "{0.063;5;-1}{1;30;-1}{2;35;-1}{4;40;-1}{8;52;-1}{16;60;-1}"
                 "{31.5;77;-1}{56;99;-1}{80;100;-1}|1|O|"
                 "{0.063;0;-1}{1;10;-1}{2;14;-1}{4;23;-1}{8;30;-1}{16;43;-1}"
                 "{31.5;63;-1}{56;90;-1}{80;100;-1}|1|U|";
        return s;
    }
    default:
        return GetFeld(11);
    }
}

void CVersuch::AktualisiereAusMaterialDef()
{
    CMaterialDef def;
    def.SetDatensatz(GetFeld(25));
    const std::string spez1 = def.GetWert("SPEZ_1");
    const std::string spez2 = def.GetWert("SPEZ_2");
    const std::string spez3 = def.GetWert("SPEZ_3");

    const CStringTool material(GetFeld(5));
    CStringTool bezeichnung(material.GetField(';', 2) + " " + material.GetField(';', 6) + " " +
                            material.GetField(';', 7));
    bezeichnung.FindReplace("  ", " ", true);
    while (!bezeichnung.empty() && bezeichnung.back() == ' ')
        bezeichnung.pop_back();

    // The texts of the test list's first 16 columns; column 1 draws symbols, not text.
    const std::string spalten[] = {GetFeldTeil(1, 0),
                                   "",
                                   spez3,
                                   spez1,
                                   bezeichnung,
                                   spez2,
                                   GetFeldTeil(1, 20),
                                   GetFeldTeil(1, 7),
                                   GetFeldTeil(1, 8),
                                   FormatiereIsoDatum(GetFeldTeil(1, 9)),
                                   FormatiereIsoDatum(GetFeldTeil(1, 11)),
                                   GetFeldTeil(1, 12),
                                   GetFeldTeil(1, 17),
                                   GetFeldTeil(1, 18),
                                   FormatiereIsoDatum(GetFeldTeil(1, 5)),
                                   FormatiereIsoDatum(GetFeldTeil(1, 6))};
    std::string cache;
    for (const std::string &spalte : spalten) {
        if (&spalte != &spalten[0])
            cache += '|';
        cache += ersetzeTrenner(spalte);
    }
    SetFeld(30, cache);

    SetFeldTeil(18, 0, bezeichnung);
    SetFeldTeil(18, 1, spez2);
}

namespace {

int anzahlTeile(std::string_view text, char sep)
{
    int n = 1;
    for (char c : text)
        n += c == sep;
    return n;
}

} // namespace

void CVersuch::NachLaden()
{
    // Runs for every record the store reads: the parts are looked at in place, the texts for
    // the repair reuse their buffers, and a field is rebuilt only when the repair changes it.
    thread_local std::string id, pruefart, art, bezeichnung, norm, datum, neu;
    datum.clear();
    {
        const std::string_view token = FeldAnsicht(FeldText(5), ';', 8);
        const std::size_t auf = token.find('[');
        const std::size_t zu = auf == std::string_view::npos ? auf : token.find(']', auf + 1);
        id.assign(zu == std::string_view::npos ? std::string_view()
                                               : token.substr(auf + 1, zu - auf - 1));
    }

    const std::string_view cache = FeldText(30);
    pruefart.assign(FeldAnsicht(cache, '|', 2));
    art.assign(FeldAnsicht(cache, '|', 3));
    bezeichnung.assign(FeldAnsicht(cache, '|', 4));
    norm.assign(FeldAnsicht(cache, '|', 5));
    if (GetMaterialart(id, bezeichnung, art, norm, pruefart, datum) &&
        (anzahlTeile(cache, '|') < 6 || pruefart != FeldAnsicht(cache, '|', 2) ||
         art != FeldAnsicht(cache, '|', 3) || bezeichnung != FeldAnsicht(cache, '|', 4) ||
         norm != FeldAnsicht(cache, '|', 5))) {
        CStringTool text{std::string(cache)};
        text.SetField('|', 2, pruefart);
        text.SetField('|', 3, art);
        text.SetField('|', 4, bezeichnung);
        text.SetField('|', 5, norm);
        SetFeld(30, text);
    }

    // Part 1 holds the standard text (see AktualisiereAusMaterialDef); part 2 onwards belong to
    // the test method and are kept as they are.
    const std::string_view liste = FeldText(18);
    bezeichnung.assign(FeldAnsicht(liste, '|', 0));
    norm.assign(FeldAnsicht(liste, '|', 1));
    if (GetMaterialart(id, bezeichnung, art, norm, pruefart, datum)) {
        std::size_t rest = liste.find('|');
        rest = rest == std::string_view::npos ? rest : liste.find('|', rest + 1);
        neu.assign(bezeichnung).append(1, '|').append(norm);
        if (rest != std::string_view::npos)
            neu.append(liste.substr(rest));
        SetFeld(18, neu);
    }

    const std::string_view material = FeldText(5);
    bezeichnung.assign(FeldAnsicht(material, ';', 2));
    if (GetMaterialart(id, bezeichnung, art, norm, pruefart, datum) &&
        (anzahlTeile(material, ';') < 3 || bezeichnung != FeldAnsicht(material, ';', 2))) {
        CStringTool text{std::string(material)};
        text.SetField(';', 2, bezeichnung);
        SetFeld(5, text);
    }

    if (FeldAnsicht(FeldText(7), '|', 2) == "x") {
        const std::size_t p = bezeichnung.find("Trockensiebung");
        SetTrockensiebung(p != std::string::npos && p >= 1);
    }
}

std::string GetHeuteDatum()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    char buf[16];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d", &lokal);
    return std::string(buf, n);
}

std::string FormatiereIsoDatum(const std::string &text)
{
    if (text.size() < 8)
        return text;
    std::string out = text.substr(0, 4);
    out.append("-").append(text, 4, 2).append("-").append(text, 6, 2);
    if (text.size() >= 14)
        out.append(" ")
            .append(text, 8, 2)
            .append(":")
            .append(text, 10, 2)
            .append(":")
            .append(text, 12, 2);
    return out;
}

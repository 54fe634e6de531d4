#include "Statistikdatei.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "LangFile.h"
#include "MaterialDef.h"
#include "Nebeneinander.h"
#include "PlattigkeitModell.h"
#include "PramoDienste.h"
#include "StatistikSchluessel.h"
#include "StringTool.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

using CSchluesselMap = std::map<std::string, std::string>;

std::string Zwei(int n)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d", n);
    return puffer;
}

// "%.1lf" without the locale's decimal mark.
// Empty for a value no balance gives: a spread or deviation of stored values of either sign can
// reach 16 digits and more, which no row may show.
std::string EineStelle(double wert)
{
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 1);
    std::string text(puffer, r.ptr);
    const std::size_t ziffern = text.find('.') - (text.front() == '-');
    return r.ec == std::errc() && std::isfinite(wert) && ziffern <= 15 ? text : std::string();
}

std::string ErsetzeAlle(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool t(std::move(text));
    t.FindReplace(alt, neu, true);
    return t;
}

// The statistics read the records in place: a part or group is a view into the field, never a
// copy, and every line goes straight into the file's one buffer.

// Brace group n: the text after the (n + 1)-th '{' up to the next '}'.
std::string_view Gruppe(std::string_view text, int n)
{
    std::size_t p = std::string_view::npos;
    for (std::size_t start = 0; n >= 0; --n, start = p + 1) {
        p = text.find('{', start);
        if (p == std::string_view::npos)
            return {};
    }
    const std::size_t ende = text.find('}', p + 1);
    if (ende == std::string_view::npos)
        return {};
    return text.substr(p + 1, ende - p - 1);
}

// Appends text with every alt, left to right, as neu.
void HaengeErsetztAn(std::string &aus, std::string_view text, std::string_view alt,
                     std::string_view neu)
{
    std::size_t anfang = 0;
    for (std::size_t p = text.find(alt); p != std::string_view::npos; p = text.find(alt, anfang)) {
        aus.append(text.substr(anfang, p - anfang)).append(neu);
        anfang = p + alt.size();
    }
    aus.append(text.substr(anfang));
}

// The ';'-fields from the first up to the first empty one.
void FelderBisLeer(std::string_view text, std::vector<std::string_view> &felder)
{
    felder.clear();
    for (std::size_t anfang = 0;;) {
        const std::size_t ende = text.find(';', anfang);
        const std::string_view f = text.substr(anfang, ende - anfang);
        if (f.empty())
            return;
        felder.push_back(f);
        if (ende == std::string_view::npos)
            return;
        anfang = ende + 1;
    }
}

std::string_view TextNach(std::string_view feld, std::string_view marke)
{
    const std::size_t p = feld.find(marke);
    if (p == std::string_view::npos)
        return {};
    const std::size_t anfang = p + marke.size();
    return feld.substr(anfang, feld.find('|', anfang) - anfang);
}

char Anforderungskennung(std::string_view liste)
{
    for (std::size_t start = 0;;) {
        const std::size_t p = liste.find('[', start);
        if (p == std::string_view::npos)
            return '1';
        const std::size_t ende = liste.find(']', p + 1);
        if (ende == std::string_view::npos || ende == p + 1)
            return '1';
        const std::string_view eintrag = liste.substr(p + 1, ende - p - 1);
        if (!eintrag.starts_with("VA_KORNF") && eintrag.find(":9") != std::string_view::npos)
            return '0';
        start = p + 1;
    }
}

struct CPosition
{
    std::string_view code;
    int feld, teil;
    int at; // -1: the whole value, else that '@'-field
    // Where another method shares the field (the material changed kind): true when the field
    // holds that method's text, which gives this one no value.
    bool (*fremd)(const std::string &feld) = nullptr;
};

int Teilanzahl(const std::string &feld)
{
    return CStringTool(feld).GetFieldCount('|');
}

// A water content as its dialog writes it: parts 0 to 5.
bool IstWassergehaltText(const std::string &feld)
{
    return IstWassergehaltFeld(feld) && Teilanzahl(feld) >= 6;
}

// A flakiness of other aggregates as its dialog writes it: parts 0 to 12.
bool IstPlattigkeitText(const std::string &feld)
{
    return CPlattigkeitModell::IstEigeneDaten(feld) && Teilanzahl(feld) >= 13;
}

constexpr CPosition kAllgemein[] = {
    {"VA_KORNF", 10, 10, -1}, {"VA_PLATT", 23, 6, -1},  {"VA_FLIESSK", 13, 5, -1},
    {"VA_BRUCH", 10, 13, 0},  {"VA_BRUCH", 10, 13, 1},  {"VA_WASSERG", 17, 0, -1},
    {"VA_ORGAN", 19, 1, -1},  {"VA_RCZUS", 15, 1, -1},  {"VA_100MM", 16, 0, -1},
    {"VA_PETRO", 21, 1, -1},  {"VA_ALKALI", 24, 1, -1}, {"VA_ROHDI", 26, 21, -1},
    {"VA_WBS", 26, 14, -1}};

constexpr CPosition kGleisschotter[] = {{"VA_GS_KORNFORM", 12, 1, -1},
                                        {"VA_GS_PLATTIGKEIT", 23, 1, -1, IstPlattigkeitText},
                                        {"VA_GS_WASSER", 17, 4, -1, IstWassergehaltText},
                                        {"VA_GS_KRISTALL", 13, 16, -1},
                                        {"VA_GS_LAENGER100", 16, 0, -1},
                                        {"VA_GS_REINHEIT", 14, 2, -1},
                                        {"VA_GS_UMWELT", 22, 3, -1}};

// Scratch texts of one run, kept so that the lines of many tests allocate nothing.
struct CArbeit
{
    std::string wert;
    std::vector<std::string_view> eigene, werte;
    std::vector<std::size_t> va;
};

// Where a code first occurs in the token list. Every code begins with "VA_", so its first
// occurrence is at one of the places of "VA_", which are found once per test.
std::size_t FindeCode(std::string_view tokens, std::span<const std::size_t> va,
                      std::string_view code)
{
    // The codes are short: compared in place rather than through a library call each.
    for (std::size_t p : va) {
        if (tokens.size() - p < code.size())
            continue;
        std::size_t k = 3;
        while (k < code.size() && tokens[p + k] == code[k])
            ++k;
        if (k == code.size())
            return p;
    }
    return std::string_view::npos;
}

void HaengeNebenwerteAn(std::string &aus, const CVersuch &v, std::string_view tokens, bool katalog,
                        CArbeit &a)
{
    const std::span<const CPosition> liste = katalog ? std::span<const CPosition>(kGleisschotter)
                                                     : std::span<const CPosition>(kAllgemein);
    a.va.clear();
    for (std::size_t p = tokens.find("VA_"); p != std::string_view::npos;
         p = tokens.find("VA_", p + 3))
        a.va.push_back(p);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const CPosition &p = liste[i];
        // The value counts only where the test lists its method.
        const std::size_t pos = FindeCode(tokens, a.va, p.code);
        if (pos == std::string_view::npos || pos < 1 || (p.fremd && p.fremd(v.GetFeld(p.feld)))) {
            aus += ';';
            continue;
        }
        const std::string_view gespeichert = v.FeldTeilText(p.feld, p.teil);
        if (p.at >= 0 && gespeichert.find('@') != std::string_view::npos) {
            // Each crushed-particle share carries its own mark, as the dialog judged it: a
            // share that met its requirement is not failed because another one was.
            aus.append(FeldAnsicht(gespeichert, '@', p.at));
            aus += ';';
            continue;
        }
        // The status digit behind the code and its ':' marks a failed requirement.
        std::string &wert = a.wert;
        wert.clear();
        HaengeErsetztAn(wert, gespeichert, "_*", "");
        const std::size_t status = pos + p.code.size() + 1;
        if (status < tokens.size() && tokens[status] == '9')
            wert += "_*";
        std::string_view text = wert;
        bool markiert = false;
        if (p.at >= 0) {
            markiert = text.ends_with("_*");
            if (markiert)
                text.remove_suffix(2);
            text = FeldAnsicht(text, '@', p.at);
        }
        // Particle shape carries its own mark.
        if (i == 0)
            HaengeErsetztAn(aus, text, "_*", "_#");
        else
            aus.append(text);
        if (markiert && !text.empty())
            aus += "_*";
        aus += ';';
    }
}

void HaengeZusammensetzungAn(std::string &aus, const CVersuch &v)
{
    std::string_view werte = v.FeldTeilText(10, 25);
    // A failed test carries its mark behind the whole list; it is no constituent's value.
    if (werte.ends_with("_*"))
        werte.remove_suffix(2);
    const std::string_view namen = v.FeldTeilText(15, 2);
    const std::string_view stufen = v.FeldTeilText(15, 6);
    // The list holds the rows that have a name, in row order: value j belongs to the j-th named
    // row and carries that row's mark. A record without the names keeps value j on row j.
    const bool benannt = namen.find_first_not_of('@') != std::string_view::npos;
    std::size_t n = 0; // the names not yet passed
    int zeile = -1;
    const auto naechsteZeile = [&]() -> int {
        if (!benannt)
            return ++zeile;
        while (n <= namen.size()) {
            const std::size_t ende = std::min(namen.find('@', n), namen.size());
            const bool name = ende > n;
            n = ende + 1;
            ++zeile;
            if (name)
                return zeile;
        }
        return -1;
    };
    // Code 0xBF of the stored code page, as UTF-8.
    constexpr std::string_view kTrenner = "\xC2\xBF";
    std::size_t w = 0;
    for (bool weiter = true; weiter;) {
        const std::size_t wEnde = werte.find('@', w);
        const std::string_view f = werte.substr(w, wEnde - w);
        weiter = wEnde != std::string_view::npos;
        w = wEnde + 1;
        const int z = naechsteZeile();
        if (f.empty())
            continue;
        const std::size_t p = f.find(kTrenner);
        aus.append(p == std::string_view::npos ? f : f.substr(p + kTrenner.size()));
        if (z >= 0 && FeldAnsicht(stufen, '@', z) == "2")
            aus += "_*";
        aus += '@';
    }
}

// Which of the statistics test methods a test plans, bit i for g_aStatistikPruefarten[i]. They
// follow from the test's copy of the material definition alone, so each material is asked once.
class CPlanung
{
public:
    std::uint32_t Maske(const CVersuch &v)
    {
        // The tests of a run mostly follow one another by material.
        const std::string_view material = v.FeldText(25);
        if (m_letzte && material == m_letzte->first)
            return m_letzte->second;
        const auto [it, neu] = m_material.try_emplace(material, 0);
        if (neu)
            for (std::size_t i = 0; i < g_aStatistikPruefarten.size(); ++i)
                if (v.IsPruefartGeplant(std::string(g_aStatistikPruefarten[i])))
                    it->second |= std::uint32_t(1) << i;
        m_letzte = &*it;
        return it->second;
    }

private:
    std::unordered_map<std::string_view, std::uint32_t> m_material;
    const std::pair<const std::string_view, std::uint32_t> *m_letzte = nullptr;
};

// What every line of a run shares.
struct CLauf
{
    std::vector<std::string_view> turm;
    std::string nass = Uebersetzt(5401, "Nass");
    std::string trocken = Uebersetzt(5402, "Trocken");
};

void HaengeSiebwerteAn(std::string &aus, std::span<const std::string_view> turm,
                       std::string_view eigeneSiebe, std::string_view durchgaenge,
                       std::string_view nichtErfuellt, CArbeit &a)
{
    const std::string liste = ErsetzeAlle(";" + std::string(nichtErfuellt) + ";", ".0;", ";");
    FelderBisLeer(eigeneSiebe, a.eigene);
    a.werte.clear();
    for (std::size_t anfang = 0;;) {
        const std::size_t ende = durchgaenge.find(';', anfang);
        a.werte.push_back(durchgaenge.substr(anfang, ende - anfang));
        if (ende == std::string_view::npos)
            break;
        anfang = ende + 1;
    }
    for (std::size_t t = 0; t < turm.size(); ++t) {
        if (t)
            aus += ';';
        std::string_view s = turm[t];
        const auto it = std::find(a.eigene.begin(), a.eigene.end(), s);
        if (it == a.eigene.end())
            continue;
        const auto m = static_cast<std::size_t>(it - a.eigene.begin());
        aus.append(m < a.werte.size() ? a.werte[m] : std::string_view());
        if (s.ends_with(".0"))
            s.remove_suffix(2);
        std::string suche = ";";
        suche.append(s).append(";");
        if (liste.find(suche) != std::string::npos)
            aus += "_*";
    }
}

void HaengeVersuchZeileAn(std::string &aus, const CVersuch &v, const CLauf &lauf, CArbeit &a)
{
    const std::string_view tokens = v.FeldTeilText(29, 0);
    aus += '{';
    aus.append(v.FeldTeilText(1, 0)) += ';';
    const std::string_view tag = v.FeldTeilText(1, 11).substr(0, 8);
    if (tag.size() <= 7)
        aus.append(tag);
    else
        aus.append(tag.substr(6, 2))
            .append(".")
            .append(tag.substr(4, 2))
            .append(".")
            .append(tag.substr(0, 4));
    aus += ';';
    const std::string_view materialKopf = Gruppe(v.FeldText(25), 1);
    // The sieving is planned when the material definition names a sieve set.
    if (!FeldAnsicht(materialKopf, '|', 2).empty()) {
        const std::string_view art = v.FeldTeilText(7, 2);
        if (art == "1")
            aus.append(lauf.trocken);
        else if (art == "0")
            aus.append(lauf.nass);
    }
    aus += ';';
    aus.append(v.FeldTeilText(18, 1)) += ';';
    aus.append(v.FeldTeilText(18, 0)) += ';';
    aus += Anforderungskennung(tokens);
    aus += ';';
    const std::string_view alkali = v.FeldText(24);
    aus.append(TextNach(alkali, "E_O:")) += ' ';
    aus.append(TextNach(alkali, "E_OF:")).append("}{");

    std::string_view nicht = v.FeldTeilText(10, 1);
    std::string gesucht;
    if (nicht.empty() && ParseLeadingInt(v.FeldTeilText(2, 0)) < 2 &&
        tokens.find("[VA_SIEBL:9]") != std::string_view::npos) {
        gesucht = GetNichtErfuellteSiebe(v);
        nicht = gesucht;
    }
    HaengeSiebwerteAn(aus, lauf.turm, v.FeldTeilText(6, 0), v.FeldTeilText(10, 0), nicht, a);
    aus += "}{";
    const bool katalog =
        FeldAnsicht(v.FeldText(5), ';', 8).find("-DBDBDB-") != std::string_view::npos;
    HaengeNebenwerteAn(aus, v, tokens, katalog, a);
    aus += "}{";
    aus.append(v.FeldTeilText(10, 20)).append(";}{");
    HaengeZusammensetzungAn(aus, v);
    aus += "}{";
    aus.append(FeldAnsicht(materialKopf, '|', 3)) += '}';
}

// The header keys that both kinds take from the first test and the condition.
void BaueStatistikKopf(const CVersuch &erster, const std::string &bedingung, std::string &typ,
                       const CZeitpunkt &jetzt, CSchluesselMap &map)
{
    const CStringTool b(bedingung);
    if (typ == "M") {
        const std::string art = erster.GetFeldTeil(1, 2);
        if ((art == "0" || art == "1" || art == "4") && erster.GetFeldTeil(1, 3) == "0")
            typ += "eK";
    }
    typ += "sonder";
    if (erster.IsGleisschotter())
        typ += "G";
    else if (erster.IsKorngemischMaterial())
        typ += "K";
    if (erster.IsKatalogMaterial())
        typ += "D";
    map["DEBUG_FILTER"] = bedingung;
    map["TYP"] = typ;
    map["DATUMVON"] = DatumAlsIso(b.GetField('|', 4));
    map["DATUMBIS"] = DatumAlsIso(b.GetField('|', 5));
    map["MATERIALART"] = erster.GetFeldTeil(30, 3);
    map["BETREIBER"] = erster.GetFeldTeil(1, 18);
    map["BETREIBER_NR"] = erster.GetFeldTeil(1, 16);
    map["WERK"] = erster.GetFeldTeil(1, 17);
    map["WERK_NR"] = erster.GetFeldTeil(1, 15);
    map["ERSTELLT_AM"] = jetzt.IsoTag();
    map["KUNDE_ID"] = b.GetField('|', 9);
    map["KUNDE_BEZEICHNUNG"] = map["KUNDE_ID"].empty() ? std::string() : erster.GetFeldTeil(1, 20);
}

std::string BrowserInfo(bool material, const std::string &bedingung, const CSchluesselMap &map,
                        const CZeitpunkt &jetzt)
{
    const CStringTool b(bedingung);
    const std::string von = b.GetField('|', 4);
    const std::string bis = b.GetField('|', 5);
    const bool einTag = !material && (bis.empty() || bis == von);
    const auto wert = [&](const char *key) { return GetMapWert(map, key); };
    const std::string felder[9] = {material ? "M" : "T",
                                   einTag ? von : std::string(),
                                   einTag ? std::string() : von + "-" + bis,
                                   material ? wert("MATERIAL") : std::string(),
                                   jetzt.Minute(),
                                   wert("BETREIBER") + " / " + wert("WERK"),
                                   wert("KUNDE_BEZEICHNUNG"),
                                   wert("MATERIALART"),
                                   {}};
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += (i ? "|" : "") + felder[i];
    return text;
}

// The tests (or lines) of a long run are cut into pieces that are read side by side:
// arbeit(s, teil) for each piece s. Each test is read on its own, and one thread per processor
// keeps a run of 50 000 tests near the speed of writing its file.
constexpr std::size_t kStueckMindestens = 4096;
constexpr std::size_t kStueckeHoechstens = 8;

std::size_t StueckAnzahl(std::size_t n)
{
    return n < kStueckMindestens ? 1
                                 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                           kStueckeHoechstens);
}

template <class T, class Arbeit>
void Stueckweise(std::span<T> alle, std::size_t anzahl, Arbeit arbeit)
{
    const std::size_t n = alle.size();
    Nebeneinander(anzahl, [&](std::size_t s) {
        arbeit(s, alle.subspan(n * s / anzahl, n * (s + 1) / anzahl - n * s / anzahl));
    });
}

// What one piece of a run finds; a cache line of its own, since the threads write to theirs
// all the time.
template <class T> struct alignas(64) CFund
{
    T wert{};
};

// The combined tower; tests of one material mostly share their tower text, which is taken apart
// once. With geplant, the statistics methods that any of the tests plans.
std::string Siebturm(std::span<const CVersuch *const> versuche, std::uint32_t *geplant = nullptr)
{
    struct CTeil
    {
        std::vector<std::string_view> tuerme;
        std::uint32_t geplant = 0;
    };
    const std::size_t anzahl = StueckAnzahl(versuche.size());
    std::vector<CFund<CTeil>> gefunden(anzahl);
    Stueckweise(versuche, anzahl, [&](std::size_t s, std::span<const CVersuch *const> teil) {
        CTeil &t = gefunden[s].wert;
        std::unordered_set<std::string_view> gesehen;
        std::string_view letzter;
        CPlanung planung;
        for (const CVersuch *v : teil) {
            const std::string_view turm = v->FeldTeilText(6, 0);
            if ((t.tuerme.empty() || turm != letzter) && gesehen.insert(turm).second)
                t.tuerme.push_back(turm);
            letzter = turm;
            if (geplant)
                t.geplant |= planung.Maske(*v);
        }
    });
    std::unordered_set<std::string_view> gesehen;
    std::vector<std::string> tuerme;
    for (const auto &stueck : gefunden) {
        for (std::string_view turm : stueck.wert.tuerme)
            if (gesehen.insert(turm).second)
                tuerme.emplace_back(turm);
        if (geplant)
            *geplant |= stueck.wert.geplant;
    }
    return VereinigeSiebtuerme(tuerme);
}

std::vector<std::string_view> TurmFelder(const std::string &siebturm)
{
    std::vector<std::string_view> felder;
    FelderBisLeer(siebturm, felder);
    return felder;
}

// Where the text of a statistics file goes, piece by piece in the order of the file.
using CAusgabe = std::function<void(std::string_view)>;

class CZeilen
{
public:
    explicit CZeilen(const CAusgabe &ausgabe) : m_ausgabe(ausgabe) { m_text.reserve(64 << 10); }
    void Zeile(std::string_view text)
    {
        pf::appendUtf8AsCp1252(m_text, text);
        m_text.append("\r\n");
    }
    void Wert(std::string_view key, std::string_view wert)
    {
        m_text.append(key).append("=");
        pf::appendUtf8AsCp1252(m_text, wert);
        m_text.append("\r\n");
    }
    void Wert(const CSchluesselMap &map, std::string_view key)
    {
        Wert(key, GetMapWert(map, std::string(key)));
    }
    // One VERSUCH line per test, each depending on its test alone: a long run is cut into more
    // pieces than threads, so that a thread that is done takes the next one and the first
    // pieces go out while the later ones are still built. With zeilen the lines themselves,
    // valid while this lives, for the statistics rows.
    void Versuche(std::span<const CVersuch *const> versuche, const CLauf &lauf,
                  std::vector<std::string_view> *zeilen)
    {
        Gib();
        const std::size_t helfer = StueckAnzahl(versuche.size());
        const std::size_t anzahl = helfer == 1 ? 1 : helfer * 4;
        m_stuecke = std::make_unique<CStueck[]>(anzahl);
        const std::size_t n = versuche.size();
        std::atomic<std::size_t> naechstes{0};
        const auto baueNaechstes = [&] {
            const std::size_t k = naechstes.fetch_add(1);
            if (k >= anzahl)
                return false;
            CStueck &st = m_stuecke[k];
            try {
                Zeilen(versuche.subspan(n * k / anzahl, n * (k + 1) / anzahl - n * k / anzahl),
                       lauf, st.text, zeilen ? &st.lage : nullptr);
            } catch (...) {
                // The writer waits for this piece; it must learn that the run ends here.
                st.verloren = true;
                st.fertig.store(true, std::memory_order_release);
                st.fertig.notify_one();
                throw;
            }
            st.fertig.store(true, std::memory_order_release);
            st.fertig.notify_one();
            return true;
        };
        Nebeneinander(helfer, [&](std::size_t s) {
            if (s != 0) {
                while (baueNaechstes()) {
                }
                return;
            }
            // The writer hands the pieces on in order and builds those nobody has taken yet.
            for (std::size_t k = 0; k < anzahl; ++k) {
                CStueck &st = m_stuecke[k];
                while (!st.fertig.load(std::memory_order_acquire))
                    if (!baueNaechstes())
                        st.fertig.wait(false, std::memory_order_acquire);
                if (st.verloren)
                    return;
                m_ausgabe(st.text);
            }
        });
        if (zeilen)
            for (std::size_t k = 0; k < anzahl; ++k)
                for (const auto &[anfang, laenge] : m_stuecke[k].lage)
                    zeilen->push_back(std::string_view(m_stuecke[k].text).substr(anfang, laenge));
    }
    // Hands on what is left.
    void Ende() { Gib(); }

private:
    struct alignas(64) CStueck
    {
        std::string text;
        std::vector<std::pair<std::size_t, std::size_t>> lage;
        std::atomic<bool> fertig{false};
        bool verloren = false;
    };

    void Gib()
    {
        if (!m_text.empty())
            m_ausgabe(m_text);
        m_text.clear();
    }

    // The lines of some tests appended to ziel; positions relative to ziel.
    static void Zeilen(std::span<const CVersuch *const> versuche, const CLauf &lauf,
                       std::string &ziel, std::vector<std::pair<std::size_t, std::size_t>> *lage)
    {
        CArbeit a;
        for (std::size_t i = 0; i < versuche.size(); ++i) {
            // The parts a line reads lie all over its record; a record's bytes arrive while the
            // one before is read.
            if (i + 2 < versuche.size())
                versuche[i + 2]->Vorholen(4096);
            ziel.append(StatSchluessel::Versuch).append("=");
            const std::size_t anfang = ziel.size();
            HaengeVersuchZeileAn(ziel, *versuche[i], lauf, a);
            // The file's code page in place: a line never grows by it, and its separators,
            // marks and numbers stay as they are for the statistics rows.
            const std::string_view zeile = std::string_view(ziel).substr(anfang);
            if (!pf::isAscii(zeile)) {
                a.wert.assign(zeile);
                ziel.resize(anfang);
                pf::appendUtf8AsCp1252(ziel, a.wert);
            }
            if (lage)
                lage->emplace_back(anfang, ziel.size() - anfang);
            ziel.append("\r\n");
            // The first line tells how large the rest will be.
            if (i == 0)
                ziel.reserve(ziel.size() + (ziel.size() - anfang + 64) * versuche.size());
        }
    }

    const CAusgabe &m_ausgabe;
    std::string m_text;
    std::unique_ptr<CStueck[]> m_stuecke;
};

constexpr const char *kBanner = "pramo Statistikdatei";

} // namespace

CZeitpunkt CZeitpunkt::Jetzt()
{
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    return {lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday,
            lokal.tm_hour,        lokal.tm_min,     lokal.tm_sec};
}

std::string CZeitpunkt::Tag() const
{
    return std::to_string(jahr) + Zwei(monat) + Zwei(tag);
}

std::string CZeitpunkt::IsoTag() const
{
    return std::to_string(jahr) + "-" + Zwei(monat) + "-" + Zwei(tag);
}

std::string CZeitpunkt::Stempel() const
{
    return Zwei(jahr % 100) + Zwei(monat) + Zwei(tag) + Zwei(stunde) + Zwei(minute) + Zwei(sekunde);
}

std::string CZeitpunkt::DateiStempel() const
{
    return Tag() + "-" + Zwei(stunde) + Zwei(minute) + Zwei(sekunde);
}

std::string CZeitpunkt::Minute() const
{
    return IsoTag() + " " + Zwei(stunde) + ":" + Zwei(minute);
}

std::string FormatiereDatumDeutsch(const std::string &text)
{
    if (text.size() <= 7)
        return text;
    return text.substr(6, 2) + "." + text.substr(4, 2) + "." + text.substr(0, 4);
}

std::string GetNichtErfuellteSiebe(const CVersuch &v)
{
    const std::string siebe = v.GetFeldTeil(6, 0);
    const std::string werte = v.GetFeldTeil(10, 0);
    if (siebe.empty() || werte.empty())
        return {};
    const std::vector<std::string> groessen = CStringTool(siebe).GetFieldsUntilEmpty(';');
    const std::set<std::string> vorhanden(groessen.begin(), groessen.end());
    const CStringTool anforderungen(v.GetFeld(4));
    std::string liste;
    const auto nimm = [&](const std::string &g) {
        if (vorhanden.contains(g))
            liste += g + ";";
    };
    for (int n = 0;; ++n) {
        const CStringTool gruppe(anforderungen.GetDelimitedField("{", "}", n));
        if (gruppe.empty())
            break;
        if (gruppe.GetField('@', 4) != "1")
            continue;
        std::string groesse = gruppe.GetField('@', 1);
        if (groesse.empty()) {
            const std::string name = gruppe.GetField('@', 0);
            if (name.find("0,02") != std::string::npos)
                groesse = "0.02";
            else if (name.find("0,063") != std::string::npos)
                groesse = "0.063";
            else
                continue;
        }
        const std::size_t strich = groesse.find('-');
        if (strich != std::string::npos) {
            nimm(groesse.substr(0, strich));
            nimm(groesse.substr(strich + 1));
        } else {
            nimm(groesse);
        }
    }
    return liste;
}

std::string ProjiziereSiebwerte(const std::string &siebturm, const std::string &eigeneSiebe,
                                const std::string &durchgaenge, const std::string &nichtErfuellt)
{
    std::string text;
    CArbeit a;
    HaengeSiebwerteAn(text, TurmFelder(siebturm), eigeneSiebe, durchgaenge, nichtErfuellt, a);
    return text;
}

std::string BaueVersuchZeile(const CVersuch &v, const std::string &siebturm)
{
    CLauf lauf;
    lauf.turm = TurmFelder(siebturm);
    std::string text;
    CArbeit a;
    HaengeVersuchZeileAn(text, v, lauf, a);
    return text;
}

std::string VereinigeSiebtuerme(const std::vector<std::string> &tuerme)
{
    std::set<std::string> alle;
    for (const std::string &t : tuerme)
        for (std::string &f : CStringTool(t).GetFieldsUntilEmpty(';'))
            alle.insert(std::move(f));
    std::vector<std::pair<double, std::string>> sortiert;
    sortiert.reserve(alle.size());
    for (const std::string &s : alle)
        sortiert.emplace_back(ParseLeadingDouble(s), s);
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::string text;
    for (const auto &[wert, s] : sortiert)
        text += (text.empty() ? "" : ";") + s;
    return text;
}

namespace {

std::vector<std::string> Statistikzeilen(std::span<const std::string_view> versuchZeilen,
                                         const std::string &kornformGrenze)
{
    std::vector<std::string> zeilen(6);
    if (versuchZeilen.empty())
        return zeilen;
    // The columns of a line: the ';'-fields of group 1 and then those of group 2.
    const auto anzahl = [](std::string_view text) {
        return static_cast<int>(std::count(text.begin(), text.end(), ';')) + 1;
    };
    const std::string_view erste = versuchZeilen.front();
    const int k = anzahl(Gruppe(erste, 1));
    const int c = std::max(0, std::min(k + anzahl(Gruppe(erste, 2)), 100) - 2);

    // Each piece of the lines is taken apart into the values of each column side by side; the
    // sums then run over the values in the order of the lines, as one pass adds them.
    const std::size_t stuecke = StueckAnzahl(versuchZeilen.size());
    std::vector<CFund<std::vector<std::vector<double>>>> teilwerte(stuecke);
    Stueckweise(versuchZeilen, stuecke, [&](std::size_t s, std::span<const std::string_view> teil) {
        std::vector<std::vector<double>> &spalten = teilwerte[s].wert;
        spalten.resize(std::size_t(c));
        for (const std::string_view zeile : teil) {
            const std::string_view gruppen[2] = {Gruppe(zeile, 1), Gruppe(zeile, 2)};
            int j = 0;
            for (const std::string_view g : gruppen) {
                for (std::size_t anfang = 0; j < c; ++j) {
                    const std::size_t ende = g.find(';', anfang);
                    // The value before its mark ("_*", "_#"), only where it reads wholly as a
                    // computable number: "-" or "1e999" is no value, never a 0.
                    const std::string_view f = g.substr(anfang, ende - anfang);
                    if (const std::optional<double> x = LeseGanzeZahl(f.substr(0, f.find('_'))))
                        spalten[std::size_t(j)].push_back(*x);
                    if (ende == std::string_view::npos) {
                        ++j;
                        break;
                    }
                    anfang = ende + 1;
                }
            }
        }
    });
    // The particle-shape limit judged as its dialogs judge it, at most that value: one nobody
    // can compute (1e999, -1e999, no number at all) marks no mean.
    const std::string grenze = Trim(CStringTool(kornformGrenze).GetField('_', 0));
    const std::string kornformAnforderung = grenze.empty() ? grenze : grenze + "_LE";
    std::vector<double> summe(c, 0), minimum(c, 999.1), maximum(c, -999.1), quadrate(c, 0);
    std::vector<int> ns(c, 0);
    std::vector<std::vector<double>> werte(c);
    for (int j = 0; j < c; ++j)
        for (const auto &spalten : teilwerte)
            for (const double x : spalten.wert[std::size_t(j)]) {
                summe[j] += x;
                ++ns[j];
                minimum[j] = std::min(minimum[j], x);
                maximum[j] = std::max(maximum[j], x);
                werte[j].push_back(x);
            }
    for (int j = 0; j < c; ++j) {
        const double mittel = ns[j] ? summe[j] / ns[j] : -444.1;
        for (double x : werte[j])
            quadrate[j] += (x - mittel) * (x - mittel);
        const double abweichung = ns[j] >= 2 ? std::sqrt(quadrate[j] / (ns[j] - 1)) : -888.1;

        std::string t[6];
        if (static_cast<int>(mittel) != -444) {
            t[0] = EineStelle(mittel);
            if (j == k && PruefeAnforderung(kornformAnforderung, t[0]) == 2)
                t[0] += "_*";
        }
        if (abweichung > -0.001)
            t[1] = EineStelle(abweichung);
        if (mittel > 0.001 && abweichung > -0.001)
            t[2] = EineStelle(100 * abweichung / mittel);
        if (static_cast<int>(minimum[j]) != 999)
            t[3] = EineStelle(minimum[j]);
        if (static_cast<int>(maximum[j]) != -999)
            t[4] = EineStelle(maximum[j]);
        if (static_cast<int>(minimum[j]) != 999)
            t[5] = EineStelle(maximum[j] - minimum[j]);
        for (int r = 0; r < 6; ++r)
            zeilen[r] += (j == 0 ? "" : j == k ? "}{" : ";") + t[r];
    }
    for (std::string &z : zeilen)
        z = "{" + z + "}";
    return zeilen;
}

} // namespace

std::vector<std::string> BerechneStatistikzeilen(const std::vector<std::string> &versuchZeilen,
                                                 const std::string &kornformGrenze)
{
    const std::vector<std::string_view> zeilen(versuchZeilen.begin(), versuchZeilen.end());
    return Statistikzeilen(zeilen, kornformGrenze);
}

namespace {

void Materialstatistik(const CAusgabe &ausgabe, std::span<const CVersuch *const> versuche,
                       const std::string &bedingung, const CVersuch &befehlsVersuch,
                       const CZeitpunkt &jetzt)
{
    const CVersuch &erster = *versuche.front();
    CMaterialDef def;
    def.SetDatensatz(erster.GetFeld(25));

    CSchluesselMap map;
    map["ANFORDERUNGS_STRING"] = befehlsVersuch.GetFeld(5);
    map["LITHSPEC_STRING"] = befehlsVersuch.GetFeld(25);
    map["SOLLKURVEN"] = befehlsVersuch.GetStandardSollkurven(true);
    map["FORMATVERSION"] = "002";
    std::string typ = "M";
    BaueStatistikKopf(erster, bedingung, typ, jetzt, map);
    map["MATERIAL"] = erster.GetFeldTeil(18, 0);
    map["PRUEFART"] = def.GetWert("SPEZ_3");
    map["VORSCHRIFT"] = erster.GetFeldTeil(18, 1);
    map["BROWSERINFO"] = BrowserInfo(true, bedingung, map, jetzt);
    map["SIEBTURM"] = Siebturm(versuche);
    CLauf lauf;
    lauf.turm = TurmFelder(map["SIEBTURM"]);

    CZeilen d(ausgabe);
    d.Zeile(kBanner);
    d.Zeile(StatSchluessel::DatenStart);
    for (const char *key : {"FORMATVERSION",   "BROWSERINFO", "TYP",         "BETREIBER",
                            "BETREIBER_NR",    "WERK",        "WERK_NR",     "MATERIAL",
                            "MATERIALART",     "VORSCHRIFT",  "PRUEFART",    "ANFORDERUNGS_STRING",
                            "LITHSPEC_STRING", "SOLLKURVEN",  "KUNDE_ID",    "KUNDE_BEZEICHNUNG",
                            "DATUMVON",        "DATUMBIS",    "ERSTELLT_AM", "DEBUG_FILTER",
                            "SIEBTURM"})
        d.Wert(map, key);
    d.Zeile("");
    const CVersuch &letzter = *versuche.back();
    for (std::string_view code : g_aStatistikPruefarten) {
        const bool noetig = letzter.IsPruefartGeplant(std::string(code));
        d.Wert(std::string(StatSchluessel::IstNoetig) + std::string(code), noetig ? "1" : "0");
        if (code == "VA_RCZUS" && noetig)
            d.Wert(StatSchluessel::RczusMaterialien,
                   CStringTool(def.GetNebenpruefung("VA_RCZUS")).GetField('|', 1));
    }
    std::vector<std::string_view> zeilen;
    zeilen.reserve(versuche.size());
    d.Versuche(versuche, lauf, &zeilen);
    const std::string eintrag = befehlsVersuch.GetNebenpruefungEintrag(
        befehlsVersuch.IsKatalogMaterial() ? "VA_GS_KORNFORM" : "VA_KORNF");
    const std::vector<std::string> statistik =
        Statistikzeilen(zeilen, CStringTool(eintrag).GetField('|', 1));
    d.Zeile("");
    const std::string_view reihen[6] = {StatSchluessel::Mittelwert,
                                        StatSchluessel::Standardabweichung,
                                        StatSchluessel::Variationskoeffizient,
                                        StatSchluessel::Minimum,
                                        StatSchluessel::Maximum,
                                        StatSchluessel::Streuung};
    for (int r = 0; r < 6; ++r)
        d.Wert(reihen[r], statistik[static_cast<std::size_t>(r)]);
    d.Zeile("");
    d.Zeile(StatSchluessel::DatenStop);
    d.Ende();
}

void Zeitraumstatistik(const CAusgabe &ausgabe, std::span<const CVersuch *const> versuche,
                       const std::string &bedingung, const CZeitpunkt &jetzt)
{
    CSchluesselMap map;
    map["FORMATVERSION"] = "001";
    std::string typ = "T";
    BaueStatistikKopf(*versuche.front(), bedingung, typ, jetzt, map);
    map["BROWSERINFO"] = BrowserInfo(false, bedingung, map, jetzt);
    // Whether a method is planned for any test is found while the tower is.
    std::uint32_t irgendwo = 0;
    map["SIEBTURM"] = Siebturm(versuche, &irgendwo);
    CLauf lauf;
    lauf.turm = TurmFelder(map["SIEBTURM"]);
    CZeilen d(ausgabe);
    d.Zeile(kBanner);
    d.Zeile("");
    d.Zeile(StatSchluessel::DatenStart);
    d.Zeile("");
    d.Wert(map, "FORMATVERSION");
    d.Zeile("");
    d.Wert(map, "BROWSERINFO");
    d.Zeile("");
    for (const char *key :
         {"TYP", "BETREIBER", "BETREIBER_NR", "WERK", "WERK_NR", "MATERIALART", "PRUEFART"})
        d.Wert(map, key);
    d.Zeile("");
    d.Wert(map, "KUNDE_ID");
    d.Wert(map, "KUNDE_BEZEICHNUNG");
    d.Zeile("");
    d.Wert(map, "DATUMVON");
    d.Wert(map, "DATUMBIS");
    d.Zeile("");
    d.Wert(map, "ERSTELLT_AM");
    d.Zeile("");
    d.Wert(map, "DEBUG_FILTER");
    d.Zeile("");
    d.Zeile("");
    d.Wert(map, "SIEBTURM");
    d.Zeile("");
    for (std::size_t i = 0; i < g_aStatistikPruefarten.size(); ++i) {
        d.Wert(std::string(StatSchluessel::IstNoetig) + std::string(g_aStatistikPruefarten[i]),
               irgendwo & (std::uint32_t(1) << i) ? "1" : "0");
        d.Zeile("");
    }
    d.Versuche(versuche, lauf, nullptr);
    d.Zeile("");
    d.Zeile(StatSchluessel::DatenStop);
    d.Ende();
}

std::string Gesammelt(const std::function<void(const CAusgabe &)> &erzeuge)
{
    std::string text;
    erzeuge([&](std::string_view teil) { text.append(teil); });
    return text;
}

// Into the folder "stat" of the data folder through the safe save, each piece going to the disk
// as it comes.
std::string SchreibeStatistikdatei(const std::string &datenOrdner, bool material,
                                   const CZeitpunkt &jetzt,
                                   const std::function<void(const CAusgabe &)> &erzeuge,
                                   std::string *grund)
{
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(datenOrdner) / "stat";
    std::error_code ec;
    fs::create_directories(ordner, ec);
    const fs::path datei = ordner / ((material ? "M" : "T") + jetzt.DateiStempel() + ".sta");
    const bool ok = pf::SaveFile(
        datei,
        [&](pf::SaveStream &stream) {
            erzeuge([&](std::string_view teil) { stream.write(teil); });
            return true;
        },
        grund);
    return ok ? datei.string() : std::string();
}

void VerlangeVersuche(std::span<const CVersuch *const> versuche, const char *lauf)
{
    if (versuche.empty())
        throw std::invalid_argument(std::string(lauf) + " ohne Versuche");
}

} // namespace

std::string MaterialstatistikText(std::span<const CVersuch *const> versuche,
                                  const std::string &bedingung, const CVersuch &befehlsVersuch,
                                  const CZeitpunkt &jetzt)
{
    VerlangeVersuche(versuche, "Materialstatistik");
    return Gesammelt([&](const CAusgabe &aus) {
        Materialstatistik(aus, versuche, bedingung, befehlsVersuch, jetzt);
    });
}

std::string ZeitraumstatistikText(std::span<const CVersuch *const> versuche,
                                  const std::string &bedingung, const CZeitpunkt &jetzt)
{
    VerlangeVersuche(versuche, "Zeitraumstatistik");
    return Gesammelt(
        [&](const CAusgabe &aus) { Zeitraumstatistik(aus, versuche, bedingung, jetzt); });
}

std::string SchreibeMaterialstatistik(const std::string &datenOrdner,
                                      std::span<const CVersuch *const> versuche,
                                      const std::string &bedingung, const CVersuch &befehlsVersuch,
                                      const CZeitpunkt &jetzt, std::string *grund)
{
    VerlangeVersuche(versuche, "Materialstatistik");
    return SchreibeStatistikdatei(
        datenOrdner, true, jetzt,
        [&](const CAusgabe &aus) {
            Materialstatistik(aus, versuche, bedingung, befehlsVersuch, jetzt);
        },
        grund);
}

std::string SchreibeZeitraumstatistik(const std::string &datenOrdner,
                                      std::span<const CVersuch *const> versuche,
                                      const std::string &bedingung, const CZeitpunkt &jetzt,
                                      std::string *grund)
{
    VerlangeVersuche(versuche, "Zeitraumstatistik");
    return SchreibeStatistikdatei(
        datenOrdner, false, jetzt,
        [&](const CAusgabe &aus) { Zeitraumstatistik(aus, versuche, bedingung, jetzt); }, grund);
}

#include "Statistikdatei.h"

#include "LangFile.h"
#include "MaterialDef.h"
#include "PramoDienste.h"
#include "StatistikSchluessel.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

using CSchluesselMap = std::map<std::string, std::string>;

std::string Zwei(int n)
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%02d", n);
    return puffer;
}

// "%.1lf" without the locale's decimal mark.
std::string EineStelle(double wert)
{
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 1);
    return std::string(puffer, r.ptr);
}

// The ';'-fields from the first up to the first empty one.
std::string ErsetzeAlle(std::string text, std::string_view alt, std::string_view neu)
{
    CStringTool t(std::move(text));
    t.FindReplace(alt, neu, true);
    return t;
}

std::string TextNach(const std::string &feld, const std::string &marke)
{
    const std::size_t p = feld.find(marke);
    if (p == std::string::npos)
        return {};
    const std::size_t anfang = p + marke.size();
    return feld.substr(anfang, feld.find('|', anfang) - anfang);
}

std::string Anforderungskennung(const CVersuch &v)
{
    const std::string liste = v.GetFeldTeil(29, 0);
    const CStringTool t(liste);
    for (int n = 0;; ++n) {
        const std::string eintrag = t.GetDelimitedField("[", "]", n);
        if (eintrag.empty())
            return "1";
        if (eintrag.rfind("VA_KORNF", 0) != 0 && eintrag.find(":9") != std::string::npos)
            return "0";
    }
}

struct CPosition
{
    const char *code;
    int feld, teil;
    int at; // -1: the whole value, else that '@'-field
};

constexpr CPosition kAllgemein[] = {
    {"VA_KORNF", 10, 10, -1}, {"VA_PLATT", 23, 6, -1},  {"VA_FLIESSK", 13, 5, -1},
    {"VA_BRUCH", 10, 13, 0},  {"VA_BRUCH", 10, 13, 1},  {"VA_WASSERG", 17, 0, -1},
    {"VA_ORGAN", 19, 1, -1},  {"VA_RCZUS", 15, 1, -1},  {"VA_100MM", 16, 0, -1},
    {"VA_PETRO", 21, 1, -1},  {"VA_ALKALI", 24, 1, -1}, {"VA_ROHDI", 26, 21, -1},
    {"VA_WBS", 26, 14, -1}};

constexpr CPosition kGleisschotter[] = {
    {"VA_GS_KORNFORM", 12, 1, -1},  {"VA_GS_PLATTIGKEIT", 23, 1, -1}, {"VA_GS_WASSER", 17, 4, -1},
    {"VA_GS_KRISTALL", 13, 16, -1}, {"VA_GS_LAENGER100", 16, 0, -1},  {"VA_GS_REINHEIT", 14, 2, -1},
    {"VA_GS_UMWELT", 22, 3, -1}};

std::string Nebenwerte(const CVersuch &v)
{
    const std::string tokens = v.GetFeldTeil(29, 0);
    const bool gleis = v.IsKatalogMaterial();
    const std::span<const CPosition> liste =
        gleis ? std::span<const CPosition>(kGleisschotter) : std::span<const CPosition>(kAllgemein);
    std::string text;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const CPosition &p = liste[i];
        std::string wert = v.GetSchluesselwert(p.feld, p.teil, tokens, p.code);
        if (p.at >= 0) {
            const bool markiert = wert.size() >= 2 && wert.ends_with("_*");
            if (markiert)
                wert.resize(wert.size() - 2);
            wert = CStringTool(wert).GetField('@', p.at);
            if (markiert && !wert.empty())
                wert += "_*";
        }
        // Particle shape carries its own mark.
        if (i == 0)
            wert = ErsetzeAlle(std::move(wert), "_*", "_#");
        text += wert + ";";
    }
    return text;
}

std::string Zusammensetzung(const CVersuch &v)
{
    const CStringTool werte(v.GetFeldTeil(10, 25));
    const CStringTool stufen(v.GetFeldTeil(15, 6));
    // Code 0xBF of the stored code page, as UTF-8.
    static const std::string kTrenner = "\xC2\xBF";
    std::string text;
    const int anzahl = werte.GetFieldCount('@');
    for (int i = 0; i < anzahl; ++i) {
        const std::string f = werte.GetField('@', i);
        if (f.empty())
            continue;
        const std::size_t p = f.find(kTrenner);
        text += p == std::string::npos ? f : f.substr(p + kTrenner.size());
        if (stufen.GetField('@', i) == "2")
            text += "_*";
        text += "@";
    }
    return text;
}

bool IstPruefartGeplantIrgendwo(std::span<const CVersuch *const> versuche, std::string_view code)
{
    return std::any_of(versuche.begin(), versuche.end(),
                       [&](const CVersuch *v) { return v->IsPruefartGeplant(std::string(code)); });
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

std::string Siebturm(std::span<const CVersuch *const> versuche)
{
    std::vector<std::string> tuerme;
    tuerme.reserve(versuche.size());
    for (const CVersuch *v : versuche)
        tuerme.push_back(v->GetFeldTeil(6, 0));
    return VereinigeSiebtuerme(tuerme);
}

class CZeilen
{
public:
    void Zeile(std::string_view text) { m_text.append(text).append("\r\n"); }
    void Wert(std::string_view key, std::string_view wert)
    {
        m_text.append(key).append("=").append(wert).append("\r\n");
    }
    void Wert(const CSchluesselMap &map, std::string_view key)
    {
        Wert(key, GetMapWert(map, std::string(key)));
    }
    std::string Bytes() const { return pf::utf8ToCp1252(m_text); }

private:
    std::string m_text;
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
    const std::string liste = ErsetzeAlle(";" + nichtErfuellt + ";", ".0;", ";");
    const std::vector<std::string> eigene = CStringTool(eigeneSiebe).GetFieldsUntilEmpty(';');
    const CStringTool werte(durchgaenge);
    std::string text;
    for (std::string s : CStringTool(siebturm).GetFieldsUntilEmpty(';')) {
        std::string wert;
        const auto it = std::find(eigene.begin(), eigene.end(), s);
        if (it != eigene.end()) {
            wert = werte.GetField(';', static_cast<int>(it - eigene.begin()));
            if (s.ends_with(".0"))
                s.resize(s.size() - 2);
            if (liste.find(";" + s + ";") != std::string::npos)
                wert += "_*";
        }
        text += wert + ";";
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string BaueVersuchZeile(const CVersuch &v, const std::string &siebturm)
{
    const int siebart = v.GetSiebart();
    const std::string alkali = v.GetFeld(24);
    std::string g0 =
        v.GetFeldTeil(1, 0) + ";" + FormatiereDatumDeutsch(v.GetEntnahmedatumTag()) + ";" +
        (siebart == 1   ? Uebersetzt(5401, "Nass")
         : siebart == 2 ? Uebersetzt(5402, "Trocken")
                        : std::string()) +
        ";" + v.GetFeldTeil(18, 1) + ";" + v.GetFeldTeil(18, 0) + ";" + Anforderungskennung(v) +
        ";" + TextNach(alkali, "E_O:") + " " + TextNach(alkali, "E_OF:");

    std::string nicht = v.GetFeldTeil(10, 1);
    if (nicht.empty() && ParseLeadingInt(v.GetFeldTeil(2, 0)) < 2 &&
        v.GetFeldTeil(29, 0).find("[VA_SIEBL:9]") != std::string::npos)
        nicht = GetNichtErfuellteSiebe(v);
    const std::string g1 =
        ProjiziereSiebwerte(siebturm, v.GetFeldTeil(6, 0), v.GetFeldTeil(10, 0), nicht);

    return "{" + g0 + "}{" + g1 + "}{" + Nebenwerte(v) + "}{" + v.GetFeldTeil(10, 20) + ";}{" +
           Zusammensetzung(v) + "}{" + v.GetFeldGruppenTeil(25, 1, 3) + "}";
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

std::vector<std::string> BerechneStatistikzeilen(const std::vector<std::string> &versuchZeilen,
                                                 const std::string &kornformGrenze)
{
    std::vector<std::string> zeilen(6);
    if (versuchZeilen.empty())
        return zeilen;
    const auto spalten = [](const std::string &zeile) {
        const CStringTool z(zeile);
        return CStringTool(z.GetDelimitedField("{", "}", 1) + ";" +
                           z.GetDelimitedField("{", "}", 2));
    };
    const CStringTool erste(versuchZeilen.front());
    const int k = CStringTool(erste.GetDelimitedField("{", "}", 1)).GetFieldCount(';');
    const int c = std::max(0, std::min(spalten(erste).GetFieldCount(';'), 100) - 2);

    std::vector<double> summe(c, 0), minimum(c, 999.1), maximum(c, -999.1), quadrate(c, 0);
    std::vector<int> anzahl(c, 0);
    std::vector<std::vector<double>> werte(c);
    for (const std::string &zeile : versuchZeilen) {
        const CStringTool s = spalten(zeile);
        for (int j = 0; j < c; ++j) {
            const std::string f = ErsetzeAlle(s.GetField(';', j), "_*", "");
            if (f.empty())
                continue;
            const double x = ParseLeadingDouble(f);
            summe[j] += x;
            ++anzahl[j];
            minimum[j] = std::min(minimum[j], x);
            maximum[j] = std::max(maximum[j], x);
            werte[j].push_back(x);
        }
    }
    for (int j = 0; j < c; ++j) {
        const double mittel = anzahl[j] ? summe[j] / anzahl[j] : -444.1;
        for (double x : werte[j])
            quadrate[j] += (x - mittel) * (x - mittel);
        const double abweichung =
            anzahl[j] >= 2 ? std::sqrt(quadrate[j] / (anzahl[j] - 1)) : -888.1;

        std::string t[6];
        if (static_cast<int>(mittel) != -444) {
            t[0] = EineStelle(mittel);
            if (j == k && !kornformGrenze.empty() &&
                ParseLeadingDouble(t[0]) > ParseLeadingDouble(kornformGrenze))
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

std::string MaterialstatistikText(std::span<const CVersuch *const> versuche,
                                  const std::string &bedingung, const CVersuch &befehlsVersuch,
                                  const CZeitpunkt &jetzt)
{
    if (versuche.empty())
        throw std::invalid_argument("Materialstatistik ohne Versuche");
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

    std::vector<std::string> zeilen;
    zeilen.reserve(versuche.size());
    for (const CVersuch *v : versuche)
        zeilen.push_back(BaueVersuchZeile(*v, map["SIEBTURM"]));

    const std::string eintrag = befehlsVersuch.GetNebenpruefungEintrag(
        befehlsVersuch.IsKatalogMaterial() ? "VA_GS_KORNFORM" : "VA_KORNF");
    const std::vector<std::string> statistik =
        BerechneStatistikzeilen(zeilen, CStringTool(eintrag).GetField('|', 1));

    CZeilen d;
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
    for (const std::string &z : zeilen)
        d.Wert(StatSchluessel::Versuch, z);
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
    return d.Bytes();
}

std::string ZeitraumstatistikText(std::span<const CVersuch *const> versuche,
                                  const std::string &bedingung, const CZeitpunkt &jetzt)
{
    if (versuche.empty())
        throw std::invalid_argument("Zeitraumstatistik ohne Versuche");
    CSchluesselMap map;
    map["FORMATVERSION"] = "001";
    std::string typ = "T";
    BaueStatistikKopf(*versuche.front(), bedingung, typ, jetzt, map);
    map["BROWSERINFO"] = BrowserInfo(false, bedingung, map, jetzt);
    map["SIEBTURM"] = Siebturm(versuche);

    CZeilen d;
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
    for (std::string_view code : g_aStatistikPruefarten) {
        d.Wert(std::string(StatSchluessel::IstNoetig) + std::string(code),
               IstPruefartGeplantIrgendwo(versuche, code) ? "1" : "0");
        d.Zeile("");
    }
    for (const CVersuch *v : versuche)
        d.Wert(StatSchluessel::Versuch, BaueVersuchZeile(*v, map["SIEBTURM"]));
    d.Zeile("");
    d.Zeile(StatSchluessel::DatenStop);
    return d.Bytes();
}

std::string SchreibeStatistikdatei(const std::string &datenOrdner, bool material,
                                   const std::string &text, const CZeitpunkt &jetzt,
                                   std::string *grund)
{
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(datenOrdner) / "stat";
    std::error_code ec;
    fs::create_directories(ordner, ec);
    const fs::path datei = ordner / ((material ? "M" : "T") + jetzt.DateiStempel() + ".sta");
    if (!pf::SaveFile(datei, text, grund))
        return {};
    return datei.string();
}

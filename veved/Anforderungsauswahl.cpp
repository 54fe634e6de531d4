/*
 * Builds the list of requirements a user can choose from, applies a choice to the material
 * requirements and checks a mix against them. The list starts with a no-choice entry, then the
 * material definitions, then the catalogue lines that pass an optional key filter.
 * WaehleAnforderung turns one entry into a requirement string and, for catalogue lines, into
 * target curves found by key or taken from the built-in ones. PruefeAnforderungen computes the
 * mix's value for each rated sieve requirement and counts met and unmet limits.
 * ErzeugeAuswertungsliste turns those rows into display lines under a header.
 */
#include "Anforderungsauswahl.h"

#include "Anforderung.h"
#include "AnforderungsDaten.h"
#include "AppEinstellungen.h"
#include "DiaAchse.h"
#include "LangFile.h"
#include "MaterialAnforderungen.h"
#include "MaterialDef.h"
#include "MischKurve.h"
#include "SollkurvenDaten.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "kurve/Kurve.h"
#include "platform/TextFile.h"

#include <cmath>

namespace {

// The filter lists some hundred keys; anything far larger is not a filter file.
constexpr std::size_t kMaxFilterDatei = 1u << 20;

bool enthaelt(const std::string &text, std::string_view teil)
{
    return text.find(teil) != std::string::npos;
}

// Built-in target curves by field 8: the first rule whose texts field 8 holds (eines or oder,
// and gruppe when given) applies.
struct EingebauteKurven
{
    const char *eines;
    const char *oder;
    const char *gruppe;
    const char *kurven;
};

// Order matters: the three "KTS" rules differ only in their group and are tried in turn, and the
// "STS" rules also match on "B1" alone.
constexpr EingebauteKurven kEingebaut[] = {
    {"DB-GS", nullptr, nullptr,
     "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;100;-1}|0|O|{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}"
     "{50.0;65;-1}{63.0;99;-1}|0|U"},
    {"-KG1-", nullptr, nullptr,
     "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.2;26;-1}{0.3;35.5;-1}{0.6;45;-1}{0.85;50;-1}"
     "{2;60;-1}{10;85;-1}{30.2;100;-1}|1|O|{0.057;0;-1}{0.125;7;-1}{2;40;-1}{20;77;-1}"
     "{50;95;-1}|1|U"},
    {"-KG2-", nullptr, nullptr,
     "{0.063;5;-1}{0.3;20;-1}{2;40;-1}{6;55;-1}{8;60;-1}{20;79;-1}{44;100;-1}|1|O|{0.063;0;-1}"
     "{0.2;1.5;-1}{0.9;10;-1}{9;40;-1}{20;56;-1}{40;76;-1}{60;91.5;-1}|1|U"},
    {"KTS", nullptr, "0/56",
     "{0.063;7;7}{0.25;25;7}{0.5;30;7}{1;35;7}{2;40;7}{4;47;7}{8;57;7}{16;68;7}{31.5;81;7}"
     "{45;90;7}{56;100;3}|1|O|{0.063;0;3}{0.25;2;3}{0.5;5;3}{1;11;3}{2;18;3}{4;24;3}{8;33;3}"
     "{16;44;3}{31.5;61;3}{45;70;3}{56;90;3}|1|U"},
    {"KTS", nullptr, "0/45",
     "{0.063;7;7}{0.25;25;7}{0.5;30;7}{1;35;7}{2;40;7}{4;48;7}{8;61;7}{16;74;7}{31.5;90;7}"
     "{45;100;3}|1|O|{0.063;0;3}{0.25;2;3}{0.5;5;3}{1;11;3}{2;18;3}{4;26;3}{8;37;3}{16;50;3}"
     "{31.5;70;3}{45;90;3}|1|U"},
    {"KTS", nullptr, "0/32",
     "{0.063;7;7}{0.25;27;7}{0.5;32;7}{1;36;7}{2;40;7}{4;51;7}{8;67;7}{16;82;7}{31.5;100;3}"
     "|1|O|{0.063;0;3}{0.25;3;3}{0.5;8;3}{1;13;3}{2;20;3}{4;27;3}{8;39;3}{16;59;3}{31.5;90;3}"
     "|1|U"},
    {"STS", "B1", "0/56",
     "{0.063;7;7}{0.25;20;7}{0.71;30;7}{2;40;7}{5;51;7}{11.2;63;7}{22.4;77;7}{31.5;81;7}"
     "{45;90;7}{56;100;3}|1|O|{0.063;0;3}{0.25;2;3}{0.71;7;3}{2;16;3}{5;27;3}{11.2;39;3}"
     "{22.4;54;3}{31.5;61;3}{45;70;3}{56;90;3}|1|U"},
    {"STS", "B1", "0/45",
     "{0.063;7;7}{0.25;20;7}{0.71;30;7}{2;40;7}{5;51;7}{11.2;64;7}{22.4;81;7}{31.5;90;7}"
     "{45;100;3}|1|O|{0.063;0;3}{0.25;2;3}{0.71;7;3}{2;16;3}{5;27;3}{11.2;40;3}{22.4;58;3}"
     "{31.5;70;3}{45;90;3}|1|U"},
    {"STS", "B1", "0/32",
     "{0.063;7;7}{0.25;20;7}{0.71;30;7}{2;40;7}{5;55;7}{11.2;71;7}{22.4;90;7}{31.5;100;3}|1|O|"
     "{0.063;0;3}{0.25;2;3}{0.71;9;3}{2;18;3}{5;30;3}{11.2;48;3}{22.4;70;3}{31.5;90;3}|1|U"},
};

// ErzeugeMaterialAnforderungszeile fills the two %s markers.
const char *const kMaterialZeile =
    ";;%s;;;;;;[%s];;;;;;;;;;;;;;;;;;;#;;#;#;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;;#;#;;#;;#;#;;"
    "#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#";

} // namespace

bool CMaterialFilter::Lese(const std::filesystem::path &pfad)
{
    // The old keys go first, so a failed read leaves the filter empty.
    m_setSchluessel.clear();
    std::string bytes;
    if (!pf::readBytes(pfad, bytes, kMaxFilterDatei))
        return false;
    // A file without "DATA_STOP" gives its lines up to the end.
    std::vector<std::string> zeilen;
    LeseZeilenZwischenMarken(bytes, zeilen);
    for (const std::string &zeile : zeilen) {
        // Lines whose delimited key is empty add nothing.
        const std::string schluessel = CStringTool(zeile).GetDelimitedField("~", "$", 0);
        if (!schluessel.empty())
            m_setSchluessel.insert(schluessel);
    }
    return true;
}

bool IstMaterialfilterAktiv()
{
    // Any non-zero profile value counts as active.
    return GetProfil().GetProfileInt("Materialfilter", "aktiv", 0) != 0;
}

std::vector<CAnforderungsEintrag>
ErzeugeAnforderungsliste(const std::vector<std::string> &materialDefinitionen,
                         const CAnforderungsDaten &katalog, const CMaterialFilter *filter)
{
    std::vector<CAnforderungsEintrag> liste;
    // Index 0 is the no-choice entry; its empty data makes WaehleAnforderung clear the
    // requirement.
    liste.push_back({"<keine Auswahl>", {}});
    for (const std::string &zeile : materialDefinitionen) {
        // Empty lines and lines starting with a space are not taken as definitions.
        if (zeile.empty() || zeile.front() == ' ')
            continue;
        CMaterialDef def;
        if (!def.SetDatensatz(zeile) || !def.HatBezeichnung())
            continue;
        // Definitions carrying "-DBDBDB-" get the database prefix; all others count as
        // self-defined.
        const std::string praefix = enthaelt(zeile, "-DBDBDB-")
                                        ? std::string("Datenbank Material:    ")
                                        : std::string("Selbstdef. Material:      ");
        liste.push_back({praefix + def.GetWert("BEZEICHNUNG"), def.GetDatensatz()});
    }
    for (int n = 0; n < katalog.GetAnzahl(); ++n) {
        // With no filter every catalogue line is listed; with one, only lines whose field 8 key it
        // contains.
        if (filter && !filter->Enthaelt(katalog.GetSchluessel(n)))
            continue;
        liste.push_back({katalog.GetTitel(n), katalog.GetZeile(n)});
    }
    return liste;
}

std::vector<CAnforderungsEintrag> LeseAnforderungsliste(const std::filesystem::path &datenOrdner,
                                                        const CAnforderungsDaten &katalog,
                                                        bool filterAktiv)
{
    std::vector<std::string> definitionen;
    std::string fehler;
    // A file cut short would list only part of the definitions: none then.
    if (!LeseMaterialDefinitionen(datenOrdner, definitionen, fehler, true))
        definitionen.clear();
    CMaterialFilter filter;
    // The filter file is read only when the filter is active; otherwise nullptr is passed and
    // nothing is filtered.
    if (filterAktiv)
        filter.Lese(datenOrdner / "material_filter.dat");
    return ErzeugeAnforderungsliste(definitionen, katalog, filterAktiv ? &filter : nullptr);
}

std::string ErzeugeMaterialAnforderungszeile(const std::string &bezeichnung, const std::string &id)
{
    CStringTool zeile(std::string("SDM") + kMaterialZeile);
    // A ';' would split the fields, so both values have theirs turned into ','; the name goes into
    // the first marker and the id into the bracketed second one.
    zeile.FindReplace("%s", ErsetzeZeichen(bezeichnung, ';', ','), false);
    zeile.FindReplace("%s", ErsetzeZeichen(id, ';', ','), false);
    return zeile;
}

CAnforderungsWahl WaehleAnforderung(const CAnforderungsEintrag &eintrag,
                                    const std::string &bisherigeSollkurven,
                                    CMaterialAnforderungen &anforderung,
                                    const CSollkurvenDaten *sollkurven)
{
    CAnforderungsWahl wahl;
    // No choice clears the requirement data, keeps the earlier target curves and leaves bGewaehlt
    // false.
    if (eintrag.strDaten.empty()) {
        anforderung.SetDaten({}, {});
        wahl.strSollkurven = bisherigeSollkurven;
        return wahl;
    }
    wahl.bGewaehlt = true;
    // Entries containing "}{SDM-" are material definitions. They get a generated requirement line,
    // keep the definition itself as SDM data and get no target curves.
    if (enthaelt(eintrag.strDaten, "}{SDM-")) {
        CMaterialDef def;
        def.SetDatensatz(eintrag.strDaten);
        wahl.strAnfordString =
            ErzeugeMaterialAnforderungszeile(def.GetWert("BEZEICHNUNG"), def.GetWert("ID"));
        wahl.strSDM = eintrag.strDaten;
        anforderung.SetDaten(wahl.strAnfordString, wahl.strSDM);
    } else {
        wahl.strAnfordString = eintrag.strDaten;
        anforderung.SetDaten(wahl.strAnfordString, {});
        // A catalogue line gets its target curves; a curve key with no curve is reported in
        // strFehlenderSchluessel.
        wahl.strSollkurven =
            ErzeugeSollkurven(wahl.strAnfordString, sollkurven, &wahl.strFehlenderSchluessel);
    }
    return wahl;
}

int FindeAnforderungseintrag(const std::vector<CAnforderungsEintrag> &liste,
                             const std::string &anfordString)
{
    std::string schluessel = CStringTool(anfordString).GetField(';', kFeldAnforderungsschluessel);
    // A material line holds its key as "[SDM-17]"; the brackets are removed, giving "SDM-17", so
    // it matches inside a definition record.
    if (schluessel.starts_with("[SDM-"))
        schluessel = schluessel.substr(1, schluessel.size() - 2);
    // The first entry whose data contains the key wins, and -1 means none. An empty key is
    // contained in every string, so it gives 0.
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (enthaelt(liste[i].strDaten, schluessel))
            return static_cast<int>(i);
    return -1;
}

std::string GetVorschrift(const std::string &anfordString, const std::string &sdm)
{
    // SDM data takes precedence over the requirement string.
    if (!sdm.empty()) {
        CMaterialDef def;
        def.SetDatensatz(sdm);
        return def.GetWert("SPEZ_2");
    }
    const CStringTool zeile(anfordString);
    std::string code = zeile.GetField(';', kFeldRegelwerk);
    // The code "DB" is completed by field 1, so "DB" with "GS" looks up "DBGS".
    if (code == "DB")
        code += zeile.GetField(';', 1);
    struct Name
    {
        const char *code;
        const char *name;
    };
    static constexpr Name kNamen[] = {
        {"RGMIN", "RG Min"},
        {"DIN", "DIN 4226"},
        {"DBBK", "DB - Korngemisch"},
        {"DBRK", "DB - Korngemisch"},
        {"DBRC", "DB - Korngemisch"},
        {"DBGS", "DB - Gleisschotter"},
        {"DBGSRC", "DB - Gleisschotter"},
    };
    for (const Name &n : kNamen)
        if (code == n.code)
            return n.name;
    return {};
}

std::string GetEingebauteSollkurven(const std::string &feld8)
{
    for (const EingebauteKurven &k : kEingebaut) {
        // A rule with no oder text matches on eines alone; a rule with a group needs that group as
        // well. Example: a field 8 of "KTS 0/45" fails the first KTS rule, which needs "0/56", and
        // matches the second.
        const bool art = enthaelt(feld8, k.eines) || (k.oder && enthaelt(feld8, k.oder));
        if (art && (!k.gruppe || enthaelt(feld8, k.gruppe)))
            return k.kurven;
    }
    return {};
}

std::string ErzeugeSollkurven(const std::string &zeile, const CSollkurvenDaten *sollkurven,
                              std::string *fehlenderSchluessel)
{
    const CStringTool z(zeile);
    const std::string schluessel = Trim(z.GetField(';', kFeldSollkurvenschluessel));
    // A curve key shorter than two characters after trimming counts as none; the built-in curves
    // chosen by field 8 are used instead and may be empty.
    if (schluessel.size() < 2)
        return GetEingebauteSollkurven(z.GetField(';', kFeldAnforderungsschluessel));
    CSollkurvenDaten geladen;
    // Without a given source, the target curves are read here again on each call.
    if (!sollkurven) {
        geladen.Lese();
        sollkurven = &geladen;
    }
    std::string kurven;
    // A key that is not found leaves the curves empty and, when a pointer is given, reports the
    // key.
    if (!sollkurven->Suche(schluessel, kurven) && fehlenderSchluessel)
        *fehlenderSchluessel = schluessel;
    return kurven;
}

std::string GetSollkurvenFehlerTitel()
{
    return Uebersetzt(7153, "Fehlerhafte Datenverknüpfung");
}

std::string GetSollkurvenFehlerText(const std::string &schluessel)
{
    return Uebersetzt(7151, "Hinweis: Fehlerhafte Datenverknüpfung: Dem Sollkurvenschlüssel") +
           " [" + schluessel + "] " + Uebersetzt(7152, "ist keine Sollkurve zugeordnet!") + "\n";
}

std::string FormatiereAnforderungsOperator(const std::string &anforderung)
{
    std::string op;
    // The first of LT, LE, GT and GE found sets the operator, and the text before the first '_'
    // follows it: "40_GE" gives ">= 40".
    if (enthaelt(anforderung, "LT"))
        op = "< ";
    else if (enthaelt(anforderung, "LE"))
        op = "<= ";
    else if (enthaelt(anforderung, "GT"))
        op = "> ";
    else if (enthaelt(anforderung, "GE"))
        op = ">= ";
    return op + anforderung.substr(0, anforderung.find('_'));
}

KurvenDurchgang LeseAusKurve(const CKurve *kurve, const CDiaAchse &xAchse, const CDiaAchse &yAchse)
{
    // The axes are captured by reference, so both must outlive every call of the returned
    // function.
    return [kurve, &xAchse, &yAchse](double sieb) -> std::optional<double> {
        double y = 0;
        // No curve, a sieve that is not above 0 (NaN included) or no curve value there gives no
        // value. Otherwise the sieve is scaled onto the x axis, the curve is read there, and the
        // rounded value is scaled back through the y axis.
        if (!kurve || !(sieb > 0) || !kurve->GetY(xAchse.Skaliere(sieb), y))
            return std::nullopt;
        return yAchse.Rueckskaliere(static_cast<int>(std::lround(y)));
    };
}

CAnforderungsAuswertung PruefeAnforderungen(CMaterialAnforderungen &anforderung, bool gewaehlt,
                                            CSiebPktListe &mischung, const KurvenDurchgang &kurve)
{
    CAnforderungsAuswertung a;
    // Earlier requirement points are cleared even when nothing is chosen; all counts then stay 0.
    mischung.m_listeAnforderungsPunkte.clear();
    if (!gewaehlt)
        return a;
    // Where the drawn curve has no value the mix passes everything from 2 mm up.
    const auto kurvenWert = [&kurve](double sieb) {
        const std::optional<double> d = kurve ? kurve(sieb) : std::nullopt;
        return d ? *d : (sieb >= 2 ? 100.0 : 0.0);
    };
    // Below the mix's last sieve with a passing, when a sieve there has none, nobody knows it.
    const auto unbekannt = [&mischung](double sieb) {
        return mischung.m_bUntenUnbekannt && (mischung.empty() || sieb < mischung.back().dSieb);
    };
    std::string bezeichnungSpalte;
    const int anzahl = anforderung.GetAnzSiebAnforderungen();
    for (int n = 0; n < anzahl; ++n) {
        std::string sieb, sieb2, wert, bezeichnung, kategorien;
        bool rest = false, bewertet = false;
        int linie = 0;
        anforderung.GetSiebAnforderung(n, sieb, sieb2, wert, bezeichnung, rest, bewertet,
                                       kategorien, linie);
        // Unrated requirements add neither a row nor a count.
        if (!bewertet)
            continue;
        std::string ist;
        int status = 1;
        std::optional<double> d;
        // A passing nobody knows gives no value, and the requirement is not met.
        const bool bekannt =
            !unbekannt(LeseZahl(sieb)) && (sieb2.empty() || !unbekannt(LeseZahl(sieb2)));
        if (bekannt && sieb2.empty()) {
            const double x = LeseZahl(sieb);
            double durchgang = 0;
            // A single sieve uses the mix's passing there, and a rest requirement uses the
            // retained part: 62 passing at 4 mm gives 38.
            if (mischung.GetDurchgang(x, durchgang))
                d = rest ? 100 - durchgang : durchgang;
            else if (x > 2)
                // All passes above the mix's sieves: nothing is retained.
                d = rest ? 0.0 : 100.0;
        } else if (bekannt) {
            // A sieve range takes the difference of the drawn curve's values at both ends, each
            // end using the 0-or-100 fallback: 80 at the upper and 30 at the lower sieve give 50.
            d = kurvenWert(LeseZahl(sieb2)) - kurvenWert(LeseZahl(sieb));
        }
        // A limit nobody can compute decides nothing, with a value or without one: status 0,
        // counted neither way.
        if (d)
            ist = MischDurchgangText(*d);
        // Without a value the check runs against "0", and only a result of 0 gives status 0. With
        // a value, result 1 gives 2 (met), result 2 gives 1 (not met) and any other gives 0.
        const int pruefung = PruefeAnforderung(wert, d ? ist : std::string("0"));
        if (!d)
            status = pruefung == 0 ? 0 : 1;
        else
            status = pruefung == 1 ? 2 : pruefung == 2 ? 1 : 0;
        if (status == 2)
            ++a.nErfuellt;
        else if (status == 1)
            ++a.nNichtErfuellt;
        // A label carries over to the following requirements that have none.
        if (!bezeichnung.empty())
            bezeichnungSpalte = bezeichnung + ": ";
        const std::string siebSpalte = sieb2.empty() ? sieb : sieb + "-" + sieb2;
        // Each row goes to the front, so the rows end up in reverse order of the requirements.
        a.aZeilen.insert(a.aZeilen.begin(), "{" + bezeichnungSpalte + "@" + siebSpalte + "@" + ist +
                                                "@" + FormatiereAnforderungsOperator(wert) + "@" +
                                                std::to_string(status) + "}");
    }
    return a;
}

std::vector<std::string> ErzeugeAuswertungsliste(const std::vector<std::string> &zeilen,
                                                 bool materialDefinition)
{
    std::vector<std::string> liste;
    if (zeilen.empty())
        return liste;
    // A non-empty list starts with a header line marked "1:"; each row is marked "0:".
    liste.push_back(materialDefinition ? Uebersetzt(7167, "1:@Sieb [mm]@Ist [%]@Soll [%]@erfüllt")
                                       : Uebersetzt(7166, "1:@@Ist [%]@Soll [%]@erfüllt"));
    std::string vorher;
    for (const std::string &zeile : zeilen) {
        // Only the text between the braces is kept, its fields separated by '@'.
        CStringTool innen(CStringTool(zeile).GetDelimitedField("{", "}", 0));
        const std::string bezeichnung = innen.GetField('@', 0);
        // A label equal to the previous row's is blanked, so A, A, B show as A, empty, B.
        if (bezeichnung == vorher)
            innen.SetField('@', 0, "");
        vorher = bezeichnung;
        liste.push_back("0:" + innen);
    }
    return liste;
}

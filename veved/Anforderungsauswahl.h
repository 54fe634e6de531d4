#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CAnforderungsDaten;
class CDiaAchse;
class CKurve;
class CMaterialAnforderungen;
class CSiebPktListe;
class CSollkurvenDaten;

// Keys of the catalogue lines a laboratory wants to see, from "material_filter.dat" in the data
// folder: after the line beginning with "DATA_START", each line up to "DATA_STOP" gives the text
// between its first '~' and the next '$'.
class CMaterialFilter
{
public:
    // False (and an empty set) when the file cannot be read.
    bool Lese(const std::filesystem::path &pfad);
    bool Enthaelt(const std::string &schluessel) const
    {
        return m_setSchluessel.count(schluessel) > 0;
    }

    std::set<std::string> m_setSchluessel;
};

// Profile "Materialfilter"/"aktiv" not 0.
bool IstMaterialfilterAktiv();

// One entry of the requirement list: the shown text and what choosing it takes (empty for
// "<keine Auswahl>", a definition record for a material, a catalogue line otherwise).
struct CAnforderungsEintrag
{
    std::string strText;
    std::string strDaten;
};

// "<keine Auswahl>", then the materials of the definition list (lines as LeseMaterialDefinitionen
// gives them; headings are passed over), then the catalogue lines. With a filter only the
// catalogue lines whose key it holds are listed.
std::vector<CAnforderungsEintrag>
ErzeugeAnforderungsliste(const std::vector<std::string> &materialDefinitionen,
                         const CAnforderungsDaten &katalog, const CMaterialFilter *filter);

// The list as the view fills it: the definitions of the data folder with the built-in catalogue
// and its older groups (none when the definitions file cannot be read), then the catalogue, with
// the data folder's filter file when the filter is active.
std::vector<CAnforderungsEintrag> LeseAnforderungsliste(const std::filesystem::path &datenOrdner,
                                                        const CAnforderungsDaten &katalog,
                                                        bool filterAktiv);

// The requirement line of a material definition ("SDM", its name, "[" ID "]" ... 100 fields).
// A ';' in the name becomes ',' so that the fields stay where they are.
std::string ErzeugeMaterialAnforderungszeile(const std::string &bezeichnung, const std::string &id);

// What a requirement choice sets in the mix.
struct CAnforderungsWahl
{
    bool bGewaehlt = false;
    std::string strAnfordString;
    std::string strSDM;
    std::string strSollkurven;
    // Set when the line's target-curve key has no curves: show GetSollkurvenFehlerText.
    std::string strFehlenderSchluessel;
};

// The choice of an entry. For "<keine Auswahl>" (empty data) the curves stay as they were, so
// pass the mix's current ones in bisherigeSollkurven. anforderung is set for the evaluation.
// sollkurven: the loaded target curves, or null to load them from the program folder.
CAnforderungsWahl WaehleAnforderung(const CAnforderungsEintrag &eintrag,
                                    const std::string &bisherigeSollkurven,
                                    CMaterialAnforderungen &anforderung,
                                    const CSollkurvenDaten *sollkurven = nullptr);

// The entry of a stored requirement line (field 8 as key; "[SDM-...]" without its brackets);
// -1 when none holds it. An empty key finds the first entry.
int FindeAnforderungseintrag(const std::vector<CAnforderungsEintrag> &liste,
                             const std::string &anfordString);

// The regulation of the chosen requirement for the printout: a material definition's SPEZ_2,
// else the name of the line's regulation code ("DB" extended by field 1); empty without one.
std::string GetVorschrift(const std::string &anfordString, const std::string &sdm);

// The target curves of a requirement line: by its key of field 92 from the target-curve file,
// or for a shorter key the built-in pair chosen by field 8. An unknown key gives an empty text
// and the key in fehlenderSchluessel.
std::string ErzeugeSollkurven(const std::string &zeile, const CSollkurvenDaten *sollkurven,
                              std::string *fehlenderSchluessel);
// The built-in pair for field 8, empty when none applies.
std::string GetEingebauteSollkurven(const std::string &feld8);

// Message box for an unknown target-curve key: caption and text.
std::string GetSollkurvenFehlerTitel();
std::string GetSollkurvenFehlerText(const std::string &schluessel);

// "< ", "<= ", "> ", ">= " or nothing by the comparison, then the value before its first '_'.
std::string FormatiereAnforderungsOperator(const std::string &anforderung);

// The passing (%) of the drawn mix curve at a size; nothing where the curve has no value.
using KurvenDurchgang = std::function<std::optional<double>(double sieb)>;
// Reads it from a curve in axis units of the two axes.
KurvenDurchgang LeseAusKurve(const CKurve *kurve, const CDiaAchse &xAchse, const CDiaAchse &yAchse);

// Evaluation rows "{designation@sieve@actual@target@status}" (status 2 met, 1 not met, 0
// undecided), last
// requirement first, and the counts.
struct CAnforderungsAuswertung
{
    std::vector<std::string> aZeilen;
    int nErfuellt = 0;
    int nNichtErfuellt = 0;
};

// Checks the mix against every evaluated sieve requirement: single sieves through
// mischung.GetDurchgang (interpolated points are remembered in the list), two sieves through
// kurve; a sieve below the mix's last passing, when the mix has none below it, is not met.
// Nothing without a chosen requirement.
CAnforderungsAuswertung PruefeAnforderungen(CMaterialAnforderungen &anforderung, bool gewaehlt,
                                            CSiebPktListe &mischung, const KurvenDurchgang &kurve);

// The rows of the evaluation list: a header ("1:...") and each row "0:" with the fields inside
// its braces, a designation equal to the row before left empty. Empty without rows.
std::vector<std::string> ErzeugeAuswertungsliste(const std::vector<std::string> &zeilen,
                                                 bool materialDefinition);

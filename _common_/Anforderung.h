#pragma once

#include <string>
#include <vector>

// Requirement texts: "1.0_LE", "5_GE", "100_EQ", "30-65", optionally followed by further '_'
// tokens such as "_R" (the requirement is on the residue, 100 minus the passing).

// 0 = no decision, 1 = met, 2 = not met.
int PruefeAnforderung(const std::string &anforderung, const std::string &wert);
bool IstAnforderungErfuellt(const std::string &anforderung, const std::string &wert);
// The requirement decides for a computable value: it has a relation or a range, its limits are
// computable numbers (an empty value, "." or "-" is none) and no '#' marks it as not
// applicable. A method judges nothing where it does not.
bool IstAnforderungEntscheidbar(const std::string &anforderung);
// Display form such as "<= 1", "> 2.5", "= 100", "30-65"; empty when nothing can be shown.
std::string FormatAnforderung(const std::string &anforderung, int nachkomma);
// "<=" -> "_LE" ... and back.
std::string GetVergleichscode(const std::string &text);
std::string GetVergleichszeichen(const std::string &text);

// One triangle marker of a grading chart: oben = the marker stands for a lower limit.
struct CAnforderungsDreieck
{
    double x = 0;
    double y = 0;
    bool oben = false;
};
std::vector<CAnforderungsDreieck> GetAnforderungsDreiecke(double sieb,
                                                          const std::string &anforderung);

// Puts the markers of a requirement at the given sieve size on a logarithmic chart.
template <class Dia>
void SetAnforderungsDreieck(Dia &dia, double sieb, const std::string &anforderung)
{
    for (const CAnforderungsDreieck &d : GetAnforderungsDreiecke(sieb, anforderung))
        dia.SetDreieck(d.x, d.y, d.oben ? 1 : 0, 200, 0);
}

// The first bracketed entry of the side tests (group 5) of a material-definition record that
// begins with the key, without its brackets; an empty entry ends the search.
std::string GetNebenpruefungEintrag(const std::string &datensatz, const std::string &key);
// The same search in the entries themselves, e.g. "[VA_KORNF|5-30][VA_PLATT|]".
std::string SucheNebenpruefung(const std::string &eintraege, const std::string &key);

// ';'-separated number lists, sorted by value; the first empty element ends the list.
std::string SortiereAbsteigend(const std::string &liste);
std::string SortiereAufsteigend(const std::string &liste);

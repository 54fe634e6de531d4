#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lithspec {

// One grading requirement, an '@'-entry of SIEBANFORDERUNGEN with nine '|'-fields:
// sieve | requirement | designation | draw | residue | evaluate | categories | second sieve | line.
struct CSiebAnforderung
{
    std::string sieb;
    std::string untergrenze; // only for the relation "-"
    std::string wert;        // the value, or the upper limit for "-"
    std::string relation;    // "<", "<=", ">", ">=", "-", "=" or empty (none chosen)
    std::string bezeichnung;
    bool zeichnen = true;
    bool rueckstand = false;
    bool auswerten = true;
    std::string kategorien;
    std::string sieb2;
    int linie = 0;
};

// The relations offered, in list order.
inline constexpr std::string_view kRelationen[] = {"<", "<=", ">", ">=", "-", "="};

// Reads an entry; seven-field entries of other programs evaluate and stand on line 0.
CSiebAnforderung ZerlegeSiebAnforderung(const std::string &eintrag);
// Field 1: "12.5_LE", "0-5", or "12.5_" for a relation that matches no code.
std::string BaueAnforderungsText(const CSiebAnforderung &a);
// The nine fields; the designation as a free text (trimmed, no separators).
std::string BaueSiebAnforderung(const CSiebAnforderung &a);

// "12,5" (or "12:5", "12;5") -> "12.5", "1.2.3" -> "1.2": the typed limit cut to its leading
// number.
std::string NormiereGrenzwert(std::string_view text);
// 1 when OK may be pressed for these limits, 0 when not, -1 (leave OK as it is) while no
// relation is chosen. An empty limit counts as -1.
int PruefeGrenzen(const std::string &relation, const std::string &untergrenze,
                  const std::string &wert);

// The texts of the editor's requirement row: sieve range, requirement, designation.
std::string SiebBereichText(const std::string &eintrag);
std::string AnforderungsSpalte(const std::string &eintrag);
// "Linie 2 Name" from the entry's line number and the requirement lines.
std::string LinienText(const std::string &eintrag, const std::string &linien);
bool HatRueckstand(const std::string &eintrag);
// Line 0 is "Standard", 1 to 6 "Linie n".
std::string GetLinienText(int n);

// The requirement lines: field n of the '|'-list, set with missing fields created.
std::string GetLinienName(const std::string &linien, int n);
std::string SetzeLinienName(const std::string &linien, int n, const std::string &name);

// Category field: up to three categories joined as "A<n>, B".
std::string VerbindeKategorien(const std::vector<std::string> &kategorien);
std::vector<std::string> ZerlegeKategorien(const std::string &feld);
// The catalogue "Kategorien.db": the bracketed texts between "KATEGORIEN START" and
// "KATEGORIEN STOPP", ',' read as '.'.
std::vector<std::string> LeseKategorienText(std::string_view bytes);

// The designation history: the current one first (when there is one), then up to 100 further
// distinct entries.
std::string BaueBezeichnungsHistorie(const std::string &aktuell,
                                     const std::vector<std::string> &eintraege);
std::vector<std::string> ZerlegeBezeichnungsHistorie(const std::string &profilText);

// The sieve list of the chooser: an empty entry, the tower's sizes, then "anderes Sieb".
std::vector<std::string> SiebAuswahlListe(const std::string &turm);

} // namespace lithspec

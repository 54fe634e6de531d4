#pragma once

#include "PramoDoc.h"
#include "Statistikdatei.h"

#include <functional>

#include <string>

class CMaterialDef;
class CVersuch;

// What a new test or a material assignment takes from the running program and its settings.
struct CNeuerVersuchVorgaben
{
    std::string strBetreiberNr;
    std::string strBetreiberName;
    std::string strWerkNr;
    std::string strWerkName;
    // "Siebungen" defaults for new tests.
    int nTrockenNass = 0;
    int nKurvenverlauf = 0;
    int nSummenmodus = 0;
    // Today as "%Y%m%d" and the identifier's time stamp "%y%m%d%H%M%S".
    std::string strHeute;
    std::string strZeitstempel;
};

// Reads the three "Siebungen" defaults from the profile and fills today and the time stamp.
void LeseNeuVorgaben(CNeuerVersuchVorgaben &vorgaben);

// The prefix of every test-number key: operator number, '-', plant number, '-'.
std::string GetSchluesselPraefix(const std::string &betreiberNr, const std::string &werkNr);
// The key a test number gets under the prefix, exactly as the record stores it.
std::string GetPruefnummernSchluessel(const std::string &praefix, const std::string &nummer);
// True when no listed test has the key of this number, nor the key with blanks at its ends.
bool IstPruefnummerFrei(const CSchluesselMenge &schluessel, const std::string &praefix,
                        const std::string &nummer);

// The material text of field 5 for a material's designation and identifier.
std::string ErzeugeMaterialtext(const std::string &bezeichnung, const std::string &id);
// Sieve tower as typed in a definition ("0.063 2 4 8") -> the stored list "0.063;2;4;8".
std::string GetSiebturmListe(const std::string &siebturm);
// The sieve rows of the result table: the sizes largest first, then the pan below the smallest.
std::string GetSiebzeilen(const std::string &liste);
// Dry sieving by the designation, else by the default (1 = wet).
bool IstTrockensiebung(const std::string &bezeichnung, int nTrockenNass);
// The default limit curves of a record whose fields 5 and 18 are set.
std::string GetVorgabeGrenzkurven(const CVersuch &versuch);

// The fields a new test (neu, with its typed number) or a material assignment writes for the
// chosen material.
void UebernehmeMaterial(CVersuch &versuch, const CMaterialDef &material, bool neu,
                        const CNeuerVersuchVorgaben &vorgaben, const std::string &nummer = {});
// In the assignment only materials with the same sieve set as the test are offered.
bool HatGleichenSiebturm(const CMaterialDef &material, const CVersuch &versuch);

// The copy of a test under a new number: every field of the source, the key and identifier
// under the source's prefix (operator and plant of the source), and today as dates.
void DupliziereVersuch(const CVersuch &quelle, CVersuch &kopie, const std::string &praefix,
                       const std::string &nummer, const std::string &heute,
                       const std::string &zeitstempel);
// The prefix of the source's own operator and plant numbers (parts 16 and 15 of field 1).
std::string GetQuellPraefix(const CVersuch &quelle);

// The identifier of a new test or copy: the prefix and the moment to the second, or the first
// later second whose identifier no test holds (belegt), so that two tests made within one
// second never share one.
std::string FreieVersuchId(const std::string &praefix, const CZeitpunkt &zeit,
                           const std::function<bool(const std::string &)> &belegt);

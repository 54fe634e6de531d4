#pragma once

#include "KurvenDaten.h"
#include "kurve/PolygonMonoton.h"
#include "kurve/SplineMonoton.h"

#include <string>
#include <vector>

class CMaterialAnforderungen;
class CVersuch;

namespace pf {
class Dc;
}

namespace grado1 {

// One row of the requirements list: status 2 met, 1 not met, 0 undecided (the limit is not
// computable).
struct CAnforderungsZeile
{
    std::string m_strBezeichnung;
    std::string m_strSieb;
    std::string m_strSieb2;
    std::string m_strWert;
    std::string m_strAnforderung;
    int m_nStatus = 1;
    std::string m_strKategorie;
    std::string m_strMarke;
};

// The seven column texts of a row as the list shows them; a value at a sieve above 0.09 mm
// shows no decimals when the passings have none.
std::vector<std::string> ZeilenTexte(const CAnforderungsZeile &zeile, int nachkommaDurchgang);

// Display text of a requirement: "1.0_LE" -> "<= 1.0", "65-100_D" -> "65-100".
std::string AnforderungAlsText(const std::string &anforderung);

inline constexpr const char *kStandardAuswahl =
    "@U @C @T/U/S @G/X @d10 @d15 @d30 @d50 @d60 @d85 @Bodengruppe@Kziffer@";
inline constexpr const char *kSchluesselK = "K (Korvald) ";

// The values rows chosen for printing, as (3,32) holds them: label and value alternate,
// separated by '@'.
std::string DruckKennwerte(const std::vector<std::string> &zeilen, const std::string &auswahl);
// The rows the values list shows before any evaluation.
std::vector<std::string> KennwertPlatzhalter();

// The judgement of a grading curve against the grading requirements of the record's material
// definition, the railway-ballast rules, the limit-curve crossing and the characteristic
// values, with what it writes into the record. Needs no window: the evaluation page shows
// what it leaves in m_aZeilen and m_astrKennwerte.
//
// Data flow: sieving page -> curve (axis units) -> Auswerten -> rows, counts, status digit,
// record parts (4,0) (4,1) (3,32) (3,33) (18,9) (18,10).
class CAuswertung : public KurvenDaten
{
public:
    CAuswertung(CVersuch &versuch, CMaterialAnforderungen &anforderungen);
    virtual ~CAuswertung() = default;

    // The choice of values to print and the requirement data, once when the page opens.
    void LadeAnforderungen(const std::string &profilAuswahl);
    int GetNachkommaDurchgang() const;

    // The curve of the sieving: points (mm, %) in axis units, smooth or as a polygon.
    bool SetKurve(const CPunktArray &punkte, bool stetig);
    // The same with points already in axis units.
    bool SetKurveEinheiten(const CPunktArray &einheiten, bool stetig);

    struct Ergebnis
    {
        int m_nErfuellt = 0;
        int m_nNichtErfuellt = 0;
        bool m_bSchneidet = false;
    };
    Ergebnis Auswerten();
    // A sieving without a curve to judge: no verdict of an earlier evaluation stays behind,
    // neither in the record nor in the rows.
    virtual void LeereUrteil();
    // The values table of the current curve into rows; also kept in m_astrKennwerte.
    void BerechneKennwerte(std::vector<std::string> &zeilen);
    void Zuruecksetzen();
    bool SchneidetGrenzsieblinien(const std::string &grenzkurven, const CKurve *kurve);

    // The sieves of the sieving with their passings (mm, %), as the page hands them on. A
    // requirement at one of them is judged on that passing: masses heavier than M2 let the
    // fines pass more than a coarser sieve, which no curve follows.
    CPunktArray m_aSiebpunkte;
    // Beside each of them, its passing as the page shows it: a passing requirement's value there
    // shows that text, while it is judged on the passing handed on.
    std::vector<std::string> m_astrSiebGezeigt;
    bool m_bNachEN13450 = false;
    bool m_bGleisschotter = false;
    bool m_bDBSToleranz = false;
    CPunktArray m_aSchnittpunkte;
    CSplineMonoton m_kurveGrenzStetig;
    CPolygonMonoton m_kurveGrenzPolygon;
    std::vector<std::string> m_astrNichtErfuellt;
    CSplineMonoton m_kurveStetig;
    CPolygonMonoton m_kurvePolygon;
    std::string m_strStatus = "0";

    std::vector<CAnforderungsZeile> m_aZeilen;
    std::vector<std::string> m_astrKennwerte;

protected:
    CVersuch &m_versuch;
    CMaterialAnforderungen &m_anforderungen;

private:
    // Passing at the size: at a sieve of the sieving its passing, inside the curve its value; at
    // or above the top 100; else none.
    bool Durchgang(double mm, double oben, double &p, std::string *gezeigt = nullptr) const;
};

// A category text with comparison codes and markup for lowered and raised characters, written
// from (links + 1, oben) to the right.
void ZeichneKategorie(pf::Dc &dc, const std::string &kategorie, int links, int oben, int rechts,
                      int unten);

} // namespace grado1

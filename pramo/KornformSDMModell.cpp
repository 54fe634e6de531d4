/*
 * Computes the particle shape index weighted by each fraction's share of the grading. Lade reads
 * the limit and the fraction list from the material's "VA_KORNF" entry. For each fraction it sums
 * the sieve analysis' retained masses into a residue, and it takes the bad and good masses of each
 * row from a field text of layout "2". Berechne normalises those masses and derives each row's SI,
 * its share Vi of the residue total and SIi·Vi/100. It then divides the SIi·Vi sum by the Vi sum
 * for the overall SI, judged against the limit. GetStatus and GetDaten report the results Berechne
 * leaves, so Berechne must run after Lade and before them.
 */
#include "KornformSDMModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"

namespace {
// Joins one string member, chosen by member pointer, of the first anzahl rows. With nachJedem
// false the separator goes between entries ("a_b_c"); with true it follows each entry ("a@b@c@"),
// so an empty last entry still leaves its mark. An anzahl of zero gives an empty text.
std::string Liste(const std::array<CKornformSDMModell::Zeile, CKornformSDMModell::kZeilen> &z,
                  std::string CKornformSDMModell::Zeile::*feld, int anzahl, const char *trenner,
                  bool nachJedem)
{
    std::string out;
    for (int r = 0; r < anzahl; ++r) {
        if (r && !nachJedem)
            out += trenner;
        out += z[static_cast<std::size_t>(r)].*feld;
        if (nachJedem)
            out += trenner;
    }
    return out;
}

// Empty where the value lies beyond what any balance gives.
std::string Text1(const CDezimal &wert)
{
    return FormatiereErgebnis(wert, 1);
}
} // namespace

// A size counts when von <= size < bis. The 1e-9 shift on both bounds puts a size written exactly
// as a bound into the upper fraction: for von 22.4 and bis 31.5, the 22.4 sieve counts and the
// 31.5 sieve does not. Only the first nineteen sieves are read, and blank sizes are skipped. A
// range that no sieve falls in gives zero, not nullopt.
std::optional<CDezimal> CKornformSDMModell::Rueckstand(const std::string &siebe,
                                                       const std::string &massen, double von,
                                                       double bis)
{
    const CStringTool s(siebe), m(massen);
    CDezimal summe;
    const int n = std::min(s.GetFieldCount(';'), 19);
    for (int i = 0; i < n; ++i) {
        const std::string sieb = Trim(s.GetField(';', i));
        if (sieb.empty())
            continue;
        const double groesse = LeseZahl(sieb);
        if (groesse >= von - 1e-9 && groesse < bis - 1e-9) {
            // A mass that is no number a balance gives leaves the residue unknown.
            const std::optional<CDezimal> masse = LeseDezimalWert(m.GetField(';', i));
            if (!masse)
                return std::nullopt;
            summe += *masse;
        }
    }
    return summe;
}

bool CKornformSDMModell::IstEigeneDaten(const std::string &daten)
{
    // Railway ballast's particle shape shares the field and its "2", in nineteen parts.
    const auto teile = TeileFeld(daten);
    return !teile.empty() && teile[0] == "2" && teile.size() <= 15;
}

void CKornformSDMModell::Lade(const std::string &daten, const std::string &materialDatensatz,
                              const CVersuch *versuch)
{
    const CStringTool eintrag(GetNebenpruefungEintrag(materialDatensatz, "VA_KORNF"));
    m_strGrenzwert = Trim(eintrag.GetField('|', 1));
    m_strAnzeige = m_strGrenzwert.empty() ? "--" : "<= " + m_strGrenzwert;
    const CStringTool fraktionen(eintrag.GetField('|', 3));
    // Only a text this dialog wrote holds its masses: the simple dialog keeps its SI where
    // this one keeps the cubical masses.
    const auto teile = TeileFeld(IstEigeneDaten(daten) ? daten : std::string(), 10);
    const CStringTool schlecht(teile[5]), gut(teile[6]), mindest(teile[9]);
    // Without a test record both lists are empty. Every fraction's residue then comes out zero and
    // stays blank.
    const std::string siebe = versuch ? versuch->GetFeldTeil(3, 2) : std::string();
    const std::string massen = versuch ? versuch->GetFeldTeil(3, 8) : std::string();
    CDezimal gesamt;
    bool gesamtRechenbar = true;
    for (int r = 0; r < kZeilen; ++r) {
        Zeile &z = m_zeilen[static_cast<std::size_t>(r)];
        // Each row is reset first, so nothing from an earlier load survives in a row whose
        // fraction is now missing.
        z = Zeile{};
        // Fractions are separated by '_'. Each is written "von-bis" and read as the two bounds
        // given to Rueckstand.
        z.fraktion = Trim(fraktionen.GetField('_', r));
        if (!z.fraktion.empty()) {
            const CStringTool f(z.fraktion);
            const std::optional<CDezimal> r0 = Rueckstand(
                siebe, massen, LeseZahl(f.GetField('-', 0)), LeseZahl(f.GetField('-', 1)));
            // One unknown mass blanks only the residue total. The other rows still keep their own
            // residues.
            if (!r0)
                gesamtRechenbar = false;
            else if (*r0 > 0) {
                // A zero residue stays blank, so Berechne gives that row no Vi.
                z.rueckstand = Text1(*r0);
                gesamt += *r0;
            }
        }
        z.schlecht = schlecht.GetField('_', r);
        z.gut = gut.GetField('_', r);
        // Minimum quantities are separated by '@', matching how GetDaten writes them.
        z.mindestmenge = mindest.GetField('@', r);
    }
    m_strRueckstandSumme = gesamtRechenbar && gesamt > 0 ? Text1(gesamt) : std::string();
}

void CKornformSDMModell::Berechne()
{
    // Every value from the texts as shown, each rounded once.
    const CDezimal gesamt = LeseDezimal(m_strRueckstandSumme);
    // The limit may be written with a decimal comma; one that is not computable or no number (a
    // raw edit of the definitions) judges nothing.
    const bool mitGrenze =
        !m_strGrenzwert.empty() && IstAnforderungEntscheidbar(m_strGrenzwert + "_LE");
    const double grenze = LeseZahl(m_strGrenzwert);
    CDezimal sSchlecht, sGut, sSumme, sVi, sSiVi;
    bool mitVi = false, mitSiVi = false;
    // A mass that is no number a balance gives leaves its row and every sum unknown.
    bool rechenbar = true;
    for (Zeile &z : m_zeilen) {
        NormiereZahl(z.schlecht, 1);
        NormiereZahl(z.gut, 1);
        z.mindestmenge = BereinigeFreitext(Trim(z.mindestmenge), '@');
        z.si.clear();
        z.vi.clear();
        z.summe.clear();
        z.sivi.clear();
        z.urteil = -1;
        // One row that is not computable blanks every sum and the overall SI. Later rows still get
        // their own values.
        if (!IstRechenbar(z.schlecht) || !IstRechenbar(z.gut)) {
            rechenbar = false;
            continue;
        }
        const CDezimal schlecht = LeseDezimal(z.schlecht), gut = LeseDezimal(z.gut);
        // Each mass adds to its column's sum even when the other mass of the pair is missing.
        sSchlecht += schlecht;
        sGut += gut;
        if (!z.schlecht.empty() && !z.gut.empty()) {
            const CDezimal summe = schlecht + gut;
            z.summe = Text1(summe);
            if (z.summe.empty()) {
                rechenbar = false;
                continue;
            }
            // Adds the sum as shown, so the column total agrees with the rounded row values.
            sSumme += LeseDezimal(z.summe);
            // With one-decimal masses this passes only for a non-zero sum, so the SI never divides
            // by zero.
            if (summe > LeseDezimal("0.01")) {
                z.si = Text1(schlecht * 100 / summe);
                // A row without a residue, or with no residue total, keeps its SI and verdict but
                // adds nothing to the weighting.
                if (gesamt > 0 && !z.rueckstand.empty()) {
                    z.vi = Text1(LeseDezimal(z.rueckstand) * 100 / gesamt);
                    z.sivi = Text1(LeseDezimal(z.vi) * LeseDezimal(z.si) / 100);
                    sVi += LeseDezimal(z.vi);
                    sSiVi += LeseDezimal(z.sivi);
                    mitVi = mitSiVi = true;
                }
            }
        }
        // A row is judged on its own SI, whether or not it has a Vi.
        if (!z.si.empty() && mitGrenze)
            z.urteil = LeseZahl(z.si) <= grenze + 1e-9 ? 1 : 0;
    }
    m_strSchlechtSumme = rechenbar ? Text1(sSchlecht) : std::string();
    m_strGutSumme = rechenbar ? Text1(sGut) : std::string();
    m_strSummeSumme = rechenbar ? Text1(sSumme) : std::string();
    // The Vi and SIi·Vi sums appear only when at least one row had a residue.
    m_strViSumme = rechenbar && mitVi ? Text1(sVi) : std::string();
    m_strSiViSumme = rechenbar && mitSiVi ? Text1(sSiVi) : std::string();
    m_strSI.clear();
    m_nZustand = -1;
    // Divided by the sum as shown: it is what the guard must see.
    const CDezimal viSumme = LeseDezimal(m_strViSumme);
    // A Vi sum of zero leaves the overall SI blank and the state -1.
    if (rechenbar && mitVi && viSumme > 0) {
        m_strSI = Text1(LeseDezimal(m_strSiViSumme) * 100 / viSumme);
        if (mitGrenze)
            m_nZustand = LeseZahl(m_strSI) <= grenze + 1e-9 ? 1 : 0;
    }
}

// The overall verdict takes precedence: "9" for not met, "8" for met. Otherwise the result is "1"
// when some row has an SI and "0" when none has.
std::string CKornformSDMModell::GetStatus() const
{
    if (m_nZustand == 0)
        return "9";
    if (m_nZustand == 1)
        return "8";
    for (const Zeile &z : m_zeilen)
        if (!z.si.empty())
            return "1";
    return "0";
}

std::string CKornformSDMModell::GetDaten() const
{
    // Rows are written only up to the first empty fraction, so rows after a gap are dropped.
    int anzahl = 0;
    while (anzahl < kZeilen && !m_zeilen[static_cast<std::size_t>(anzahl)].fraktion.empty())
        ++anzahl;
    std::string urteile;
    for (int r = 0; r < anzahl; ++r)
        urteile += (r ? "_" : "") + std::to_string(m_zeilen[static_cast<std::size_t>(r)].urteil);
    // Part 0 is "2", part 2 the limit, parts 4–9 the row lists, and parts 11–14 the sums, the SI
    // and the state. Parts 1, 3 and 10 stay empty.
    std::vector<std::string> teile(15);
    teile[0] = "2";
    teile[2] = m_strGrenzwert;
    teile[4] = Liste(m_zeilen, &Zeile::fraktion, anzahl, "_", false);
    teile[5] = Liste(m_zeilen, &Zeile::schlecht, anzahl, "_", false);
    teile[6] = Liste(m_zeilen, &Zeile::gut, anzahl, "_", false);
    teile[7] = Liste(m_zeilen, &Zeile::si, anzahl, "_", false);
    teile[8] = urteile;
    teile[9] = Liste(m_zeilen, &Zeile::mindestmenge, anzahl, "@", true);
    teile[11] = m_strSchlechtSumme;
    teile[12] = m_strGutSumme;
    teile[13] = m_strSI;
    teile[14] = std::to_string(m_nZustand);
    return VerbindeTeile(teile);
}

/*
 * Computes the share of particles of a kind in the two ballast classes from their total and part
 * masses, and packs it into the field text. Lade or UebernehmeSiebung fill the masses. Berechne
 * then normalises them and sets the sums, the share and the status, which GetDaten writes into
 * parts 0 to 4, 11 to 14, 16 and 17 of nineteen.
 */
#include "GleisschotterAnteilModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "Versuch.h"
#include "Zahlen.h"

bool CGleisschotterAnteilModell::IstEigeneDaten(const std::string &daten)
{
    const auto teile = TeileFeld(daten);
    return teile.size() >= 16 && teile[0] == "2";
}

void CGleisschotterAnteilModell::Lade(const std::string &daten, const std::string &anforderung)
{
    // Only a text this dialog wrote holds its masses (see IstEigeneDaten).
    const auto teile = TeileFeld(IstEigeneDaten(daten) ? daten : std::string(), 15);
    m_strGesamt[0] = teile[11];
    m_strGesamt[1] = teile[12];
    m_strTeil[0] = teile[13];
    m_strTeil[1] = teile[14];
    m_strAnforderung = anforderung;
}

bool CGleisschotterAnteilModell::UebernehmeSiebung(const CVersuch &versuch)
{
    // Part 2 of field 27 goes to 40 - 50 and part 1 to 31.5 - 40. Neither class is changed unless
    // both are present.
    const std::string auf40 = versuch.GetFeldTeil(27, 2);
    const std::string auf31 = versuch.GetFeldTeil(27, 1);
    if (auf40.empty() || auf31.empty())
        return false;
    m_strGesamt[0] = auf40;
    m_strGesamt[1] = auf31;
    return true;
}

namespace {
std::string Summe(const std::string &a, const std::string &b)
{
    // A mass that is no number a balance gives leaves the sum unknown.
    if (a.empty() || b.empty() || !IstRechenbar(a) || !IstRechenbar(b))
        return {};
    return FormatiereErgebnis(LeseDezimal(a) + LeseDezimal(b), 1);
}
} // namespace

void CGleisschotterAnteilModell::Berechne()
{
    for (int i = 0; i < 2; ++i) {
        NormiereZahl(m_strGesamt[i], 1);
        NormiereZahl(m_strTeil[i], 1);
    }
    m_strSummeGesamt = Summe(m_strGesamt[0], m_strGesamt[1]);
    m_strSummeTeil = Summe(m_strTeil[0], m_strTeil[1]);
    m_strAnteil.clear();
    // From the sums as shown, rounded once; a total of nothing gives no share.
    const CDezimal gesamt = LeseDezimal(m_strSummeGesamt);
    // Example: sums "1000.0" and "120.0" give a share of 120 * 100 / 1000 = 12.0.
    if (!m_strSummeTeil.empty() && gesamt > LeseDezimal("0.00001"))
        m_strAnteil = FormatiereErgebnis(LeseDezimal(m_strSummeTeil) * 100 / gesamt, 1);
    // Status "0" without a share, "1" with no requirement. Otherwise the requirement is rewritten
    // by ErsetzeDurchR, kept in that form, and judged against the share.
    m_strStatus = "0";
    if (m_strAnteil.empty())
        return;
    if (m_strAnforderung.empty()) {
        m_strStatus = "1";
        return;
    }
    m_strAnforderung = ErsetzeDurchR(m_strAnforderung);
    m_strStatus = StatusAusPruefung(m_strAnforderung, m_strAnteil);
}

std::string CGleisschotterAnteilModell::GetDaten() const
{
    // Parts 5 to 10, 15 and 18 stay empty.
    std::vector<std::string> teile(19);
    teile[0] = "2";
    teile[1] = m_strAnteil;
    teile[2] = ErsetzeDurchR(m_strAnforderung);
    teile[3] = m_strAnzeige;
    teile[4] = UrteilAusStatus(m_strStatus);
    teile[11] = m_strGesamt[0];
    teile[12] = m_strGesamt[1];
    teile[13] = m_strTeil[0];
    teile[14] = m_strTeil[1];
    teile[16] = m_strSummeGesamt;
    teile[17] = m_strSummeTeil;
    return VerbindeTeile(teile);
}

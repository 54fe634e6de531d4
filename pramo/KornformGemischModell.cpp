#include "KornformGemischModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "MaterialAnforderungen.h"
#include "Pruefmethoden.h"
#include "Zahlen.h"

void CKornformGemischModell::Lade(const std::string &daten, const std::string &spezifikation,
                                  const std::string &materialDatensatz)
{
    CMaterialAnforderungen anforderungen;
    anforderungen.SetDaten(spezifikation, materialDatensatz);
    m_strAnforderung.clear();
    if (!anforderungen.GetSollwertText(20, m_strAnforderung))
        m_strAnforderung.clear();
    m_strAnzeige = AnforderungsAnzeige(m_strAnforderung, 1);
    // Only a text this dialog wrote ("0") holds its masses: the other particle-shape dialogs
    // of field 12 keep sums and totals in parts 11 and 12.
    const auto teile = TeileFeld(TeileFeld(daten, 1)[0] == "0" ? daten : std::string(), 13);
    m_strSchlecht = teile[11];
    m_strGut = teile[12];
}

void CKornformGemischModell::Berechne()
{
    m_strSumme.clear();
    m_strAnteilSchlecht.clear();
    m_strAnteilGut.clear();
    NormiereZahl(m_strSchlecht, 1);
    NormiereZahl(m_strGut, 1);
    m_strStatus = "0";
    if (m_strSchlecht.empty() || m_strGut.empty())
        return;
    // A mass that is no number a balance gives: nothing to compute or judge.
    if (!IstRechenbar(m_strSchlecht) || !IstRechenbar(m_strGut))
        return;
    // From the masses as shown, rounded once.
    const CDezimal schlecht = LeseDezimal(m_strSchlecht);
    const CDezimal summe = schlecht + LeseDezimal(m_strGut);
    m_strSumme = FormatiereErgebnis(summe, 1);
    // Nothing weighed, or more than any balance gives: no shares.
    if (m_strSumme.empty() || summe <= LeseDezimal("0.00001"))
        return;
    m_strAnteilSchlecht = FormatiereErgebnis(schlecht * 100 / summe, 1);
    if (!m_strAnteilSchlecht.empty())
        m_strAnteilGut = FormatiereErgebnis(100 - LeseDezimal(m_strAnteilSchlecht), 1);
    // A negative mass against a small sum gives a share no sample has: nothing to judge.
    if (m_strAnteilGut.empty()) {
        m_strAnteilSchlecht.clear();
        return;
    }
    if (m_strAnforderung.empty()) {
        m_strStatus = "1";
        return;
    }
    m_strAnforderung = ErsetzeDurchR(m_strAnforderung);
    m_strStatus = StatusAusPruefung(m_strAnforderung, m_strAnteilSchlecht);
}

std::string CKornformGemischModell::GetDaten() const
{
    std::vector<std::string> teile(13);
    teile[0] = "0";
    teile[1] = m_strAnteilSchlecht;
    teile[2] = ErsetzeDurchR(m_strAnforderung);
    teile[3] = m_strAnzeige;
    teile[11] = m_strSchlecht;
    teile[12] = m_strGut;
    return VerbindeTeile(teile);
}

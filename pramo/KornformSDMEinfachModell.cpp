#include "KornformSDMEinfachModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "Pruefmethoden.h"
#include "StringTool.h"
#include "Zahlen.h"

void CKornformSDMEinfachModell::Lade(const std::string &daten, const std::string &materialDatensatz)
{
    const std::string eintrag = GetNebenpruefungEintrag(materialDatensatz, "VA_KORNF");
    m_bEintrag = !eintrag.empty();
    m_strGrenzwert = Trim(CStringTool(eintrag).GetField('|', 1));
    m_strAnzeige = m_strGrenzwert.empty() ? "--" : "<=" + m_strGrenzwert;
    // Only a text this dialog wrote holds its masses: the per-fraction dialog keeps its
    // fraction list where this one keeps the cubical mass.
    const auto teile = TeileFeld(IstEigeneDaten(daten) ? daten : std::string(), 5);
    m_strSchlecht = teile[3];
    m_strGut = teile[4];
}

void CKornformSDMEinfachModell::Berechne()
{
    NormiereZahl(m_strSchlecht, 1);
    NormiereZahl(m_strGut, 1);
    m_strSumme.clear();
    m_strSI.clear();
    m_strAnteilGut.clear();
    if (m_strSchlecht.empty() || m_strGut.empty())
        return;
    // A mass that is no number a balance gives: nothing to compute or judge.
    if (!IstRechenbar(m_strSchlecht) || !IstRechenbar(m_strGut))
        return;
    // From the masses as shown, rounded once.
    const CDezimal schlecht = LeseDezimal(m_strSchlecht);
    const CDezimal summe = schlecht + LeseDezimal(m_strGut);
    m_strSumme = FormatiereErgebnis(summe, 1);
    // More than any balance gives is no sample to share out.
    if (!m_strSumme.empty() && summe > LeseDezimal("0.01")) {
        m_strSI = FormatiereErgebnis(schlecht * 100 / summe, 1);
        if (!m_strSI.empty())
            m_strAnteilGut = FormatiereErgebnis(100 - LeseDezimal(m_strSI), 1);
        // A negative mass against a small sum gives a share no sample has: none is a result.
        if (m_strAnteilGut.empty())
            m_strSI.clear();
    }
}

bool CKornformSDMEinfachModell::IstEigeneDaten(const std::string &daten)
{
    return TeileFeld(daten, 1)[0] == "1";
}

std::string CKornformSDMEinfachModell::GetUrteil() const
{
    // A limit that is not computable or no number (a raw edit of the definitions) judges
    // nothing.
    if (m_strGrenzwert.empty() || !IstAnforderungEntscheidbar(m_strGrenzwert + "_LE") ||
        m_strSI.empty())
        return "-1";
    return LeseZahl(m_strGrenzwert) >= LeseZahl(m_strSI) - 1e-9 ? "1" : "0";
}

std::string CKornformSDMEinfachModell::GetDaten() const
{
    return VerbindeTeile({"1", "", m_strGrenzwert, m_strSchlecht, m_strGut, m_strSI, GetUrteil()});
}

std::string CKornformSDMEinfachModell::GetStatus() const
{
    const std::string urteil = GetUrteil();
    if (urteil == "0")
        return "9";
    if (urteil == "1")
        return "8";
    return m_strSI.empty() ? "0" : "1";
}

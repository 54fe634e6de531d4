#include "SandEqModell.h"

#include "Anforderung.h"
#include "Dezimal.h"
#include "StringTool.h"
#include "Zahlen.h"

void CSandEqModell::SetEintrag(const std::string &eintrag)
{
    const CStringTool e(eintrag);
    m_strRelation = e.GetField('|', 1);
    m_strSollwert = e.GetField('|', 2);
    m_strEignungswert = e.GetField('|', 3);
    m_strEignungsDatum = e.GetField('|', 4);
}

void CSandEqModell::Lade(const std::string &feld)
{
    const CStringTool f(feld);
    m_strH1[0] = f.GetField('|', 0);
    m_strH2[0] = f.GetField('|', 1);
    m_strH1[1] = f.GetField('|', 4);
    m_strH2[1] = f.GetField('|', 5);
}

bool CSandEqModell::GetEignungsDatum(int &tag, int &monat, int &jahr) const
{
    const CStringTool d(m_strEignungsDatum);
    tag = ParseLeadingInt(d.GetField('.', 0));
    monat = ParseLeadingInt(d.GetField('.', 1));
    jahr = ParseLeadingInt(d.GetField('.', 2));
    return jahr != 0;
}

void CSandEqModell::Berechne()
{
    m_nFarbe = -1;
    // From the heights as shown and stored; 4.6 of 8.0 cm is 57.5 %, shown 58.
    CDezimal summe = 0;
    int anzahl = 0;
    // A height that is no number a rule gives leaves its sample without a value, and the mean is
    // not that of the other sample.
    bool rechenbar = true;
    for (int i = 0; i < 2; ++i) {
        const std::optional<CDezimal> h1 = NormiereDezimalWert(m_strH1[i], 1);
        const std::optional<CDezimal> h2 = NormiereDezimalWert(m_strH2[i], 1);
        m_strSandEq[i].clear();
        if (!h1 || !h2) {
            rechenbar = false;
            continue;
        }
        if (*h1 > 0 && !m_strH2[i].empty()) {
            m_strSandEq[i] = FormatiereErgebnis(*h2 / *h1 * 100, 0);
            if (m_strSandEq[i].empty()) {
                rechenbar = false;
                continue;
            }
            summe += LeseDezimal(m_strSandEq[i]);
            ++anzahl;
        }
    }
    m_bWarnung = false;
    // Without a sample of both heights there is no result, and the method is not done.
    if (anzahl == 0 || !rechenbar) {
        m_strStatus = "0";
        m_strMittelwert.clear();
        return;
    }
    m_strMittelwert = FormatiereDezimal(summe / anzahl, 0);
    const std::string anforderung = m_strSollwert + m_strRelation;
    // A requirement that decides nothing (no relation, a value that is not computable) judges
    // the mean neither way; without any requirement the mean counts as not met.
    if (!anforderung.empty() && !IstAnforderungEntscheidbar(anforderung)) {
        m_strStatus = "1";
        return;
    }
    m_strStatus = "9";
    m_nFarbe = 2;
    if (IstAnforderungErfuellt(anforderung, m_strMittelwert)) {
        m_strStatus = "7";
        m_nFarbe = 7;
        const CDezimal eignung = LeseDezimal(m_strEignungswert);
        if (eignung > 15 && LeseDezimal(m_strMittelwert) >= eignung - 15) {
            m_strStatus = "8";
            m_nFarbe = 1;
        } else {
            m_bWarnung = true;
        }
    }
}

std::string CSandEqModell::GetDaten(const std::string &feld) const
{
    CStringTool f(feld);
    f.SetField('|', 0, m_strH1[0]);
    f.SetField('|', 1, m_strH2[0]);
    f.SetField('|', 2, m_strSandEq[0]);
    f.SetField('|', 4, m_strH1[1]);
    f.SetField('|', 5, m_strH2[1]);
    f.SetField('|', 6, m_strSandEq[1]);
    f.SetField('|', 8, m_strMittelwert);
    f.SetField('|', 9, GetVergleichszeichen(m_strRelation) + " " + m_strSollwert);
    f.SetField('|', 10, m_strEignungswert);
    f.SetField('|', 11,
               m_strStatus == "8"                         ? "Ja"
               : m_strStatus == "9" || m_strStatus == "7" ? "Nein"
                                                          : "");
    return f;
}

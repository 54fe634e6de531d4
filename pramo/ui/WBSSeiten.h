#pragma once

#include "platform/DialogSheet.h"

#include <string>

// What the armourstone sheets hand back through their first page: the working text, which every
// page that is left updates (the chart shows it), and what Apply committed, which alone survives
// a Cancel.
struct CWBSSheetDaten
{
    std::string m_strPruefNr;
    std::string m_strDaten;
    std::string m_strStatus;
    bool m_bUebernommen = false;
    std::string m_strDatenUebernommen;
    std::string m_strStatusUebernommen;

    void Uebernimm()
    {
        m_bUebernommen = true;
        m_strDatenUebernommen = m_strDaten;
        m_strStatusUebernommen = m_strStatus;
    }
};

// The chart page of an armourstone sheet: the chart of the first page's working text, drawn in
// 0.01 mm with 10 mm around it. Not translated.
class CWBSGrafikSeite : public pf::PropertyPage
{
public:
    static constexpr int IDC_GRAFIK = 1027;

    CWBSGrafikSeite(int nIDTemplate, const std::string &daten, bool masse);

private:
    const std::string &m_strDaten;
    bool m_bMasse;
};

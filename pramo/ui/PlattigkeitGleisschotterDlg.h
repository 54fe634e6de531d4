/*
 * Builds the ballast flakiness dialog entirely by configuring CGleisschotterAnteilDlg with its
 * template id, its control id set and its texts. The texts are the caption, the column header, the
 * result caption, the title with its text ids, and the message shown when no sieving data exist.
 */
#pragma once

#include "GleisschotterAnteilDlg.h"

// Flakiness of railway ballast: particles passing the bar sieves (field 23).
class CPlattigkeitGleisschotterDlg : public CGleisschotterAnteilDlg
{
public:
    static constexpr int IDD = 548;
    static constexpr Ids kIds{{1245, 1246}, 1247, {1248, 1018}, 1249, 1020, 1127};

    // The trailing string values are passed to the base unchanged.
    explicit CPlattigkeitGleisschotterDlg(QWidget *pParent = nullptr)
        : CGleisschotterAnteilDlg(IDD, kIds,
                                  {"Plattigkeitskennzahl für Gleisschotter",
                                   "Gewicht der Körner\nSiebung mit\nStabsieben\n[g]",
                                   "Plattigkeitskennzahl Fli:",
                                   5310,
                                   "Plattigkeitskennzahl  Prüf-Nr.: ",
                                   5320,
                                   "Es sind noch keine Siebungsdaten vorhanden!",
                                   "VA_GS_PLATTIGKEIT",
                                   {"25", "20"},
                                   ""},
                                  pParent)
    {
    }
};

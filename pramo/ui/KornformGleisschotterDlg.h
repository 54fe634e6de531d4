/*
 * Declares the ballast particle-shape dialog, which has no code of its own. Its whole behaviour
 * comes from CGleisschotterAnteilDlg, driven by the control ids in kIds and by the captions, text
 * ids, messages and key strings passed to the base constructor.
 */
#pragma once

#include "GleisschotterAnteilDlg.h"

// Particles with a length-to-thickness ratio above 3:1 in railway ballast (field 12).
class CKornformGleisschotterDlg : public CGleisschotterAnteilDlg
{
public:
    static constexpr int IDD = 531;
    static constexpr Ids kIds{{1007, 1008}, 1009, {1010, 1011}, 1012, 1013, 1126};

    // The base class receives the caption, the column and row labels, the caption prefix, the
    // message shown when no sieve data exist, a key string and a placeholder text.
    explicit CKornformGleisschotterDlg(QWidget *pParent = nullptr)
        : CGleisschotterAnteilDlg(IDD, kIds,
                                  {"Kornformkennzahl Gleisschotter",
                                   "Gewicht der\nKörner > 3:1\n[g]",
                                   "Anteil der Körner mit l:d > 3:1 [%]:",
                                   5230,
                                   "Kornformkennzahl  Prüf-Nr.: ",
                                   5231,
                                   "Es sind noch keine Siebungsdaten vorhanden!",
                                   "VA_GS_KORNFORM",
                                   {nullptr, nullptr},
                                   "--"},
                                  pParent)
    {
    }
};

#pragma once

#include "pmDialog.h"

namespace grado1 {

// "Einstellungen" (545): kind of curve, kind of sieving and the passing's decimals.
class COptionenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 545;
    static constexpr int kNass = 1026;
    static constexpr int kTrocken = 1027;
    static constexpr int kStetig = 1028;
    static constexpr int kPolygon = 1029;
    static constexpr int kNachkomma = 1093;

    explicit COptionenDlg(bool gleisschotter, QWidget *parent = nullptr);

    int m_nKurve = 0;     // 0 smooth, 1 polygon
    int m_nSiebart = 0;   // 0 dry, 1 wet
    int m_nNachkomma = 0; // index of "0", "1"

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;

private:
    bool m_bGleisschotter;
};

} // namespace grado1

#pragma once

#include "Eingabehilfen.h"
#include "SiebHilfeDlg.h"

#include <string>

namespace grado1 {

// "Eingabe mit 2-Stufen-Siebung" (616): upper tower with the whole sample, lower tower with a
// reduced part of what passed it, scaled up.
class CEing2StufDlg : public CSiebHilfeDlg
{
public:
    static constexpr int IDD = 616;
    static constexpr int kOben = 1100;  // + row
    static constexpr int kUnten = 1120; // + row
    static constexpr int kTurm = 1140;  // + row
    static constexpr int kKleinstesSieb = 1290;
    static constexpr int kG = 1200; // 1200 to 1208 as the state text's items 61 to 69
    static constexpr int kLoeschen = 1313;

    explicit CEing2StufDlg(QWidget *pParent = nullptr);

    // Out after OK besides state text and column: mass G, M1 (wet) and the grading-method code
    // for (27,4).
    std::string m_strG;
    std::string m_strM1;
    std::string m_strSiebverfahren;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void onOk() override;

private:
    void BerechneStufen();
    void AktiviereZeilen(bool an);

    CZweiStufen m_modell;
};

} // namespace grado1

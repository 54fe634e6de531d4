#pragma once

#include "Eingabehilfen.h"
#include "SiebHilfeDlg.h"

#include <string>

namespace grado1 {

// "Eingabe mit 3 Siebungen" (615): up to three sievings of the same material, summed and
// averaged.
class CEing3SiebDlg : public CSiebHilfeDlg
{
public:
    static constexpr int IDD = 615;
    static constexpr int kSiebung = 1100; // + 20 * sieving + row
    static constexpr int kSumme = 1160;   // + row
    static constexpr int kMittel = 1180;  // + row
    static constexpr int kMasse = 1200;   // 1200 to 1209
    static constexpr int kUebergabeSumme = 1311;
    static constexpr int kUebergabeMittel = 1312;
    static constexpr int kLoeschen = 1313;

    explicit CEing3SiebDlg(QWidget *pParent = nullptr);

    // Out after OK besides state text and column: the two masses and the grading-method code for
    // (27,4).
    std::string m_strM1;
    std::string m_strM2;
    std::string m_strSiebverfahren;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void onOk() override;

private:
    void BerechneSummen();
    void AktiviereZeilen(bool an);

    CDreiSiebungen m_modell;
};

} // namespace grado1

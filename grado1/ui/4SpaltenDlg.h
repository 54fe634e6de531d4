#pragma once

#include "Eingabehilfen.h"
#include "SiebHilfeDlg.h"

namespace grado1 {

// "4-Spalten-Eingabe" (502): up to four partial weighings per sieve, summed.
class C4SpaltenDlg : public CSiebHilfeDlg
{
public:
    static constexpr int IDD = 502;
    static constexpr int kMessung = 1100; // + 20 * column + row
    static constexpr int kSumme = 1180;   // + row

    explicit C4SpaltenDlg(QWidget *pParent = nullptr);

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void onOk() override;

private:
    void BerechneSummen();
    void AktiviereZeilen(bool an);

    CVierSpalten m_modell;
};

} // namespace grado1

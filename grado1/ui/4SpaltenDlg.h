#pragma once

#include "Eingabehilfen.h"
#include "pmDialog.h"

#include <string>

namespace grado1 {

// "4-Spalten-Eingabe" (502): up to four partial weighings per sieve, summed.
class C4SpaltenDlg : public CpmDialog
{
public:
    static constexpr int IDD = 502;
    static constexpr int kSieb = 1600;    // + row
    static constexpr int kMessung = 1100; // + 20 * column + row
    static constexpr int kSumme = 1180;   // + row

    explicit C4SpaltenDlg(QWidget *pParent = nullptr);

    // In: state text, the page's sieve list, dry or wet. Out after OK: state text and column.
    std::string m_strWerte;
    std::string m_strSiebliste;
    bool m_bTrocken = true;
    std::string m_strSpalte;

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

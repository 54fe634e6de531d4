/*
 * Declares the alkali dialog, a CPruefmethodeDlg that keeps its values in a CAlkaliModell and
 * moves them between model and controls through the exchange, Berechne and Speichere overrides.
 * Control IDs are computed from fixed bases by small constexpr functions, so a cell's ID follows
 * from its row and column. An event filter and the two clipboard methods work on the same table
 * cells.
 */
#pragma once

#include "AlkaliModell.h"
#include "PruefmethodeDlg.h"

class QLineEdit;

// Alkali-sensitive constituents (field 24).
class CAlkaliDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 504;
    static constexpr int IDC_A0 = 1279; // A1 to A7: 1280 to 1286
    static constexpr int IdA(int i) { return IDC_A0 + i; }
    static constexpr int IdAP(int i) { return 1413 + i; }
    // Rows of 21 IDs starting at 1287: for example k = 1, ll = 2 gives 1287 + 21 + 2 = 1310.
    static constexpr int IdM(int k, int ll) { return 1287 + 21 * k + ll; }
    // Row 0 starts at 1421; each later row has six IDs from 1445, so k = 2, a = 3 gives 1445 + 6 +
    // 3 = 1454.
    static constexpr int IdB(int k, int a) { return k == 0 ? 1421 + a : 1445 + 6 * (k - 1) + a; }
    static constexpr int IDC_EO = 1428;
    static constexpr int IDC_EOF = 1429;
    static constexpr int IDC_KG1 = 1430;
    static constexpr int IDC_KG2 = 1431;
    static constexpr int IDC_SOLL_O = 1432;
    static constexpr int IDC_SOLL_OF = 1433;
    static constexpr int IDC_GRUEN = 1556;
    static constexpr int IDC_ROT = 1063;
    // Background of a cell still needed: RGB(255,128,64).
    static constexpr std::uint32_t kFarbeBenoetigt = 0x4080FF;

    explicit CAlkaliDlg(QWidget *pParent = nullptr);

    std::string m_strDaten;
    std::string m_strMassen;
    std::string m_strAnforderungEintrag;

    // The table cells to and from the clipboard: tab-separated, in table order.
    void FuegeZellenEin();
    void KopiereZellen();

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    CAlkaliModell m_modell;
};

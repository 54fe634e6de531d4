#pragma once

#include "pmDialog.h"

#include <memory>
#include <string>
#include <vector>

class CAppEinstellungen;
class CMaterialDef;
class CMaterialListCtrl;
class CPramoLauf;
class CVersuch;

// The test number and material of a new test, or (when the record already has a number) the
// assignment of another material with the same sieves to a test.
class CNeuDlg : public CpmDialog
{
public:
    static constexpr int IDD = 543;
    static constexpr int IDC_LISTE_DEF = 101;
    static constexpr int IDC_LISTE_DB = 1001;
    static constexpr int IDC_PRUEFNUMMER = 1033;
    static constexpr int IDC_PRAEFIX = 1063;
    static constexpr int IDC_WERK = 1060;
    static constexpr int IDC_BETREIBER = 1061;
    static constexpr int IDC_MATERIALDEFINITIONEN = 3;
    static constexpr int IDC_DEFINIERT = 1018;
    static constexpr int IDC_DB = 1019;

    CNeuDlg(CPramoLauf &lauf, const CAppEinstellungen &einstellungen, QWidget *pParent = nullptr);
    ~CNeuDlg() override;

    bool IstPruefnummerFrei(const std::string &nummer) const;
    bool UebernehmeMaterial(const CMaterialDef &material);
    bool FuelleMaterialListen();

    CMaterialListCtrl *m_listeDef = nullptr;
    CMaterialListCtrl *m_listeDB = nullptr;
    std::string m_strPruefnummer;
    int m_nAnzeige = -1; // 0 self-defined materials, 1 the catalogue
    bool m_bNeu = true;
    std::string m_strFehler;
    CVersuch *m_pVersuch = nullptr;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void ZeigeListe();
    CMaterialDef *GetGewaehltesMaterial() const;
    void OnDoppelklick();

    CPramoLauf &m_lauf;
    const CAppEinstellungen &m_einstellungen;
    // The materials the rows hold.
    std::vector<std::unique_ptr<CMaterialDef>> m_aMaterialien;
};

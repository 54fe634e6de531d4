#pragma once

#include "Definition.h"
#include "pmDialog.h"

#include <map>
#include <string>

namespace lithspec {

class CLithspecLauf;
class CSiebAnfordListCtrl;

// Dialog 510: one material definition. The caller fills m_werte and takes them back after OK;
// Cancel leaves them as handed in, whatever the sub-dialogs did.
class CMaterialDefinitionDlg : public CpmDialog
{
public:
    static constexpr int IDD = 510;
    static constexpr int IDC_NAME = 1003;
    static constexpr int IDC_TURM = 1016;
    static constexpr int IDC_TURM_WAEHLEN = 1007;
    static constexpr int IDC_WTS = 1024;
    static constexpr int IDC_WTS_BEARBEITEN = 1047;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_ANF_NEU = 1012;
    static constexpr int IDC_ANF_AENDERN = 1013;
    static constexpr int IDC_ANF_LOESCHEN = 1014;
    static constexpr int IDC_ANF_HOCH = 1018;
    static constexpr int IDC_ANF_RUNTER = 1019;
    static constexpr int IDC_HINWEIS = 1076;
    static constexpr int IDC_VORSCHAU = 1028;
    static constexpr int IDC_SPEZ[3] = {1004, 1009, 1005};
    static constexpr int IDC_SPEZ_BEARBEITEN[3] = {1020, 1021, 1022};
    static constexpr int IDC_PREIS = 1305;
    static constexpr int IDC_DATUM = 1304;

    // The 14 secondary tests: code, check box, "..." button (0: none), label, button shown.
    struct Neben
    {
        const char *code;
        int check, knopf;
        const char *text;
        bool knopfSichtbar;
    };
    static const Neben kNeben[14];

    CMaterialDefinitionDlg(CLithspecLauf &lauf, QWidget *parent = nullptr);

    CEditorWerte m_werte;

    void OnSiebturmWaehlen();
    void OnWtsBearbeiten();
    void OnAnforderungNeu();
    void OnAnforderungAendern();
    void OnAnforderungLoeschen();
    void OnVorschau();
    void BearbeiteSpezListe(int index);
    void OnNebenpruefungDetails(const std::string &code);
    void OnNebenpruefungGewaehlt(int check);
    void ZeigeWts();

    // What the preview draws: the current tower and rows.
    std::string GetTurm() const { return m_turm; }
    std::string GetAnforderungen() const;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void AktualisiereHinweis();
    std::string Linientext(const std::string &eintrag) const;

    CLithspecLauf &m_lauf;
    CSiebAnfordListCtrl *m_pListe = nullptr;
    std::string m_turm, m_wts, m_linien;
    std::map<std::string, std::string> m_details;
};

// The drop-down list of material kinds, regulations or test kinds: an empty first entry, then
// the values.
void SpezFuelleListe(pf::ControlHost &fenster, int id, const std::vector<std::string> &werte);
// Selects the first entry beginning with the value; a value not in the list is added.
void SpezWaehleWert(pf::ControlHost &fenster, int id, const std::string &wert);

} // namespace lithspec

#pragma once

#include "platform/DialogFormView.h"

#include <string>
#include <vector>

class CMaterialDef;
class CMaterialListCtrl;

namespace lithspec {

class CLithspecLauf;

// Form 601: the list of the self-defined materials and its commands. Each row owns its
// definition; the row order is the file order. Every effective change is written at once.
class CLithspecView : public pf::FormView
{
public:
    static constexpr int IDD = 601;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_NEU = 1174;
    static constexpr int IDC_AENDERN = 1175;
    static constexpr int IDC_DUPLIZIEREN = 1015;
    static constexpr int IDC_LOESCHEN = 1206;
    static constexpr int IDC_HOCH = 1035;
    static constexpr int IDC_RUNTER = 1036;
    static constexpr int IDC_BEENDEN = 1080;
    static constexpr int IDC_DATENBLATT = 1207;
    static constexpr int IDC_UEBERSICHT = 1092;

    CLithspecView(CLithspecLauf &lauf, QWidget *parent = nullptr);
    ~CLithspecView() override;

    void FuelleMaterialListe();
    // Writes the rows; false when nothing was written (the message has been shown; after a
    // change by another program the list shows the file again).
    bool SpeichereMaterialdefinitionen();
    // The definitions of the rows in list order.
    std::vector<CMaterialDef *> GetDefinitionen() const;
    CMaterialListCtrl *GetListe() const { return m_pListe; }

    void OnNeu();
    void OnAendern();
    void OnDuplizieren();
    void OnLoeschen();
    void OnNachOben();
    void OnNachUnten();
    void OnBeenden();
    void OnDatenblatt();
    void OnUebersichtErstellen();
    // End of the window: column widths and rows.
    void OnDestroy();

protected:
    void onInitialUpdate() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void LeereListe();
    void Verschiebe(bool hoch);

    CLithspecLauf &m_lauf;
    CMaterialListCtrl *m_pListe = nullptr;
    bool m_bZerstoert = false;
};

} // namespace lithspec

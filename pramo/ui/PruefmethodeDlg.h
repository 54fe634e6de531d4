#pragma once

#include "Label.h"
#include "pmDialog.h"

#include <string>
#include <vector>

class CVersuch;

// What the test-method dialogs share: the title of a text id and the test number, the
// green/red mark pair and the colour patch of the verdict, the entry fields whose leaving
// recomputes, and an OK that first takes in the entry still being edited.
class CPruefmethodeDlg : public CpmDialog
{
public:
    static constexpr int IDC_MARKE_GRUEN = 1360;
    static constexpr int IDC_MARKE_ROT = 1359;

    CPruefmethodeDlg(int nIDTemplate, std::string_view caption, QWidget *pParent);

    std::string m_strPruefNr;
    CVersuch *m_pVersuch = nullptr;
    std::string m_strStatus;

protected:
    // Reads the controls, computes and shows the result.
    virtual void Berechne() = 0;
    // Builds what OK hands back from the members read from the controls.
    virtual void Speichere() = 0;

    bool OnInitDialog() override;
    void onCommand(int id, pf::Notify code) override;
    void onOk() override;

    // The title: the text of the id followed by the test number (no id: the caption stays).
    void SetTitel(int nTextId, std::string deutsch);
    void SetBerechnungsFelder(std::vector<int> ids) { m_aBerechnungsFelder = std::move(ids); }

    // A picture control of the bitmap (139 to 142).
    QLabel *ErzeugeBild(int nId, int nBitmap);
    // Green and red mark in one place.
    QWidget *ErzeugeMarkenpaar(int nGruen = IDC_MARKE_GRUEN, int nRot = IDC_MARKE_ROT);
    // Green for "8", red for "9", neither otherwise.
    void ZeigeMarken(const std::string &status, int nGruen = IDC_MARKE_GRUEN,
                     int nRot = IDC_MARKE_ROT);
    // A mark control shows 139 for state 1, 140 for 2 and 141 otherwise.
    void SetMarke(int nId, int zustand);

    CLabel *ErzeugeStatusfeld(int nId);
    void SetStatusFarbe(int nId, int zustand);

    // A read-only edit that stays out of the tab order.
    QWidget *ErzeugeAnzeige(int nId, int zeichen = 8);
    QWidget *ErzeugeEingabe(int nId, int zeichen = 8, unsigned stil = pf::EditSingle);
    // An entry that takes only a number, as the computation reads it.
    QWidget *ErzeugeZahlenfeld(int nId, int zeichen = 8);

private:
    std::vector<int> m_aBerechnungsFelder;
    int m_nTitelId = 0;
    std::string m_strTitel;
};

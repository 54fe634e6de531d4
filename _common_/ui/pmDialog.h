#pragma once

#include "platform/Dialog.h"

#include <QBrush>
#include <QFont>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QShowEvent;

// The application's editing-allowed flag (CPramoApp::m_bBearbeitenErlaubt). Without an
// application object (tools, tests) a flag of this file stands in for it.
bool IstBearbeitenErlaubt();
void SetBearbeitenErlaubt(bool erlaubt);

// The background colour of one control of a CpmDialog. Colours are 0x00BBGGRR, as the settings
// store them.
struct CIDColor
{
    int nId = 0;
    bool bAktiv = false;
    std::unique_ptr<QBrush> pBrush;
    std::uint32_t farbe = 0;
};

// Base of every dialog: translated through the language file as it opens (by the dialog
// layer's hook, before OnInitDialog), OK disabled while editing is not allowed, background
// colours per control, a fixed-pitch font and a small icon chosen by the opener.
class CpmDialog : public pf::Dialog
{
public:
    explicit CpmDialog(int nIDTemplate, std::string_view caption = {}, QWidget *pParent = nullptr);
    ~CpmDialog() override;

    int DoModal() { return doModal(); }

    void SetFarbe(int nId, std::uint32_t farbe);
    void ResetFarbe(int nId);
    void SetFarbe(int nId, std::uint32_t farbe, bool an);
    // The brush a control is drawn with, null for the default. Dialogs that colour further
    // controls of their own override it, ask this base first and call AktualisiereFarbe.
    virtual const QBrush *OnCtlColor(int nId);
    void AktualisiereFarbe(int nId);

    void SetCourierFont(int nId);

    void EnableDlgItem(int nId, bool an);
    void ShowDlgItem(int nId, bool zeigen);
    // Read-only edits leave the tab order but can still be clicked into and copied from.
    void SetNurLesen(int nId, bool nurLesen);
    bool KopiereInZwischenablage(std::string_view text);
    std::string HoleAusZwischenablage();

    int m_nDialogID;
    int m_nIconID = 0;
    bool m_bImmerBearbeitbar = false;
    std::optional<QFont> m_fontCourier;
    std::vector<CIDColor> m_aFarben;

protected:
    // Runs after the translation; derived dialogs call it first.
    virtual bool OnInitDialog();
    bool onInit() final { return OnInitDialog(); }
    void showEvent(QShowEvent *event) override;
};

// The fixed-pitch font of the same size as the window's font.
QFont ErzeugeCourierFont(const QWidget &fenster);

// Helpers on the controls of any dialog, page or view; a missing id does nothing.
void EnableDlgItem(pf::ControlHost &fenster, int nId, bool an);
void ShowDlgItem(pf::ControlHost &fenster, int nId, bool zeigen);
// Read-only edits leave the tab order but can still be clicked into and copied from.
void SetNurLesen(pf::ControlHost &fenster, int nId, bool nurLesen);
// False when there is no clipboard.
bool KopiereTextInZwischenablage(std::string_view text);
// The clipboard's text up to its first zero; empty when it holds no text.
std::string HoleTextAusZwischenablage();
bool SelectComboItemData(pf::ControlHost &fenster, int nComboId, std::int64_t wert);
// Line widths 1 to 5 as item data; n < 0 selects the first.
void FuelleLinienbreitenCombo(pf::ControlHost &fenster, int nComboId, int n);
// Pen styles 0 to 4 as item data; n < 0 leaves no selection.
void FuelleLinienartCombo(pf::ControlHost &fenster, int nComboId, int n);

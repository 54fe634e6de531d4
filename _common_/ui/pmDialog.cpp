/*
 * Implements the editing-allowed flag and the CpmDialog base. The flag lives on the application
 * object when one exists, otherwise in a flag of this file. At init a dialog disables OK while
 * editing is not allowed, unless m_bImmerBearbeitbar is set, and then picks up its icon.
 * Per-control background colours are kept in m_aFarben, answered by OnCtlColor and written into
 * each control's palette by AktualisiereFarbe. A property on each control records which ones were
 * coloured, so only those are reset. The free helpers forward to pf::ControlHost, the clipboard or
 * fill the line combos.
 */
#include "pmDialog.h"

#include "LangFile.h"
#include "PramoApp.h"
#include "platform/Clipboard.h"
#include "platform/Dc.h"
#include "platform/Fonts.h"

#include <QPalette>

namespace {

// Read and written only while GetPramoApp returns null; it starts as allowed, and its value is not
// carried over once an application object exists.
bool g_bBearbeitenOhneApp = true;

// Marks a control whose palette carries a colour of ours, so that only those are reset.
constexpr const char *kGefaerbt = "pmGefaerbt";

// The stored value goes through pf::colorFromValue to its red, green and blue parts; QColor(r, g,
// b) makes the colour fully opaque.
QColor AlsQColor(std::uint32_t farbe)
{
    const pf::Color c = pf::colorFromValue(farbe);
    return QColor(c.r, c.g, c.b);
}

} // namespace

bool IstBearbeitenErlaubt()
{
    if (CPramoApp *app = GetPramoApp())
        return app->m_bBearbeitenErlaubt;
    return g_bBearbeitenOhneApp;
}

void SetBearbeitenErlaubt(bool erlaubt)
{
    if (CPramoApp *app = GetPramoApp())
        app->m_bBearbeitenErlaubt = erlaubt;
    else
        g_bBearbeitenOhneApp = erlaubt;
}

CpmDialog::CpmDialog(int nIDTemplate, std::string_view caption, QWidget *pParent)
    : pf::Dialog(nIDTemplate, caption, pParent), m_nDialogID(nIDTemplate)
{
}

CpmDialog::~CpmDialog() = default;

// The check runs on each init, so a dialog reflects the flag as it stands when it opens. The icon
// is set only when m_nIconID is non-zero, an application exists and it returns a non-null icon;
// otherwise the window keeps its icon. The base init's result is returned unchanged.
bool CpmDialog::OnInitDialog()
{
    if (!IstBearbeitenErlaubt() && !m_bImmerBearbeitbar)
        EnableDlgItem(pf::IdOk, false);
    const bool ergebnis = pf::Dialog::onInit();
    if (m_nIconID != 0) {
        if (CPramoApp *app = GetPramoApp()) {
            const QIcon icon = app->GetDialogIcon(m_nIconID);
            if (!icon.isNull())
                setWindowIcon(icon);
        }
    }
    return ergebnis;
}

// Runs on every show, so brushes that only an OnCtlColor override supplies reach the palettes
// without that dialog calling AktualisiereFarbe itself.
void CpmDialog::showEvent(QShowEvent *event)
{
    // Derived dialogs may colour controls through OnCtlColor alone.
    for (int id : controlIds())
        AktualisiereFarbe(id);
    pf::Dialog::showEvent(event);
}

// Looks up the entry by id and appends one only when there is none, so ids never repeat in
// m_aFarben. The brush is rebuilt only when it is missing or the colour changed: calling
// SetFarbe(5, c) twice leaves one entry with one brush.
void CpmDialog::SetFarbe(int nId, std::uint32_t farbe)
{
    CIDColor *eintrag = nullptr;
    for (CIDColor &f : m_aFarben)
        if (f.nId == nId) {
            eintrag = &f;
            break;
        }
    if (!eintrag) {
        m_aFarben.emplace_back();
        eintrag = &m_aFarben.back();
        eintrag->nId = nId;
    }
    if (!eintrag->pBrush || eintrag->farbe != farbe) {
        eintrag->pBrush = std::make_unique<QBrush>(AlsQColor(farbe));
        eintrag->farbe = farbe;
    }
    eintrag->bAktiv = true;
    AktualisiereFarbe(nId);
}

// The entry and its brush stay, only inactive, so a later SetFarbe with the same colour reuses the
// brush. An id never coloured does nothing.
void CpmDialog::ResetFarbe(int nId)
{
    for (CIDColor &f : m_aFarben)
        if (f.nId == nId) {
            f.bAktiv = false;
            AktualisiereFarbe(nId);
            return;
        }
}

void CpmDialog::SetFarbe(int nId, std::uint32_t farbe, bool an)
{
    if (an)
        SetFarbe(nId, farbe);
    else
        ResetFarbe(nId);
}

// Id 0 is never coloured. Since SetFarbe keeps one entry per id, the first active match is the
// only one.
const QBrush *CpmDialog::OnCtlColor(int nId)
{
    if (nId == 0)
        return nullptr;
    for (const CIDColor &f : m_aFarben)
        if (f.bAktiv && f.nId == nId)
            return f.pBrush.get();
    return nullptr;
}

// A coloured control gets the brush on its Window, Base and Button roles plus autofill, and is
// marked. An uncoloured one is reset only if it carries the mark, so palettes set by other code
// are left alone. The read-only state is set again after the reset so that edit regains the
// read-only look.
void CpmDialog::AktualisiereFarbe(int nId)
{
    QWidget *w = control(nId);
    if (!w)
        return;
    if (const QBrush *brush = OnCtlColor(nId)) {
        QPalette p = w->palette();
        for (QPalette::ColorRole rolle : {QPalette::Window, QPalette::Base, QPalette::Button})
            p.setBrush(rolle, *brush);
        w->setPalette(p);
        w->setAutoFillBackground(true);
        w->setProperty(kGefaerbt, true);
    } else if (w->property(kGefaerbt).toBool()) {
        w->setPalette(QPalette());
        w->setAutoFillBackground(false);
        w->setProperty(kGefaerbt, false);
        // Back to the look of its state: a read-only edit shows the window's colour again.
        if (readOnly(nId))
            setReadOnly(nId, true);
    }
    w->update();
}

// Copies the pixel size when the window's font is sized in pixels, otherwise its point size.
// Weight, italic, underline and strike-out are set plainly so none is inherited.
QFont ErzeugeCourierFont(const QWidget &fenster)
{
    const QFont basis = fenster.font();
    QFont courier(QString::fromStdString(pf::fontFamily("Courier")));
    courier.setStyleHint(QFont::Monospace);
    if (basis.pixelSize() > 0)
        courier.setPixelSize(basis.pixelSize());
    else
        courier.setPointSizeF(basis.pointSizeF());
    courier.setWeight(QFont::Normal);
    courier.setItalic(false);
    courier.setUnderline(false);
    courier.setStrikeOut(false);
    return courier;
}

// Built once on first use and cached in m_fontCourier; later calls reuse it even if the window's
// font has changed since.
void CpmDialog::SetCourierFont(int nId)
{
    if (!m_fontCourier)
        m_fontCourier = ErzeugeCourierFont(*this);
    if (QWidget *w = control(nId))
        w->setFont(*m_fontCourier);
}

void CpmDialog::EnableDlgItem(int nId, bool an)
{
    ::EnableDlgItem(*this, nId, an);
}

void CpmDialog::ShowDlgItem(int nId, bool zeigen)
{
    ::ShowDlgItem(*this, nId, zeigen);
}

void CpmDialog::SetNurLesen(int nId, bool nurLesen)
{
    ::SetNurLesen(*this, nId, nurLesen);
}

bool CpmDialog::KopiereInZwischenablage(std::string_view text)
{
    return KopiereTextInZwischenablage(text);
}

std::string CpmDialog::HoleAusZwischenablage()
{
    return HoleTextAusZwischenablage();
}

void EnableDlgItem(pf::ControlHost &fenster, int nId, bool an)
{
    fenster.enableControl(nId, an);
}

void ShowDlgItem(pf::ControlHost &fenster, int nId, bool zeigen)
{
    fenster.showControl(nId, zeigen);
}

// ClickFocus takes the control out of the tab order but still lets a click focus it. A missing id
// returns before either change.
void SetNurLesen(pf::ControlHost &fenster, int nId, bool nurLesen)
{
    QWidget *w = fenster.control(nId);
    if (!w)
        return;
    w->setFocusPolicy(nurLesen ? Qt::ClickFocus : Qt::StrongFocus);
    fenster.setReadOnly(nId, nurLesen);
}

bool KopiereTextInZwischenablage(std::string_view text)
{
    return pf::setClipboardText(text);
}

// Cuts at the first zero character: "ab\0cd" gives "ab".
std::string HoleTextAusZwischenablage()
{
    std::string text = pf::clipboardText();
    if (const auto null = text.find('\0'); null != std::string::npos)
        text.resize(null);
    return text;
}

bool SelectComboItemData(pf::ControlHost &fenster, int nComboId, std::int64_t wert)
{
    return fenster.selectItemData(nComboId, wert);
}

// Entries are translated by their ids and carry item data 1 to 5 in table order; a negative n
// selects index 0, otherwise index n.
void FuelleLinienbreitenCombo(pf::ControlHost &fenster, int nComboId, int n)
{
    static constexpr struct
    {
        int id;
        const char *text;
    } breiten[] = {
        {5091, "dünn"}, {5092, "2-fach"}, {5093, "3-fach"}, {5094, "4-fach"}, {5095, "5-fach"}};
    int daten = 1;
    for (const auto &b : breiten)
        fenster.addItem(nComboId, Uebersetzt(b.id, b.text), daten++);
    fenster.setCurrentIndex(nComboId, n < 0 ? 0 : n);
}

// Item data 0 to 4 in table order; n is passed on as it is, negative included, unlike the width
// combo.
void FuelleLinienartCombo(pf::ControlHost &fenster, int nComboId, int n)
{
    static constexpr const char *muster[] = {"_______", "-------", ".......", "_._._._", "_.._.._"};
    int daten = 0;
    for (const char *m : muster)
        fenster.addItem(nComboId, m, daten++);
    fenster.setCurrentIndex(nComboId, n);
}

/*
 * Provides the common base of the test-method dialogs. It sets a translated title with the test
 * number, recomputes when a registered calculation field loses focus, and runs the OK sequence of
 * exchange, Speichere and close. It also holds helpers that build entries, read-only displays,
 * overlapping green/red mark pairs and coloured status fields. Subclasses register their fields
 * with SetBerechnungsFelder and implement Berechne and Speichere.
 */
#include "PruefmethodeDlg.h"

#include "Label.h"
#include "LangFile.h"
#include "_common_/ui/Bitmap139.h"
#include "_common_/ui/Bitmap140.h"
#include "_common_/ui/Bitmap141.h"
#include "_common_/ui/Bitmap142.h"

#include <QGridLayout>
#include <algorithm>

CPruefmethodeDlg::CPruefmethodeDlg(int nIDTemplate, std::string_view caption, QWidget *pParent)
    : CpmDialog(nIDTemplate, caption, pParent)
{
}

void CPruefmethodeDlg::SetTitel(int nTextId, std::string deutsch)
{
    m_nTitelId = nTextId;
    m_strTitel = std::move(deutsch);
}

bool CPruefmethodeDlg::OnInitDialog()
{
    const bool ergebnis = CpmDialog::OnInitDialog();
    // The title is set only after SetTitel with a non-zero id; the translated text is followed
    // directly by m_strPruefNr.
    if (m_nTitelId != 0)
        setCaption(Uebersetzt(m_nTitelId, m_strTitel) + m_strPruefNr);
    return ergebnis;
}

void CPruefmethodeDlg::onCommand(int id, pf::Notify code)
{
    // Focus loss on a registered field recomputes and is not passed on; all other commands go to
    // CpmDialog.
    if (code == pf::Notify::KillFocus &&
        std::find(m_aBerechnungsFelder.begin(), m_aBerechnungsFelder.end(), id) !=
            m_aBerechnungsFelder.end()) {
        Berechne();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void CPruefmethodeDlg::onOk()
{
    // A disabled OK does nothing, and a failed exchange keeps the dialog open without saving.
    if (!controlEnabled(pf::IdOk))
        return;
    if (!exchange(true))
        return;
    Speichere();
    endDialog(pf::IdOk);
}

QLabel *CPruefmethodeDlg::ErzeugeBild(int nId, int nBitmap)
{
    QLabel *bild = addStatic(nId, "");
    switch (nBitmap) {
    case 139:
        bild->setPixmap(LadeBitmap139());
        break;
    case 140:
        bild->setPixmap(LadeBitmap140());
        break;
    case 142:
        bild->setPixmap(LadeBitmap142());
        break;
    default:
        bild->setPixmap(LadeBitmap141());
        break;
    }
    bild->setFixedSize(15, 15);
    return bild;
}

// Both images share grid cell 0,0 and overlap. Both start hidden until Berechne or ZeigeMarken
// shows one of them.
QWidget *CPruefmethodeDlg::ErzeugeMarkenpaar(int nGruen, int nRot)
{
    auto *platz = new QWidget(this);
    auto *raster = new QGridLayout(platz);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->addWidget(ErzeugeBild(nGruen, 139), 0, 0);
    raster->addWidget(ErzeugeBild(nRot, 140), 0, 0);
    platz->setFixedSize(15, 15);
    showControl(nGruen, false);
    showControl(nRot, false);
    return platz;
}

void CPruefmethodeDlg::ZeigeMarken(const std::string &status, int nGruen, int nRot)
{
    // Status "8" shows green and "9" shows red; any other status hides both.
    showControl(nGruen, status == "8");
    showControl(nRot, status == "9");
}

void CPruefmethodeDlg::SetMarke(int nId, int zustand)
{
    if (auto *bild = controlAs<QLabel>(nId))
        bild->setPixmap(zustand == 1   ? LadeBitmap139()
                        : zustand == 2 ? LadeBitmap140()
                                       : LadeBitmap141());
}

CLabel *CPruefmethodeDlg::ErzeugeStatusfeld(int nId)
{
    CLabel *feld = addCustom(nId, new CLabel);
    feld->setFrameShape(QFrame::Panel);
    feld->setFrameShadow(QFrame::Sunken);
    const int zeile = fontMetrics().height();
    // At least two line heights wide and one line height plus 6 pixels high.
    feld->setMinimumSize(zeile * 2, zeile + 6);
    feld->SetStatusFarbe(0);
    return feld;
}

void CPruefmethodeDlg::SetStatusFarbe(int nId, int zustand)
{
    if (auto *feld = controlAs<CLabel>(nId))
        feld->SetStatusFarbe(zustand);
}

// A display is a normal entry set to read-only, so exchange can still write its text.
QWidget *CPruefmethodeDlg::ErzeugeAnzeige(int nId, int zeichen)
{
    QWidget *feld = ErzeugeEingabe(nId, zeichen);
    SetNurLesen(nId, true);
    return feld;
}

QWidget *CPruefmethodeDlg::ErzeugeEingabe(int nId, int zeichen, unsigned stil)
{
    QWidget *feld = addEdit(nId, stil);
    setWidthChars(nId, zeichen);
    return feld;
}

QWidget *CPruefmethodeDlg::ErzeugeZahlenfeld(int nId, int zeichen)
{
    return ErzeugeEingabe(nId, zeichen, pf::EditNumber);
}

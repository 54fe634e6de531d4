/*
 * Builds the shared parts of the sieve entry-aid dialogs and paints the cumulative-entry picture.
 * ErzeugeKoepfe places the heading labels in row 0 of a grid. ErzeugeSiebFeld adds a read-only
 * sieve field with id kSieb + row. ErzeugeKnoepfe builds the OK/Cancel row with the picture hidden
 * at its left, and ZeigeEingabeart later shows or hides the picture from m_bKumulativ.
 */
#include "SiebHilfeDlg.h"

#include "platform/ControlsLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace grado1 {

void ZeichneKumulativ(QPainter &p, const QRect &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Each bar is a quarter of the area wide, with 2-pixel gaps, and the bars are 1/4, 1/2 and 3/4
    // of the height tall. For a 32×32 area that gives bars 8 wide at left+2, left+12 and left+22,
    // and 8, 16 and 24 high.
    const int breite = r.width() / 4;
    const int boden = r.bottom() - 2;
    const int hoehen[3] = {r.height() / 4, r.height() / 2, r.height() * 3 / 4};
    for (int i = 0; i < 3; ++i) {
        const QRect balken(r.left() + 2 + i * (breite + 2), boden - hoehen[i], breite, hoehen[i]);
        p.fillRect(balken, QColor(0, 128, 255));
        p.setPen(QColor(0, 0, 128));
        p.drawRect(balken);
    }
    QPainterPath stufen;
    stufen.moveTo(r.left() + 2, boden - hoehen[0]);
    for (int i = 0; i < 3; ++i) {
        // Runs along each bar's top to its right edge, then rises at that edge to the next bar's
        // height, so the last step ends flat on the third bar.
        stufen.lineTo(r.left() + 2 + i * (breite + 2) + breite, boden - hoehen[i]);
        if (i < 2)
            stufen.lineTo(r.left() + 2 + i * (breite + 2) + breite, boden - hoehen[i + 1]);
    }
    p.setPen(QPen(QColor(191, 0, 0), 2));
    p.drawPath(stufen);
}

CSiebHilfeDlg::CSiebHilfeDlg(int idd, std::string_view titel, QWidget *pParent)
    : CpmDialog(idd, titel, pParent)
{
}

void CSiebHilfeDlg::ErzeugeKoepfe(QGridLayout *raster, int id, int spalte,
                                  std::initializer_list<const char *> koepfe)
{
    for (const char *kopf : koepfe) {
        // Ids count up from id and columns count up from spalte, one per heading, so a dialog must
        // leave that id range free.
        QLabel *l = addStatic(id++, kopf);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, spalte++);
    }
}

void CSiebHilfeDlg::ErzeugeSiebFeld(QGridLayout *raster, int zeile, int r)
{
    raster->addWidget(addEdit(kSieb + r), zeile, 0);
    SetNurLesen(kSieb + r, true);
    setWidthChars(kSieb + r, 7);
}

QHBoxLayout *CSiebHilfeDlg::ErzeugeKnoepfe()
{
    QHBoxLayout *knoepfe = addOkCancel();
    setText(pf::IdOk, "Übernehmen");
    pf::PaintArea *bild = addPaintArea(kKumulativBild, ZeichneKumulativ);
    // Hidden here and inserted at index 0 so that it sits left of the buttons; only
    // ZeigeEingabeart makes it visible.
    bild->setFixedSize(32, 32);
    bild->hide();
    knoepfe->insertWidget(0, bild);
    return knoepfe;
}

void CSiebHilfeDlg::ZeigeEingabeart()
{
    showControl(kKumulativBild, m_bKumulativ);
}

} // namespace grado1

/*
 * Offers four buttons, each showing a picture of one status criterion drawn with the list's own
 * drawing routines. A click records the criterion's index, 0 to 3, in m_nAuswahl and closes with
 * OK; Cancel closes without choosing.
 */
#include "StatusSortierungDlg.h"

#include "ExListCtrl.h"
#include "platform/ControlsLayout.h"
#include "platform/PainterDc.h"

#include <QImage>
#include <QPainter>

namespace {

// Each picture is 81 by 13 pixels, and the button icons use the same size.
constexpr int kBreite = 81;
constexpr int kHoehe = 13;

// The pictures of the four criteria, drawn as the list draws its status column.
QIcon Bild(int kriterium)
{
    // A transparent ARGB image lets the button background show around the drawing.
    QImage bild(kBreite, kHoehe, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    {
        QPainter painter(&bild);
        pf::PainterDc dc(painter);
        dc.setBackground(pf::Background::Transparent);
        dc.setFont(pf::Font{"Arial", -11, 400});
        switch (kriterium) {
        case 0: {
            // Eleven sample bars sit 7 pixels apart; bar k covers x 3+7k to 8+7k, so the last one,
            // k=10, ends at 78 inside the width of 81.
            const int status[] = {1, 8, 9, 0, 7, -1, 8, 9, 1, 0, 8};
            for (int k = 0; k < 11; ++k)
                CExListCtrl::ZeichneMethodenbalken(dc, 3 + 7 * k, 0, 8 + 7 * k, kHoehe, status[k]);
            break;
        }
        case 1:
            CExListCtrl::ZeichneStatistikZeichen(dc, 25, 0, kHoehe);
            break;
        case 2:
            CExListCtrl::ZeichneMarke(dc, 28, 0, kHoehe, 2);
            CExListCtrl::ZeichneMarke(dc, 42, 0, kHoehe, 1);
            break;
        default:
            CExListCtrl::ZeichneBemerkungZeichen(dc, 28, 0, kHoehe);
            break;
        }
    }
    return QIcon(QPixmap::fromImage(bild));
}

} // namespace

CStatusSortierungDlg::CStatusSortierungDlg(QWidget *parent)
    : pf::Dialog(kVorlage, "Sortierung nach Status", parent)
{
    auto *spalte = new QVBoxLayout;
    // The buttons take ids kErsteSchaltflaeche to kErsteSchaltflaeche+3 and carry only an icon, no
    // text.
    for (int k = 0; k < 4; ++k) {
        QPushButton *knopf = addButton(kErsteSchaltflaeche + k, "");
        knopf->setIcon(Bild(k));
        knopf->setIconSize(QSize(kBreite, kHoehe));
        knopf->setMinimumWidth(kBreite + 40);
        spalte->addWidget(knopf);
    }
    setLayout(pf::vbox({spalte, pf::buttonRow({addButton(pf::IdCancel, "Abbrechen")})}));
}

void CStatusSortierungDlg::onCommand(int id, pf::Notify code)
{
    // A click on any other id goes to the base dialog, which includes Cancel.
    if (code == pf::Notify::Clicked && id >= kErsteSchaltflaeche && id < kErsteSchaltflaeche + 4) {
        m_nAuswahl = id - kErsteSchaltflaeche;
        endDialog(pf::IdOk);
        return;
    }
    pf::Dialog::onCommand(id, code);
}

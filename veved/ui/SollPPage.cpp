/*
 * Holds the requirement list that the view fills and reports each change of selection to the view
 * through WaehleAnforderung. A label about an active material choice stays hidden until
 * ZeigeFilterAktiv shows it. The second list box is never shown.
 */
#include "SollPPage.h"

#include "Label.h"
#include "VevedView.h"
#include "platform/ControlsLayout.h"

namespace veved {

CSollPPage::CSollPPage(CVevedView &view, QWidget *pParent) : CpmFormView(IDD, pParent), m_view(view)
{
    auto *filter = addCustom(IDC_FILTER, new CLabel);
    filter->setText(QStringLiteral("Materialauswahl ist aktiv"));
    filter->hide();
    QListWidget *liste = addListBox(IDC_LISTE);
    QListWidget *versteckt = addListBox(IDC_VERSTECKT);
    versteckt->hide();
    setLayout(pf::vbox({filter, liste, versteckt}));
}

void CSollPPage::ZeigeFilterAktiv()
{
    if (auto *filter = controlAs<CLabel>(IDC_FILTER)) {
        filter->SetBkColor(0xFFFF00); // cyan, 0x00BBGGRR
        QPalette farben = filter->palette();
        farben.setColor(QPalette::WindowText, Qt::black);
        filter->setPalette(farben);
        filter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        filter->show();
    }
}

void CSollPPage::FuelleListe(const std::vector<CAnforderungsEintrag> &eintraege)
{
    Quiet still(*this);
    clearItems(IDC_LISTE);
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        addItem(IDC_LISTE, eintraege[i].strText, std::int64_t(i));
}

void CSollPPage::Selektiere(int zeile)
{
    {
        Quiet still(*this);
        setCurrentIndex(IDC_LISTE, zeile);
    }
    if (auto *liste = controlAs<QListWidget>(IDC_LISTE))
        liste->scrollToItem(liste->item(zeile), QAbstractItemView::PositionAtTop);
}

void CSollPPage::onCommand(int id, pf::Notify code)
{
    // Only selection changes reach the view.
    if (id == IDC_LISTE && code == pf::Notify::SelChanged)
        m_view.WaehleAnforderung();
}

} // namespace veved

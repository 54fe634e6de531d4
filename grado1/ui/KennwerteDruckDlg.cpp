/*
 * Lets the user tick which characteristic values the printed report shows, and keeps the choice as
 * one string of keys, each framed by '@'. OnInitDialog adds one checkable row for each entry of
 * Schluessel(), in that order, and ticks a row when "@" plus its key occurs in
 * m_strKennwertAuswahl. onOk rebuilds the string from the ticks by row index, so the two methods
 * depend on the same order. If U is left out while the material requirements hold a U-value check,
 * onOk puts U back in and warns the user.
 */
#include "KennwerteDruckDlg.h"

#include "Auswertung.h"
#include "LangFile.h"
#include "MaterialAnforderungen.h"
#include "platform/MessageBox.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace grado1 {

const std::vector<std::pair<std::string, std::string>> &CKennwerteDruckDlg::Schluessel()
{
    // First of each pair is the key stored in the selection string, second the text shown, e.g.
    // key "C " is shown as "Cc ". The trailing spaces are part of the keys, so "@d10 " is matched
    // whole.
    static const std::vector<std::pair<std::string, std::string>> schluessel{
        {"U ", "U "},
        {"C ", "Cc "},
        {"T/U/S ", "T/U/S "},
        {"G/X ", "G/X "},
        {kSchluesselK, kSchluesselK},
        {"K (Hazen) ", "K (Hazen) "},
        {"d10 ", "d10 "},
        {"d15 ", "d15 "},
        {"d30 ", "d30 "},
        {"d50 ", "d50 "},
        {"d60 ", "d60 "},
        {"d85 ", "d85 "},
        {"Bodengruppe", "Bodengruppe"},
        {"Kziffer", "Körnungsziffer"}};
    return schluessel;
}

CKennwerteDruckDlg::CKennwerteDruckDlg(const CMaterialAnforderungen *anforderungen, QWidget *parent)
    : CpmDialog(kVorlage, "Druckoptionen", parent), m_pAnforderungen(anforderungen)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addStatic(3000, "Bitte die Kennwerte auswählen, die gedruckt werden sollen"));
    pf::ListView *liste = addListView(kListe);
    liste->setRootIsDecorated(false);
    layout->addWidget(liste);
    layout->addWidget(addCheck(kAlsVorgabe, "als Voreinstellung für neue Prüfnummern merken"));
    layout->addLayout(addOkCancel());
}

bool CKennwerteDruckDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    addColumn(kListe, Uebersetzt(7221, "Kennwert"), 180);
    addColumn(kListe, "", 0);
    auto *liste = controlAs<QTreeWidget>(kListe);
    // The second column stays hidden at width zero.
    liste->setColumnWidth(1, 0);
    for (const auto &[schluessel, text] : Schluessel()) {
        auto *item = new QTreeWidgetItem(liste);
        item->setText(0, QString::fromStdString(text));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // E.g. selection "@U @d50 @" ticks only the rows for U and d50.
        item->setCheckState(0, m_strKennwertAuswahl.find("@" + schluessel) != std::string::npos
                                   ? Qt::Checked
                                   : Qt::Unchecked);
    }
    // Every key in view without scrolling.
    liste->setMinimumHeight(liste->header()->sizeHint().height() +
                            liste->sizeHintForRow(0) * (liste->topLevelItemCount() + 1));
    return true;
}

void CKennwerteDruckDlg::onOk()
{
    // Reads the checkbox into m_bAlsVorgabe.
    exchangeCheck(true, kAlsVorgabe, m_bAlsVorgabe);
    const auto *liste = controlAs<QTreeWidget>(kListe);
    // Starting with "@" puts an '@' before every key: ticking U and d10 gives "@U @d10 @", ticking
    // nothing gives "@".
    m_strKennwertAuswahl = "@";
    const auto &schluessel = Schluessel();
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        if (liste->topLevelItem(i)->checkState(0) == Qt::Checked)
            m_strKennwertAuswahl += schluessel[static_cast<std::size_t>(i)].first + "@";
    if (m_strKennwertAuswahl.find("@U ") == std::string::npos && m_pAnforderungen &&
        !m_pAnforderungen->GetNebenpruefung("VA_UWERT").empty()) {
        // Prepending keeps the framing: "@d10 @" becomes "@U @d10 @".
        m_strKennwertAuswahl = "@U " + m_strKennwertAuswahl;
        pf::MessageBox(
            Uebersetzt(7220, "Da es eine Anforderung für den U-Wert gibt, wird er auch gedruckt."),
            {}, pf::MbOk | pf::MbIconWarning, this);
    }
    endDialog(pf::IdOk);
}

} // namespace grado1

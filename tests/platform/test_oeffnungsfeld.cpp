#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"
#include "platform/DialogSheet.h"
#include "platform/OpeningField.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "oeffnen.h"

// A window opens in its first field that takes typing, with the value selected: a button, a box
// to choose from or a read-only field before it in the Tab chain does not take the first key.

namespace {

enum class Davor { Nichts, NurLesen, Knopf, Auswahl, Haken, NurLesenUndKnopf };

const char *Name(Davor d)
{
    switch (d) {
    case Davor::Nichts:
        return "nichts davor";
    case Davor::NurLesen:
        return "Feld nur zum Lesen";
    case Davor::Knopf:
        return "Knopf";
    case Davor::Auswahl:
        return "Auswahlliste";
    case Davor::Haken:
        return "Haken";
    case Davor::NurLesenUndKnopf:
        return "Feld nur zum Lesen und \"...\"";
    }
    return "";
}

// What stands before the value in the Tab chain, then the value (1010, stored "5.0") and a
// second field. Without a value field, only what stands before it.
class WertDlg : public pf::Dialog
{
public:
    static constexpr int IdWert = 1010, IdZweites = 1011;

    WertDlg(Davor davor, bool mitWert) : pf::Dialog(600, "Anforderung")
    {
        auto *zeile = new QHBoxLayout;
        switch (davor) {
        case Davor::Nichts:
            break;
        case Davor::NurLesen:
            zeile->addWidget(addEdit(1001, pf::EditReadOnly));
            break;
        case Davor::Knopf:
            zeile->addWidget(addButton(1002, "..."));
            break;
        case Davor::Auswahl:
            zeile->addWidget(addCombo(1003));
            addItem(1003, "<");
            addItem(1003, "<=");
            break;
        case Davor::Haken:
            zeile->addWidget(addCheck(1004, "auswerten"));
            break;
        case Davor::NurLesenUndKnopf:
            zeile->addWidget(addEdit(1001, pf::EditReadOnly));
            zeile->addWidget(addButton(1002, "..."));
            break;
        }
        if (mitWert) {
            zeile->addWidget(addEdit(IdWert, pf::EditNumber));
            zeile->addWidget(addEdit(IdZweites));
        }
        zeile->addStretch();
        setLayout(pf::vbox({zeile, addOkCancel()}));
    }
    std::string m_wert = "5.0";

protected:
    bool onInit() override
    {
        pf::Dialog::onInit();
        setText(1001, "16.0");
        setCurrentIndex(1003, 1);
        return true;
    }
    bool exchange(bool save) override
    {
        exchangeText(save, IdWert, m_wert);
        return true;
    }
};

TEST(OeffnungsFeld, TheFirstKeyLandsInTheFirstFieldThatTakesTyping)
{
    for (const Davor d : {Davor::Nichts, Davor::NurLesen, Davor::Knopf, Davor::Auswahl,
                          Davor::Haken, Davor::NurLesenUndKnopf}) {
        SCOPED_TRACE(Name(d));
        WertDlg dlg(d, true);
        const oeffnentest::Geoeffnet g = oeffnentest::OeffneUndTippeSieben(dlg);
        EXPECT_EQ(g.ergebnis, pf::IdOk);
        EXPECT_EQ(g.fokus, dlg.control(WertDlg::IdWert));
        EXPECT_EQ(g.markiert, "5.0");
        EXPECT_EQ(dlg.m_wert, "7");
        if (d == Davor::NurLesen || d == Davor::NurLesenUndKnopf) {
            EXPECT_EQ(dlg.text(1001), "16.0");
        }
    }
}

// With nothing to type into, the window opens on its first box as before.
TEST(OeffnungsFeld, AWindowWithoutAFieldOpensOnItsFirstBox)
{
    for (const Davor d : {Davor::Auswahl, Davor::Haken}) {
        SCOPED_TRACE(Name(d));
        WertDlg dlg(d, false);
        QWidget *fokus = nullptr;
        QWidget *erstes = nullptr;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            fokus = QApplication::focusWidget();
            erstes = pf::firstTabStop(&w);
            w.endDialog(pf::IdCancel);
        });
        dlg.doModal();
        EXPECT_NE(fokus, nullptr);
        EXPECT_EQ(fokus, erstes);
        EXPECT_EQ(fokus, dlg.control(d == Davor::Auswahl ? 1003 : 1004));
    }
}

// A page of a sheet opens in its first field that takes typing as well.
class WertSeite : public pf::PropertyPage
{
public:
    WertSeite() : pf::PropertyPage(700, "Seite")
    {
        QWidget *sieb = addEdit(1001, pf::EditReadOnly);
        QWidget *knopf = addButton(1002, "...");
        QWidget *relation = addCombo(1003);
        addItem(1003, "<=");
        setLayout(pf::vbox({pf::hbox({sieb, knopf}), relation, addEdit(1010, pf::EditNumber)}));
    }
    std::string m_wert = "5.0";

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, 1010, m_wert);
        return true;
    }
};

TEST(OeffnungsFeld, ASheetsPageOpensInItsFirstFieldThatTakesTyping)
{
    WertSeite seite;
    pf::PropertySheet blatt("Test");
    blatt.addPage(&seite);
    const oeffnentest::Geoeffnet g = oeffnentest::OeffneUndTippeSieben(blatt);
    EXPECT_EQ(g.ergebnis, pf::IdOk);
    EXPECT_EQ(g.fokus, seite.control(1010));
    EXPECT_EQ(seite.m_wert, "7");
}

} // namespace

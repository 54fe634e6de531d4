#include "Kunden.h"
#include "KundenVerwaltungDlg.h"
#include "StatistikDlg.h"
#include "StringTool.h"
#include "Versuch.h"
#include "WassergehaltDlg.h"
#include "platform/MessageBox.h"
#include "ui/Laenger100Dlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Tippen.h"
#include "pruefdialog_material.h"
#include "test_liste.h"

// A window of the main program that opens on stored values: the first keys the user types
// replace the value of the field that has the focus, and a key a number field refuses is noted
// at the field.

using namespace listetest;
using pmtest::Hinaus;

namespace {

using Schritt = std::function<void(pf::ModalDialog &)>;

CVersuch Basis(const std::string &art)
{
    std::unique_ptr<CVersuch> v =
        Versuch("0001", [&](CVersuch &w) { pruefdialogtest::SetzeMaterial(w, art); });
    return *v;
}

// The line edit that has the focus, when the user can type into it.
QLineEdit *Fokusfeld()
{
    auto *feld = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return feld && !feld->isReadOnly() ? feld : nullptr;
}

class ErsteTasten : public ListeTest
{
protected:
    // Runs the method's handler on the record in the view's first row, the user's step in its
    // dialog; the record afterwards.
    CVersuch Pruefe(CForm1View &ansicht, const CVersuch &v, const std::string &key,
                    const Schritt &schritt)
    {
        Zeile(ansicht, 0) = v;
        {
            pf::ModalDriverScope treiber(schritt);
            ansicht.FuehreTestmethodeAus(key);
        }
        return Zeile(ansicht, 0);
    }
};

} // namespace

// Reopened on 1050.0 g wet and 1000.0 g dry (5.0 %), the user types the wet mass he weighed at
// once: 1100 g and 10.0 %, over the 5 % allowed, not 1050.01100 g and the old 5.0 %.
TEST_F(ErsteTasten, WaterContentReopenedIsComputedFromTheWetMassTypedAtOnce)
{
    using D = CWassergehaltDlg;
    CVersuch basis = Basis("GS");
    basis.SetFeld(17, "5.0|5_LE||Wassergehalt [%]:@@5.0@<= 5@2|1050.0|1000.0");
    basis.SetPruefartErledigt("VA_WASSERG", "8");
    auto ansicht = AnsichtMitGewaehltem(basis);
    for (const Hinaus hinaus : {Hinaus::Return, Hinaus::Tab, Hinaus::MausAufOk}) {
        SCOPED_TRACE(pmtest::Name(hinaus));
        pf::MessageScript boxen;
        std::string vorher, gezeigt, status;
        const CVersuch v = Pruefe(*ansicht, basis, "VA_WASSERG", [&](pf::ModalDialog &w) {
            auto &d = w.as<D>();
            pmtest::ZeigeAktiv(d);
            QWidget *nass = d.control(D::IDC_NASS);
            ASSERT_EQ(QApplication::focusWidget(), nass);
            vorher = d.text(D::IDC_NASS);
            pmtest::Tippe("1100");
            gezeigt = d.text(D::IDC_NASS);
            pmtest::GeheHinausUndOk(nass, d.control(pf::IdOk), hinaus);
            ASSERT_TRUE(d.hasEnded());
            status = d.m_strStatus;
        });
        EXPECT_EQ(vorher, "1050.0");
        EXPECT_EQ(gezeigt, "1100");
        EXPECT_EQ(v.GetFeldTeil(17, 4), "1100.0");
        EXPECT_EQ(v.GetFeldTeil(17, 5), "1000.0");
        EXPECT_EQ(v.GetFeldTeil(17, 0), "10.0");
        EXPECT_EQ(v.GetFeldTeil(17, 3), "Wassergehalt [%]:@@10.0@<= 5@1");
        EXPECT_EQ(v.GetFeldTeil(10, 14), "10.0_*");
        EXPECT_EQ(status, "9");
        EXPECT_NE(v.GetFeld(29).find("[VA_WASSERG:9]"), std::string::npos) << v.GetFeld(29);
        EXPECT_TRUE(boxen.boxes().empty());
    }
}

// Every test-method dialog that opens with the focus in a field, reopened on what was stored
// in it: the first keys and Return store what typing the value over the old one stores.
TEST_F(ErsteTasten, EveryMethodDialogReopenedTakesTheFirstKeysInPlaceOfTheStoredValue)
{
    struct Fall
    {
        const char *key;
        const char *art;
    } const faelle[] = {
        {"VA_KORNF", "GS"},
        {"VA_PLATT", "GS"},
        {"VA_BRUCH", "GS"},
        {"VA_PETRO", "GS"},
        {"VA_RCZUS", "GS"},
        {"VA_RCZUS", "BK"},
        {"VA_WASSERG", "GS"},
        {"VA_SANDEQ", "GS"},
        {"VA_FLIESSK", "GS"},
        {"VA_ALKALI", "GS"},
        {"VA_ROHDI", "GS"},
        {"VA_100MM", "GS"},
        {"VA_GS_KORNFORM", "GS"},
        {"VA_GS_KORNFORM", "BK"},
        {"VA_GS_WASSER", "GS"},
        {"VA_GS_KRISTALL", "GS"},
        {"VA_GS_PLATTIGKEIT", "GS"},
        {"VA_GS_LAENGER100", "GS"},
        // Its first field is a name, preset by the program.
        {"VA_GS_REINHEIT", "GS"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.key) + " " + f.art);
        pf::MessageScript boxen;
        const CVersuch basis = Basis(f.art);
        auto ansicht = AnsichtMitGewaehltem(basis);
        // Stored once: the focused field typed as usual.
        int id = 0;
        const CVersuch gespeichert = Pruefe(*ansicht, basis, f.key, [&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            ASSERT_NE(Fokusfeld(), nullptr);
            id = d.focusedControl();
            ASSERT_TRUE(d.type(id, "4.9"));
            d.press(pf::IdOk);
        });
        ASSERT_NE(id, 0);
        // What typing 6 over the stored value stores.
        const CVersuch referenz = Pruefe(*ansicht, gespeichert, f.key, [&](pf::ModalDialog &d) {
            ASSERT_TRUE(d.type(id, "6"));
            d.press(pf::IdOk);
        });
        ASSERT_NE(Felder(referenz), Felder(gespeichert));

        std::string vorher, gezeigt;
        bool beendet = false;
        const CVersuch nachher = Pruefe(*ansicht, gespeichert, f.key, [&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            QLineEdit *feld = Fokusfeld();
            ASSERT_EQ(feld, d.control(id));
            vorher = feld->text().toStdString();
            pmtest::Tippe("6");
            gezeigt = feld->text().toStdString();
            pmtest::Taste(feld, Qt::Key_Return);
            beendet = d.hasEnded();
        });
        EXPECT_FALSE(vorher.empty());
        EXPECT_EQ(gezeigt, "6");
        EXPECT_TRUE(beendet);
        EXPECT_EQ(Felder(nachher), Felder(referenz));
    }
}

// Windows of the main program that open on a stored name, number or day.
TEST_F(ErsteTasten, DialogsOpeningOnAStoredValueTakeTheFirstKeysInItsPlace)
{
    struct Fall
    {
        const char *name;
        const char *vorher; // what the focused field shows as the window opens
        const char *getippt;
        const char *erwartet; // what the program keeps
        // Runs the window, the user's step in it; what the program kept.
        std::function<std::string(const Schritt &)> lauf;
        // What the user still does before Return.
        std::function<void(pf::ModalDialog &)> weiter = {};
    };
    const Fall faelle[] = {
        {"Betreiber und Werk", "0815", "0816", "0816|4711",
         [&](const Schritt &s) {
             // The plant's number is missing: the program asks for both.
             pmtest::writeBytes(daten() / "pramo.ini",
                                "[Werk]\r\nBetreiberNr=0815\r\nBetreiberName=Betreiber\r\n"
                                "WerkName=Werk\r\n");
             pf::ModalDriverScope treiber(s);
             if (!m_lauf->LeseWerkUndBetreiber())
                 return std::string();
             return GetProfil().GetProfileString("Werk", "BetreiberNr") + "|" +
                    GetProfil().GetProfileString("Werk", "WerkNr");
         },
         [](pf::ModalDialog &d) {
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
             pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), d.control(1005));
             pmtest::Tippe("4711");
         }},
        {"Kundenbezeichnung ändern", "Anna", "Anna Berg", "Anna Berg",
         [&](const Schritt &s) {
             pmtest::writeBytes(KundenDatei(daten()),
                                "VERSION=001\r\nDATA_START\r\n~K1$~Anna$\r\n~K2$~Bert$\r\n"
                                "DATA_STOP\r\n");
             LegeAn({"0001"});
             auto ansicht = Ansicht();
             std::string name;
             pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                 if (w.templateId() == CKundeNeuAendernDlg::kVorlage) {
                     s(w);
                     return;
                 }
                 // Anna is the second row: the rows come to the top in file order.
                 w.choose(CKundenVerwaltungDlg::kListe, 1);
                 w.press(1175);
                 name = w.cell(CKundenVerwaltungDlg::kListe, 1, 0);
                 w.press(pf::IdOk);
             });
             ansicht->OnBefehl(9002);
             return name;
         }},
        // The period preset from the selected test's sampling day.
        {"Statistik von", "02.07.2025", "1.7.25", "20250701",
         [&](const Schritt &s) {
             CStatistikDlg dlg(daten().string());
             dlg.m_heute = {2025, 7, 15};
             dlg.m_strVon = dlg.m_strBis = "20250702";
             pf::ModalDriverScope treiber(s);
             if (dlg.DoModal() != pf::IdOk)
                 return std::string();
             return CStringTool(dlg.m_strBedingung).GetField('|', 4);
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pf::MessageScript boxen;
        std::string vorher, gezeigt;
        std::size_t meldungen = 0;
        bool beendet = false;
        const std::string gespeichert = f.lauf([&](pf::ModalDialog &d) {
            const std::size_t schon = boxen.boxes().size();
            pmtest::ZeigeAktiv(d);
            QLineEdit *feld = Fokusfeld();
            ASSERT_NE(feld, nullptr);
            vorher = feld->text().toStdString();
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            gezeigt = feld->text().toStdString();
            if (f.weiter)
                f.weiter(d);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            beendet = d.hasEnded();
            meldungen = boxen.boxes().size() - schon;
            if (!beendet)
                d.press(pf::IdCancel);
        });
        EXPECT_EQ(vorher, f.vorher);
        EXPECT_EQ(gezeigt, f.getippt);
        EXPECT_TRUE(beendet);
        EXPECT_EQ(meldungen, 0u);
        EXPECT_EQ(gespeichert, f.erwartet);
    }
}

// A letter slipped among the digits of a mass: the bell and a note at the field, no message box,
// and the field holds the digits typed, the letter left out.
TEST_F(ErsteTasten, AKeyAMethodsNumberFieldRefusesIsNotedAtTheField)
{
    struct Fall
    {
        const char *key;
        int id;
    } const faelle[] = {
        {"VA_WASSERG", CWassergehaltDlg::IDC_NASS},
        {"VA_WASSERG", CWassergehaltDlg::IDC_TROCKEN},
        {"VA_100MM", CLaenger100Dlg::IDC_MASSE},
    };
    CVersuch basis = Basis("GS");
    basis.SetFeld(17, "5.0|5_LE||Wassergehalt [%]:@@5.0@<= 5@2|1050.0|1000.0");
    auto ansicht = AnsichtMitGewaehltem(basis);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.key) + " " + std::to_string(f.id));
        pf::MessageScript boxen;
        Pruefe(*ansicht, basis, f.key, [&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            auto *feld = d.controlAs<QLineEdit>(f.id);
            if (QApplication::focusWidget() != feld)
                pmtest::GeheHinein(feld, pmtest::Hinein::Tab);
            // Digits are no cause for a note (one shown before went with its window).
            pmtest::Tippe("11");
            EXPECT_FALSE(QToolTip::isVisible());
            pmtest::Tippe("a");
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text().toStdString(), "Hier nur eine Zahl: Ziffern und ein Komma.");
            pmtest::Tippe("0,0");
            EXPECT_EQ(feld->text().toStdString(), "110,0");
            EXPECT_EQ(QApplication::focusWidget(), feld);
            EXPECT_TRUE(boxen.boxes().empty());
            d.press(pf::IdCancel);
        });
        EXPECT_TRUE(boxen.boxes().empty());
    }
}

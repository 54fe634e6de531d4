#include "Archiv.h"
#include "DialogBefehle.h"
#include "Grunddaten.h"
#include "GrunddatenDlg.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "StatistikDlg.h"
#include "StatistikLauf.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Tippen.h"
#include "neutest_support.h"

// The dates of the base data and the statistics run taken the unusual ways, and what the
// stored record, the archive month and the statistics period make of them.

using pmtest::Hinaus;
using pmtest::Hinein;

namespace {

class DatumBruch : public neutest::Umgebung
{
protected:
    void SetUp() override
    {
        neutest::Umgebung::SetUp();
        CNeuerVersuchVorgaben vg;
        vg.strBetreiberNr = "7";
        vg.strWerkNr = "12";
        vg.strHeute = "20240315";
        vg.strZeitstempel = "240315093000";
        UebernehmeMaterial(m_versuch, neutest::Material("SDM-1", "Splitt 2/8", "2 4 8"), true, vg,
                           "123");
        m_versuch.InitPruefarten();
        m_versuch.SetFeldTeil(1, 11, "20200101070000");
        m_versuch.SetFeldTeil(1, 9, "20200202");
        m_versuch.SetFeldTeil(1, 10, "Meier");
    }

    // The statistics dialog over the preset days; what its condition keeps of the period, or
    // empty when it was not confirmed.
    std::string Zeitraum(const std::string &von, const std::string &bis,
                         const std::function<void(CStatistikDlg &)> &schritt)
    {
        CStatistikDlg dlg(daten().string());
        dlg.m_heute = {2025, 6, 1};
        dlg.m_strVon = von;
        dlg.m_strBis = bis;
        dlg.m_strBetreiberWerk = "Muster|7|Werk Nord|12";
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            auto &d = w.as<CStatistikDlg>();
            pmtest::ZeigeAktiv(d);
            schritt(d);
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        if (dlg.DoModal() != pf::IdOk)
            return {};
        const CStringTool b(dlg.m_strBedingung);
        return b.GetField('|', 4) + "-" + b.GetField('|', 5);
    }

    CVersuch m_versuch;
};

// One day of the period holds a text that is no date, the user then changes the other day so
// that the order breaks: the text must stay for the user to mend, and OK must name it, also when
// the other day is left by Return, which presses OK at once.
TEST_F(DatumBruch, ThePeriodsOtherDayDoesNotOverwriteATextThatIsNoDate)
{
    struct Fall
    {
        bool vonUngueltig; // which field holds the text that is no date
        const char *ungueltig;
        const char *anderer;
        Hinaus hinaus;
    } faelle[] = {
        {true, "31.02.2024", "15.02.2024", Hinaus::Tab},
        {true, "31.02.2024", "15.2.24", Hinaus::Return},
        {true, "1.3.", "15.02.2024", Hinaus::MausAufOk},
        {false, "31.04.2024", "15.05.2024", Hinaus::Tab},
        {false, "31.04.2024", "150524", Hinaus::Return},
        {false, "x", "15.05.2024", Hinaus::MausAufOk},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.vonUngueltig ? "von " : "bis ") + f.ungueltig + ", " +
                     f.anderer + " " + pmtest::Name(f.hinaus));
        pf::MessageScript boxen;
        std::string gezeigt, anderer;
        bool offen = false;
        const std::string zeitraum = Zeitraum("20240301", "20240331", [&](CStatistikDlg &d) {
            QWidget *falsch =
                d.control(f.vonUngueltig ? CStatistikDlg::IDC_VON : CStatistikDlg::IDC_BIS);
            QWidget *richtig =
                d.control(f.vonUngueltig ? CStatistikDlg::IDC_BIS : CStatistikDlg::IDC_VON);
            pmtest::GeheHinein(falsch, Hinein::Tab);
            pmtest::Tippe(QString::fromUtf8(f.ungueltig));
            pmtest::GeheHinein(richtig, Hinein::Klick);
            pmtest::Tippe(QString::fromUtf8(f.anderer));
            pmtest::GeheHinausUndOk(richtig, d.control(pf::IdOk), f.hinaus);
            offen = !d.hasEnded();
            gezeigt = static_cast<QLineEdit *>(falsch)->text().toStdString();
            anderer = static_cast<QLineEdit *>(richtig)->text().toStdString();
        });
        EXPECT_TRUE(offen);
        EXPECT_EQ(zeitraum, "");
        EXPECT_EQ(gezeigt, f.ungueltig);
        EXPECT_EQ(anderer, pf::showDate(pf::readDate(f.anderer)).toStdString());
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_NE(boxen.boxes()[0].text.find(std::string("„") + f.ungueltig + "“"),
                  std::string::npos)
            << boxen.boxes()[0].text;
    }
}

// A day mended after it held no date counts as changed, also when it is the day it held before:
// the other day, moved meanwhile, follows it back.
TEST_F(DatumBruch, ADayMendedToItsFormerDateStillDragsTheOtherDay)
{
    for (const Hinaus hinaus : {Hinaus::Tab, Hinaus::Return, Hinaus::MausAufOk}) {
        SCOPED_TRACE(pmtest::Name(hinaus));
        pf::MessageScript boxen;
        const std::string zeitraum = Zeitraum("20240301", "20240331", [&](CStatistikDlg &d) {
            QWidget *von = d.control(CStatistikDlg::IDC_VON);
            QWidget *bis = d.control(CStatistikDlg::IDC_BIS);
            pmtest::GeheHinein(bis, Hinein::Tab);
            pmtest::Tippe("31.3.");
            pmtest::GeheHinein(von, Hinein::Klick);
            pmtest::Tippe("15.4.24");
            pmtest::GeheHinein(bis, Hinein::Klick);
            EXPECT_EQ(d.text(CStatistikDlg::IDC_BIS), "31.3.");
            pmtest::Tippe("31.3.24");
            pmtest::GeheHinausUndOk(bis, d.control(pf::IdOk), hinaus);
        });
        EXPECT_EQ(zeitraum, "20240331-20240331");
        EXPECT_TRUE(boxen.boxes().empty());
    }
}

// The day typed and left by Return drags the other one along; the run then takes exactly the
// tests of the typed days, across a leap day and a turn of the year.
TEST_F(DatumBruch, ATypedPeriodLeftByReturnSelectsTheTestsOfThoseDays)
{
    struct Fall
    {
        const char *von, *bis; // preset
        bool inVon;
        const char *getippt;
        const char *zeitraum;
    } faelle[] = {
        {"20240101", "20240131", true, "29.2.24", "20240229-20240229"},
        {"20240301", "20240331", false, "2902 24", ""}, // no date: stays open
        {"20240301", "20240331", false, "290224", "20240229-20240229"},
        {"20240301", "20240331", true, "28,2,2024", "20240228-20240331"},
        {"20231201", "20231231", false, "1.1.24", "20231201-20240101"},
        {"20240110", "20240131", false, "311223", "20231231-20231231"},
    };
    std::vector<std::unique_ptr<CVersuch>> versuche;
    std::vector<const CVersuch *> zeilen;
    for (const char *tag : {"20231231", "20240101", "20240228", "20240229", "20240301"}) {
        auto v = std::make_unique<CVersuch>();
        v->SetFeldTeil(0, 0, std::string("id") + tag);
        v->SetFeldTeil(1, 0, std::string("7-12-") + tag);
        v->SetFeldTeil(1, 4, "1");
        v->SetFeldTeil(1, 11, std::string(tag) + "120000");
        v->SetFeld(5, "SDM;;Kies 0/32;;;;;;[SDM-1]");
        v->SetFeldTeil(29, 0, "[VA_GRUND:8]");
        zeilen.push_back(v.get());
        versuche.push_back(std::move(v));
    }
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.inVon ? "von " : "bis ") + f.getippt);
        pf::MessageScript boxen;
        std::string bedingung;
        const std::string zeitraum = Zeitraum(f.von, f.bis, [&](CStatistikDlg &d) {
            QWidget *feld = d.control(f.inVon ? CStatistikDlg::IDC_VON : CStatistikDlg::IDC_BIS);
            pmtest::GeheHinein(feld, Hinein::AllesMarkiert);
            pmtest::Tippe(QString::fromUtf8(f.getippt));
            pmtest::Taste(feld, Qt::Key_Return);
            if (d.hasEnded())
                bedingung = d.m_strBedingung;
        });
        EXPECT_EQ(zeitraum, f.zeitraum);
        EXPECT_EQ(boxen.boxes().size(), *f.zeitraum ? 0u : 1u);
        if (!*f.zeitraum)
            continue;
        // The tests whose sampling day lies in the period, counted here.
        const std::string von = zeitraum.substr(0, 8), bis = zeitraum.substr(9);
        std::vector<const CVersuch *> erwartet;
        for (const CVersuch *v : zeilen) {
            const std::string tag = v->GetFeldTeil(1, 11).substr(0, 8);
            if (von <= tag && tag <= bis)
                erwartet.push_back(v);
        }
        std::string warnung;
        EXPECT_EQ(WaehleStatistikVersuche(zeilen, std::vector<bool>(zeilen.size(), true), bedingung,
                                          *zeilen[0], warnung),
                  erwartet);
    }
}

// A day typed half, another program's window clicked and this one again, the day typed on:
// nothing is taken while the other window has the keys, the typing goes on where it was, and
// the day typed whole is the one the period keeps, left by Tab, by a click on the other day,
// by Return or by a click on OK.
TEST_F(DatumBruch, ADayTypedHalfWaitsWhileAnotherWindowHasTheKeys)
{
    struct Fall
    {
        const char *von, *bis; // preset
        bool inVon;
        const char *erst, *dann;
        const char *zeitraum, *tage;
    } faelle[] = {
        {"20260601", "20261015", false, "15.10.20", "26", "20260601-20261015",
         "Der Zeitraum umfasst 137 Tage"},
        // Taken half, the first day would lie after the last one and drag it along.
        {"20190101", "20191231", true, "1.6.20", "19", "20190601-20191231",
         "Der Zeitraum umfasst 214 Tage"},
    };
    // A click on the other day, then on OK; or as the user leaves the field and presses OK.
    const std::optional<Hinaus> wege[] = {std::nullopt, Hinaus::Tab, Hinaus::Return,
                                          Hinaus::MausAufOk};
    for (const Fall &f : faelle) {
        for (const std::optional<Hinaus> &weg : wege) {
            SCOPED_TRACE(std::string(f.inVon ? "von, " : "bis, ") +
                         (weg ? pmtest::Name(*weg) : "Klick auf den anderen Tag"));
            const int id = f.inVon ? CStatistikDlg::IDC_VON : CStatistikDlg::IDC_BIS;
            const int anderesId = f.inVon ? CStatistikDlg::IDC_BIS : CStatistikDlg::IDC_VON;
            std::string tage;
            const std::string zeitraum = Zeitraum(f.von, f.bis, [&](CStatistikDlg &d) {
                QWidget *feld = d.control(id);
                pmtest::GeheHinein(feld, Hinein::AllesMarkiert);
                pmtest::Tippe(QString::fromUtf8(f.erst));
                const std::string anderes = d.text(anderesId);
                const std::string vorher = d.text(CStatistikDlg::IDC_ZEITRAUM);
                QWidget programm;
                programm.show();
                QApplication::setActiveWindow(&programm);
                QApplication::processEvents();
                EXPECT_EQ(d.text(anderesId), anderes);
                EXPECT_EQ(d.text(CStatistikDlg::IDC_ZEITRAUM), vorher);
                QApplication::setActiveWindow(&d);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), feld);
                EXPECT_EQ(d.text(id), f.erst);
                EXPECT_EQ(d.text(anderesId), anderes);
                EXPECT_EQ(d.controlAs<QLineEdit>(id)->cursorPosition(),
                          int(std::string(f.erst).size()));
                pmtest::Tippe(QString::fromUtf8(f.dann));
                if (weg) {
                    pmtest::GeheHinausUndOk(feld, d.control(pf::IdOk), *weg);
                } else {
                    pmtest::Klicke(d.control(anderesId));
                    pmtest::Klicke(d.control(pf::IdOk));
                }
                tage = d.text(CStatistikDlg::IDC_ZEITRAUM);
            });
            EXPECT_EQ(zeitraum, f.zeitraum);
            EXPECT_EQ(tage, f.tage);
        }
    }
}

// Sampling date and time typed at the edges of months, years and the day: the record keeps
// them as typed, the archive files the test under the month typed.
TEST_F(DatumBruch, TheTypedSamplingDayDecidesTheArchiveMonth)
{
    struct Fall
    {
        const char *datum, *zeit;
        const char *gespeichert;
    } faelle[] = {
        {"29.2.24", "23:59:59", "20240229235959"}, {"31.12.99", "0:00", "19991231000000"},
        {"1.1.00", "0000", "20000101000000"},      {"31122079", "12:00", "20791231120000"},
        {"010180", "8.05", "19800101080500"},      {"30.04.2025", "235959", "20250430235959"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + " " + f.zeit);
        pf::MessageScript boxen;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            pmtest::GeheHinein(d.control(CGrunddatenDlg::IDC_ENTNAHME_DATUM), Hinein::Klick);
            pmtest::Tippe(QString::fromUtf8(f.datum));
            auto *paar = d.controlAs<CZeitEdit>(CGrunddatenDlg::IDC_ENTNAHME_ZEIT);
            // The time was there already: its box is ticked.
            ASSERT_TRUE(paar->IstGueltig());
            pmtest::GeheHinein(paar->Zeit(), Hinein::Tab);
            pmtest::Tippe(QString::fromUtf8(f.zeit));
            pmtest::Taste(paar->Zeit(), Qt::Key_Return);
        });
        m_versuch.SetFeldTeil(1, 11, "20200101070000");
        ASSERT_TRUE(OnGrunddaten(m_versuch, m_lauf, m_einst, nullptr));
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(m_versuch.GetFeldTeil(1, 11), f.gespeichert);
        const std::string monat = std::string(f.gespeichert).substr(0, 6);
        EXPECT_EQ(MonatsSchluessel(m_versuch), monat);
        const CVersuch *zeiger[] = {&m_versuch};
        const std::filesystem::path ordner = daten() / "archiv";
        std::filesystem::create_directories(ordner);
        EXPECT_EQ(SchreibeArchivMonat(ordner, monat, zeiger, "1"), ArchivJa);
        EXPECT_TRUE(std::filesystem::exists(ArchivDatei(ordner, monat)));
        std::filesystem::remove_all(ordner);
    }
}

// The time beside its check box: ticked by the keyboard and typed, or unticked with a text
// that is no time, and left by Return from wherever the focus is.
TEST_F(DatumBruch, TheTimeBesideItsCheckBoxByKeyboard)
{
    struct Fall
    {
        const char *name;
        const char *vorher;
        std::function<void(pf::ModalDialog &, CZeitEdit &)> schritt;
        const char *gespeichert; // empty: refused
    } faelle[] = {
        {"Leertaste hakt an, getippt", "20200101",
         [](pf::ModalDialog &, CZeitEdit &z) {
             pmtest::GeheHinein(z.Gueltig(), Hinein::Tab);
             pmtest::Taste(z.Gueltig(), Qt::Key_Space, " ");
             ASSERT_TRUE(z.Zeit()->isEnabled());
             pmtest::Taste(z.Gueltig(), Qt::Key_Tab);
             EXPECT_EQ(z.Zeit()->selectedText(), "00:00:00");
             pmtest::Tippe("8:30");
             pmtest::Taste(z.Zeit(), Qt::Key_Return);
         },
         "20200101083000"},
        {"Leertaste hakt an, Return im Kästchen", "20200101",
         [](pf::ModalDialog &, CZeitEdit &z) {
             pmtest::GeheHinein(z.Gueltig(), Hinein::Tab);
             pmtest::Taste(z.Gueltig(), Qt::Key_Space, " ");
             pmtest::Taste(z.Gueltig(), Qt::Key_Return);
         },
         "20200101000000"},
        {"24:00 getippt", "20200101070000",
         [](pf::ModalDialog &, CZeitEdit &z) {
             pmtest::GeheHinein(z.Zeit(), Hinein::Klick);
             pmtest::Tippe("24:00");
             pmtest::Taste(z.Zeit(), Qt::Key_Return);
         },
         ""},
        {"12:60 getippt, Haken weg", "20200101070000",
         [](pf::ModalDialog &, CZeitEdit &z) {
             pmtest::GeheHinein(z.Zeit(), Hinein::Klick);
             pmtest::Tippe("12:60");
             pmtest::GeheHinein(z.Gueltig(), Hinein::Tab);
             pmtest::Taste(z.Gueltig(), Qt::Key_Space, " ");
             EXPECT_FALSE(z.Zeit()->isEnabled());
             pmtest::Taste(z.Gueltig(), Qt::Key_Return);
         },
         "20200101"},
        {"Sekunde vor Mitternacht, Maus auf OK", "20200101070000",
         [](pf::ModalDialog &d, CZeitEdit &z) {
             pmtest::GeheHinein(z.Zeit(), Hinein::AllesMarkiert);
             pmtest::Tippe("23:59:59");
             pmtest::Klicke(d.control(pf::IdOk));
         },
         "20200101235959"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pf::MessageScript boxen;
        m_versuch.SetFeldTeil(1, 11, f.vorher);
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            f.schritt(d, *d.controlAs<CZeitEdit>(CGrunddatenDlg::IDC_ENTNAHME_ZEIT));
            if (!d.hasEnded())
                d.press(pf::IdCancel);
        });
        const bool ok = OnGrunddaten(m_versuch, m_lauf, m_einst, nullptr);
        EXPECT_EQ(ok, *f.gespeichert != 0);
        EXPECT_EQ(boxen.boxes().size(), *f.gespeichert ? 0u : 1u);
        EXPECT_EQ(m_versuch.GetFeldTeil(1, 11), *f.gespeichert ? f.gespeichert : f.vorher);
    }
}

// A refused OK writes nothing: not the record, not the take-over file, not the recent lists;
// the mended date then goes in with everything else.
TEST_F(DatumBruch, ARefusedOkWritesNothing)
{
    for (const Hinaus hinaus : {Hinaus::Tab, Hinaus::Return, Hinaus::MausAufOk}) {
        SCOPED_TRACE(pmtest::Name(hinaus));
        const std::string vorher = m_versuch.GetFeld(1);
        const std::filesystem::path uebernahme =
            GetUebernahmeDatei(daten(), GetRechnername(), false);
        std::filesystem::remove(uebernahme);
        const std::string liste = GetProfil().GetProfileString("comboeintraege", "geprueftdurch");
        pf::MessageScript boxen;
        std::string nachAbweisung, uebernahmeDa, listeNachAbweisung;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
            pmtest::ZeigeAktiv(d);
            pmtest::GeheHinein(d.control(CGrunddatenDlg::IDC_GEPRUEFT_DURCH), Hinein::Tab);
            pmtest::Tippe("Schulze");
            QWidget *datum = d.control(CGrunddatenDlg::IDC_PRUEF_DATUM);
            pmtest::GeheHinein(datum, Hinein::Klick);
            pmtest::Tippe("29.02.2025");
            pmtest::GeheHinausUndOk(datum, d.control(pf::IdOk), hinaus);
            EXPECT_FALSE(d.hasEnded());
            nachAbweisung = m_versuch.GetFeld(1);
            uebernahmeDa = std::filesystem::exists(uebernahme) ? "da" : "";
            listeNachAbweisung = GetProfil().GetProfileString("comboeintraege", "geprueftdurch");
            // Mended: the whole date typed over the selection the message left.
            EXPECT_EQ(QApplication::focusWidget(), datum);
            pmtest::Tippe("28.2.25");
            pmtest::Taste(datum, Qt::Key_Return);
        });
        ASSERT_TRUE(OnGrunddaten(m_versuch, m_lauf, m_einst, nullptr));
        EXPECT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(nachAbweisung, vorher);
        EXPECT_EQ(uebernahmeDa, "");
        EXPECT_EQ(listeNachAbweisung, liste);
        EXPECT_EQ(m_versuch.GetFeldTeil(1, 9), "20250228");
        EXPECT_EQ(m_versuch.GetFeldTeil(1, 10), "Schulze");
        EXPECT_TRUE(std::filesystem::exists(uebernahme));
        m_versuch.SetFeldTeil(1, 9, "20200202");
        m_versuch.SetFeldTeil(1, 10, "Meier");
    }
}

} // namespace

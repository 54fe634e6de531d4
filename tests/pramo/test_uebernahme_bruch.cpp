#include "DialogBefehle.h"
#include "Grunddaten.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "StatistikDlg.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QToolButton>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Tippen.h"
#include "grunddaten_tasten.h"
#include "neutest_support.h"

// The base data taken the unusual ways: the time reached on its check box from every side and
// every key typed there, stored days at the edges of what the record holds, a day chosen in the
// calendar, the period's other day beside a stored day, and the take-over file written and read
// back over random values, by hand in the old form, and cut off while it is replaced.

using pmtest::Hinein;

namespace {

using grunddatentest::Beende;
using grunddatentest::Dialogart;
using grunddatentest::Ende;
using grunddatentest::kDialoge;
using grunddatentest::kTeil;
using grunddatentest::kZeile;
using grunddatentest::Name;

constexpr Ende kEnden[] = {Ende::Return, Ende::KlickAufOk, Ende::TabUndKlick};

// The next stop of the Tab chain after w.
QWidget *NaechsterStopp(QWidget *w)
{
    QWidget *n = w->nextInFocusChain();
    while (n != w && (!(n->focusPolicy() & Qt::TabFocus) || !n->isEnabled() || !n->isVisible()))
        n = n->nextInFocusChain();
    return n;
}

std::string Heute()
{
    return QDate::currentDate().toString(u"yyyyMMdd").toStdString();
}

class BaseBruch : public grunddatentest::GrunddatenDialoge
{
};

// ---------------------------------------------------------------------------------------------
// The time on its check box

// How the check box gets the focus.
enum class Weg { TabVomTag, ShiftTabZurueck, Klick };
const char *Name(Weg w)
{
    return w == Weg::TabVomTag         ? "Tab vom Tag"
           : w == Weg::ShiftTabZurueck ? "Shift+Tab zurück"
                                       : "Klick";
}

void ZumKaestchen(CGrundBase &d, int datumId, CZeitEdit &paar, Weg weg)
{
    switch (weg) {
    case Weg::TabVomTag:
        pmtest::GeheHinein(d.control(datumId), Hinein::Tab);
        pmtest::Taste(d.control(datumId), Qt::Key_Tab);
        break;
    case Weg::ShiftTabZurueck: {
        // From the stop after the pair: through the time, when it is on, to the box.
        QWidget *danach = NaechsterStopp(paar.Zeit());
        danach->setFocus(Qt::OtherFocusReason);
        const int schritte = paar.Zeit()->isEnabled() ? 2 : 1;
        for (int i = 0; i < schritte; ++i)
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Backtab, {}, Qt::ShiftModifier);
        break;
    }
    case Weg::Klick:
        // A click switches the box, as it does on any desktop.
        pmtest::Klicke(paar.Gueltig());
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), paar.Gueltig());
}

struct Tipp
{
    int code;
    const char *text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
const std::vector<Tipp> kZiffern = {
    {Qt::Key_1, "1"}, {Qt::Key_0, "0"}, {Qt::Key_1, "1"}, {Qt::Key_5, "5"}};
const std::vector<Tipp> kBlock = {{Qt::Key_1, "1", Qt::KeypadModifier},
                                  {Qt::Key_0, "0", Qt::KeypadModifier},
                                  {Qt::Key_1, "1", Qt::KeypadModifier},
                                  {Qt::Key_5, "5", Qt::KeypadModifier}};
// Keys that are no start of a time: they leave the box and the time as they were.
const std::vector<Tipp> kAndere = {{Qt::Key_X, "x"},
                                   {Qt::Key_Colon, ":"},
                                   {Qt::Key_Backspace, "\b"},
                                   {Qt::Key_Period, "."},
                                   {Qt::Key_Minus, "-"}};

TEST_F(BaseBruch, TheTimeReachedOnItsCheckBoxFromEverySideTakesWhatIsTypedThere)
{
    struct Fall
    {
        const char *name;
        Weg weg;
        const char *vorher;
        const std::vector<Tipp> *tasten;
        const char *uhr; // behind the day in the record; empty: the time is left out
    };
    const Fall faelle[] = {
        {"aus, Ziffern", Weg::ShiftTabZurueck, "20200101", &kZiffern, "101500"},
        {"an, Ziffern", Weg::ShiftTabZurueck, "20200101070000", &kZiffern, "101500"},
        {"aus, Ziffernblock", Weg::TabVomTag, "20200101", &kBlock, "101500"},
        {"an, Ziffernblock", Weg::ShiftTabZurueck, "20200101070000", &kBlock, "101500"},
        // The click ticks the box; the digits go into the time.
        {"aus, Klick, Ziffern", Weg::Klick, "20200101", &kZiffern, "101500"},
        // The click took the tick away; the digits bring it back.
        {"an, Klick, Ziffern", Weg::Klick, "20200101070000", &kZiffern, "101500"},
        {"an, Klick, nichts", Weg::Klick, "20200101070000", nullptr, ""},
        {"aus, andere Tasten", Weg::TabVomTag, "20200101", &kAndere, ""},
        {"an, andere Tasten", Weg::TabVomTag, "20200101070000", &kAndere, "070000"},
        {"aus, andere Tasten, zurück", Weg::ShiftTabZurueck, "20200101", &kAndere, ""},
    };
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const Fall &f : faelle) {
                for (const Ende ende : kEnden) {
                    SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + f.name + ", " +
                                 Name(f.weg) + ", " + Name(ende));
                    CVersuch v = Versuch(a.gs, "123");
                    v.SetFeldTeil(1, kTeil[z], f.vorher);
                    v.SetFeldTeil(1, kTeil[1 - z], "20200202");
                    pf::MessageScript boxen;
                    bool beendet = false;
                    const bool ok = Grunddaten(v, [&](CGrundBase &d) {
                        auto *paar = d.controlAs<CZeitEdit>(a.zeit[z]);
                        ZumKaestchen(d, a.datum[z], *paar, f.weg);
                        if (f.tasten)
                            for (const Tipp &t : *f.tasten)
                                pmtest::Taste(QApplication::focusWidget(), t.code,
                                              QString::fromUtf8(t.text), t.mods);
                        if (f.tasten == &kAndere) {
                            EXPECT_EQ(QApplication::focusWidget(), paar->Gueltig());
                        }
                        beendet = Beende(d, ende);
                    });
                    EXPECT_TRUE(beendet);
                    EXPECT_TRUE(ok);
                    EXPECT_TRUE(boxen.boxes().empty())
                        << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
                    EXPECT_EQ(v.GetFeldTeil(1, kTeil[z]), std::string("20200101") + f.uhr);
                    EXPECT_EQ(v.GetFeldTeil(1, kTeil[1 - z]), "20200202");
                }
            }
        }
    }
}

// A time or day that is none, typed through the box: OK keeps the dialog open, names the row
// and what was typed, gives the focus back, and writes nothing.
TEST_F(BaseBruch, ATimeOrDayThatIsNoneTypedThroughTheBoxIsNamedWithItsRow)
{
    struct Fall
    {
        const char *name;
        const char *tag; // typed into the day; empty: left
        const char *uhr; // typed on the box
        bool zeitFehler; // the time is named, else the day
        const char *genannt;
    };
    const Fall faelle[] = {
        {"Stunde 25", "", "2500", true, "2500"},
        {"eine Ziffer", "", "7", true, "7"},
        {"Minute 60", "", "1260", true, "1260"},
        {"Tag unlesbar, Uhr richtig", "3.7.", "1015", false, "3.7."},
        {"Tag 31.02., Uhr richtig", "31.02.2025", "1015", false, "31.02.2025"},
    };
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const Fall &f : faelle) {
                for (const Ende ende : kEnden) {
                    SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + f.name + ", " +
                                 Name(ende));
                    CVersuch v = Versuch(a.gs, "123");
                    v.SetFeldTeil(1, kTeil[z], "20200101");
                    const std::string vorher = v.GetFeld(1);
                    pf::MessageScript boxen;
                    bool beendet = true;
                    std::string zeile;
                    QWidget *fokus = nullptr, *erwartet = nullptr;
                    Grunddaten(v, [&](CGrundBase &d) {
                        auto *paar = d.controlAs<CZeitEdit>(a.zeit[z]);
                        QWidget *datum = d.control(a.datum[z]);
                        pmtest::GeheHinein(datum, Hinein::Tab);
                        if (*f.tag)
                            pmtest::Tippe(QString::fromUtf8(f.tag));
                        pmtest::Taste(datum, Qt::Key_Tab);
                        pmtest::Tippe(QString::fromUtf8(f.uhr));
                        beendet = Beende(d, ende);
                        zeile = d.fieldName(f.zeitFehler ? a.zeit[z] : a.datum[z]);
                        fokus = QApplication::focusWidget();
                        erwartet = f.zeitFehler ? static_cast<QWidget *>(paar->Zeit()) : datum;
                    });
                    EXPECT_FALSE(beendet);
                    EXPECT_EQ(fokus, erwartet);
                    EXPECT_EQ(v.GetFeld(1), vorher);
                    ASSERT_EQ(boxen.boxes().size(), 1u);
                    const std::string &text = boxen.boxes()[0].text;
                    EXPECT_NE(zeile.find(z == 0 ? "Entnahme" : "Prüf"), std::string::npos) << zeile;
                    EXPECT_NE(text.find("„" + zeile + "“"), std::string::npos) << text;
                    EXPECT_NE(text.find(std::string("„") + f.genannt + "“"), std::string::npos)
                        << text;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Stored days at the edges of the record

TEST_F(BaseBruch, AStoredDayAtTheEdgesOfTheRecordPassesAnUntouchedOkAsItWas)
{
    struct Fall
    {
        const char *teil;
        const char *gezeigt; // the day's field
        const char *danach;  // the part after OK; nullptr: as it was
    };
    const Fall faelle[] = {
        {"19000101", "01.01.1900", nullptr},
        {"20991231235959", "31.12.2099", nullptr},
        {"99991231", "31.12.9999", nullptr},
        {"99991231000000", "31.12.9999", nullptr},
        {"16010101", "01.01.1601", nullptr},
        {"24000229", "29.02.2400", nullptr},
        {"24000229120000", "29.02.2400", nullptr},
        // Real days before 1601.
        {"16001231", "31.12.1600", nullptr},
        {"10000101", "01.01.1000", nullptr},
        {"00010101", "01.01.0001", nullptr},
    };
    for (const Dialogart &a : kDialoge) {
        for (const int z : {0, 1}) {
            for (const Fall &f : faelle) {
                SCOPED_TRACE(std::string(a.name) + ", " + kZeile[z] + ", " + f.teil);
                CVersuch v = Versuch(a.gs, "123");
                v.SetFeldTeil(1, kTeil[z], f.teil);
                v.SetFeldTeil(1, kTeil[1 - z], "20240101");
                pf::MessageScript boxen;
                bool beendet = false;
                std::string gezeigt;
                Grunddaten(v, [&](CGrundBase &d) {
                    gezeigt = d.text(a.datum[z]);
                    beendet = Beende(d, Ende::KlickAufOk);
                });
                EXPECT_TRUE(beendet);
                EXPECT_TRUE(boxen.boxes().empty())
                    << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
                EXPECT_EQ(gezeigt, f.gezeigt);
                EXPECT_EQ(v.GetFeldTeil(1, kTeil[z]), f.danach ? f.danach : f.teil);
                EXPECT_EQ(v.GetFeldTeil(1, kTeil[1 - z]), "20240101");
            }
        }
    }
}

// A stored text that is no day, 29.02. of a year not divisible by 400, still opens on today
// and OK stores today, as for any broken day.
TEST_F(BaseBruch, AStoredLeapDayThatIsNoneOpensOnToday)
{
    for (const Dialogart &a : kDialoge) {
        for (const char *teil : {"21000229", "19000229", "21000229083000"}) {
            SCOPED_TRACE(std::string(a.name) + ", " + teil);
            CVersuch v = Versuch(a.gs, "123");
            v.SetFeldTeil(1, 11, teil);
            pf::MessageScript boxen;
            std::string gezeigt;
            bool beendet = false;
            Grunddaten(v, [&](CGrundBase &d) {
                gezeigt = d.text(a.datum[0]);
                EXPECT_FALSE(d.controlAs<CZeitEdit>(a.zeit[0])->IstGueltig());
                beendet = Beende(d, Ende::Return);
            });
            EXPECT_TRUE(beendet);
            EXPECT_TRUE(boxen.boxes().empty());
            const std::string heute = Heute();
            EXPECT_EQ(gezeigt,
                      heute.substr(6, 2) + "." + heute.substr(4, 2) + "." + heute.substr(0, 4));
            EXPECT_EQ(v.GetFeldTeil(1, 11), heute);
        }
    }
}

// The year box of the day's calendar takes "25" for the year 25. A day chosen after that slip
// must not go into the record without a word: typed, the same day is refused, and the record
// cannot give it back (it opens on today next time).
TEST_F(BaseBruch, ADayChosenInTheCalendarAfterASlipInItsYearDoesNotReachTheRecordUnnoticed)
{
    for (const Dialogart &a : kDialoge) {
        for (const char *jahr : {"25", "1500"}) {
            SCOPED_TRACE(std::string(a.name) + ", Jahr " + jahr);
            CVersuch v = Versuch(a.gs, "123");
            v.SetFeldTeil(1, 11, "20250703");
            pf::MessageScript boxen;
            bool beendet = false;
            std::string gewaehlt;
            Grunddaten(v, [&](CGrundBase &d) {
                auto *feld = d.controlAs<pf::DateField>(a.datum[0]);
                pmtest::GeheHinein(feld, Hinein::Tab);
                pmtest::Taste(feld, Qt::Key_F4);
                auto *kalender = feld->findChild<QCalendarWidget *>();
                ASSERT_NE(kalender, nullptr);
                pmtest::Klicke(kalender->findChild<QToolButton *>("qt_calendar_yearbutton"));
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_A, QString(QChar(1)),
                              Qt::ControlModifier);
                pmtest::Tippe(QString::fromUtf8(jahr));
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
                pmtest::Klicke(kalender->findChild<QAbstractItemView *>("qt_calendar_calendarview")
                                   ->viewport());
                gewaehlt = feld->text().toStdString();
                beendet = Beende(d, Ende::KlickAufOk);
            });
            // The calendar offers no such year: the slip never becomes the field's day.
            EXPECT_EQ(gewaehlt.find(std::string(".") + (jahr[2] ? "" : "00") + jahr),
                      std::string::npos)
                << gewaehlt;
            const std::string teil = v.GetFeldTeil(1, 11);
            // Either OK named the day, or the record holds a day it gives back.
            const bool gemeldet = !beendet && boxen.boxes().size() == 1;
            EXPECT_TRUE(gemeldet || LeseDatumZeit(teil, "19991231").nJahr != 1999)
                << "gewählt " << gewaehlt << ", gespeichert " << teil
                << (beendet ? ", OK ohne Meldung" : "");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The statistics period beside stored days

TEST_F(BaseBruch, ThePeriodsOtherDayFollowsATypedDayAcrossAStoredFarDay)
{
    struct Fall
    {
        const char *von, *bis; // stored
        int feld;              // typed into
        const char *getippt;
        const char *zeitraum; // as the condition keeps it
    };
    const Fall faelle[] = {
        // Before a stored day: the other one follows back.
        {"21000101", "21000101", CStatistikDlg::IDC_BIS, "31.12.2099", "20991231-20991231"},
        // In order with the stored day: it stays as it was.
        {"21000101", "21000101", CStatistikDlg::IDC_VON, "31.12.2099", "20991231-21000101"},
        {"18991231", "21250703", CStatistikDlg::IDC_VON, "1.1.1900", "19000101-21250703"},
        {"18991231", "21250703", CStatistikDlg::IDC_BIS, "1.1.1900", "18991231-19000101"},
        // After a stored day far back: the other one follows forward.
        {"18991231", "18991231", CStatistikDlg::IDC_VON, "1.1.1900", "19000101-19000101"},
    };
    for (const Fall &f : faelle) {
        for (const Ende ende : kEnden) {
            SCOPED_TRACE(std::string(f.von) + "-" + f.bis + ", " + f.getippt + ", " + Name(ende));
            CStatistikDlg dlg(daten().string());
            dlg.m_heute = {2025, 6, 1};
            dlg.m_strVon = f.von;
            dlg.m_strBis = f.bis;
            dlg.m_strBetreiberWerk = "Muster|7|Werk Nord|12";
            pf::MessageScript boxen;
            pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                pmtest::ZeigeAktiv(d);
                QWidget *feld = d.control(f.feld);
                pmtest::GeheHinein(feld, Hinein::Tab);
                pmtest::Tippe(QString::fromUtf8(f.getippt));
                Beende(d, ende);
                if (!d.hasEnded())
                    d.endDialog(pf::IdCancel);
            });
            EXPECT_EQ(dlg.DoModal(), pf::IdOk);
            EXPECT_TRUE(boxen.boxes().empty())
                << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
            const CStringTool b(dlg.m_strBedingung);
            EXPECT_EQ(b.GetField('|', 4) + "-" + b.GetField('|', 5), f.zeitraum);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The take-over file

class UebernahmeBruch : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::create_directories(m_tmp / "tmp"); }
    std::filesystem::path Datei() const
    {
        return GetUebernahmeDatei(m_tmp.path(), "labor1", false);
    }
    pmtest::TempDir m_tmp;
};

// A small generator of our own, so that every run writes the same lists.
struct Zufall
{
    std::uint64_t s;
    std::uint32_t naechste(std::uint32_t n)
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(s >> 33) % n;
    }
};

TEST_F(UebernahmeBruch, RandomValueListsComeBackAsTheFileCanHoldThem)
{
    // Pieces a lab types, and the ones that try the file: its terminator, its separators, line
    // breaks, and characters code page 1252 has not.
    struct Stueck
    {
        const char *text;
        const char *gelesen; // as the file gives it back
    };
    const Stueck stuecke[] = {
        {"¿", "¿"},           {"¿¿", "¿¿"}, {"a", "a"},
        {"Süd", "Süd"},       {"€", "€"},   {";", ";"},
        {"7", "7"},           {"0", "0"},   {" ", " "},
        {"?", "?"},           {"\r\n", ""}, {"\n", ""},
        {"\r", ""},           {"Ł", "?"},   {"😀", "?"},
        {"#CRLF#", "#CRLF#"}, {"|", "|"},   {"\xC2\x81", "\xC2\x81"},
        {"ÿ", "ÿ"},           {"\t", "\t"},
    };
    constexpr int kStuecke = sizeof stuecke / sizeof stuecke[0];
    Zufall zufall{20250703};
    int abweichend = 0;
    std::string erste;
    for (int lauf = 0; lauf < 2000; ++lauf) {
        // Lists as long as the two dialogs' and around them, empty ones among them.
        const std::uint32_t laengen[] = {0, 1, 2, 14, 22, 23};
        const std::uint32_t anzahl = laengen[zufall.naechste(6)];
        std::vector<std::string> werte, erwartet;
        for (std::uint32_t i = 0; i < anzahl; ++i) {
            std::string w, e;
            const std::uint32_t teile = zufall.naechste(5);
            for (std::uint32_t k = 0; k < teile; ++k) {
                const Stueck &s = stuecke[zufall.naechste(kStuecke)];
                w += s.text;
                e += s.gelesen;
            }
            werte.push_back(w);
            erwartet.push_back(e);
        }
        std::vector<std::string> gelesen;
        std::string schluessel;
        const bool geschrieben = SchreibeUebernahme(Datei(), "7-12-" + std::to_string(lauf), werte);
        const bool lesbar =
            LeseUebernahmeWerte(Datei(), gelesen) && LeseUebernahmeSchluessel(Datei(), schluessel);
        if (!geschrieben || !lesbar || gelesen != erwartet ||
            schluessel != "7-12-" + std::to_string(lauf)) {
            if (++abweichend == 1) {
                erste = "Lauf " + std::to_string(lauf) + ":";
                for (const std::string &w : werte)
                    erste += " [" + w + "]";
                erste += " ->";
                for (const std::string &w : gelesen)
                    erste += " [" + w + "]";
            }
        }
    }
    EXPECT_EQ(abweichend, 0) << erste;
}

TEST_F(UebernahmeBruch, OldFilesWrittenByHandReadAsBefore)
{
    const std::string e = "\xbf";
    struct Fall
    {
        const char *name;
        std::string bytes;
        bool lesbar;
        std::vector<std::string> werte;
    };
    const Fall faelle[] = {
        {"Lauf von Abschlüssen",
         "7-12-1\r\nA" + e + e + e + "B" + e + "\r\n",
         true,
         {"A", "", "", "B"}},
        {"nur Abschlüsse", "7-12-1\r\n" + e + e + e + "\r\n", true, {"", "", ""}},
        {"Abschluss vorn", "7-12-1\r\n" + e + "A" + "\r\n", true, {"", "A"}},
        {"nur ein Wert ohne Abschluss", "7-12-1\r\nBaustelle\r\n", true, {"Baustelle"}},
        {"nur der Schlüssel", "7-12-1\r\n", false, {}},
        {"leer", "", false, {}},
        {"Zeilenende CR allein", "7-12-1\rA" + e + "\r", false, {}},
        // A third line of another kind and one more line: the values as before.
        {"vier Zeilen", "7-12-1\r\nA" + e + "B" + e + "\r\n1;1\r\nx\r\n", true, {"A", "B"}},
        {"Strichpunkte im Wert", "7-12-1\r\n1;2" + e + ";" + e + "\r\n", true, {"1;2", ";"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        pmtest::writeBytes(Datei(), f.bytes);
        std::vector<std::string> werte;
        EXPECT_EQ(LeseUebernahmeWerte(Datei(), werte), f.lesbar);
        if (f.lesbar) {
            EXPECT_EQ(werte, f.werte);
        }
    }
}

// A length line that points anywhere: never a crash, never a value from beyond the line.
TEST_F(UebernahmeBruch, AnyLengthLineGivesValuesFromTheLineItself)
{
    const std::string e = "\xbf";
    const std::string zeile2 = "a" + e + "b" + e + "c" + e;
    Zufall zufall{4711};
    const char *zahlen[] = {"0",  "1", "2",          "3",          "5",
                            "6",  "7", "4294967295", "4294967296", "18446744073709551616",
                            "-1", "",  " 1",         "1 "};
    for (int lauf = 0; lauf < 500; ++lauf) {
        std::string laengen;
        const std::uint32_t n = zufall.naechste(5) + 1;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (i)
                laengen += zufall.naechste(8) ? ";" : ",";
            laengen += zahlen[zufall.naechste(sizeof zahlen / sizeof zahlen[0])];
        }
        SCOPED_TRACE(laengen);
        pmtest::writeBytes(Datei(), "7-12-1\r\n" + zeile2 + "\r\n" + laengen + "\r\n");
        std::vector<std::string> werte;
        ASSERT_TRUE(LeseUebernahmeWerte(Datei(), werte));
        // Whatever the cut, the values and their terminators make up line 2 exactly.
        std::string zusammen;
        for (const std::string &w : werte)
            zusammen += pf::utf8ToCp1252(w) + e;
        EXPECT_EQ(zusammen, zeile2);
    }
}

// The file is replaced as a whole: a write or rename that fails on its way leaves the file
// that was there, and the dialog's OK goes through without a word.
TEST_F(BaseBruch, ATakeOverFileCutOffWhileItIsReplacedLeavesTheOldOne)
{
    for (const pf::SaveFault fehler : {pf::SaveFault::Write, pf::SaveFault::Rename}) {
        SCOPED_TRACE(fehler == pf::SaveFault::Write ? "Schreiben" : "Umbenennen");
        const std::filesystem::path datei = GetUebernahmeDatei(daten(), GetRechnername(), false);
        ASSERT_TRUE(SchreibeUebernahme(datei, "7-12-100", {"Alt¿", "alt"}));
        const std::string alt = pmtest::readBytes(datei);

        pf::setSaveFault(fehler, datei.filename().string());
        EXPECT_FALSE(SchreibeUebernahme(datei, "7-12-101", {"Neu¿Neu", "neu", ""}));
        EXPECT_EQ(pmtest::readBytes(datei), alt);

        CVersuch v = Versuch(false, "123");
        pf::MessageScript boxen;
        bool beendet = false;
        Grunddaten(v, [&](CGrundBase &d) {
            QWidget *stelle = d.control(CGrunddatenDlg::IDC_ENTNAHMESTELLE);
            pmtest::GeheHinein(stelle, Hinein::Tab);
            pmtest::Tippe(QStringLiteral("¿Neu"));
            beendet = Beende(d, Ende::KlickAufOk);
        });
        pf::setSaveFault(pf::SaveFault::None);
        EXPECT_TRUE(beendet);
        EXPECT_TRUE(boxen.boxes().empty()) << (boxen.boxes().empty() ? "" : boxen.boxes()[0].text);
        EXPECT_EQ(v.GetFeldTeil(1, 12), "¿Neu");
        EXPECT_EQ(pmtest::readBytes(datei), alt);
        std::vector<std::string> werte;
        ASSERT_TRUE(LeseUebernahmeWerte(datei, werte));
        EXPECT_EQ(werte, (std::vector<std::string>{"Alt¿", "alt"}));
        // Nothing half-written is left beside it.
        int dateien = 0;
        for ([[maybe_unused]] const auto &eintrag :
             std::filesystem::directory_iterator(datei.parent_path()))
            ++dateien;
        EXPECT_EQ(dateien, 1);
    }
}

} // namespace

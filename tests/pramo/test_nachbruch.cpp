#include "StringTool.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "WBSDlg02.h"
#include "WBSVerzweigungDlg.h"
#include "platform/MessageBox.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Tippen.h"
#include "grunddaten_tasten.h"

// Stored days of every year through an untouched OK of both base-data dialogs, and the
// armourstone sheets opened and typed into with the keyboard alone.

namespace {

using grunddatentest::kDialoge;
using grunddatentest::kTeil;

class NachBruch : public grunddatentest::GrunddatenDialoge
{
};

bool Schaltjahr(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

std::string Gespeichert(int j, int m, int t, int h = -1, int mi = 0, int s = 0)
{
    char b[32];
    if (h < 0)
        std::snprintf(b, sizeof b, "%04d%02d%02d", j, m, t);
    else
        std::snprintf(b, sizeof b, "%04d%02d%02d%02d%02d%02d", j, m, t, h, mi, s);
    return b;
}

// Every year of the first decades, of the turns of the centuries around those typed today and
// of the last years, the leap-rule years, and every 199th between; day and month move with the
// year, leap years bring their 29th of February.
std::vector<int> Jahre()
{
    std::vector<int> j;
    for (int y = 1; y <= 9999; ++y)
        if (y <= 30 || (y >= 1598 && y <= 1602) || (y >= 1898 && y <= 1902) ||
            (y >= 2098 && y <= 2102) || y >= 9995 || y % 400 == 0 || y % 199 == 0 || y == 999 ||
            y == 1000)
            j.push_back(y);
    return j;
}

TEST_F(NachBruch, AStoredDayOfEveryYearPassesAnUntouchedOkByteForByte)
{
    for (const auto &a : kDialoge) {
        SCOPED_TRACE(a.name);
        std::vector<std::string> abweichungen;
        for (const int j : Jahre()) {
            // Sampling: a day alone; testing: the same year, with a time.
            const int m = 1 + j % 12;
            const int t = Schaltjahr(j) && j % 3 == 0 ? 29 : 1 + j % 28;
            const std::string tag = Gespeichert(j, Schaltjahr(j) && j % 3 == 0 ? 2 : m, t);
            const std::string mitZeit = Gespeichert(j, 12, 31, j % 24, j % 60, (j * 7) % 60);
            CVersuch v = Versuch(a.gs, "123");
            v.SetFeldTeil(1, kTeil[0], tag);
            v.SetFeldTeil(1, kTeil[1], mitZeit);
            pf::MessageScript boxen;
            bool beendet = false;
            Grunddaten(v, [&](CGrundBase &d) {
                beendet = grunddatentest::Beende(d, grunddatentest::Ende::Return);
            });
            if (!beendet || !boxen.boxes().empty() || v.GetFeldTeil(1, kTeil[0]) != tag ||
                v.GetFeldTeil(1, kTeil[1]) != mitZeit)
                abweichungen.push_back(tag + " / " + mitZeit + " -> " + v.GetFeldTeil(1, kTeil[0]) +
                                       " / " + v.GetFeldTeil(1, kTeil[1]) +
                                       (beendet ? "" : ", offen") +
                                       (boxen.boxes().empty() ? "" : ", " + boxen.boxes()[0].text));
        }
        std::string text;
        for (std::size_t i = 0; i < abweichungen.size() && i < 8; ++i)
            text += "\n  " + abweichungen[i];
        EXPECT_TRUE(abweichungen.empty()) << abweichungen.size() << " Jahre:" << text;
    }
}

} // namespace

namespace {

using namespace listetest;

using wbstest::WbsVersuch;

class WbsNachBruch : public ListeTest
{
protected:
    // The sheet of the record's kind opened from the list, shown, and driven by the keys.
    void Oeffne(CVersuch &v, const std::function<void(pf::PropertySheet &)> &schritte)
    {
        auto ansicht = AnsichtMitGewaehltem(v);
        {
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                if (auto *s = dynamic_cast<pf::PropertySheet *>(&w)) {
                    pmtest::ZeigeAktiv(*s);
                    schritte(*s);
                }
                if (!w.hasEnded())
                    w.endDialog(pf::IdCancel);
            });
            ansicht->FuehreTestmethodeAus("VA_WBS");
        }
        v = Zeile(*ansicht, 0);
    }
};

TEST_F(WbsNachBruch, BothArmourstoneSheetsOpenInTheirFirstMassAndTakeWhatIsTypedThere)
{
    // A stored mass in front; the keys replace it, Return is OK, the separator becomes a point.
    struct Fall
    {
        const char *name;
        std::string feld26;
        int teil;    // the part of field 26 with the masses, '@' separated
        int eintrag; // the mass of the first field on the page
        const char *erwartet;
    } faelle[] = {
        {"Massenverteilung", "2|@7@@@@|LMA 15/300|", 1, 0, "5.50"},
        {"Größenverteilung", "1|@10@20@30@@@@@@@@@|CP 63/180|", 1, 10, "5.5"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = WbsVersuch(f.feld26);
        std::string klasse, vorher, gezeigt;
        bool markiert = false;
        Oeffne(v, [&](pf::PropertySheet &s) {
            QWidget *fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            klasse = fokus->metaObject()->className();
            auto *feld = qobject_cast<QLineEdit *>(fokus);
            ASSERT_NE(feld, nullptr) << klasse;
            vorher = feld->text().toStdString();
            markiert = feld->selectedText() == feld->text();
            pmtest::Tippe(QStringLiteral("5;5"));
            gezeigt = feld->text().toStdString();
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
            (void)s;
        });
        EXPECT_EQ(klasse, "QLineEdit");
        EXPECT_TRUE(markiert) << vorher;
        EXPECT_EQ(gezeigt, "5;5");
        EXPECT_EQ(CStringTool(v.GetFeldTeil(26, f.teil)).GetField('@', f.eintrag), f.erwartet)
            << v.GetFeldTeil(26, f.teil);
    }
}

} // namespace

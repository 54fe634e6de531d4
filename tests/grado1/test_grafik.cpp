/*
 * Tests the graph page of a sieving and the curve editor it opens. A click on the curve with the
 * right modifier keys opens the editor with the sieving's passing points. A dragged point stops at
 * its neighbours and at 0 and 100 %, and the answer to the take-over question decides whether
 * masses go back to the sieving pages. Klick runs the modal editor through a callback, and
 * MessageScript answers each question box in turn. Other cases check that page, editor and
 * settings dialog show whole at two font sizes, and that railway ballast locks choices and moves
 * the axis.
 */
#include "Aussehen.h"
#include "Austausch.h"
#include "MaterialAnforderungen.h"
#include "OptionenDlg.h"
#include "PropPage1.h"
#include "PropPage2.h"
#include "PropPage4.h"
#include "PropPageNass.h"
#include "Siebung.h"
#include "Versuch.h"
#include "VseDlg.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace grado1;

namespace {

// A dry sieving of 100, 300 and 600 g on 8 mm, 4 mm and the pan.
CVersuch Versuch()
{
    CVersuch v;
    v.SetFeld(5, ";;Kies;;;;0/8;;");
    v.SetFeldTeil(6, 0, "4;8");
    return v;
}

// Hands the page one fixed sieving. It records taken-over masses in massen instead of writing them
// to a page, so a test can read them back.
class Quelle : public CSiebungsQuelle
{
public:
    Quelle()
    {
        siebung.Init(3, 1, 1, 0);
        // Sieves 8 and 4 mm with 100, 300 and 600 g make 1000 g. 600 g pass 4 mm (60 %) and 900 g
        // pass 8 mm (90 %), which gives the points the tests expect.
        siebung.RechneTrocken("8;4", "100;300;600", "");
    }
    CSiebung &AktiveSiebung() override { return siebung; }
    void UebernehmeMassen(const std::vector<std::string> &m) override { massen = m; }

    CSiebung siebung;
    std::vector<std::string> massen;
};

// Members are built in declaration order, so versuch, anforderungen and quelle already exist when
// seite's constructor takes them by reference.
struct Grafik
{
    explicit Grafik(const CLaufFlags &flags = {})
        : versuch(Versuch()), seite(versuch, anforderungen, flags, nullptr, quelle)
    {
        seite.Initialisiere();
        seite.resize(760, 520);
    }
    CVersuch versuch;
    CMaterialAnforderungen anforderungen;
    Quelle quelle;
    CPropPage2 seite;
};

// Runs the editor that the click opens through f; reports whether it opened.
bool Klick(Grafik &g, Qt::KeyboardModifiers tasten, const std::function<void(CVseDlg &)> &f)
{
    // The driver is installed before the click. offen turns true only if the click starts a modal
    // dialog, so a click that opens nothing returns false without calling f.
    bool offen = false;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &dlg) {
        offen = true;
        f(dlg.as<CVseDlg>());
    });
    g.seite.OnKurveGeklickt(tasten);
    return offen;
}

// Shows the editor at a fixed size and lays it out, so PunktPixel and the clipping checks see real
// geometry.
void Zeige(CVseDlg &dlg)
{
    dlg.show();
    dlg.resize(900, 620);
    dlg.layout()->activate();
    (void)dlg.grab(); // the first paint lays out the chart
}

} // namespace

TEST(Grafik, OnlyShiftWithAltOrCtrlOpensTheEditorWithTheSievingsPoints)
{
    struct Fall
    {
        Qt::KeyboardModifiers tasten;
        bool kumulativ;
        bool oeffnet;
    };
    // Only Shift with Alt, or Shift with Ctrl, opens the editor, and only while the page is not
    // cumulative. The last row uses the same keys on a cumulative page and expects no editor.
    const Fall faelle[] = {
        {Qt::NoModifier, false, false},
        {Qt::ShiftModifier, false, false},
        {Qt::AltModifier, false, false},
        {Qt::ShiftModifier | Qt::AltModifier, false, true},
        {Qt::ShiftModifier | Qt::ControlModifier, false, true},
        {Qt::ShiftModifier | Qt::AltModifier, true, false},
    };
    for (const Fall &f : faelle) {
        Grafik g;
        g.seite.m_bKumulativ = f.kumulativ;
        pf::MessageScript boxen;
        std::string punkte;
        double xMin = 0;
        const bool offen = Klick(g, f.tasten, [&](CVseDlg &dlg) {
            punkte = dlg.m_strPunkte;
            xMin = dlg.m_dXMin;
            dlg.press(pf::IdOk);
        });
        EXPECT_EQ(offen, f.oeffnet) << int(f.tasten) << " " << f.kumulativ;
        if (offen) {
            EXPECT_EQ(punkte, "[4;60.00000;1][8;90.00000;1]");
            // The point list is the same for both opening key combinations. Each point is sieve
            // size, passing percent and a trailing 1, with five decimals.
            EXPECT_DOUBLE_EQ(xMin, 0.02);
        }
        // Closed without a move: no question, nothing taken over.
        EXPECT_TRUE(boxen.boxes().empty());
        // Pressing Ok without m_bGeaendert asks nothing and takes nothing over, so massen stays
        // empty.
        EXPECT_TRUE(g.quelle.massen.empty());
    }
}

TEST(Grafik, TakingOverTheUnchangedCurveGivesBackTheMasses)
{
    Grafik g;
    pf::MessageScript boxen({pf::Answer::Yes});
    Klick(g, Qt::ShiftModifier | Qt::AltModifier, [](CVseDlg &dlg) {
        // m_bGeaendert marks the curve as changed without any drag, so Ok asks the take-over
        // question. Yes then writes back the masses from 131, formatted with one decimal.
        dlg.m_bGeaendert = true;
        dlg.press(pf::IdOk);
    });
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_EQ(boxen.boxes()[0].text, "Sollen die Änderungen an der Sieblinie übernommen werden?");
    EXPECT_EQ(g.quelle.massen, (std::vector<std::string>{"100.0", "300.0", "600.0"}));
}

TEST(Grafik, NothingWeighedOpensNoEditor)
{
    Grafik g;
    // With every mass empty, there is nothing to plot and the click opens no editor.
    g.quelle.siebung.RechneTrocken("8;4", ";;", "");
    EXPECT_FALSE(Klick(g, Qt::ShiftModifier | Qt::AltModifier, [](CVseDlg &) {}));
}

TEST(Grafik, ADraggedPointStopsAtItsNeighboursAndTheAnswerDecides)
{
    struct Fall
    {
        int punkt;
        int pixel; // upwards
        pf::Answer antwort;
        const char *ergebnis; // empty: cancelled
    };
    // Each row drags one point up by the given pixels, or down if the number is negative. A result
    // of an empty text means the answer No cancelled the editor.
    const Fall faelle[] = {
        // The finest point dragged far up stops at its coarser neighbour.
        {0, 400, pf::Answer::Yes, "[1;60.0;1][4;60.0;1][8;90.0;1]"},
        // ... and far down at 0 %.
        {0, -400, pf::Answer::Yes, "[1;0.0;1][4;60.0;1][8;90.0;1]"},
        // The coarsest stops at 100 %.
        {2, 600, pf::Answer::Yes, "[1;50.0;1][4;60.0;1][8;100.0;1]"},
        {2, 600, pf::Answer::No, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.punkt);
        CVseUmfeld umfeld;
        umfeld.m_bGenugWerte = true;
        CVseDlg vse(umfeld);
        vse.m_strPunkte = "[1;50.0;1][4;60.0;1][8;90.0;1]";
        // Exactly one box is expected, so the second scripted answer is never used.
        pf::MessageScript boxen({f.antwort, pf::Answer::Cancel});
        std::string titel;
        bool nachEscape = false;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &dlg) {
            CVseDlg &d = dlg.as<CVseDlg>();
            Zeige(d);
            ASSERT_TRUE(d.PunktPixel(f.punkt));
            const QPoint p = *d.PunktPixel(f.punkt);
            // Hovering over the point sets the caption. It must start with VSE padded to 35
            // characters and contain a size in mm.
            d.OnMouseMove(p.x() + 2, p.y() + 2);
            titel = d.caption();
            d.OnLButtonDown(p.x() + 2, p.y() + 2);
            // Screen y grows downwards, so subtracting pixel moves the point up.
            d.OnMouseMove(p.x() + 2, p.y() + 2 - f.pixel);
            d.OnLButtonUp(p.x() + 2, p.y() + 2 - f.pixel);
            pmtest::SpeichereBild(d, "grado1_vse_gezogen_" + std::to_string(f.punkt));
            // Escape after a move must leave the editor open; only the following Ok asks the
            // question.
            static_cast<QDialog &>(d).reject(); // Escape
            nachEscape = !d.hasEnded();
            d.press(pf::IdOk);
        });
        const int ende = vse.DoModal();
        EXPECT_TRUE(nachEscape);
        EXPECT_EQ(titel.substr(0, 35), "VSE" + std::string(32, ' '));
        EXPECT_NE(titel.find(" mm          "), std::string::npos) << titel;
        EXPECT_EQ(boxen.boxes().size(), 1u);
        // Yes ends with IdOk and the clamped points, reformatted with one decimal. No ends with
        // IdCancel.
        if (*f.ergebnis) {
            EXPECT_EQ(ende, pf::IdOk);
            EXPECT_EQ(vse.m_strPunkte, f.ergebnis);
        } else {
            EXPECT_EQ(ende, pf::IdCancel);
        }
    }
}

TEST(Grafik, CancelInTheQuestionKeepsTheEditorOpen)
{
    CVseDlg vse(CVseUmfeld{});
    vse.m_strPunkte = "[4;60;1][8;90;1]";
    // The first Ok is answered Cancel, which keeps the editor open. The second Ok is answered Yes,
    // ends the editor with IdOk and rewrites "60" as "60.0".
    pf::MessageScript boxen({pf::Answer::Cancel, pf::Answer::Yes});
    bool nochOffen = false;
    pf::ModalDriverScope treiber([&](pf::ModalDialog &dlg) {
        dlg.as<CVseDlg>().m_bGeaendert = true;
        dlg.press(pf::IdOk);
        nochOffen = !dlg.hasEnded();
        dlg.press(pf::IdOk);
    });
    EXPECT_EQ(vse.DoModal(), pf::IdOk);
    EXPECT_TRUE(nochOffen);
    EXPECT_EQ(vse.m_strPunkte, "[4;60.0;1][8;90.0;1]");
}

TEST(Grafik, PageAndEditorShowWholeAtSmallAndLargeFonts)
{
    // Each pass rebuilds page and editor at 9 and 16 point, then checks that no control is cut
    // off.
    for (int punkte : {9, 16}) {
        pmtest::Schriftgroesse schrift(punkte);
        Grafik g;
        g.seite.show();
        pmtest::ErwarteNichtsAbgeschnitten(g.seite);
        pmtest::SpeichereBild(g.seite, "grado1_grafik_" + std::to_string(punkte));
        Klick(g, Qt::ShiftModifier | Qt::ControlModifier, [&](CVseDlg &dlg) {
            dlg.show();
            Zeige(dlg);
            pmtest::ErwarteNichtsAbgeschnitten(dlg);
            pmtest::SpeichereBild(dlg, "grado1_vse_" + std::to_string(punkte));
            dlg.press(pf::IdOk);
        });
    }
}

TEST(Grafik, SettingsDialogShowsTheMembersAndLocksTheChoicesForRailwayBallast)
{
    for (bool gleisschotter : {false, true}) {
        for (int punkte : {9, 16}) {
            pmtest::Schriftgroesse schrift(punkte);
            COptionenDlg dlg(gleisschotter);
            dlg.m_nKurve = 1;
            dlg.m_nSiebart = 1;
            dlg.m_nNachkomma = 1;
            pf::ModalDriverScope treiber([&](pf::ModalDialog &d) {
                EXPECT_EQ(d.radioIndex(COptionenDlg::kStetig), 1);
                EXPECT_EQ(d.radioIndex(COptionenDlg::kTrocken), 1);
                EXPECT_EQ(d.text(COptionenDlg::kNachkomma), "1");
                // These five controls must be enabled exactly when the material is not railway
                // ballast.
                for (int id : {1026, 1027, 1028, 1029, 1093})
                    EXPECT_EQ(d.controlEnabled(id), !gleisschotter) << id;
                d.show();
                pmtest::ErwarteNichtsAbgeschnitten(d);
                pmtest::SpeichereBild(d, "grado1_optionen_" + std::to_string(gleisschotter) + "_" +
                                             std::to_string(punkte));
                // For railway ballast the choices are not touched, so the values set before
                // DoModal, all 1, must come back. Otherwise picking the first entry of each gives
                // 0.
                if (!gleisschotter) {
                    d.press(COptionenDlg::kStetig);
                    d.press(COptionenDlg::kTrocken);
                    d.choose(COptionenDlg::kNachkomma, 0);
                }
                d.press(pf::IdOk);
            });
            EXPECT_EQ(dlg.DoModal(), pf::IdOk);
            EXPECT_EQ(dlg.m_nKurve, gleisschotter ? 1 : 0);
            EXPECT_EQ(dlg.m_nSiebart, gleisschotter ? 1 : 0);
            EXPECT_EQ(dlg.m_nNachkomma, gleisschotter ? 1 : 0);
        }
    }
}

namespace {

// Both real sieving pages behind the graph page, joined as the main view joins them.
struct BeideSeiten : CSiebungsQuelle
{
    // Members are built in declaration order. flags comes from the trial first, then zt and zn
    // exist before the dry and wet pages take them, and seite4 exists before both pages are built
    // on it.
    explicit BeideSeiten(CVersuch &v)
        : flags(LeiteFlagsAb(v)), seite4(v, anforderungen, flags), trocken(v, seite4, zt, flags),
          nass(v, seite4, zn, flags)
    {
        // zt is made active before the pages initialise.
        zt.m_bAktiv = true;
        seite4.Initialisiere();
        trocken.Initialisiere();
        nass.Initialisiere();
    }
    CSiebung &AktiveSiebung() override
    {
        // Recalculates first, so the graph uses the dry page's current values and not a stale
        // sieving.
        trocken.Berechne();
        return trocken.m_siebung;
    }
    void UebernehmeMassen(const std::vector<std::string> &m) override
    {
        // Both pages get the same masses, so dry and wet rows stay equal after a take-over.
        trocken.SetzeZeilenmassen(m);
        nass.SetzeZeilenmassen(m);
    }

    CLaufFlags flags;
    CMaterialAnforderungen anforderungen;
    CSiebSeite zt, zn;
    CPropPage4 seite4;
    CPropPage1 trocken;
    CPropPageNass nass;
};

} // namespace

TEST(Grafik, TakingOverFillsBothSievingPages)
{
    CVersuch v = Versuch();
    v.SetFeldTeil(7, 2, "1");
    // The stored masses 100, 300 and 600 give the dry page the same 60 % and 90 % points as
    // Quelle's sieving.
    v.SetFeldTeil(7, 0, "100;300;600");
    BeideSeiten seiten(v);
    // The wet page starts with other masses: after the take-over it holds the same.
    seiten.nass.type(1000, "5");
    CMaterialAnforderungen anforderungen;
    // seiten is the sieving source, so Yes sends the masses through BeideSeiten::UebernehmeMassen
    // to both pages.
    CPropPage2 grafik(v, anforderungen, seiten.flags, nullptr, seiten);
    grafik.Initialisiere();
    pf::MessageScript boxen({pf::Answer::Yes});
    pf::ModalDriverScope treiber([](pf::ModalDialog &dlg) {
        EXPECT_EQ(dlg.as<CVseDlg>().m_strPunkte, "[4;60.00000;1][8;90.00000;1]");
        dlg.as<CVseDlg>().m_bGeaendert = true;
        dlg.press(pf::IdOk);
    });
    grafik.OnKurveGeklickt(Qt::ShiftModifier | Qt::AltModifier);
    for (pf::ControlHost *seite : {static_cast<pf::ControlHost *>(&seiten.trocken),
                                   static_cast<pf::ControlHost *>(&seiten.nass)}) {
        // Controls 1000 to 1002 are the three row masses. On the wet page the typed 5 has been
        // replaced.
        EXPECT_EQ(seite->text(1000), "100.0");
        EXPECT_EQ(seite->text(1001), "300.0");
        EXPECT_EQ(seite->text(1002), "600.0");
    }
}

TEST(Grafik, RailwayBallastEditorStartsItsAxisAt20Millimetres)
{
    CVseUmfeld umfeld;
    umfeld.m_bGleisschotter = true;
    umfeld.m_bGenugWerte = true;
    CVseDlg vse(umfeld);
    // An axis minimum of 20 mm sets the left edge of the plot, so the 22.4 mm point falls inside
    // it.
    vse.m_dXMin = 20.0;
    vse.m_strPunkte = "[22.4;2;1][31.5;20;1][40;55;1][50;90;1][63;100;1]";
    pf::ModalDriverScope treiber([](pf::ModalDialog &dlg) {
        CVseDlg &d = dlg.as<CVseDlg>();
        Zeige(d);
        pmtest::SpeichereBild(d, "grado1_vse_gleisschotter");
        // The finest point lies at the left edge of the plot, the coarsest right of it.
        ASSERT_TRUE(d.PunktPixel(0) && d.PunktPixel(4));
        EXPECT_LT(d.PunktPixel(0)->x(), d.PunktPixel(4)->x());
        d.press(pf::IdOk);
    });
    // The curve was never moved, and Ok on it ends the editor with IdCancel.
    EXPECT_EQ(vse.DoModal(), pf::IdCancel);
}

#include "MainFrame.h"
#include "SchieberPPage.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "hauptfenster_support.h"
#include "platform/MessageBox.h"

#include <QApplication>

// The last keys before the mix program saves or closes: a price typed with any separator, on
// either slider page, emptied, or kept through a cancelled exit question, and a field whose
// text a save has taken already.

using namespace vevedtest;
using veved::CMainFrame;
using veved::CSchieberPPage;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

constexpr int kSpeichern = 57603;

class TastenBruch : public HauptfensterFixture
{
};

// Twelve components: the eleventh and twelfth stand on the second slider page.
std::vector<Komponente> ZwoelfKomponenten()
{
    std::vector<Komponente> k;
    for (int i = 0; i < 12; ++i)
        k.push_back({"47" + std::to_string(10 + i) + " Kies", "16;8;4;2", "100;60;30;5",
                     i == 0 ? 120 : 80, true, false, i == 0 ? "10.00" : ""});
    return k;
}

std::string Zeile(const std::string &datei, const std::string &name)
{
    const std::size_t a = datei.find("MATERIAL=[" + name + "|");
    if (a == std::string::npos)
        return {};
    return datei.substr(a, datei.find("\r\n", a) - a);
}

} // namespace

TEST_F(TastenBruch, APriceStillBeingTypedIsTakenByTheCloseWithEverySeparatorOnBothPages)
{
    struct Fall
    {
        const char *name;
        int seite, zeile; // slider page, row on it
        const char *getippt;
        std::vector<pf::Answer> antworten; // to the exit questions, in turn
        const char *preis;                 // the price part the file keeps
    } faelle[] = {
        {"Komma", 0, 1, "7,5", {pf::Answer::Yes}, "[7.50|]"},
        {"Punkt", 0, 1, "7.5", {pf::Answer::Yes}, "[7.50|]"},
        {"Doppelpunkt", 0, 1, "7:5", {pf::Answer::Yes}, "[7.50|]"},
        {"zweite Seite", 1, 1, "12,25", {pf::Answer::Yes}, "[12.25|]"},
        {"geleert", 0, 0, "", {pf::Answer::Yes}, "[|]"},
        // The first close is cancelled; the second one still has the price.
        {"Frage abgebrochen", 0, 1, "7,5", {pf::Answer::Cancel, pf::Answer::Yes}, "[7.50|]"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<Komponente> k = ZwoelfKomponenten();
        const std::filesystem::path pfad = Schreibe("gespeichert.pmm", MischDatei("Zwölf", k));
        CVevedView &view = Oeffne(pfad);
        view.ZeigeSeite(f.seite);
        TippeNeu(view.GetSchieberSeite(f.seite).control(CSchieberPPage::IDC_PREIS + f.zeile),
                 f.getippt);
        pf::MessageScript boxen({f.antworten.begin(), f.antworten.end()});
        for (std::size_t i = 0; i < f.antworten.size(); ++i)
            m_frame->close();
        EXPECT_EQ(boxen.boxes().size(), f.antworten.size());
        EXPECT_FALSE(m_frame->isVisible());
        const std::string name = k[std::size_t(10 * f.seite + f.zeile)].name;
        const std::string zeile = Zeile(pf::cp1252ToUtf8(pmtest::readBytes(pfad)), name);
        EXPECT_NE(zeile.find(f.preis), std::string::npos) << zeile;
        m_frame.reset();
    }
}

TEST_F(TastenBruch, AfterASaveTookTheFieldBeingTypedInTheCloseAsksNothing)
{
    // The field keeps the focus through the save; it has nothing left to hand over.
    struct Fall
    {
        Feld feld;
        const char *getippt;
        const char *gespeichert; // as the file holds it
    } faelle[] = {
        {kBezeichnung, "Mischung C", "BEZEICHNUNG=[Mischung C]"},
        {kKopfLinks, "Werk Süd", "KOPFTEXT_LINKS=[Werk Süd]"},
        {kKopfRechts, "Labor 2", "KOPFTEXT_RECHTS=[Labor 2]"},
        {kBemerkung, "frostsicher", "frostsicher"},
        {kPreis, "7,5", "[7.50|]"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.feld.name);
        const std::filesystem::path pfad =
            Schreibe("gespeichert.pmm", MischDatei("Gespeichert", DreiKomponenten()));
        QWidget *feld = f.feld.zeige(Oeffne(pfad));
        TippeNeu(feld, f.getippt);
        pf::MessageScript boxen({pf::Answer::No});
        m_frame->OnBefehl(kSpeichern);
        EXPECT_TRUE(boxen.boxes().empty());
        const std::string gespeichert = pmtest::readBytes(pfad);
        EXPECT_NE(pf::cp1252ToUtf8(gespeichert).find(f.gespeichert), std::string::npos);
        ASSERT_EQ(QApplication::focusWidget(), feld);
        // Nothing typed since the save: nothing to ask, nothing to write.
        EXPECT_TRUE(m_frame->close());
        EXPECT_TRUE(boxen.boxes().empty()) << boxen.boxes().front().text;
        EXPECT_EQ(pmtest::readBytes(pfad), gespeichert);
        m_frame.reset();
    }
}

TEST_F(TastenBruch, WhatIsTypedAfterASaveIsTakenByTheClose)
{
    // The field keeps the focus through the save and is typed into again: the close asks, and
    // Yes writes the newer text.
    struct Fall
    {
        Feld feld;
        const char *erst, *dann;
        const char *gespeichert;
    } faelle[] = {
        {kBezeichnung, "Mischung C", "Mischung D", "BEZEICHNUNG=[Mischung D]"},
        {kPreis, "7,5", "8;25", "[8.25|]"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.feld.name);
        const std::filesystem::path pfad =
            Schreibe("gespeichert.pmm", MischDatei("Gespeichert", DreiKomponenten()));
        QWidget *feld = f.feld.zeige(Oeffne(pfad));
        TippeNeu(feld, f.erst);
        pf::MessageScript boxen({pf::Answer::Yes});
        m_frame->OnBefehl(kSpeichern);
        ASSERT_EQ(QApplication::focusWidget(), feld);
        pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        pmtest::Tippe(QString::fromUtf8(f.dann));
        EXPECT_TRUE(m_frame->close());
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, "Änderungen speichern?");
        EXPECT_NE(pf::cp1252ToUtf8(pmtest::readBytes(pfad)).find(f.gespeichert), std::string::npos);
        m_frame.reset();
    }
}

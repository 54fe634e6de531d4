/*
 * Checks what happens to text outside code page 1252 in the text fields of the page "weitere
 * Einstellungen" and in the name field of the new-mix dialog. Each test writes a mix file with the
 * fixture, opens it through Oeffne (view construction plus initialUpdate) and types text. The
 * first test saves characters the file cannot hold, by command and by the save question, and
 * expects the message, the jump to the field and untouched bytes. The second saves texts the file
 * can hold and finds them in the file as cp1252 and back in the fields after reopening. The third
 * drives the modal name dialog of a temporary mix.
 */
#include "NeuesGemischDlg.h"
#include "SonstigesPPage.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "Zeichenmeldung.h"
#include "platform/Codec.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

// The texts of a mix typed on the page "weitere Einstellungen" are stored only when the mix
// file (code page 1252) can hold every character; a save names the field and the character
// instead and writes nothing.

using namespace vevedtest;
using veved::CNeuesGemischDlg;
using veved::CSonstigesPPage;
using veved::CVevedView;

namespace {

struct Fremd
{
    const char *text;
    const char *zeichen;
};
// Each text carries one character the tests expect to be refused, and zeichen is that character
// exactly as the message must name it; the last one lies outside the Basic Multilingual Plane, a
// four-byte UTF-8 sequence.
const Fremd kFremd[] = {{"\u03A9-Mischung", "\u03A9"},
                        {"\u0141ukasz", "\u0141"},
                        {"Ba\u010Dka", "\u010D"},
                        {"Sz\u0151l\u0151", "\u0151"},
                        {"Sand \U0001F600", "\U0001F600"}};

struct Eigen
{
    const char *getippt;
    const char *gespeichert;
};
// The first entry holds umlauts, ß and the euro sign, all stored unchanged; the second is typed
// with combining marks (e followed by U+0301, a followed by U+0308) and must be stored as the
// single characters é and ä.
const Eigen kEigen[] = {
    {"K\u00F6rnung \u00E4\u00FC\u00DF \u20AC", "K\u00F6rnung \u00E4\u00FC\u00DF \u20AC"},
    {"Cafe\u0301 Ba\u0308r", "Caf\u00E9 B\u00E4r"}};

struct Feld
{
    int id;
    const char *name;
};
// name is the field label the message quotes, so the right header field is named only "rechts".
const Feld kFelder[] = {{CSonstigesPPage::IDC_NAME, "Bezeichnung der Mischung"},
                        {CSonstigesPPage::IDC_BEMERKUNG, "Bemerkung (erscheint im Ausdruck)"},
                        {CSonstigesPPage::IDC_KOPF_LINKS, "Kopftext im Druck, links"},
                        {CSonstigesPPage::IDC_KOPF_RECHTS, "rechts"}};

class Zeichen : public VevedFixture
{
protected:
    // temporaer is passed through to the view; only the dialog test opens its file as a temporary
    // mix.
    std::unique_ptr<CVevedView> Oeffne(const std::filesystem::path &pfad, bool temporaer = false)
    {
        auto view = std::make_unique<CVevedView>(pfad.string(), temporaer);
        view->initialUpdate();
        return view;
    }
};

} // namespace

TEST_F(Zeichen, ASaveNamesTheFieldAndWritesNothing)
{
    const std::string bytes = MischDatei("Alt", DreiKomponenten());
    const std::filesystem::path pfad = Schreibe("a.pmm", bytes);
    auto view = Oeffne(pfad);
    CSonstigesPPage &seite = view->GetSonstigesSeite();
    // Toggled before each case, so the cases alternate between the two ways of saving: 4 fields
    // times 5 texts give 20 cases, 10 through each path.
    bool ueberFrage = false;
    for (const Feld &f : kFelder) {
        const std::string vorher = seite.text(f.id);
        for (const Fremd &z : kFremd) {
            SCOPED_TRACE(std::to_string(f.id) + " " + z.text);
            // The view starts on page 0, so GetSeite() == 3 below proves the refused save switched
            // to the field's page.
            view->ZeigeSeite(0);
            ASSERT_TRUE(seite.type(f.id, z.text));
            // Saved by the command, or by the question when the program ends.
            pf::MessageScript boxen({pf::Answer::Yes});
            // FrageSpeichern answers the question with Yes and must still return false, since the
            // save is refused.
            if ((ueberFrage = !ueberFrage))
                EXPECT_FALSE(view->FrageSpeichern());
            else
                view->OnDateiSpeichern();
            // The refusal is the last box: on the question path the question box comes before it.
            ASSERT_FALSE(boxen.boxes().empty());
            EXPECT_EQ(boxen.boxes().back().text, Zeichenmeldung(f.id, f.name, z.zeichen));
            EXPECT_EQ(view->GetSeite(), 3);
            EXPECT_EQ(seite.focusedControl(), f.id);
            EXPECT_EQ(pmtest::readBytes(pfad), bytes);
            EXPECT_TRUE(view->m_bGeaendert);
        }
        // Restores the field before the next field is tried; without this, the earlier field's
        // foreign text would stay in the mix and could be the one reported.
        seite.type(f.id, vorher);
    }
}

TEST_F(Zeichen, WhatTheFileHoldsIsStoredAsTypedAndComesBack)
{
    for (const Eigen &e : kEigen) {
        SCOPED_TRACE(e.getippt);
        // A fresh file per entry, so each round trip starts from the same stored mix.
        const std::filesystem::path pfad = Schreibe("a.pmm", MischDatei("Alt", DreiKomponenten()));
        {
            auto view = Oeffne(pfad);
            // No answers are scripted: any box at all fails the check at 201.
            pf::MessageScript boxen;
            for (const Feld &f : kFelder)
                ASSERT_TRUE(view->GetSonstigesSeite().type(f.id, e.getippt));
            view->OnDateiSpeichern();
            EXPECT_TRUE(boxen.boxes().empty());
            EXPECT_FALSE(view->m_bGeaendert);
        }
        const std::string datei = pmtest::readBytes(pfad);
        // The expected bytes are the cp1252 form of the stored text; the remark is not searched
        // for in the file, it is only compared after reopening.
        const std::string cp = pf::utf8ToCp1252(e.gespeichert);
        for (const char *zeile : {"BEZEICHNUNG=[", "KOPFTEXT_LINKS=[", "KOPFTEXT_RECHTS=["})
            EXPECT_NE(datei.find(zeile + cp + "]\r\n"), std::string::npos) << zeile << datei;
        auto view = Oeffne(pfad);
        // The remark shows its three lines, the empty ones too.
        for (const Feld &f : kFelder)
            EXPECT_EQ(
                view->GetSonstigesSeite().text(f.id).substr(0, std::string(e.gespeichert).size()),
                e.gespeichert)
                << f.id;
    }
}

// A temporary mix asks its name first; that name is checked by the dialog's OK.
TEST_F(Zeichen, TheNameOfANewMixIsCheckedByItsDialog)
{
    const std::filesystem::path tmp =
        Schreibe("tmp.pmm", MischDatei("Vorschlag", DreiKomponenten()));
    // true opens tmp as a temporary mix, so OnDateiSpeichern asks for the name through
    // CNeuesGemischDlg.
    auto view = Oeffne(tmp, true);
    pf::MessageScript boxen;
    // The lambda drives the dialog while it runs modally: each refused name must leave it open
    // with exactly one box, and boxen.clear() keeps every count to one press.
    pf::ModalDriverScope fahrer([&](pf::ModalDialog &w) {
        for (const Fremd &z : kFremd) {
            boxen.clear();
            w.type(CNeuesGemischDlg::IDC_NAME, z.text);
            w.press(pf::IdOk);
            EXPECT_FALSE(w.hasEnded());
            ASSERT_EQ(boxen.boxes().size(), 1u);
            EXPECT_EQ(boxen.boxes()[0].text,
                      Zeichenmeldung(CNeuesGemischDlg::IDC_NAME, "Bezeichnung", z.zeichen));
        }
        // The combining diaeresis must become ü, written as the single cp1252 byte 0xFC that the
        // search below looks for.
        w.type(CNeuesGemischDlg::IDC_NAME, "Gemisch Su\u0308d");
        w.press(pf::IdOk);
    });
    view->OnDateiSpeichern();
    // Exactly one file is saved, and only once the dialog accepted the last name.
    ASSERT_EQ(Gespeicherte().size(), 1u);
    EXPECT_NE(pmtest::readBytes(Gespeicherte().front())
                  .find("BEZEICHNUNG=[Gemisch S\xFC"
                        "d]\r\n"),
              std::string::npos);
}

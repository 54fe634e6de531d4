/*
 * Tests the pf layer's common dialogs and clipboard: parsing the bar-separated filter text,
 * setting up a QFileDialog from a FileRequest, the replaceable driver functions that answer in
 * place of the file, folder, colour and printer set-up dialogs, the printer set-up dialog's
 * widgets, loading Qt's translations, and a clipboard round trip. Drivers are global, so each test
 * that installs one puts the previous one back.
 */
#include "platform/Clipboard.h"
#include "platform/CommonDialogs.h"
#include "platform/QtTexts.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "PrinterSetupGuard.h"
#include "TestSupport.h"

namespace {

using Patterns = std::vector<std::string>;

TEST(FileFilter, ReadsTheBarSeparatedForm)
{
    struct Case
    {
        const char *text;
        std::vector<pf::FileFilter> expected;
    };
    const Case cases[] = {
        {"Windows-Bitmap (*.bmp)|*.bmp||", {{"Windows-Bitmap (*.bmp)", Patterns{"*.bmp"}}}},
        {"Pramo Datenbankdatei (data.db)|data.db||",
         {{"Pramo Datenbankdatei (data.db)", Patterns{"data.db"}}}},
        {"Text (*.txt;*.csv)|*.txt; *.csv|Alle Dateien (*.*)|*.*||",
         {{"Text (*.txt;*.csv)", Patterns{"*.txt", "*.csv"}},
          {"Alle Dateien (*.*)", Patterns{"*"}}}},
        {"Ohne Ende (*.x)|*.x", {{"Ohne Ende (*.x)", Patterns{"*.x"}}}},
        {"Nur Text||", {}},
        {"A|*.a||B|*.b||", {{"A", Patterns{"*.a"}}}}, // the first "||" ends the list
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto filters = pf::parseFileFilter(c.text);
        ASSERT_EQ(filters.size(), c.expected.size());
        for (size_t i = 0; i < filters.size(); ++i) {
            EXPECT_EQ(filters[i].description, c.expected[i].description);
            EXPECT_EQ(filters[i].patterns, c.expected[i].patterns);
        }
    }
}

TEST(FileDialog, QtDialogIsSetUpFromTheRequest)
{
    // A real temporary folder, so that the dialog's directory can be checked.
    pmtest::TempDir dir;
    pf::FileRequest request;
    request.title = "Unterschriften-Bitmap auswählen";
    request.filter = "Windows-Bitmap (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*||";
    request.folder = dir.path();
    request.name = "unterschrift.bmp";
    request.multiple = true;
    auto open = pf::makeFileDialog(request);
    EXPECT_EQ(open->windowTitle().toStdString(), request.title);
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFiles);
    // Qt appends the patterns in parentheses, so a description that already names them shows them
    // twice.
    EXPECT_EQ(open->nameFilters(),
              (QStringList{"Windows-Bitmap (*.bmp) (*.bmp)", "Alle Dateien (*.*) (*)"}));
    // Compared as canonical paths because the two sides may spell the same folder differently.
    EXPECT_EQ(QDir(open->directory()).canonicalPath().toStdString(),
              std::filesystem::canonical(dir.path()).string());

    // A save request switches to AcceptSave and AnyFile, and defaultExt becomes the dialog's
    // default suffix.
    request.save = true;
    request.defaultExt = "bmp";
    auto save = pf::makeFileDialog(request);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(save->defaultSuffix().toStdString(), "bmp");
}

TEST(FileDialog, DriversAnswerInPlaceOfTheDialogs)
{
    pf::FileRequest seen;
    // chooseFiles returns whatever the driver answers, and the driver receives the request's
    // fields unchanged.
    pf::FileDriver previousFile = pf::setFileDriver([&](const pf::FileRequest &r) {
        seen = r;
        return std::vector<std::filesystem::path>{"/daten/a.bmp", "/daten/b.bmp"};
    });
    pf::FileRequest request;
    request.title = "Bitte den Datenordner mit der Datei data.db auswählen";
    request.filter = "Pramo Datenbankdatei (data.db)|data.db||";
    request.folder = "/daten";
    request.name = "data.db";
    const auto files = pf::chooseFiles(request);
    EXPECT_EQ(files, (std::vector<std::filesystem::path>{"/daten/a.bmp", "/daten/b.bmp"}));
    EXPECT_EQ(seen.title, request.title);
    EXPECT_EQ(seen.filter, request.filter);
    EXPECT_EQ(seen.folder, request.folder);
    EXPECT_EQ(seen.name, "data.db");
    EXPECT_FALSE(seen.save);
    pf::setFileDriver(std::move(previousFile));

    pf::FolderDriver previousFolder = pf::setFolderDriver(
        [](const pf::FolderRequest &r) { return std::optional(r.folder / "archiv"); });
    EXPECT_EQ(pf::chooseFolder({"Archiv", "/daten"}), std::filesystem::path("/daten/archiv"));
    pf::setFolderDriver(std::move(previousFolder));

    std::uint32_t initial = 0;
    // The colour driver receives the start colour, and its answer becomes chooseColor's result.
    pf::ColorDriver previousColor = pf::setColorDriver([&](std::uint32_t start) {
        initial = start;
        return std::optional<std::uint32_t>(0x00BBCCDD);
    });
    EXPECT_EQ(pf::chooseColor(0x000000FF), 0x00BBCCDDu);
    EXPECT_EQ(initial, 0x000000FFu);
    pf::setColorDriver(std::move(previousColor));
}

TEST(FileDialog, WithoutDriverTheOffscreenPlatformGetsCancel)
{
    // With no driver on the offscreen platform each chooser returns an empty answer.
    EXPECT_TRUE(pf::chooseFiles({}).empty());
    EXPECT_FALSE(pf::chooseFolder({}).has_value());
    EXPECT_FALSE(pf::chooseColor(0x00FFFFFF).has_value());
}

TEST(PrinterSetupDialog, ShowsTheSetupAndReturnsWhatWasChanged)
{
    const pf::PrinterSetup start{"", "A5", pf::Orientation::Landscape, pf::Duplex::ShortSide};
    pf::PrinterSetupDialog dialog(start, "Druckereinrichtung");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckereinrichtung"));
    // The widgets are found by their object names.
    auto *paper = dialog.findChild<QComboBox *>("paper");
    auto *duplex = dialog.findChild<QComboBox *>("duplex");
    auto *portrait = dialog.findChild<QRadioButton *>("portrait");
    ASSERT_TRUE(paper && duplex && portrait);
    EXPECT_EQ(paper->currentData().toString(), QStringLiteral("A5"));
    // Before any change, chosen() returns exactly the start set-up.
    EXPECT_EQ(dialog.chosen(), start);

    // chosen() reads the widgets again, so these changes show up in its result.
    paper->setCurrentIndex(paper->findData(QStringLiteral("A4")));
    duplex->setCurrentIndex(duplex->findData(int(pf::Duplex::LongSide)));
    portrait->setChecked(true);
    EXPECT_EQ(dialog.chosen(),
              (pf::PrinterSetup{"", "A4", pf::Orientation::Portrait, pf::Duplex::LongSide}));
}

TEST(PrinterSetupDialog, SpeaksTheLanguageOfQtsOtherPrintDialogs)
{
    // After loading, the test expects Qt's German texts on the dialog's widgets.
    ASSERT_TRUE(pf::loadQtTranslations(""));
    {
        pf::PrinterSetupDialog dialog(pf::PrinterSetup{}, "Druckereinrichtung");
        EXPECT_EQ(dialog.findChild<QRadioButton *>("portrait")->text(), "Hochformat");
        EXPECT_EQ(dialog.findChild<QRadioButton *>("landscape")->text(), "Querformat");
        EXPECT_EQ(dialog.findChild<QComboBox *>("duplex")->itemText(1), "Lange Seite");
        // Kept for a look by eye.
        dialog.grab().save(QDir::temp().filePath("druckereinrichtung.png"));
    }
    // No catalogue: back to Qt's English for the tests that follow.
    EXPECT_FALSE(pf::loadQtTranslations("xx"));
}

TEST(PrinterSetupDialog, KeepsOnlyAConfirmedChoice)
{
    // The driver is emptied for the test's duration; the guard is built before the global set-up
    // is reset.
    pmtest::PrinterSetupGuard restore{pf::PrinterSetupDriver{}};
    pf::printerSetup() = pf::PrinterSetup{};
    const pf::PrinterSetup a5{"", "A5", pf::Orientation::Landscape, pf::Duplex::None};
    struct Case
    {
        std::optional<pf::PrinterSetup> answer;
        bool confirmed;
        pf::PrinterSetup after;
    };
    // In order: each case starts from the set-up the one before left.
    const Case cases[] = {
        {std::nullopt, false, pf::PrinterSetup{}},
        {a5, true, a5},
        {std::nullopt, false, a5},
    };
    for (const Case &c : cases) {
        std::vector<pf::PrinterSetup> shown;
        pf::setPrinterSetupDriver([&](const pf::PrinterSetup &current) {
            shown.push_back(current);
            return c.answer;
        });
        const pf::PrinterSetup before = pf::printerSetup();
        EXPECT_EQ(pf::choosePrinterSetup(), c.confirmed);
        // The driver is shown the set-up that was current before the call, exactly once.
        EXPECT_EQ(shown, std::vector<pf::PrinterSetup>{before});
        // Only a confirmed answer replaces the global set-up; a cancel keeps what the previous
        // case left.
        EXPECT_EQ(pf::printerSetup(), c.after);
    }
    // Without a driver the offscreen platform cancels instead of waiting for a user.
    pf::setPrinterSetupDriver({});
    // With an empty driver the offscreen platform returns false and the set-up stays as the
    // confirmed case left it.
    EXPECT_FALSE(pf::choosePrinterSetup());
    EXPECT_EQ(pf::printerSetup(), a5);
}

TEST(Clipboard, TextGoesThereAndBackWhole)
{
    // Mixes tabs, CR LF, angle brackets and non-ASCII letters to check that none is altered on the
    // way.
    const std::string text = "Probe\tM<t>0<n>\t2,5 g\r\nÜberkorn\t5 %";
    ASSERT_TRUE(pf::setClipboardText(text));
    EXPECT_EQ(pf::clipboardText(), text);
    // An empty text also makes the round trip.
    ASSERT_TRUE(pf::setClipboardText(""));
    EXPECT_EQ(pf::clipboardText(), "");
}

} // namespace

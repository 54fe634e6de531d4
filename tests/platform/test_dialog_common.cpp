#include "platform/Clipboard.h"
#include "platform/CommonDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    EXPECT_EQ(open->nameFilters(),
              (QStringList{"Windows-Bitmap (*.bmp) (*.bmp)", "Alle Dateien (*.*) (*)"}));
    EXPECT_EQ(QDir(open->directory()).canonicalPath().toStdString(),
              std::filesystem::canonical(dir.path()).string());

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
    EXPECT_TRUE(pf::chooseFiles({}).empty());
    EXPECT_FALSE(pf::chooseFolder({}).has_value());
    EXPECT_FALSE(pf::chooseColor(0x00FFFFFF).has_value());
}

TEST(Clipboard, TextGoesThereAndBackWhole)
{
    const std::string text = "Probe\tM<t>0<n>\t2,5 g\r\nÜberkorn\t5 %";
    ASSERT_TRUE(pf::setClipboardText(text));
    EXPECT_EQ(pf::clipboardText(), text);
    ASSERT_TRUE(pf::setClipboardText(""));
    EXPECT_EQ(pf::clipboardText(), "");
}

} // namespace

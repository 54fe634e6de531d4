#include "platform/CommonDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace pf {

namespace {

FileDriver g_fileDriver;
FolderDriver g_folderDriver;
ColorDriver g_colorDriver;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString qpath(const std::filesystem::path &path)
{
    return QString::fromStdString(path.string());
}

std::filesystem::path fromQPath(const QString &path)
{
    return std::filesystem::path(path.toStdString());
}

bool refuseHeadless(const char *what)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    std::fprintf(stderr, "%s dialog opened without a driver: cancelled\n", what);
    return true;
}

std::string trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

} // namespace

std::vector<FileFilter> parseFileFilter(std::string_view text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string_view::npos ? text.size() : bar;
        parts.emplace_back(text.substr(start, end - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    // An empty description ends the list ("||").
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        FileFilter filter{parts[i], {}};
        std::string_view patterns = parts[i + 1];
        size_t from = 0;
        while (from <= patterns.size()) {
            const size_t semi = patterns.find(';', from);
            const size_t to = semi == std::string_view::npos ? patterns.size() : semi;
            std::string pattern = trimmed(patterns.substr(from, to - from));
            // In these filters "*.*" means every file, also one without an extension.
            if (pattern == "*.*")
                pattern = "*";
            if (!pattern.empty())
                filter.patterns.push_back(std::move(pattern));
            if (semi == std::string_view::npos)
                break;
            from = semi + 1;
        }
        if (!filter.patterns.empty())
            filters.push_back(std::move(filter));
    }
    return filters;
}

FileDriver setFileDriver(FileDriver driver)
{
    FileDriver previous = std::move(g_fileDriver);
    g_fileDriver = std::move(driver);
    return previous;
}

FolderDriver setFolderDriver(FolderDriver driver)
{
    FolderDriver previous = std::move(g_folderDriver);
    g_folderDriver = std::move(driver);
    return previous;
}

ColorDriver setColorDriver(ColorDriver driver)
{
    ColorDriver previous = std::move(g_colorDriver);
    g_colorDriver = std::move(driver);
    return previous;
}

std::unique_ptr<QFileDialog> makeFileDialog(const FileRequest &request, QWidget *owner)
{
    auto dialog = std::make_unique<QFileDialog>(owner, qs(request.title));
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.save       ? QFileDialog::AnyFile
                        : request.multiple ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
    // Descriptions such as "Pramo Datenbankdatei (data.db)" already name their patterns.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const FileFilter &filter : parseFileFilter(request.filter)) {
        QStringList patterns;
        for (const std::string &p : filter.patterns)
            patterns << qs(p);
        filters << qs(filter.description) + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!request.folder.empty())
        dialog->setDirectory(qpath(request.folder));
    if (!request.name.empty())
        dialog->selectFile(qs(request.name));
    if (!request.defaultExt.empty())
        dialog->setDefaultSuffix(qs(request.defaultExt));
    return dialog;
}

std::vector<std::filesystem::path> chooseFiles(const FileRequest &request, QWidget *owner)
{
    if (FileDriver driver = g_fileDriver)
        return driver(request);
    if (refuseHeadless("file"))
        return {};
    auto dialog = makeFileDialog(request, owner);
    std::vector<std::filesystem::path> files;
    if (dialog->exec() == QDialog::Accepted)
        for (const QString &file : dialog->selectedFiles())
            files.push_back(fromQPath(file));
    return files;
}

std::optional<std::filesystem::path> chooseFolder(const FolderRequest &request, QWidget *owner)
{
    if (FolderDriver driver = g_folderDriver)
        return driver(request);
    if (refuseHeadless("folder"))
        return std::nullopt;
    const QString folder =
        QFileDialog::getExistingDirectory(owner, qs(request.title), qpath(request.folder));
    if (folder.isEmpty())
        return std::nullopt;
    return fromQPath(folder);
}

std::optional<std::uint32_t> chooseColor(std::uint32_t initial, QWidget *owner)
{
    if (ColorDriver driver = g_colorDriver)
        return driver(initial);
    if (refuseHeadless("colour"))
        return std::nullopt;
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF),
                       int((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, owner);
    if (!chosen.isValid())
        return std::nullopt;
    return std::uint32_t(chosen.red()) | std::uint32_t(chosen.green()) << 8 |
           std::uint32_t(chosen.blue()) << 16;
}

} // namespace pf

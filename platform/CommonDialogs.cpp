/*
 * Opens the file, folder, colour and printer set-up dialogs, each of which can be replaced by a
 * driver function installed through its set…Driver call. A choose… call uses the installed driver
 * when there is one; otherwise it cancels on the offscreen platform, and only then shows the Qt
 * dialog. Filter texts of the form description|patterns|description|patterns become Qt name
 * filters through parseFileFilter. Colours travel as 0x00BBGGRR, red in the low byte.
 * choosePrinterSetup edits the shared printerSetup() value and writes into it only when a choice
 * was made.
 */
#include "platform/CommonDialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdio>

namespace pf {

namespace {

// An empty std::function means no driver; each set…Driver call returns the one it replaces, so the
// caller can put it back.
FileDriver g_fileDriver;
FolderDriver g_folderDriver;
ColorDriver g_colorDriver;
PrinterSetupDriver g_printerSetupDriver;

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
    // Only the offscreen platform counts as headless; there no dialog could be answered, so the
    // call is cancelled with a note on stderr.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    std::fprintf(stderr, "%s dialog opened without a driver: cancelled\n", what);
    return true;
}

std::string trimmed(std::string_view s)
{
    // Trims only spaces and tabs; a string of nothing else gives an empty string.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// Qt's own words, so that the dialog speaks the language of Qt's other print dialogs.
QString qtText(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// The papers offered when the printer does not tell its own.
constexpr QPageSize::PageSizeId kCommonPapers[] = {QPageSize::A3,     QPageSize::A4,
                                                   QPageSize::A5,     QPageSize::B5,
                                                   QPageSize::Letter, QPageSize::Legal};

} // namespace

std::vector<FileFilter> parseFileFilter(std::string_view text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Using <= lets a trailing '|' still yield a final empty part: "Text|*.txt||" splits into
    // "Text", "*.txt", "" and "".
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
        // E.g. "Bilder|*.png; *.jpg|Alle|*.*" gives Bilder with *.png and *.jpg, and Alle with *;
        // a description without a following patterns part is dropped by the i + 1 test.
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
        // A filter whose patterns are all blank is left out.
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
    // Saving allows a name that does not exist yet; opening requires existing files, and several
    // only when multiple is set.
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
        // Each entry becomes e.g. "Text (*.txt *.csv)", the form QFileDialog parses its patterns
        // from.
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
    // The driver is copied out, so a driver that replaces itself while it runs still finishes its
    // own call.
    if (FileDriver driver = g_fileDriver)
        return driver(request);
    if (refuseHeadless("file"))
        return {};
    auto dialog = makeFileDialog(request, owner);
    std::vector<std::filesystem::path> files;
    // The selection is read only on acceptance; a cancel gives an empty vector, as a headless call
    // does.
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
    // An empty result from getExistingDirectory means the user cancelled.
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
    // The low byte is red: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF),
                       int((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, owner);
    if (!chosen.isValid())
        return std::nullopt;
    // Packed back in the same byte order as the value passed in.
    return std::uint32_t(chosen.red()) | std::uint32_t(chosen.green()) << 8 |
           std::uint32_t(chosen.blue()) << 16;
}

PrinterSetupDialog::PrinterSetupDialog(const PrinterSetup &setup, const std::string &title,
                                       QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(title.empty() ? qtText("QPrintPreviewDialog", "Page Setup") : qs(title));

    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("printer"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const QString fallback = QPrinterInfo::defaultPrinterName();
    // Without a printer Qt prints into a PDF file, which the entry says.
    if (printers.isEmpty())
        m_printer->addItem(qtText("QPrintDialog", "Print to File (PDF)"), QString());
    for (const QString &name : printers)
        m_printer->addItem(name, name);
    // An empty printer in the set-up means the default one; findData gives -1 for a name not
    // listed, and std::max then selects the first entry.
    const QString wanted = setup.printer.empty() ? fallback : qs(setup.printer);
    m_printer->setCurrentIndex(std::max(0, m_printer->findData(wanted)));

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paper"));
    m_duplex = new QComboBox(this);
    m_duplex->setObjectName(QStringLiteral("duplex"));
    m_duplex->addItem(qtText("QPrintSettingsOutput", "Off"), int(Duplex::None));
    m_duplex->addItem(qtText("QPrintSettingsOutput", "Long side binding"), int(Duplex::LongSide));
    m_duplex->addItem(qtText("QPrintSettingsOutput", "Short side binding"), int(Duplex::ShortSide));
    // The same fallback picks the first entry, Off, for a duplex value the list lacks.
    m_duplex->setCurrentIndex(std::max(0, m_duplex->findData(int(setup.duplex))));

    m_portrait = new QRadioButton(qtText("QPageSetupWidget", "Portrait"), this);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape = new QRadioButton(qtText("QPageSetupWidget", "Landscape"), this);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (setup.orientation == Orientation::Landscape ? m_landscape : m_portrait)->setChecked(true);

    auto *printerBox = new QGroupBox(qtText("QPrintWidget", "Printer"), this);
    auto *printerForm = new QFormLayout(printerBox);
    printerForm->addRow(qtText("QPrintWidget", "&Name:"), m_printer);

    auto *paperBox = new QGroupBox(qtText("QPageSetupWidget", "Paper"), this);
    auto *paperForm = new QFormLayout(paperBox);
    paperForm->addRow(qtText("QPageSetupWidget", "Page size:"), m_paper);
    paperForm->addRow(qtText("QPrintSettingsOutput", "Double Sided Printing") + QLatin1Char(':'),
                      m_duplex);

    auto *orientationBox = new QGroupBox(qtText("QPageSetupWidget", "Orientation"), this);
    auto *orientationColumn = new QVBoxLayout(orientationBox);
    orientationColumn->addWidget(m_portrait);
    orientationColumn->addWidget(m_landscape);
    orientationColumn->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(paperBox, 1);
    row->addWidget(orientationBox);
    auto *column = new QVBoxLayout(this);
    column->addWidget(printerBox);
    column->addLayout(row);
    column->addWidget(buttons);

    // Papers are filled for the initial printer with the stored paper, then refilled on each
    // printer change while keeping the current paper selected where it can be.
    fillPapers(m_printer->currentData().toString().toStdString(), setup.paper);
    connect(m_printer, &QComboBox::currentIndexChanged, this, [this] {
        fillPapers(m_printer->currentData().toString().toStdString(),
                   m_paper->currentData().toString().toStdString());
    });
}

void PrinterSetupDialog::fillPapers(const std::string &printer, const std::string &paper)
{
    std::vector<QPageSize> sizes;
    const QPrinterInfo info = QPrinterInfo::printerInfo(qs(printer));
    // Custom sizes are left out; an unknown printer, or one that lists no sizes, gets
    // kCommonPapers.
    if (!info.isNull())
        for (const QPageSize &size : info.supportedPageSizes())
            if (size.id() != QPageSize::Custom)
                sizes.push_back(size);
    if (sizes.empty())
        for (QPageSize::PageSizeId id : kCommonPapers)
            sizes.emplace_back(id);
    m_paper->clear();
    for (const QPageSize &size : sizes)
        m_paper->addItem(size.name(), QPageSize::key(size.id()));
    // A paper this printer lacks is still shown, so that OK does not change it unasked.
    if (m_paper->findData(qs(paper)) < 0)
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
            if (QPageSize::key(QPageSize::PageSizeId(id)) == qs(paper))
                m_paper->addItem(QPageSize::name(QPageSize::PageSizeId(id)), qs(paper));
    // Falls back to the first paper when the wanted key is empty or matches no size id.
    m_paper->setCurrentIndex(std::max(0, m_paper->findData(qs(paper))));
}

PrinterSetup PrinterSetupDialog::chosen() const
{
    PrinterSetup setup;
    setup.printer = m_printer->currentData().toString().toStdString();
    // The default printer stays "the default", so that a new default is followed.
    if (qs(setup.printer) == QPrinterInfo::defaultPrinterName())
        setup.printer.clear();
    setup.paper = m_paper->currentData().toString().toStdString();
    setup.orientation = m_landscape->isChecked() ? Orientation::Landscape : Orientation::Portrait;
    // The duplex choice was stored as int item data and is cast back here.
    setup.duplex = Duplex(m_duplex->currentData().toInt());
    return setup;
}

PrinterSetupDriver setPrinterSetupDriver(PrinterSetupDriver driver)
{
    PrinterSetupDriver previous = std::move(g_printerSetupDriver);
    g_printerSetupDriver = std::move(driver);
    return previous;
}

bool choosePrinterSetup(QWidget *owner, const std::string &title)
{
    std::optional<PrinterSetup> chosen;
    if (PrinterSetupDriver driver = g_printerSetupDriver) {
        // The driver gets the current set-up and answers with a new one, or nullopt for a cancel.
        chosen = driver(printerSetup());
    } else if (!refuseHeadless("printer set-up")) {
        PrinterSetupDialog dialog(printerSetup(), title, owner);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.chosen();
    }
    if (!chosen)
        return false;
    // Only a chosen set-up replaces the shared value; the result says whether one was chosen.
    printerSetup() = *chosen;
    return true;
}

} // namespace pf

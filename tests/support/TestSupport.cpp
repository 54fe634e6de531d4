/*
 * Helpers shared by the test programs for temporary folders, file bytes, environment variables,
 * waiting on the event loop, starting built programs and reading PDF text. TempDir and ScopedEnv
 * undo their change in the destructor, so a test leaves no folder or variable behind. pdfText
 * tells apart a missing pdftotext (nullopt) from a failed run (empty text).
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace pmtest {

// Each attempt uses a fresh random number, and create_directory returns false for a name that
// already exists, so a clash leads to another try; after 100 failed tries the constructor throws
// and no object exists.
TempDir::TempDir()
{
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("pmtest-" + std::to_string(rd()) + std::to_string(attempt));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // Errors go into ec and are ignored, so the destructor never throws.
    std::error_code ec;
    // Tests may leave read-only files behind; make them writable so removal succeeds.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    // The write bits are added first because a test may leave read-only entries behind.
    std::filesystem::remove_all(m_path, ec);
}

std::string settingsReadOnlyText(const std::filesystem::path &ini, bool bleiben)
{
    return "Die Einstellungen konnten nicht gespeichert werden:\n\n[" + ini.string() +
           "] Die Datei ist schreibgeschützt.\n\n" +
           (bleiben ? "Sie gelten bis zum Ende des Programms; beim nächsten Start gelten wieder "
                      "die bisher gespeicherten."
                    : "Es gelten weiterhin die bisher gespeicherten Einstellungen.");
}

std::string readBytes(const std::filesystem::path &file)
{
    // Binary mode keeps the bytes exactly as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeBytes(const std::filesystem::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path dataDir()
{
    return PM_TEST_DATA_DIR;
}

ScopedEnv::ScopedEnv(const char *name, const std::string &value) : m_name(name)
{
    // A variable that was unset is kept as nullopt, so the destructor removes it again rather than
    // setting it empty.
    if (const char *previous = std::getenv(name))
        m_previous = previous;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous)
        setenv(m_name, m_previous->c_str(), 1);
    else
        unsetenv(m_name);
}

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Events are handled in slices of up to 5 ms; the condition is checked once more after the
    // deadline, so it still counts if it turned true at the very end.
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void linkOrCopy(const std::filesystem::path &program, const std::filesystem::path &to)
{
    std::error_code ec;
    std::filesystem::create_hard_link(program, to, ec);
    if (ec)
        std::filesystem::copy_file(program, to);
}

QProcessEnvironment programEnvironment(const std::filesystem::path &dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir / "cfg").string()));
    return env;
}

std::optional<std::string> pdfText(const std::filesystem::path &pdf, bool layout)
{
    const QString exe = QStandardPaths::findExecutable("pdftotext");
    if (exe.isEmpty())
        return std::nullopt;
    QStringList args;
    if (layout)
        args << "-layout";
    args << QString::fromStdString(pdf.string()) << "-";
    QProcess proc;
    proc.start(exe, args);
    if (!proc.waitForFinished(20000) || proc.exitCode() != 0)
        return std::string();
    return proc.readAllStandardOutput().toStdString();
}

} // namespace pmtest

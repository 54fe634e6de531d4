/*
 * Starts external programs from the program folder, and offers small helpers: a local time stamp,
 * the computer name and program folder, an ISO date form and a limit's display form. The three
 * start functions resolve the path and run the pre-check the same way. A missing or non-executable
 * file is therefore refused before any process is started. Only StarteProgramm and
 * StarteKindprozess report a failure to the user.
 */
#include "PramoDienste.h"

#include "LangFile.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/System.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path ImProgrammordner(const std::string &datei)
{
    const fs::path p(datei);
    // An absolute path is used as it is. A relative one is joined to the program folder, so the
    // search path is never consulted.
    return p.is_absolute() ? p : pf::programFolder() / p;
}

// Why a program cannot start, as a system error number; 0 when it looks startable.
int StartFehler(const fs::path &programm)
{
    std::error_code ec;
    // With the error_code overload, a failed check also returns false, so it is reported as ENOENT
    // too.
    if (!fs::exists(programm, ec))
        return ENOENT;
    // A directory, or a file without execute permission for this process, gives EACCES.
    if (!fs::is_regular_file(programm, ec) || ::access(programm.c_str(), X_OK) != 0)
        return EACCES;
    return 0;
}

} // namespace

namespace {

bool MeldeStartfehler(int fehler)
{
    pf::MessageBox(Uebersetzt(5149, "Externes Programm konnte nicht gestartet werden.\n"
                                    "Fehler-Nummer:") +
                       " " + std::to_string(fehler ? fehler : ENOEXEC),
                   {}, pf::MbOk);
    // It returns false so that callers can return its value directly.
    return false;
}

} // namespace

bool StarteProgramm(const std::string &datei, const std::vector<std::string> &argumente)
{
    const fs::path programm = ImProgrammordner(datei);
    const int fehler = StartFehler(programm);
    // The start is only tried after a passing pre-check; the && short-circuits otherwise.
    if (fehler == 0 && pf::startDetached(programm.string(), argumente))
        return true;
    return MeldeStartfehler(fehler);
}

bool StarteKindprozess(pf::ChildProcess &kind, const std::string &datei,
                       const std::vector<std::string> &argumente,
                       const std::vector<std::pair<std::string, std::string>> &umgebung,
                       std::function<void(int, bool)> ende)
{
    const fs::path programm = ImProgrammordner(datei);
    const int fehler = StartFehler(programm);
    // ende is moved into the child only when the pre-check passed.
    if (fehler == 0 && kind.start(programm.string(), argumente, umgebung, std::move(ende)))
        return true;
    return MeldeStartfehler(fehler);
}

bool StarteProzess(const std::string &programm, const std::vector<std::string> &argumente)
{
    const fs::path pfad = ImProgrammordner(programm);
    // False comes either from the pre-check or from the start, without any message.
    return StartFehler(pfad) == 0 && pf::startDetached(pfad.string(), argumente);
}

std::string GetZeitstempel()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills this function's own tm, so there is no static buffer shared with other
    // threads.
    localtime_r(&jetzt, &tm);
    std::array<char, 16> text{};
    // Six two-digit fields make twelve characters plus the terminator, which fits the 16 bytes.
    std::strftime(text.data(), text.size(), "%y%m%d%H%M%S", &tm);
    return text.data();
}

std::string GetRechnername()
{
    return pf::computerName();
}

bool GetProgrammVerzeichnis(std::string &ordner)
{
    const fs::path p = pf::programFolder();
    // An empty folder is reported as false and leaves ordner unchanged.
    if (p.empty())
        return false;
    ordner = p.string();
    return true;
}

std::string DatumAlsIso(const std::string &text)
{
    // Only the length is checked: any eight characters are split 4-2-2.
    if (text.size() != 8)
        return text;
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

std::string FormatiereGrenzwert(const std::string &grenzwert)
{
    std::string praefix;
    // The first match in this order wins. A token is searched anywhere, not only after '_'.
    if (grenzwert.find("LT") != std::string::npos)
        praefix = "< ";
    else if (grenzwert.find("LE") != std::string::npos)
        praefix = "<= ";
    else if (grenzwert.find("GT") != std::string::npos)
        praefix = "> ";
    else if (grenzwert.find("GE") != std::string::npos)
        praefix = ">= ";
    // Without '_', find returns npos and the whole text is kept, so "0-5" stays "0-5"; "3_LE"
    // becomes "<= " + "3".
    return praefix + grenzwert.substr(0, grenzwert.find('_'));
}

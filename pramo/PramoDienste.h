#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pf {
class ChildProcess;
}

// Small services of the main program that many commands use.

// Starts a program of the program folder (a relative name is taken from there, never from the
// search path) with its arguments, without a shell and without waiting. On failure shows text
// 5149 with the error number and returns false.
bool StarteProgramm(const std::string &datei, const std::vector<std::string> &argumente = {});
// Starts a program of the program folder as a child whose end is reported to ende; extra
// environment goes only to it. On failure shows text 5149 like StarteProgramm.
bool StarteKindprozess(pf::ChildProcess &kind, const std::string &datei,
                       const std::vector<std::string> &argumente,
                       const std::vector<std::pair<std::string, std::string>> &umgebung,
                       std::function<void(int exitCode, bool abgestuerzt)> ende);
// The same without any message.
bool StarteProzess(const std::string &programm, const std::vector<std::string> &argumente = {});

// The local time as "%y%m%d%H%M%S": part of the identifier of new tests, customers, mix files.
std::string GetZeitstempel();
// The computer name; empty when it cannot be read.
std::string GetRechnername();
// The folder of the running program file.
bool GetProgrammVerzeichnis(std::string &ordner);
// "YYYYMMDD" -> "YYYY-MM-DD"; a text of any other length comes back unchanged.
std::string DatumAlsIso(const std::string &text);
// The display form of a limit value: "3_LE" -> "<= 3", "100_EQ" -> "100", "0-5" -> "0-5".
std::string FormatiereGrenzwert(const std::string &grenzwert);

#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

class CVersuch;

// A moment of local time as the writers stamp it; tests set it, the program takes it from the
// clock.
struct CZeitpunkt
{
    int jahr = 1970, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0;

    static CZeitpunkt Jetzt();
    // "%Y%m%d", "%Y-%m-%d", "%y%m%d%H%M%S", "%Y%m%d-%H%M%S" and "%Y-%m-%d %H:%M".
    std::string Tag() const;
    std::string IsoTag() const;
    std::string Stempel() const;
    std::string DateiStempel() const;
    std::string Minute() const;
};

// One test of a statistics run as one VERSUCH value: six brace groups on the combined tower.
std::string BaueVersuchZeile(const CVersuch &v, const std::string &siebturm);
// The test's passing values placed on the combined tower, failed sizes marked.
std::string ProjiziereSiebwerte(const std::string &siebturm, const std::string &eigeneSiebe,
                                const std::string &durchgaenge, const std::string &nichtErfuellt);
// The test's sieve sizes whose grading requirement fails, each followed by ';'.
std::string GetNichtErfuellteSiebe(const CVersuch &v);
// "YYYYMMDD..." -> "DD.MM.YYYY"; seven characters or fewer come back unchanged.
std::string FormatiereDatumDeutsch(const std::string &text);

// The sizes of all towers, each text once, ascending by value.
std::string VereinigeSiebtuerme(const std::vector<std::string> &tuerme);
// Mean, standard deviation, coefficient of variation, minimum, maximum and range rows.
std::vector<std::string> BerechneStatistikzeilen(const std::vector<std::string> &versuchZeilen,
                                                 const std::string &kornformGrenze);

// The whole text of a statistics file, lines ended by CR LF, code page 1252. The tests are
// those of the run in list order (at least one); the command's test is the one the run
// started from.
std::string MaterialstatistikText(std::span<const CVersuch *const> versuche,
                                  const std::string &bedingung, const CVersuch &befehlsVersuch,
                                  const CZeitpunkt &jetzt);
std::string ZeitraumstatistikText(std::span<const CVersuch *const> versuche,
                                  const std::string &bedingung, const CZeitpunkt &jetzt);

// Write the run's file into the folder "stat" of the data folder through the safe save, the
// first lines going to the disk while later ones are still built; the path, or empty (grund
// says why) when it cannot be written. The file holds what the text functions give.
std::string SchreibeMaterialstatistik(const std::string &datenOrdner,
                                      std::span<const CVersuch *const> versuche,
                                      const std::string &bedingung, const CVersuch &befehlsVersuch,
                                      const CZeitpunkt &jetzt, std::string *grund = nullptr);
std::string SchreibeZeitraumstatistik(const std::string &datenOrdner,
                                      std::span<const CVersuch *const> versuche,
                                      const std::string &bedingung, const CZeitpunkt &jetzt,
                                      std::string *grund = nullptr);

#pragma once

#include "Pruefungsliste.h"

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

class CVersuch;

// Months and years of the sampling dates that archiving offers: "key|count" entries, a year
// (1998 to 2065) followed by its months.
std::vector<std::string> ArchivAngebot(std::span<const CVersuch *const> versuche);
// The month key of a test: the first six characters of its sampling date.
std::string MonatsSchluessel(const CVersuch &v);

enum ArchivErgebnis { ArchivJa = 1, ArchivVorhanden = -1, ArchivFehler = -2, ArchivZuGross = -3 };

std::filesystem::path ArchivDatei(const std::filesystem::path &ordner, const std::string &monat);

// A run killed between giving the month's file its name and removing the temporary one leaves
// arch_JJJJMM.xml.tmp, a second name of that file; a run killed before leaves a copy of tests
// that are still listed, because rows leave the list only once the file has its name. Either
// way the temporary file holds nothing of its own and goes; so does a link of that name.
void RaeumeArchivTemp(const std::filesystem::path &ordner, const std::string &monat);

// Writes the archive file of one month: under a temporary name, synced, read back and compared
// byte by byte with what was written, then given its name without replacing anything. Only on
// ArchivJa may the rows go; on any failure no file of either name is left. A month whose file
// would be larger than a restore reads (ListenGrenze) is ArchivZuGross, and nothing is written.
// grund says why on ArchivFehler and ArchivZuGross. The folder must be there: one that is
// missing is never created here.
ArchivErgebnis SchreibeArchivMonat(const std::filesystem::path &ordner, const std::string &monat,
                                   std::span<const CVersuch *const> versuche,
                                   const std::string &zeitpunkt, std::string *grund = nullptr);

// The bytes SchreibeArchivRest would write. Written back with escapes a foreign file may have
// spared, the rest can outgrow the file it came from.
std::uintmax_t GroesseDesArchivRests(std::span<const CPruefung *const> bleiben,
                                     const std::string &zeitpunkt);

// Gives the archive file of a month just the entries that must stay in it, through the safe
// save: the file is the old or the new one at any moment, and is read back before it counts.
// A rest larger than a restore reads is refused, the file left whole.
bool SchreibeArchivRest(const std::filesystem::path &datei,
                        std::span<const CPruefung *const> bleiben, const std::string &zeitpunkt,
                        std::string *grund = nullptr);

// The identifiers the archive files of a folder hold, so that no new test takes one. Read only
// when asked (Lies), a file again only when its size or time changed, and each in blocks: an
// archive of many large months costs its reading once a run, not at each start or new test.
class CArchivKennungen
{
public:
    // Brings the folder's files up to date; another folder starts afresh.
    void Lies(const std::filesystem::path &ordner);
    // Held by a file as read by the last Lies, as written or as a restore reads it (trimmed).
    bool Enthaelt(const std::string &id) const;

private:
    struct CDatei
    {
        std::uintmax_t groesse = 0;
        std::filesystem::file_time_type zeit;
        CSchluesselMenge ids;
    };
    std::filesystem::path m_ordner;
    std::map<std::string, CDatei> m_dateien;
};

// The month keys of the archive files in the folder, ascending.
std::vector<std::string> SucheArchivDateien(const std::filesystem::path &ordner);

// The two logs as the protocol dialogs show them.
std::string ArchivProtokoll(const std::vector<std::pair<std::string, int>> &ergebnisse,
                            bool &fussnote);
struct CDearchivErgebnis
{
    std::string monat;
    int neu = 0;
    int uebersprungen = 0;
    // The tests that stay in the file, each as "number (identifier)".
    std::vector<std::string> verblieben;
};
std::string DearchivProtokoll(const std::vector<CDearchivErgebnis> &ergebnisse);

// Test hook: makes the next archive writes fail at the read-back or the final rename.
enum class ArchivFehlerStelle { Keine, Zuruecklesen, Umbenennen };
void setArchivFehler(ArchivFehlerStelle stelle);

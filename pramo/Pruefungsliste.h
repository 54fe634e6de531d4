#pragma once

#include "Schluesselmenge.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;
namespace pf {
class SaveStream;
}

// The XML document of a list of test records, shared by the monthly archive files (root
// "PRAMO_ARCHIV") and the transfer files (root "PRAMO_TRANSFER").

// The file's bytes in the exact line layout that older installations read: code page 1252,
// every line ended by CR LF. originalDatei is written for transfer files only (non-null).
std::string SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                                   const std::string *originalDatei,
                                   std::span<const CVersuch *const> versuche);
// The same bytes produced straight into a stream, a test at a time, so that a large list never
// stands in memory whole. False when a text holds a zero byte, which no reader takes back, or
// the stream refused a block.
bool SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                            const std::string *originalDatei,
                            std::span<const CVersuch *const> versuche, pf::SaveStream &stream);

// One PRUEFUNG as read: its ID and NR attributes and its text (UTF-8, lines split at LF).
struct CPruefung
{
    std::string id;
    std::string text;
    std::string nr;
};

// Entries as they were read, written back unchanged: reading the bytes gives the same ids,
// numbers and texts, so a record left in an archive file comes back later as it went in.
bool SchreibePruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                            std::span<const CPruefung *const> pruefungen, pf::SaveStream &stream);

// The ID attributes of a file's PRUEFUNG elements, decoded as the reader decodes them. The
// file goes by in blocks, so a large one never stands in memory; false when it cannot be read.
bool LiesPruefungsIds(const std::filesystem::path &datei, std::vector<std::string> &ids);

enum class ListenFehler { Keiner, Oeffnen, ZuGross, SetDoc, Wurzel, Liste };

// The largest list file, in bytes, that is written or read: what the archive or the export
// writes, the restore or the import reads. kMaxListe unless a test lowered it.
constexpr std::size_t kMaxListe = std::size_t{256} << 20;
std::size_t ListenGrenze();
// Test hook: another limit for this process, so that a test need not write 256 MiB; 0 gives
// kMaxListe back.
void setListenGrenze(std::size_t bytes);
// The limit in force as a user reads it ("256 MiB"), and "Die Datei ist größer als 256 MiB.".
std::string ListenGrenzeGroesse();
std::string ListenGrenzeText();
// The byte count of the document that SchreibePruefungsliste would write, made a block at a
// time and not kept; false when a text holds a zero byte.
bool GroesseDerPruefungsliste(std::string_view wurzel, const std::string &zeitpunkt,
                              const std::string *originalDatei,
                              std::span<const CVersuch *const> versuche, std::uintmax_t &groesse);

// Reads a file of foreign origin: a regular file of at most ListenGrenze() bytes, parsed from
// memory without DTD or external resources, its bytes taken as code page 1252.
ListenFehler LesePruefungsliste(const std::filesystem::path &datei, std::string_view wurzel,
                                std::vector<CPruefung> &pruefungen);
ListenFehler ParsePruefungsliste(std::string_view bytes, std::string_view wurzel,
                                 std::vector<CPruefung> &pruefungen);
// "xml.SetDoc() Error" and its two siblings; a short reason for a file that cannot be read.
std::string ListenFehlerText(ListenFehler fehler, std::string_view wurzel);

// The 33 field texts of a PRUEFUNG text: field lines "nn~text", the rest ignored.
std::vector<std::string> FelderAusVersuchstext(std::string_view text);
// A new record from a PRUEFUNG text, its fields set as when the store is loaded.
std::unique_ptr<CVersuch> VersuchAusText(std::string_view text);

// Which entries of a read list become new records: an id already known (in ids, or one that
// auchBelegt names), a repeated id and an id that does not match the record are skipped. An id that
// differs from the record's only by blanks at its ends (the reader trims the record's line) counts
// as the record's own. The records come in file order; each goes to the top of the list, so the
// file's last one ends at row 0. uebernommen tells for each entry whether it became one of them.
struct CUebernahme
{
    std::vector<std::unique_ptr<CVersuch>> neu;
    int uebersprungen = 0;
    std::vector<bool> uebernommen;
    // The skipped entries whose id auchBelegt named, in file order.
    std::vector<std::size_t> fremdBelegt;
};
CUebernahme UebernehmePruefungen(const std::vector<CPruefung> &pruefungen,
                                 const CSchluesselMenge &ids,
                                 const std::function<bool(const std::string &)> &auchBelegt = {});

// The skipped entries that would be lost with their file: those for which no record of
// gelistet (the list, the entries taken from the file among them) holds their id with the same
// fields, as they are or as an archive gives them back. Indices into pruefungen, in file order.
std::vector<std::size_t> BleibendePruefungen(const std::vector<CPruefung> &pruefungen,
                                             const std::vector<bool> &uebernommen,
                                             std::span<const CVersuch *const> gelistet);

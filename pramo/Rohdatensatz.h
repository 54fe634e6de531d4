#pragma once

#include "Schluesselmenge.h"

#include <functional>
#include <string>
#include <vector>

class CVersuch;

// The raw text of a record as the raw-record dialog edits it: the 33 fields, each followed by
// CR LF.
std::string GetRohtext(const CVersuch &versuch);
// Sets field i to line i of the edited text (CR removed; a missing line empties the field,
// lines beyond the last field count for nothing), then refreshes the display cache.
void SetzeRohtext(CVersuch &versuch, const std::string &text);

// The edited text with every line that still reads as the dialog showed it (gezeigt, the record's
// text original as the edit field gives it back) set back to the original's line: an edit field
// may give a character otherwise (a no-break space as a blank), and a field nobody touched keeps
// its exact text. Lines, and the '|' parts of an edited line, are compared by their place.
std::string BehalteUnberuehrteZeilen(const std::string &original, const std::string &gezeigt,
                                     const std::string &bearbeitet);

// The keys of a record in the look-up sets: its test number (1,0) and identifier (0,0).
struct CRohSchluessel
{
    std::string strPruefnummer;
    std::string strVersuchId;
};
CRohSchluessel GetRohSchluessel(const CVersuch &versuch);

// Whether a key of the set other than ausser equals schluessel but for blanks at its ends (an
// older edit left them): the list would show both numbers alike, a restore read both
// identifiers as one.
bool GleichBisAufLeerzeichen(const std::string &schluessel, const CSchluesselMenge &menge,
                             const std::string &ausser = {});

// Why an edited text cannot be taken by the record whose keys were alt: a test number changed
// to an empty one, one with blanks at either end, or one that a listed number equals but for
// such blanks (the list would show one number twice); an identifier changed to an empty one, one
// with blanks at either end, one the set holds, alike or but for such blanks (a restore reads the
// record's line trimmed), or one an archived test holds (archiviert, asked only then). The
// identifier names the record when it is archived and brought back, so no two may share one.
// Nor may the identifier move away while an archive file holds it (VersuchIdArchiviert): that is
// this test's copy, left by a run cut short or kept by a restore, and under another identifier
// the restore would bring it back as a second test.
enum class CRohSchluesselFehler {
    Keiner,
    PruefnummerVergeben,
    VersuchIdUngueltig,
    VersuchIdArchiviert
};
CRohSchluesselFehler
PruefeRohSchluessel(const std::string &text, const CRohSchluessel &alt,
                    const CSchluesselMenge &pruefnummern, const CSchluesselMenge &versuchIds,
                    const std::function<bool(const std::string &)> &archiviert = {});

// The look-up sets follow a raw edit that changed the record's keys from alt: the record's keys
// are taken now, and an old key is set free unless a listed record (liste, the edited one
// among them) still holds it.
void FolgeRohSchluesseln(CSchluesselMenge &pruefnummern, CSchluesselMenge &versuchIds,
                         const CRohSchluessel &alt, const CVersuch &versuch,
                         const std::vector<const CVersuch *> &liste);
// The keys of records taken out of the list are set free, each unless a record still listed
// (liste) holds it: two tests may share a number, one of them imported.
void GibSchluesselFrei(CSchluesselMenge &pruefnummern, CSchluesselMenge &versuchIds,
                       const std::vector<CRohSchluessel> &weg,
                       const std::vector<const CVersuch *> &liste);

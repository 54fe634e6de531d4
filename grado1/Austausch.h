#pragma once

#include "platform/MessageBox.h"

#include <functional>
#include <string>
#include <string_view>

class CVersuch;

namespace grado1 {

// The exchange file sieb.tmp as this program reads and writes it: code page 1252, CR LF.
// In: lines 1 to 31 are fields 0 to 30 (the text behind the first three characters), then the
// lines of fields 31 and 32, then the mode line, of which exactly "35~R" means read only.
// Fields 31 and 32 are kept for the printout, which shows them as the main program does.
// Out: fields 0 to 30 and nothing else.

enum class LeseErgebnis { Ok, NichtGeoeffnet, ZuKurz };

// The path as given on the command line, every double quote removed.
std::string AustauschPfad(std::string_view argument);

// After a failed read, grund (when given) says why, in German.
LeseErgebnis LeseAustauschDaten(std::string_view bytes, CVersuch &versuch, bool &nurLesen,
                                std::string *grund = nullptr);
LeseErgebnis LeseAustauschDatei(const std::string &pfad, CVersuch &versuch, bool &nurLesen,
                                std::string *grund = nullptr);
// The message of a failed read ("ERROR 7071 ..." or "ERROR 7072 ..."), the reason after it.
std::string LeseFehlertext(LeseErgebnis ergebnis, const std::string &pfad,
                           const std::string &grund = {});

std::string AustauschDaten(const CVersuch &versuch);
// Through the safe save, so that a failed write never leaves a half file; false after a fault,
// with the reason in grund (when given).
bool SchreibeAustauschDatei(const std::string &pfad, const CVersuch &versuch,
                            std::string *grund = nullptr);
std::string SchreibFehlertext(const std::string &pfad, const std::string &grund = {});
// The main program did not take the answer "GESPEICHERT": the sieving is only in the file.
std::string AntwortFehlertext(const std::string &pfad);

// The sieving's results as the record holds them: its passings ((3,1), the report's (3,10),
// the statistics' (10,0)), its verdict (the status of "VA_SIEBL", the requirement rows of
// (4,0), the sieves not met of (10,1), the ballast notes of (18,9) and (18,10), the U value's
// sentence of (3,33)) and every other value the pages compute and hand back: the rest of field
// 3 (retained shares, sums, loss, the values to print of (3,32)), the loss, fines and k of
// (7,9), (7,10) and (7,12), the alkali fractions (27,0), the ballast masses (27,1), (27,2) and
// the mass after sieving (18,2), which the main program's ballast methods take as their total;
// not the masses that restate the entries ((3,15), (3,16)); and, as text, the entry aids' state
// and the grading-method code (27,3) to (27,6), which only an aid's OK changes, even where the
// masses it gives are those the page held. Two records give the same text exactly when these
// say the same: a number counts by its value however it is spelled, a text that is no number
// holds no value (except among the labels of (3,32)), and a missing status is "0".
std::string SiebErgebnis(const CVersuch &versuch);

// What the record says about the run.
struct CLaufFlags
{
    bool m_bGleisschotter = false;
    bool m_bNachEN13450 = false;
    bool m_bTrocken = false;
    bool m_bStetig = false;
    bool m_bKumulativ = false;
};
CLaufFlags LeiteFlagsAb(const CVersuch &versuch);

inline constexpr const char *kGespeichert = "GESPEICHERT";
inline constexpr const char *kNichtGespeichert = "NICHT GESPEICHERT";
// The title the answer goes to, and the environment variable that carries the one-time token
// of the main program's hand-over.
inline constexpr const char *kPramoInaktiv = "pramo (inactive)";
inline constexpr const char *kTokenVariable = "PRAMO_SIEB_TOKEN";

// The state of the pages that decides the close.
struct CSchliessZustand
{
    bool m_bGeaendert = false;
    bool m_bGespeichert = false;
    bool m_bNurLesen = false;
};

enum class Schliessen { Bleibt, Gespeichert, NichtGespeichert };

// The close rule of the main window: asks through frage (text, caption, style) when something
// changed, saves through speichern on Yes; Bleibt keeps the window open without an answer.
Schliessen Schliessregel(
    const CSchliessZustand &zustand,
    const std::function<pf::Answer(const std::string &, const std::string &, unsigned)> &frage,
    const std::function<bool()> &speichern);

} // namespace grado1

#pragma once

#include "Versuch.h"
#include "platform/Channel.h"
#include "platform/Process.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The hand-over of one record to the sieve-analysis program: the exchange file sieb.tmp
// (code page 1252, CR LF), the one-time token and the wait for the answer.
//
// Flow: write sieb.tmp -> start grado1 with the path as its argument and the token in its
// environment -> listen on the channel of "pramo (inactive)" -> the first answer with the token
// (or the end of grado1) spends the token -> the caller reads sieb.tmp back on "GESPEICHERT".

// 33 field lines and the mode line "35~W".
std::string SiebTmpDaten(const CVersuch &versuch);
// False when the file cannot be written whole (the safe save leaves no half file); grund then
// says why, in German.
bool SchreibeSiebTmp(const std::filesystem::path &datei, const CVersuch &versuch,
                     std::string *grund = nullptr);

// FremderVersuch: the file names another record (id or test number) than the one handed over.
enum class SiebTmpLesen { Ok, NichtGeoeffnet, ZuKurz, FremderVersuch };

// Fields 0 to 30 of the file into a copy of the record; only a complete read of the record that
// was handed over replaces them in the record, at once, with (1,6) stamped today. On failure the
// record is unchanged.
// gelesen (when given) receives the file's bytes.
SiebTmpLesen LeseSiebTmp(const std::filesystem::path &datei, CVersuch &versuch,
                         std::string *gelesen = nullptr);
SiebTmpLesen LeseSiebTmpDaten(std::string_view bytes, CVersuch &versuch);
// "ERROR 9812 ..." or "ERROR 4545 ..." (also for another record's file) with the path.
std::string SiebTmpFehlertext(SiebTmpLesen fehler, const std::string &pfad);
std::string SiebTmpSchreibFehlertext(const std::string &pfad, const std::string &grund = {});

// A sieving that grado1 saved into sieb.tmp and no run of pramo took (pramo ended before the
// answer, or refused it): the file as grado1 writes it (31 lines, none of pramo's mode line), of
// a test of this store, passing the read-back's checks, whose sieving or verdict the test does
// not hold, judged against the material, sieve tower and limit curves the test has now. Test and
// file are compared as the test is written into the file.
struct CSiebAngebot
{
    const CVersuch *m_pVersuch = nullptr;
    CVersuch m_neu;         // the test with the file's sieving, all else as it is now
    std::string m_strDaten; // the file's bytes
};
std::optional<CSiebAngebot> FindeSiebAngebot(std::string_view bytes,
                                             const std::vector<const CVersuch *> &versuche);
std::optional<CSiebAngebot> LeseSiebAngebot(const std::filesystem::path &datei,
                                            const std::vector<const CVersuch *> &versuche);
// The question whether to take it; vorUebergabe: a hand-over is about to overwrite the file.
std::string SiebAngebotFrage(const CSiebAngebot &angebot, const std::string &pfad,
                             bool vorUebergabe);
// A sieving in the store is not offered again: the file goes, unless it holds other bytes by now.
void EntferneSiebTmp(const std::filesystem::path &datei, std::string_view daten);

class CSiebuebergabe
{
public:
    static constexpr const char *kTitel = "pramo (inactive)";
    static constexpr const char *kTokenVariable = "PRAMO_SIEB_TOKEN";
    static constexpr const char *kGespeichert = "GESPEICHERT";
    static constexpr const char *kNichtGespeichert = "NICHT GESPEICHERT";

    // The answer's text; "NICHT GESPEICHERT" when the program ended without an accepted one.
    // False refuses an answer from the channel: the sender gets no acknowledgement and the
    // hand-over waits on, until the program ends.
    using Ende = std::function<bool(const std::string &antwort)>;

    // Starts the program with the arguments and a fresh token; on failure shows text 5149, or
    // that the answer could not be received, and returns false. ende runs from the event loop,
    // for each answer until it accepts one, or once when the program ends without: for an
    // answer inside the channel's handler, and the sender is acknowledged (or refused) when it
    // returns, so whatever may wait on the disk or the user must be queued from it.
    bool Starte(const std::string &programm, const std::vector<std::string> &argumente, Ende ende);
    bool IsAktiv() const { return !m_strToken.empty(); }
    // The program of the last start still runs (it may outlive its answer a moment).
    bool LaeuftNoch() const { return m_programm && m_programm->isRunning(); }
    // An answer as it arrives on the channel; true when it was accepted (the token and ende).
    bool NimmAntwort(const std::string &token, const std::string &text);

    // A token of 32 hex digits from the system's random source.
    static std::string NeuesToken();

private:
    void Beende(const std::string &antwort);
    void Schliesse();

    std::string m_strToken;
    Ende m_ende;
    pf::ChannelServer m_kanal;
    // A new one per start: a program that has answered may still be ending.
    std::unique_ptr<pf::ChildProcess> m_programm;
};

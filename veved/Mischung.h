#pragma once

#include "platform/TextFile.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSliderVerwaltung;

// The line of one component in the chart.
struct CKurvenStil
{
    std::uint32_t farbe = 0; // 0x00BBGGRR
    int breite = 1;          // 1..5
    int stil = 0;            // 0..4, 0 solid
    int vierte = 0;          // kept as read

    std::string GetAlsText() const;
    // Six numbers set everything; else a hex number sets the colour; else nothing changes.
    void LeseAusText(const std::string &text);
};

// One component of a mix.
class CMaterial
{
public:
    std::vector<std::string> m_aSiebe;
    std::vector<std::string> m_aDurchgaenge;
    std::vector<std::optional<double>> m_aDurchgangZiel; // none where nobody knows it
    std::string m_strGrundpreis;
    std::string m_strGrundpreisDatum; // DD.MM.YYYY
    std::string m_strBezeichnung;
    std::string m_strSiebe;
    std::string m_strDurchgaenge;
    bool m_bFix = false;
    bool m_bAktiv = false;
    int m_nAnteil = 0;

    // gruppe1 and gruppe2 with their brackets, gruppe3 without.
    void LeseAusText(const std::string &gruppe1, const std::string &gruppe2,
                     const std::string &gruppe3);
    std::string GetAlsText() const;
    const std::string &GetBezeichnung() const { return m_strBezeichnung; }
    std::string GetPruefnummer() const;
    std::string GetMaterialname() const;
};

inline constexpr int kMaxKomponenten = 20;
inline constexpr const char *kStandardZielturm =
    "90.0;63.0;56.0;45.0;31.5;22.4;16.0;11.2;8.0;5.0;2.0;0.25;0.063;0.02";

// Everything a mix file carries. Texts are held as UTF-8; the file is code page 1252.
struct CMischung
{
    std::string m_strBezeichnung;
    std::string m_strZielturm = kStandardZielturm;
    std::string m_strAnfordString;
    std::string m_strSDM;
    std::string m_strSollkurven;
    std::string m_strAngelegtAm;
    std::string m_strKopftextLinks;
    std::string m_strKopftextRechts;
    std::string m_strAlleKurvenDrucken;
    std::string m_strMaterialtabelleDrucken = "1";
    std::string m_strDateipfadDrucken = "1";
    std::string m_strLogoDrucken = "0";
    bool m_bGraf360 = false;
    int m_nNkDurchgang = 0;
    std::string m_strBemerkung;
    bool m_bOhneMischung = false;
    std::array<CKurvenStil, kMaxKomponenten> m_aKurvenStil{};
    std::vector<CMaterial> m_aMaterial;
    std::string m_strDateipfad;

    // Shares and flags as the manager holds them now.
    void UebernimmAnteile(const CSliderVerwaltung &verwaltung);
    // Fills a manager with the shares and flags of the components.
    void FuelleVerwaltung(CSliderVerwaltung &verwaltung) const;
};

enum class ELeseStatus {
    Ok,
    NichtLesbar, // cannot be opened (or is no regular file)
    Ungueltig,   // too large, NUL bytes or no line of the format
};

struct CLeseErgebnis
{
    ELeseStatus status = ELeseStatus::Ok;
    bool bAnteileKorrigiert = false; // shares or flags had to be set right
};

// Reads the bytes of a mix file into mischung, which keeps its tower (that comes from the
// profile, not from the file). Nothing is changed when the bytes are refused.
CLeseErgebnis LeseMischungsText(std::string_view bytes, CMischung &mischung);
// stand (when given) remembers the bytes of a file read whole, so that a later save can tell
// whether another program changed the file meanwhile.
CLeseErgebnis LeseMischungsdatei(const std::filesystem::path &pfad, CMischung &mischung,
                                 pf::FileSnapshot *stand = nullptr);

// The file's bytes: code page 1252, CR LF. anforderungTitel is the chosen requirement's title.
std::string GetMischungsText(const CMischung &mischung, const std::string &anforderungTitel);
// Through the safe save; false (with reason) leaves any old file untouched. On success stand
// (when given) remembers the bytes written.
bool SchreibeMischungsdatei(const std::filesystem::path &pfad, const CMischung &mischung,
                            const std::string &anforderungTitel, std::string *reason = nullptr,
                            pf::FileSnapshot *stand = nullptr);

// The message of a file that could not be read, as "ERROR 8777\n\n[path] text".
std::string GetLesefehlerMeldung(const std::string &pfad, ELeseStatus status);
std::string GetSchreibfehlerMeldung(const std::string &pfad);
// Whether the file still holds what stand remembers; a file too large for a mix counts as changed.
pf::FileSnapshot::State PruefeMischungsdatei(const std::filesystem::path &pfad,
                                             const pf::FileSnapshot &stand);
// The question before a save over a file that another program changed since this one read or
// last wrote it: Ja overwrites, Nein saves under another name, Abbrechen saves nothing.
std::string GetFremdGeaendertFrage(const std::string &pfad);
extern const char *const kAnteileKorrigiertText;

// '[' and ']' become '(' and ')', so that a value cannot end its bracket group early.
std::string ErsetzeKlammern(std::string_view text);
// A text typed by the user for a bracketed value: brackets replaced, '|' is dropped.
std::string BereinigeFeldtext(std::string_view text);

// Local time as "%y%m%d%H%M%S".
std::string ErzeugeZeitstempelName(std::time_t zeit);
// "<ordner>/<stamp>.pmm" for the first second from zeit on whose file does not exist yet (or
// cannot be looked for).
std::filesystem::path FreierMischungsPfad(const std::filesystem::path &ordner, std::time_t zeit);

#pragma once

#include "Dib.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace pf {
class Dc;
class Profile;
struct DeviceCaps;
struct Pen;
struct Rect;
} // namespace pf

// Test-method keys of the material-definition records, walked up to the empty entry.
inline constexpr std::array<std::string_view, 15> g_aPruefartSchluessel = {
    "VA_KORNF", "VA_ORGAN",   "VA_BRUCH", "VA_PETRO",   "VA_RCZUS",
    "VA_UWERT", "VA_WASSERG", "VA_PLATT", "VA_FLIESSK", "VA_ALKALI",
    "VA_WBS",   "VA_100MM",   "VA_ROHDI", "VA_SANDEQ",  ""};

// The folder of the running program file; false, with the text unchanged, when it is unknown.
bool GetProgrammOrdner(std::string &ordner);

class CProfilSchreibfehler;

// All profile access of the programs. Every section but exactly "Workspace" and "Settings"
// lies in "pramo.ini" of the data folder, which the five programs share; those two stay with
// the user. Before the ini file is known, its sections read their defaults and writes fail.
class CProfil
{
public:
    CProfil();
    ~CProfil();

    // Case matters: "settings" is an ini section.
    static bool IstIniSektion(std::string_view sektion);

    void SetIniDatei(const std::filesystem::path &datei);
    void SetBenutzerSpeicher(std::unique_ptr<pf::Profile> speicher);

    int GetProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe) const;
    std::string GetProfileString(std::string_view sektion, std::string_view schluessel,
                                 std::string_view vorgabe = {}) const;
    bool WriteProfileInt(std::string_view sektion, std::string_view schluessel, int wert);
    bool WriteProfileString(std::string_view sektion, std::string_view schluessel,
                            std::string_view wert);

private:
    friend class CProfilSchreibfehler;
    pf::Profile *Ziel(std::string_view sektion) const;
    static std::string BehaltenSchluessel(std::string_view sektion, std::string_view schluessel);

    std::unique_ptr<pf::Profile> m_ini;
    std::unique_ptr<pf::Profile> m_benutzer;
    CProfilSchreibfehler *m_pSchreibfehler = nullptr;
    // Values a user set on purpose that could not be stored; they hold until the program ends
    // or the store is set anew, and a later write that succeeds replaces them.
    std::map<std::string, std::string> m_behalten;
};

// Notes the first write of the program's profile that fails while it lives. One OK of a
// settings dialog writes many keys; the user is told once, with the reason, not per key. With
// behalten the values that fail are kept for the rest of the run, and every read of them gives
// what the user set.
class CProfilSchreibfehler
{
public:
    explicit CProfilSchreibfehler(bool behalten = false);
    ~CProfilSchreibfehler();
    CProfilSchreibfehler(const CProfilSchreibfehler &) = delete;
    CProfilSchreibfehler &operator=(const CProfilSchreibfehler &) = delete;

    bool IstFehlgeschlagen() const { return m_bFehlgeschlagen; }
    // The file that could not be written and why, in German.
    const std::filesystem::path &GetDatei() const { return m_datei; }
    const std::string &GetGrund() const { return m_strGrund; }

private:
    friend class CProfil;
    void Notiere(const std::filesystem::path &datei, const std::string &grund);

    CProfilSchreibfehler *m_pAeusserer;
    bool m_bBehalten;
    bool m_bFehlgeschlagen = false;
    std::filesystem::path m_datei;
    std::string m_strGrund;
};

// The program's one profile.
CProfil &GetProfil();

// The settings every program holds: folders, the 17 layout entries of the charts, print
// margins and area, the logo box.
class CAppEinstellungen
{
public:
    static constexpr int kAnzLayout = 17;

    CAppEinstellungen();

    // Finds the data folder ("datapfad.dat" beside the program, else its folder "data") and
    // loads the settings; false only when the folder named in "datapfad.dat" is unreachable.
    bool Init();
    void Laden();
    void Speichern();
    // The layouts that keep their look whatever is stored; Laden applies them.
    void SetzeFesteLayouts();

    // The archive folder that a stored value names, as the full path the system reaches,
    // without "..". The data folder's own "archiv" is stored as that name and every relative
    // value is read against the data folder, so that a copied or moved data folder archives into
    // its own folder, never into the old place's.
    static std::string ArchivOrdnerAus(const std::string &datenOrdner,
                                       const std::string &gespeichert);
    // The value stored for an archive folder: "archiv" for the data folder's own, any other
    // folder as chosen.
    static std::string ArchivOrdnerZumSpeichern(const std::string &datenOrdner,
                                                const std::string &ordner);
    // The archive folder in force, read against this data folder; never the file again, which
    // may hold older values when storing failed. Every use and every display of the folder
    // goes through it.
    std::string GetArchivOrdner() const;
    // Whether an archive folder is there to take or give files. Only the data folder's own
    // "archiv" is created when missing; a folder chosen elsewhere never is, since on a share that
    // is not mounted that would write under the mount point. False, with the message naming the
    // folder, when it is not there.
    static bool ArchivOrdnerBereit(const std::string &datenOrdner, const std::string &ordner,
                                   std::string *meldung = nullptr);
    // The same, the message shown to the user.
    static bool ArchivOrdnerBereit(const std::string &datenOrdner, const std::string &ordner,
                                   QWidget *owner);
    // False, with a message naming both, when a folder the user chose (a relative one counted
    // from the data folder) is the "archiv" of another data folder: stored, it would be read as
    // this data folder's own archive, so the folder in force (inKraft, as shown) stays. That one
    // is never refused. Also false when pramo.ini cannot hold the value that would be stored.
    static bool ArchivWahlMoeglich(const std::string &datenOrdner, const std::string &gewaehlt,
                                   const std::string &inKraft, std::string *meldung = nullptr);
    // Whether pramo.ini can hold the value that would be stored for a folder.
    static bool ArchivOrdnerSpeicherbar(const std::string &datenOrdner, const std::string &ordner);
    // Whether a folder typed or picked (a relative one counted from the data folder) is the
    // folder in force (inKraft, as shown), in any spelling.
    static bool IstArchivOrdnerInKraft(const std::string &datenOrdner, const std::string &ordner,
                                       const std::string &inKraft);
    // Takes the values a settings dialog confirmed for the rest of the run, as a load of them
    // from the file would give them.
    void Uebernimm(const CAppEinstellungen &neu);

    // Printable area of the printer page in 0.01 mm with y growing upwards, its margins
    // counted from the paper's edge.
    void GetDruckRect(pf::Dc &dc, pf::Rect &r);
    void GetDruckRect(const pf::DeviceCaps &caps, pf::Rect &r);
    // The pen of layout entry i; false, with the pen unchanged, for an entry outside 0..16.
    bool ErzeugeStift(pf::Pen &stift, int i, int basis) const;
    // The logo box of a report page: left and bottom edge, the logo inside, or without one a
    // crossed box when asked.
    void ZeichneLogoFeld(pf::Dc &dc, const pf::Rect &r, bool kreuzWennLeer) const;

    std::string m_strDatenOrdner;
    std::string m_strIniDatei;
    // The archive folder as stored and as given, a relative one not resolved: pramo.ini lies in
    // the shared data folder, and every desk reads it against its own way to that folder.
    // "archiv" for the data folder's own; GetArchivOrdner gives the folder it names.
    std::string m_strArchivOrdner;
    std::string m_strProgrammOrdner;
    int m_bLogoDrucken = 1;
    double m_dRandLinks = 1.7;
    double m_dRandOben = 0.8;
    double m_dDruckBreite = 18.3;
    double m_dDruckHoehe = 27.5;
    int m_bKeinSicherungsHinweis = 1;
    std::array<std::uint32_t, kAnzLayout> m_aFarbe{};
    std::array<int, kAnzLayout> m_aBreite{};
    std::array<int, kAnzLayout> m_aStil{};
    std::array<int, kAnzLayout> m_aWert4{};
    // Drawn into the logo box when set; nothing fills it yet.
    CDib m_dibLogo;

private:
    void BerechneDruckRect(const pf::DeviceCaps &caps, pf::Rect &r) const;
};

// The running program's settings, registered by its application object; code that runs without
// one (tests, tools) gets a default object unless it registers its own.
const CAppEinstellungen &GetAppEinstellungen();
void SetAppEinstellungen(const CAppEinstellungen *einstellungen);

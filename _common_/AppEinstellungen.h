#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {
class Profile;
}

// Test-method keys of the material-definition records, walked up to the empty entry.
inline constexpr std::array<std::string_view, 15> g_aPruefartSchluessel = {
    "VA_KORNF", "VA_ORGAN",   "VA_BRUCH", "VA_PETRO",   "VA_RCZUS",
    "VA_UWERT", "VA_WASSERG", "VA_PLATT", "VA_FLIESSK", "VA_ALKALI",
    "VA_WBS",   "VA_100MM",   "VA_ROHDI", "VA_SANDEQ",  ""};

// The folder of the running program file; false, with the text unchanged, when it is unknown.
bool GetProgrammOrdner(std::string &ordner);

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
    pf::Profile *Ziel(std::string_view sektion) const;

    std::unique_ptr<pf::Profile> m_ini;
    std::unique_ptr<pf::Profile> m_benutzer;
};

// The program's one profile.
CProfil &GetProfil();

// A pen of a layout entry: style 0..4 (solid, dash, dot, dash-dot, dash-dot-dot), width in
// logical units (0 the thinnest line), colour with red in the lowest byte.
struct StiftWerte
{
    int stil = 0;
    int breite = 0;
    std::uint32_t farbe = 0;
    friend bool operator==(const StiftWerte &, const StiftWerte &) = default;
};

// Printing rectangle in 0.01 mm with y growing upwards.
struct DruckRechteck
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DruckRechteck &, const DruckRechteck &) = default;
};

// What the logo box of a report page draws, in the page's units (0.01 mm, y up).
struct LogoFeldPlan
{
    struct Linie
    {
        int x1, y1, x2, y2;
        friend bool operator==(const Linie &, const Linie &) = default;
    };
    std::vector<Linie> rahmen; // solid black, width 10
    bool mitBild = false;
    DruckRechteck bild;       // the logo bitmap stretched into this
    std::vector<Linie> kreuz; // outline and diagonals with the pen of the caller
};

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

    // Printable area from the printer's size in mm and its printable offset in 0.01 mm.
    void GetDruckRect(int breiteMm, int hoeheMm, int versatzX, int versatzY, DruckRechteck &r);
    // False, with the pen unchanged, for an entry outside 0..16.
    bool ErzeugeStift(StiftWerte &stift, int i, int basis) const;
    LogoFeldPlan PlaneLogoFeld(const DruckRechteck &r, bool kreuzWennLeer) const;
    bool HatLogo() const { return m_bLogoBild; }
    void SetHatLogo(bool bild) { m_bLogoBild = bild; }

    std::string m_strDatenOrdner;
    std::string m_strIniDatei;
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

private:
    bool m_bLogoBild = false;
};

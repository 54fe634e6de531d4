#pragma once

#include "StatTabelle.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The content of one statistics file: its key lines as a map, the test records in file order,
// the kind of statistics and the sampling period.
class CStatistik
{
public:
    enum Art { Zeitraum = 1, Tag = 2, Material = 3 };

    virtual ~CStatistik() = default;

    // Takes the raw lines of the file (code page 1252) up to and including the first line that
    // begins with DATA_STOP, or to the end.
    virtual void Serialize(std::string_view bytes);
    // Reads a regular file; false with the reason when it cannot be read.
    bool Lese(const std::filesystem::path &pfad, std::string *grund = nullptr);
    bool ZerlegeDaten();

    bool TypEnthaelt(std::string_view text) const;
    std::string GetTyp() const { return Wert("TYP"); }
    bool IstNoetig(std::string_view code) const;
    bool IstPetroNoetig() const;
    bool IstRczusNoetig() const;
    std::string GetArtText() const;
    std::string GetBetreiberWerkText() const;
    std::string GetBetreiberWerk() const;
    void BaueKopf(std::vector<std::string> &labels, std::vector<std::string> &werte) const;
    // The table's columns for a page of the given width in 0.01 mm (0: the screen).
    void BaueTabelle(StatTabelle &tabelle, int seitenBreite, const StatRaender &raender) const;

    // The value of a key; empty when the file has none.
    const std::string &Wert(std::string_view key) const;
    void SetWert(std::string_view key, std::string wert);

    bool m_bGleisschotter = false;
    int m_nArt = Material;
    std::string m_strVon;
    std::string m_strBis;
    std::vector<std::string> m_aZeilen;
    std::unordered_map<std::string, std::string> m_Werte;
    std::vector<std::string> m_aVersuche;
    std::string m_strKurvenpunkte;
};

// "2024-03-04" -> "04.03.2024"; other lengths unchanged.
std::string DatumIsoNachDeutsch(const std::string &datum);
// Whether the two dates (year-month-day with hyphens, or eight digits) span exactly one
// calendar week from Monday to Sunday; then woche is its ISO week number.
bool IstKalenderwoche(const std::string &von, const std::string &bis, int *woche = nullptr);
// " (10. KW)" when the two dates span one calendar week, else empty.
std::string KalenderwochenText(const std::string &von, const std::string &bis, int textId);

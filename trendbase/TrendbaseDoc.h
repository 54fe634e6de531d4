#pragma once

#include "Statistik.h"

#include <filesystem>
#include <string>
#include <vector>

// One printed page of a statistics document.
struct pageInfo
{
    enum Art { Diagramm = 0, Tabelle = 1, Neben = 2, Petro = 3, Rczus = 4 };
    static constexpr int kErsteGruppe = 1 << 0;
    static constexpr int kLetzteGruppe = 1 << 8;

    int art = Tabelle;
    int teil = 1; // 1 ... 3 table parts, 4 secondary, 5 petrography, 6 recycled, 7 chart
    int gruppe = 0;
    int ersterSieb = 0;
    int anzSiebe = 0;
    int ersteZeile = 0;
    int anzZeilen = 0;
    int passt = 0; // byte 0 secondary, byte 1 petrography, byte 2 recycled block fits
};

// One statistics file opened for showing and printing; never written.
class CTrendbaseDoc
{
public:
    // Reads and takes the file apart; false with a message text when it cannot be read.
    bool Oeffne(const std::filesystem::path &pfad, std::string *fehler = nullptr);
    // The same from bytes already read (tests, benchmark).
    void Lade(std::string_view bytes, const std::string &titel);

    const std::string &GetTitle() const { return m_strTitel; }
    const std::filesystem::path &GetPfad() const { return m_pfad; }

    bool m_bStatistikblock = true;
    bool m_bDiagrammseite = false;
    int m_nKopfHoehe = 3000;
    int m_nTabellenkopfHoehe = 1200;
    int m_nStatistikHoehe = 2600;
    int m_nZeilenHoehe = 400;
    int m_nSeiten = 0;
    std::vector<pageInfo> m_aSeiten;
    CStatistik m_Statistik;

private:
    void NachDemLaden();

    std::string m_strTitel;
    std::filesystem::path m_pfad;
};

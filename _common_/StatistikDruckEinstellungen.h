#pragma once

#include <array>

// What a printed or shown statistics file contains: thirteen flags of the profile section
// "Statistiken". The main program's settings dialog and the statistics program read and write
// them through this one routine, so that a change in either holds for both.
class CStatistikDruckEinstellungen
{
public:
    static constexpr int kAnzWerte = 10;

    void Laden();
    void Speichern() const;

    bool m_bFirmenlogoDrucken = false;
    bool m_bStatistikDruck = false; // share of tests meeting the requirements
    bool m_bLeereSpalten = false;
    // Mean, standard deviation, coefficient of variation, plant-typical grading, target values,
    // minimum, maximum, range, 5 % and 10 % quantile.
    std::array<bool, kAnzWerte> m_aDrucken = {true, true, true, true,  true,
                                              true, true, true, false, false};
};

#pragma once

#include <string>
#include <vector>

class CVersuch;

// A calendar day; the week list and the period text count whole calendar days, never seconds.
struct CDatum
{
    int jahr = 0, monat = 0, tag = 0;

    static CDatum AusTagesNummer(long long n);
    // "YYYYMMDD"; an invalid text gives a zero date.
    static CDatum AusText(const std::string &text);
    long long TagesNummer() const;
    int Wochentag() const; // Monday 1 ... Sunday 7
    bool Gueltig() const;
    std::string Text() const; // "%Y%m%d"
    CDatum PlusTage(long long n) const { return AusTagesNummer(TagesNummer() + n); }
    friend auto operator<=>(const CDatum &, const CDatum &) = default;
};

// What the statistics dialog decides, as the selection condition of the file.
struct CStatistikBedingung
{
    bool material = true;
    std::string materialReferenz;
    std::string betreiberNr, werkNr;
    CDatum von, bis;
    std::string kundeId;
    int siebungsart = 0; // 0 all, 1 dry, 2 wet
};
std::string BaueBedingung(const CStatistikBedingung &b);

// The preset first and last sampling day of the selected rows (list order); the marked row is
// the one the view noted as first selected, null for none.
void SammleStatistikAuswahl(const std::vector<const CVersuch *> &ausgewaehlt,
                            const CVersuch *markiert, const CVersuch &befehlsVersuch,
                            std::string &von, std::string &bis);

// The tests of the list that meet the condition, in list order. rows: all rows of the list;
// ausgewaehlt: whether each is selected. warnung receives the "Achtung!" text of tests of the
// same material reference whose material changed (empty when there are none).
std::vector<const CVersuch *> WaehleStatistikVersuche(const std::vector<const CVersuch *> &zeilen,
                                                      const std::vector<bool> &ausgewaehlt,
                                                      const std::string &bedingung,
                                                      const CVersuch &befehlsVersuch,
                                                      std::string &warnung);

// "Der Zeitraum umfasst 3 Tage", or "14. KW" for a Monday-to-Sunday week.
std::string ZeitraumText(const CDatum &von, const CDatum &bis);

struct CWoche
{
    std::string text;
    CDatum montag;
};
// The weeks of a year as the week dialog lists them, up to the week of heute.
std::vector<CWoche> FuelleWochen(int jahr, const CDatum &heute);

#pragma once

#include <span>
#include <string>
#include <vector>

class CVersuch;

// The temporary mix file of the selected tests. mitDaten / ohneDaten count the tests with and
// without sieve data; the text is empty when no test has any.
struct CMischdatei
{
    std::string text; // lines ended by CR LF, code page 1252
    int mitDaten = 0;
    int ohneDaten = 0;
};
CMischdatei BaueMischdatei(std::span<const CVersuch *const> versuche, const std::string &stempel);

// One stored mix file as the mix management lists it.
struct CMischungsZeile
{
    std::string pfad;
    std::string spalten[6];   // shown texts of the six columns
    std::string sortTexte[6]; // what a column click sorts by
};
// The value of the first "LISTCTRLDATEN=" line of a mix file's lines; false when there is none.
bool SucheListctrlDaten(const std::vector<std::string> &zeilen, std::string &wert);
CMischungsZeile BaueMischungsZeile(const std::string &pfad, const std::string &listctrlDaten);

// The lines of a duplicate: name and list line become "KOPIE VON ..."; neuerWert receives the
// new LISTCTRLDATEN value.
std::vector<std::string> KopiereMischung(std::vector<std::string> zeilen, std::string &neuerWert);

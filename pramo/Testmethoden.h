#pragma once

#include <array>
#include <string>

class CVersuch;

// What the test-method handlers store in a record after the dialog of a method ended with OK:
// results, token, statistics values and the ready-made lines of the printed report.

// The 22 test-method keys in the order of the program-wide key table.
inline constexpr std::array<const char *, 22> kTestmethoden = {
    "VA_GRUND",         "VA_SIEBL",      "VA_KORNF",     "VA_PLATT",       "VA_ORGAN",
    "VA_BRUCH",         "VA_PETRO",      "VA_RCZUS",     "VA_WASSERG",     "VA_SANDEQ",
    "VA_FLIESSK",       "VA_ALKALI",     "VA_ROHDI",     "VA_WBS",         "VA_100MM",
    "VA_GS_KORNFORM",   "VA_GS_UMWELT",  "VA_GS_WASSER", "VA_GS_KRISTALL", "VA_GS_PLATTIGKEIT",
    "VA_GS_LAENGER100", "VA_GS_REINHEIT"};

// Part teil of the record's material-definition entry (field 25) for the key; part 1 is the
// requirement text, part 2 of "VA_KORNF" the dialog mode.
std::string GetMaterialEintragTeil(const CVersuch &v, const std::string &key, int teil);
// True when the material definition has an entry for the key at all.
bool HatMaterialEintrag(const CVersuch &v, const std::string &key);

// The value with "_*" appended when the requirement is not met (status "9").
std::string MitMarke(const std::string &wert, const std::string &status);
// Flag of a report line: " " for status "1", "2" met ("8"), "1" not met ("9"), else empty.
std::string BerichtsFlag(const std::string &status);
// label "@@" value "@" requirement in display form "@" flag; empty unless the status is "8",
// "9" or "1".
std::string BerichtsZeile(const std::string &label, const std::string &wert,
                          const std::string &anforderung, const std::string &status);

// Field text and status of a dialog that hands back its whole field.
void SpeichereFeld(CVersuch &v, const std::string &key, int feld, const std::string &daten,
                   const std::string &status);

struct CPlattigkeitErgebnis
{
    std::string daten; // field 23, parts 0 to 7
    std::string anforderung;
    std::string rueckstand80;
    std::string durchgang4;
    std::string plattigkeit;
    std::string status;
};
void SpeicherePlattigkeit(CVersuch &v, const CPlattigkeitErgebnis &e);

struct CWassergehaltErgebnis
{
    std::string wassergehalt;
    std::string anforderung;
    std::string nass;
    std::string trocken;
    std::string status;
};
// Field 17 holds a water content (parts 0 to 5, written part by part); railway ballast's water
// absorption writes the same field whole, its stones from part 10 on.
bool IstWassergehaltFeld(const std::string &feld);
// A water absorption in the field is replaced whole, so that no stone or line of it stays.
void SpeichereWassergehalt(CVersuch &v, const CWassergehaltErgebnis &e);

struct CFliesskoeffizientErgebnis
{
    std::array<std::string, 5> einzelwerte;
    std::string fliesskoeffizient; // Ecs, part 5
    std::string anforderung;
    std::string rohdichte;
    std::string referenz; // Ecse, part 11
    std::string status;
};
void SpeichereFliesskoeffizient(CVersuch &v, const CFliesskoeffizientErgebnis &e);
// Part 11 as the dialog gets it: the stored text, or "32.0" while it is empty.
std::string FliesszeitReferenz(const CVersuch &v);

void SpeichereOrganisch(CVersuch &v, const std::string &daten);
void SpeicherePetrographie(CVersuch &v, const std::string &daten, const std::string &status);
void SpeichereRecycling(CVersuch &v, const std::string &daten, const std::string &status,
                        const std::string *statistik);

// "VA_KORNF": the full dialog (fraction lines (4,9)..(4,23) and (4,24)) and the simple one.
// Each save of field 12 clears the report lines another of its dialogs left.
void SpeichereKornform(CVersuch &v, const std::string &daten, const std::string &status);
void SpeichereKornformEinfach(CVersuch &v, const std::string &daten, const std::string &status);
// "VA_GS_KORNFORM" of an aggregate mixture: field 12 and the line (4,2).
void SpeichereKornformGemisch(CVersuch &v, const std::string &daten, const std::string &status);
// "VA_GS_KORNFORM" of railway ballast: field 12; it writes no line of field 4.
void SpeichereKornformGleisschotter(CVersuch &v, const std::string &daten,
                                    const std::string &status);

// "VA_WBS": stores the sheet's text when it differs from field 26; true then.
bool SpeichereWasserbausteine(CVersuch &v, const std::string &daten, const std::string &status);

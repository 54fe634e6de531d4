/*
 * Stores what a test-method dialog returns into a CVersuch record. Each Speichere function writes
 * the field that dialog owns, records the status under the method key through SetPruefartErledigt,
 * and most also set a statistics value, which MitMarke tags when the requirement fails. Report
 * lines are '@'-separated texts of label, value, requirement and the flag from BerichtsFlag,
 * written into parts of field 4 or of the method's own field. The four writers of field 12 each
 * first call LoescheKornformZeilen, so no line another of them left survives on the report.
 */
#include "Testmethoden.h"

#include "Anforderung.h"
#include "DruckText.h"
#include "StringTool.h"
#include "Versuch.h"

namespace {

// Field n of the text split at trenner, as CStringTool numbers its fields; '|' separates the parts
// of a record field.
std::string Teil(const std::string &text, int n, char trenner = '|')
{
    return CStringTool(text).GetField(trenner, n);
}

// Only "8" (met) and "9" (not met) count as judged; "1", a result without a requirement, does not.
bool IstBeurteilt(const std::string &status)
{
    return status == "8" || status == "9";
}

// Field 12 has four writers (simple, per fraction, a mixture's, railway ballast's), the material
// choosing: the report lines of whichever wrote it before belong to a result replaced. A part
// that is empty already stays as it stands.
void LoescheKornformZeilen(CVersuch &v)
{
    // Part 2 is the mixture's line and parts 9 to 24 are the full dialog's fifteen fraction lines
    // and its total line, which the simple dialog also uses.
    const auto leere = [&v](int teil) {
        if (!v.GetFeldTeil(4, teil).empty())
            v.SetFeldTeil(4, teil, {});
    };
    leere(2);
    for (int teil = 9; teil <= 24; ++teil)
        leere(teil);
}

} // namespace

// Field 25 holds the material definition; the key's entry is split at '|', and an entry that is
// empty gives empty parts.
std::string GetMaterialEintragTeil(const CVersuch &v, const std::string &key, int teil)
{
    return Teil(GetNebenpruefungEintrag(v.GetFeld(25), key), teil);
}

bool HatMaterialEintrag(const CVersuch &v, const std::string &key)
{
    return !GetNebenpruefungEintrag(v.GetFeld(25), key).empty();
}

// For example "12.5" with status "9" gives "12.5_*"; "8", "1" and any other status leave the value
// as it is.
std::string MitMarke(const std::string &wert, const std::string &status)
{
    return status == "9" ? wert + "_*" : wert;
}

// The flag digits run opposite to the status digits: met "8" becomes "2", not met "9" becomes "1".
// The empty result for any other status is what BerichtsZeile uses to drop the line.
std::string BerichtsFlag(const std::string &status)
{
    if (status == "1")
        return " ";
    if (status == "8")
        return "2";
    if (status == "9")
        return "1";
    return {};
}

// The value stands after an empty column ("@@"). For example, status "8" gives label "@@" value
// "@" requirement "@2".
std::string BerichtsZeile(const std::string &label, const std::string &wert,
                          const std::string &anforderung, const std::string &status)
{
    if (BerichtsFlag(status).empty())
        return {};
    return label + "@@" + wert + "@" + FormatAnforderung(anforderung, 1) + "@" +
           BerichtsFlag(status);
}

void SpeichereFeld(CVersuch &v, const std::string &key, int feld, const std::string &daten,
                   const std::string &status)
{
    v.SetFeld(feld, daten);
    v.SetPruefartErledigt(key, status);
}

// SetFeld replaces the whole field with parts 0 to 7 first; only afterwards are parts 9 to 12 set
// on top, so the order of these steps matters.
void SpeicherePlattigkeit(CVersuch &v, const CPlattigkeitErgebnis &e)
{
    v.SetFeld(23, e.daten);
    v.SetFeldTeil(23, 9, e.anforderung);
    v.SetFeldTeil(23, 11, e.rueckstand80);
    v.SetFeldTeil(23, 12, e.durchgang4);
    v.SetStatistikWert(11, MitMarke(e.plattigkeit, e.status));
    v.SetPruefartErledigt("VA_PLATT", e.status);
    v.SetFeldTeil(23, 10,
                  BerichtsZeile(LadeText(5207, "Plattigkeitskennzahl [%]:"), e.plattigkeit,
                                e.anforderung, e.status));
}

// A water content uses at most 10 '|'-separated parts, while the ballast's water absorption
// carries stones from part 10 on. So eleven or more parts, or an empty field, mean no water
// content.
bool IstWassergehaltFeld(const std::string &feld)
{
    return !feld.empty() && CStringTool(feld).GetFieldCount('|') <= 10;
}

void SpeichereWassergehalt(CVersuch &v, const CWassergehaltErgebnis &e)
{
    // Clearing first means parts 0 to 5 are written into an empty field, and no stone of an
    // absorption stays behind.
    if (!IstWassergehaltFeld(v.GetFeld(17)))
        v.SetFeld(17, {});
    v.SetFeldTeil(17, 0, e.wassergehalt);
    v.SetStatistikWert(14, MitMarke(e.wassergehalt, e.status));
    v.SetFeldTeil(17, 1, e.anforderung);
    v.SetFeldTeil(17, 4, e.nass);
    v.SetFeldTeil(17, 5, e.trocken);
    v.SetPruefartErledigt("VA_WASSERG", e.status);
    v.SetFeldTeil(17, 3,
                  BerichtsZeile(LadeText(5180, "Wassergehalt") + " [%]:", e.wassergehalt,
                                e.anforderung, e.status));
}

// Parts 0 to 4 take the single values and part 5 the coefficient. The report line goes to part 8,
// and the density line to part 10 only when that report line exists and part 9 holds a density.
void SpeichereFliesskoeffizient(CVersuch &v, const CFliesskoeffizientErgebnis &e)
{
    for (int i = 0; i < 5; ++i)
        v.SetFeldTeil(13, i, e.einzelwerte[static_cast<std::size_t>(i)]);
    v.SetFeldTeil(13, 5, e.fliesskoeffizient);
    v.SetFeldTeil(13, 6, e.anforderung);
    v.SetFeldTeil(13, 9, e.rohdichte);
    v.SetFeldTeil(13, 11, e.referenz);
    v.SetStatistikWert(12, MitMarke(e.fliesskoeffizient, e.status));
    v.SetPruefartErledigt("VA_FLIESSK", e.status);
    const std::string zeile = BerichtsZeile(LadeText(5208, "Fließkoeffizient [s]:"),
                                            e.fliesskoeffizient, e.anforderung, e.status);
    v.SetFeldTeil(13, 8, zeile);
    // The density is read back after part 9 was written, so the line shows exactly the stored
    // text.
    const std::string dichte = v.GetFeldTeil(13, 9);
    v.SetFeldTeil(13, 10,
                  !zeile.empty() && !dichte.empty()
                      ? LadeText(5209, "Rohdichte Fließk. [Mg/m³]:") + "@@" + dichte + "@@0"
                      : std::string());
}

std::string FliesszeitReferenz(const CVersuch &v)
{
    const std::string referenz = v.GetFeldTeil(13, 11);
    return referenz.empty() ? "32.0" : referenz;
}

// Because the status is always "1", the statistics value never gets "_*", and the report flag
// would be " ".
void SpeichereOrganisch(CVersuch &v, const std::string &daten)
{
    // The dialog judges nothing: a result is always one without a requirement.
    SpeichereFeld(v, "VA_ORGAN", 19, daten, "1");
    v.SetStatistikWert(15, v.GetFeldTeil(19, 0));
}

void SpeicherePetrographie(CVersuch &v, const std::string &daten, const std::string &status)
{
    SpeichereFeld(v, "VA_PETRO", 21, daten, status);
    std::string werte;
    // Parts 25 to 32 are each followed by "@", so eight values give eight separators. On status
    // "9", "_*" comes after the last one.
    for (int m = 25; m <= 32; ++m)
        werte += v.GetFeldTeil(21, m) + "@";
    v.SetStatistikWert(20, MitMarke(werte, status));
}

void SpeichereRecycling(CVersuch &v, const std::string &daten, const std::string &status,
                        const std::string *statistik)
{
    // A null statistik clears slot 25 instead of leaving it untouched.
    SpeichereFeld(v, "VA_RCZUS", 15, daten, status);
    // The mixture variant gives no value: one the general variant left belongs to a result
    // replaced.
    v.SetStatistikWert(25, statistik ? MitMarke(*statistik, status) : std::string());
}

// Parts 4, 7 and 8 of field 12 list up to fifteen fractions' sizes, index values and verdicts,
// separated by '_'. Part 2 is the limit, and parts 13 and 14 hold the total and its verdict.
void SpeichereKornform(CVersuch &v, const std::string &daten, const std::string &status)
{
    SpeichereFeld(v, "VA_KORNF", 12, daten, status);
    LoescheKornformZeilen(v);
    const bool beurteilt = IstBeurteilt(status);
    const std::string fraktionen = v.GetFeldTeil(12, 4);
    const std::string kennzahlen = v.GetFeldTeil(12, 7);
    const std::string urteile = v.GetFeldTeil(12, 8);
    const std::string grenze = v.GetFeldTeil(12, 2);
    const std::string label = LadeText(5205, "Kornform für [mm]") + ":@";
    // Every part from 9 to 23 is written, even for fractions past the last one, so lines of an
    // earlier save with more fractions become empty.
    for (int i = 0; i < 15; ++i) {
        const std::string f = Teil(urteile, i, '_');
        std::string zeile;
        // A withdrawn result must not stay on the report.
        if (beurteilt && (f == "1" || f == "0"))
            zeile = label + Teil(fraktionen, i, '_') + "@" + Teil(kennzahlen, i, '_') + "@" +
                    grenze + "@" + (f == "1" ? "2" : "1");
        v.SetFeldTeil(4, 9 + i, zeile);
    }
    const std::string erfuellt = v.GetFeldTeil(12, 14);
    std::string gesamt;
    if (beurteilt && (erfuellt == "1" || erfuellt == "0"))
        gesamt = LadeText(5206, "Kornformkennzahl") + ":@@" + v.GetFeldTeil(12, 13) + "@" + grenze +
                 "@" + (erfuellt == "1" ? "2" : "1");
    v.SetFeldTeil(4, 24, gesamt);
    // Unlike the other writers, the statistics value here gets no "_*" mark.
    v.SetStatistikWert(10, v.GetFeldTeil(12, 13));
}

void SpeichereKornformEinfach(CVersuch &v, const std::string &daten, const std::string &status)
{
    SpeichereFeld(v, "VA_KORNF", 12, daten, status);
    LoescheKornformZeilen(v);
    std::string zeile;
    // find_first_of tests single characters, so any status containing '8', '9' or '1' gets a line.
    if (status.find_first_of("891") != std::string::npos) {
        zeile = LadeText(5204, "Kornform:") + "@@" + v.GetFeldTeil(12, 5) + "@" +
                "<=" + v.GetFeldTeil(12, 2) + "@";
        const std::string erfuellt = v.GetFeldTeil(12, 6);
        // A part-6 verdict of "1" gives flag "2" and anything else but "-1" gives "1". With "-1"
        // the line ends in "@" and carries no flag.
        if (erfuellt != "-1")
            zeile += erfuellt == "1" ? "2" : "1";
    }
    v.SetFeldTeil(4, 24, zeile);
    v.SetStatistikWert(10, MitMarke(v.GetFeldTeil(12, 5), status));
}

void SpeichereKornformGemisch(CVersuch &v, const std::string &daten, const std::string &status)
{
    SpeichereFeld(v, "VA_GS_KORNFORM", 12, daten, status);
    LoescheKornformZeilen(v);
    std::string zeile;
    // Only a judged status writes the line. Status "1" leaves part 2 empty, although BerichtsFlag
    // would give " " for it.
    if (IstBeurteilt(status))
        zeile = LadeText(5204, "Kornform:") + "@@" + v.GetFeldTeil(12, 1) + "@" +
                v.GetFeldTeil(12, 3) + "@" + BerichtsFlag(status);
    v.SetFeldTeil(4, 2, zeile);
}

void SpeichereKornformGleisschotter(CVersuch &v, const std::string &daten,
                                    const std::string &status)
{
    SpeichereFeld(v, "VA_GS_KORNFORM", 12, daten, status);
    LoescheKornformZeilen(v);
}

bool SpeichereWasserbausteine(CVersuch &v, const std::string &daten, const std::string &status)
{
    // An unchanged text returns false before SpeichereFeld, so the status is not recorded again
    // either.
    if (daten == v.GetFeld(26))
        return false;
    SpeichereFeld(v, "VA_WBS", 26, daten, status);
    return true;
}

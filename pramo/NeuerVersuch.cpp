/*
 * Prepares test records for new tests, material assignments and copies. Keys are always formed by
 * writing into a scratch CVersuch and reading back, so comparisons and free-number checks see them
 * exactly as stored. UebernehmeMaterial is the main path: for a new test it writes identifier, key
 * and plant data, then in both cases the material text and record, resets methods on reassignment,
 * writes the sieve fields and the dry or wet mode, refreshes from the material definition and only
 * then picks the default limit curves, which depend on those fields. FreieVersuchId steps second
 * by second until the caller reports an identifier as free.
 */
#include "NeuerVersuch.h"

#include "Anforderung.h"
#include "AppEinstellungen.h"
#include "MaterialDef.h"
#include "PramoDienste.h"
#include "Rohdatensatz.h"
#include "SiebeAuswahlVerwaltung.h"
#include "StringTool.h"
#include "Versuch.h"

#include <ctime>
#include <string_view>

namespace {

bool enthaelt(std::string_view text, std::string_view teil)
{
    return text.find(teil) != std::string_view::npos;
}

// Railway-ballast curves: the upper ones differ by regulation, the lower one only in its top
// point.
constexpr const char *kGleisOben = "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;100;-1}";
// The EN 13450 upper curve adds a point at 63 and tops out at 99 instead of 100.
constexpr const char *kGleisObenEN = "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;99;-1}{63.0;99;-1}";
constexpr const char *kGleisUntenDBS =
    "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99.9;-1}";
constexpr const char *kGleisUnten =
    "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99;-1}";

// Each string carries an upper curve marked 'O' and a lower one marked 'U', with '|1|' here where
// gleisKurven writes '|0|'.
constexpr const char *kKG1 =
    "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.2;26;-1}{0.3;35.5;-1}{0.6;45;-1}{0.85;50;-1}"
    "{2;60;-1}{10;85;-1}{30.2;100;-1}|1|O|"
    "{0.057;0;-1}{0.125;7;-1}{2;40;-1}{20;77;-1}{50;95;-1}|1|U";
constexpr const char *kKorngemisch =
    "{0.063;5;-1}{0.3;20;-1}{2;40;-1}{6;55;-1}{8;60;-1}{20;79;-1}{44;100;-1}|1|O|"
    "{0.063;0;-1}{0.2;1.5;-1}{0.9;10;-1}{9;40;-1}{20;56;-1}{40;76;-1}{60;91.5;-1}|1|U";

// Example: upper A and lower B give 'A|0|O|B|0|U'.
std::string gleisKurven(const char *oben, const char *unten)
{
    std::string s = oben;
    s += "|0|O|";
    s += unten;
    s += "|0|U";
    return s;
}

} // namespace

void LeseNeuVorgaben(CNeuerVersuchVorgaben &vorgaben)
{
    CProfil &profil = GetProfil();
    // Missing profile keys fall back to 0.
    vorgaben.nTrockenNass = profil.GetProfileInt("Siebungen", "defaultTrockenNass", 0);
    vorgaben.nKurvenverlauf = profil.GetProfileInt("Siebungen", "defaultKurvenverlauf", 0);
    vorgaben.nSummenmodus = profil.GetProfileInt("Siebungen", "defaultSummenmodus", 0);
    vorgaben.strHeute = GetHeuteDatum();
    vorgaben.strZeitstempel = GetZeitstempel();
}

std::string GetSchluesselPraefix(const std::string &betreiberNr, const std::string &werkNr)
{
    return betreiberNr + "-" + werkNr + "-";
}

std::string GetPruefnummernSchluessel(const std::string &praefix, const std::string &nummer)
{
    // The record turns separators into '#'; the set must hold the key as stored.
    CVersuch v;
    v.SetFeldTeil(1, 0, praefix + nummer);
    return v.GetFeldTeil(1, 0);
}

bool IstPruefnummerFrei(const CSchluesselMenge &schluessel, const std::string &praefix,
                        const std::string &nummer)
{
    const std::string n = GetPruefnummernSchluessel(praefix, nummer);
    return !schluessel.contains(n) && !GleichBisAufLeerzeichen(n, schluessel);
}

std::string ErzeugeMaterialtext(const std::string &bezeichnung, const std::string &id)
{
    // 100 items: 0 "SDM", 2 the designation, 8 the identifier in brackets, the rest empty or
    // "#" (no requirement).
    std::string text;
    // Ninety-nine separators in all; designation 'Sand' and identifier 'X' start the text
    // 'SDM;;Sand;;;;;;[X];', and items 62 to 99 are all '#'.
    for (int i = 0; i < 100; ++i) {
        if (i > 0)
            text += ';';
        if (i == 0) {
            text += "SDM";
        } else if (i == 2) {
            text += bezeichnung;
        } else if (i == 8) {
            text += "[" + id + "]";
        } else {
            const bool raute = i == 27 || (i >= 29 && i <= 32) || i == 34 || i == 35 || i == 37 ||
                               i == 38 || i == 40 || i == 41 || i == 43 || i == 44 || i == 46 ||
                               i == 47 || i == 49 || i == 50 || i == 52 || i == 54 || i == 55 ||
                               i == 57 || i == 59 || i == 60 || i >= 62;
            if (raute)
                text += '#';
        }
    }
    return text;
}

std::string GetSiebturmListe(const std::string &siebturm)
{
    return SortiereSiebliste(siebturm, " ", ";");
}

std::string GetSiebzeilen(const std::string &liste)
{
    const std::string absteigend = SortiereAbsteigend(liste);
    if (absteigend.empty())
        return {};
    // The last entry of the descending list counts as the smallest: '8;4;2;0.063' gives
    // '8;4;2;0.063;< 0.063', and a single size '4' gives '4;< 4'.
    const std::size_t p = absteigend.rfind(';');
    const std::string kleinste = p == std::string::npos ? absteigend : absteigend.substr(p + 1);
    return absteigend + ";< " + kleinste;
}

bool IstTrockensiebung(const std::string &bezeichnung, int nTrockenNass)
{
    if (enthaelt(bezeichnung, "Trockensiebung"))
        return true;
    // Only the first occurrence counts, and not at the very start of the designation.
    const std::size_t nass = bezeichnung.find("Nasssiebung");
    if (nass != std::string::npos && nass >= 1)
        return false;
    // Any default but 1, including 0, means dry sieving.
    return nTrockenNass != 1;
}

std::string GetVorgabeGrenzkurven(const CVersuch &versuch)
{
    // The order decides when several checks hold: DBS wins over EN 13450, and both win over the
    // general ballast curves.
    if (versuch.IsNachDBS())
        return gleisKurven(kGleisOben, kGleisUntenDBS);
    if (versuch.IsNachEN13450())
        return gleisKurven(kGleisObenEN, kGleisUntenDBS);
    if (versuch.IsGleisschotterPruefung())
        return gleisKurven(kGleisOben, kGleisUnten);
    int nummer = 0;
    // A record that is no grain mixture gets no default curves; numbers 101 to 399 use the
    // record's standard target curves.
    if (!versuch.IsKorngemisch(nummer))
        return {};
    if (nummer >= 101 && nummer <= 399)
        return versuch.GetStandardSollkurven(false);
    const CStringTool material(versuch.GetFeld(5));
    // Items 8 and 2 of field 5 are the bracketed identifier and the designation as
    // ErzeugeMaterialtext writes them.
    if (enthaelt(material.GetField(';', 8) + material.GetField(';', 2), "KG1"))
        return kKG1;
    return kKorngemisch;
}

void UebernehmeMaterial(CVersuch &versuch, const CMaterialDef &material, bool neu,
                        const CNeuerVersuchVorgaben &vorgaben, const std::string &nummer)
{
    const std::string bezeichnung = material.GetWert("BEZEICHNUNG");
    if (neu) {
        const std::string praefix =
            GetSchluesselPraefix(vorgaben.strBetreiberNr, vorgaben.strWerkNr);
        versuch.SetFeldTeil(0, 0, praefix + vorgaben.strZeitstempel);
        // Part by part, so that no name can break the part list.
        const std::string teile[] = {praefix + nummer, "-1", "-1", "-1", "1", vorgaben.strHeute,
                                     vorgaben.strHeute};
        // Field 1 is emptied first so that no part of an earlier key remains.
        versuch.SetFeld(1, "");
        for (int m = 0; m < 7; ++m)
            versuch.SetFeldTeil(1, m, teile[m]);
        // Plant number goes to part 15 and operator number to part 16; GetQuellPraefix reads them
        // back in that order.
        versuch.SetFeldTeil(1, 15, vorgaben.strWerkNr);
        versuch.SetFeldTeil(1, 16, vorgaben.strBetreiberNr);
        versuch.SetFeldTeil(1, 17, vorgaben.strWerkName);
        versuch.SetFeldTeil(1, 18, vorgaben.strBetreiberName);
    }
    // As one part, so that a separator in a designation cannot break the record.
    versuch.SetFeld(5, "");
    versuch.SetFeldTeil(5, 0, ErzeugeMaterialtext(bezeichnung, material.GetWert("ID")));
    versuch.SetMaterialDatensatz(material.GetDatensatz());
    if (!neu) {
        // Every method starts again from no result; the base data do not depend on the
        // material, so their status survives.
        const std::string liste = versuch.GetFeldTeil(29, 0);
        const std::string kopf = "[VA_GRUND:";
        const std::size_t p = liste.find(kopf);
        // The status is read before InitPruefarten clears the method list; it is the single
        // character after '[VA_GRUND:', kept only when the list has one.
        versuch.InitPruefarten();
        if (p != std::string::npos && p + kopf.size() < liste.size())
            versuch.SetPruefartStatus("VA_GRUND", liste.substr(p + kopf.size(), 1));
    }
    const std::string siebe = GetSiebturmListe(material.GetWert("SIEBTURM"));
    versuch.SetFeldTeil(6, 0, siebe);
    versuch.SetFeldTeil(6, 1, "2");
    versuch.SetFeldTeil(3, 2, GetSiebzeilen(siebe));
    if (neu) {
        versuch.SetTrockensiebung(IstTrockensiebung(bezeichnung, vorgaben.nTrockenNass));
        // Default 1 stores '0' in part 3 and every other value '1'; for part 4 only 1 stores '1'.
        versuch.SetFeldTeil(7, 3, vorgaben.nKurvenverlauf == 1 ? "0" : "1");
        versuch.SetFeldTeil(7, 4, vorgaben.nSummenmodus == 1 ? "1" : "0");
    }
    // The material fields are refreshed first because the curve choice reads the record's type
    // checks and field 5.
    versuch.AktualisiereAusMaterialDef();
    versuch.SetFeld(11, GetVorgabeGrenzkurven(versuch));
}

bool HatGleichenSiebturm(const CMaterialDef &material, const CVersuch &versuch)
{
    // The material's tower goes through the same conversion UebernehmeMaterial used for part 0 of
    // field 6, so equal towers compare equal as text.
    return GetSiebturmListe(material.GetWert("SIEBTURM")) == versuch.GetFeldTeil(6, 0);
}

std::string GetQuellPraefix(const CVersuch &quelle)
{
    return GetSchluesselPraefix(quelle.GetFeldTeil(1, 16), quelle.GetFeldTeil(1, 15));
}

void DupliziereVersuch(const CVersuch &quelle, CVersuch &kopie, const std::string &praefix,
                       const std::string &nummer, const std::string &heute,
                       const std::string &zeitstempel)
{
    // Every field is taken as loaded; then key, identifier and the dates in parts 5, 6 and 9 of
    // field 1 are replaced, and all other data of the source stay.
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        kopie.SetFeldBeimLaden(i, quelle.GetFeld(i));
    kopie.SetFeldTeil(1, 0, praefix + nummer);
    kopie.SetFeldTeil(0, 0, praefix + zeitstempel);
    kopie.SetFeldTeil(1, 5, heute);
    kopie.SetFeldTeil(1, 6, heute);
    kopie.SetFeldTeil(1, 9, heute);
    kopie.AktualisiereAusMaterialDef();
}

std::string FreieVersuchId(const std::string &praefix, const CZeitpunkt &zeit,
                           const std::function<bool(const std::string &)> &belegt)
{
    // Counted as universal time: a local clock turned back would give a second twice.
    std::tm tm{};
    tm.tm_year = zeit.jahr - 1900;
    tm.tm_mon = zeit.monat - 1;
    tm.tm_mday = zeit.tag;
    tm.tm_hour = zeit.stunde;
    tm.tm_min = zeit.minute;
    tm.tm_sec = zeit.sekunde;
    // timegm reads the fields as universal time; stepping the time_t and converting back keeps the
    // moment valid, so second 59 plus one becomes second 0 of the next minute.
    std::time_t t = timegm(&tm);
    // Ends: each turn tries another second, and only finitely many identifiers are held.
    for (;; ++t) {
        std::tm z{};
        gmtime_r(&t, &z);
        const CZeitpunkt p{z.tm_year + 1900, z.tm_mon + 1, z.tm_mday,
                           z.tm_hour,        z.tm_min,     z.tm_sec};
        // As the record stores it: a separator in the prefix turns into '#'.
        const std::string id = GetPruefnummernSchluessel(praefix, p.Stempel());
        // Without a callback the first identifier is taken unchecked.
        if (!belegt || !belegt(id))
            return id;
    }
}

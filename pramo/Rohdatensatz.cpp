/*
 * Turns a record's fields into the raw-record dialog's text and back, and keeps the test-number
 * and identifier look-up sets in step with raw edits. A dialog round-trip runs GetRohtext, then
 * BehalteUnberuehrteZeilen on the edited text, then PruefeRohSchluessel. Only if that returns
 * Keiner does the caller apply the text with SetzeRohtext and call FolgeRohSchluesseln.
 * PruefeRohSchluessel reads the keys from a scratch record, so a refused text never touches the
 * real one.
 */
#include "Rohdatensatz.h"

#include "StringTool.h"
#include "Versuch.h"

std::string GetRohtext(const CVersuch &versuch)
{
    std::string text;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i)
        text += versuch.GetFeld(i) + "\r\n";
    return text;
}

void SetzeRohtext(CVersuch &versuch, const std::string &text)
{
    // All CRs are dropped first, so a line ended by CR LF and one ended by LF alone split the same
    // way.
    std::string ohneCR;
    ohneCR.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            ohneCR += c;
    std::size_t anfang = 0;
    for (int i = 0; i < CVersuch::kAnzFelder; ++i) {
        // Once the text has run out, anfang is one past its end. Each remaining field is then
        // emptied rather than read.
        if (anfang > ohneCR.size()) {
            versuch.SetFeld(i, "");
            continue;
        }
        std::size_t ende = ohneCR.find('\n', anfang);
        if (ende == std::string::npos)
            ende = ohneCR.size();
        versuch.SetFeld(i, ohneCR.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    // Called once, after every field is set, so the refresh sees the complete new record.
    versuch.AktualisiereAusMaterialDef();
}

namespace {

// The lines of a text at LF, each without its CR.
std::vector<std::string> Zeilen(const std::string &text)
{
    std::vector<std::string> zeilen = CStringTool(text).GetAllFields('\n');
    for (std::string &zeile : zeilen)
        std::erase(zeile, '\r');
    return zeilen;
}

} // namespace

std::string BehalteUnberuehrteZeilen(const std::string &original, const std::string &gezeigt,
                                     const std::string &bearbeitet)
{
    const std::vector<std::string> o = Zeilen(original);
    const std::vector<std::string> g = Zeilen(gezeigt);
    std::vector<std::string> b = Zeilen(bearbeitet);
    // Lines are matched only by index and only up to the shortest of the three texts. A line that
    // is inserted or removed shifts every later line out of step, and any line beyond that length
    // keeps its edited text.
    for (std::size_t i = 0; i < b.size() && i < o.size() && i < g.size(); ++i) {
        if (b[i] == g[i]) {
            b[i] = o[i];
            continue;
        }
        // A line holds many values: each that still reads as shown in its place keeps its own.
        const std::vector<std::string> op = CStringTool(o[i]).GetAllFields('|');
        const std::vector<std::string> gp = CStringTool(g[i]).GetAllFields('|');
        const std::vector<std::string> bp = CStringTool(b[i]).GetAllFields('|');
        std::string zeile;
        for (std::size_t m = 0; m < bp.size(); ++m) {
            if (m > 0)
                zeile += '|';
            zeile += m < gp.size() && m < op.size() && bp[m] == gp[m] ? op[m] : bp[m];
        }
        b[i] = std::move(zeile);
    }
    // The lines are joined with CR LF but no CR LF is added after the last one.
    std::string text;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += b[i];
    }
    return text;
}

CRohSchluessel GetRohSchluessel(const CVersuch &versuch)
{
    // The brace order follows the struct: the test number (1,0) comes first, then the identifier
    // (0,0).
    return {versuch.GetFeldTeil(1, 0), versuch.GetFeldTeil(0, 0)};
}

namespace {

bool HatRandleerzeichen(const std::string &s)
{
    return !s.empty() && Trim(s).size() != s.size();
}

} // namespace

bool GleichBisAufLeerzeichen(const std::string &schluessel, const CSchluesselMenge &menge,
                             const std::string &ausser)
{
    for (const std::string &n : menge)
        if (n != ausser && n.size() > schluessel.size() && Trim(n) == schluessel)
            return true;
    return false;
}

CRohSchluesselFehler PruefeRohSchluessel(const std::string &text, const CRohSchluessel &alt,
                                         const CSchluesselMenge &pruefnummern,
                                         const CSchluesselMenge &versuchIds,
                                         const std::function<bool(const std::string &)> &archiviert)
{
    CVersuch v;
    SetzeRohtext(v, text);
    const CRohSchluessel neu = GetRohSchluessel(v);
    // Each check runs only when its key changed, so a record that already holds a padded or shared
    // key can still be saved unchanged. Test-number errors are reported before identifier errors.
    if (neu.strPruefnummer != alt.strPruefnummer &&
        (Trim(neu.strPruefnummer).empty() || HatRandleerzeichen(neu.strPruefnummer) ||
         pruefnummern.contains(neu.strPruefnummer) ||
         GleichBisAufLeerzeichen(neu.strPruefnummer, pruefnummern, alt.strPruefnummer)))
        return CRohSchluesselFehler::PruefnummerVergeben;
    if (neu.strVersuchId != alt.strVersuchId &&
        (Trim(neu.strVersuchId).empty() || HatRandleerzeichen(neu.strVersuchId) ||
         versuchIds.contains(neu.strVersuchId) ||
         GleichBisAufLeerzeichen(neu.strVersuchId, versuchIds, alt.strVersuchId) ||
         (archiviert && archiviert(neu.strVersuchId))))
        return CRohSchluesselFehler::VersuchIdUngueltig;
    // This check is reached only when the new identifier itself passed.
    if (neu.strVersuchId != alt.strVersuchId && archiviert && archiviert(alt.strVersuchId))
        return CRohSchluesselFehler::VersuchIdArchiviert;
    return CRohSchluesselFehler::Keiner;
}

void FolgeRohSchluesseln(CSchluesselMenge &pruefnummern, CSchluesselMenge &versuchIds,
                         const CRohSchluessel &alt, const CVersuch &versuch,
                         const std::vector<const CVersuch *> &liste)
{
    TrageSchluesselEin(pruefnummern, versuch.FeldTeilText(1, 0));
    TrageSchluesselEin(versuchIds, versuch.FeldTeilText(0, 0));
    // If a key did not change, the edited record in liste still holds it, so it stays in the set.
    GibSchluesselFrei(pruefnummern, versuchIds, {alt}, liste);
}

void GibSchluesselFrei(CSchluesselMenge &pruefnummern, CSchluesselMenge &versuchIds,
                       const std::vector<CRohSchluessel> &weg,
                       const std::vector<const CVersuch *> &liste)
{
    CSchluesselMenge nummern;
    CSchluesselMenge ids;
    for (const CRohSchluessel &s : weg) {
        nummern.insert(s.strPruefnummer);
        ids.insert(s.strVersuchId);
    }
    // One pass over the list, however many rows went.
    for (const CVersuch *v : liste) {
        if (const auto it = nummern.find(v->FeldTeilText(1, 0)); it != nummern.end())
            nummern.erase(it);
        if (const auto it = ids.find(v->FeldTeilText(0, 0)); it != ids.end())
            ids.erase(it);
    }
    for (const std::string &n : nummern)
        pruefnummern.erase(n);
    for (const std::string &id : ids)
        versuchIds.erase(id);
}

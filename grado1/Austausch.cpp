/*
 * Moves a record between the exchange file and memory, and derives from it the comparison text of
 * its sieving results, its run flags and the close decision. Reading stores each line's text
 * behind its three-character prefix, converted from code page 1252 to UTF-8, in the field of the
 * same position; writing does the reverse for fields 0 to 30. SiebErgebnis spells each number by
 * its value, so that equal results give equal text. Schliessregel gets the question and the save
 * as callbacks and decides without a window of its own.
 */
#include "Austausch.h"

#include "Dezimal.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/Codec.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>

namespace grado1 {

namespace {

constexpr int kFelderZurueck = 31;
constexpr int kFelderHin = 33;
// A record is a few kilobytes; anything far larger is no exchange file.
constexpr std::size_t kMaxGroesse = 64u * 1024 * 1024;

} // namespace

std::string AustauschPfad(std::string_view argument)
{
    std::string pfad(argument);
    // Every double quote goes, not only the outer ones: "C:\a b\sieb.tmp" with its quotes comes
    // back without them.
    pfad.erase(std::remove(pfad.begin(), pfad.end(), '"'), pfad.end());
    return pfad;
}

LeseErgebnis LeseAustauschDaten(std::string_view bytes, CVersuch &versuch, bool &nurLesen,
                                std::string *grund)
{
    const std::vector<std::string> zeilen = pf::splitLines(bytes);
    // Fields 31 and 32 go no further than the printout; the mode line follows them.
    for (int i = 0; i < kFelderHin; ++i) {
        // Running out of lines is tolerated only at index 31 or 32, whose fields then keep what
        // they held; earlier, the read fails with the fields already read left set. 30 lines give
        // ZuKurz with "nur 30 Zeilen, gebraucht werden 31".
        if (static_cast<std::size_t>(i) >= zeilen.size()) {
            if (i >= kFelderZurueck)
                break;
            if (grund)
                *grund = "nur " + std::to_string(zeilen.size()) + " Zeilen, gebraucht werden " +
                         std::to_string(kFelderZurueck);
            return LeseErgebnis::ZuKurz;
        }
        const std::string &z = zeilen[static_cast<std::size_t>(i)];
        // Lines go to fields by position; the prefix is dropped unchecked, and a line of three
        // characters or fewer leaves its field empty.
        versuch.SetFeldBeimLaden(i, z.size() > 3 ? pf::cp1252ToUtf8(z.substr(3)) : std::string());
    }
    // A file of 33 lines or fewer has no mode line and opens editable.
    nurLesen = zeilen.size() > 33 && zeilen[33] == "35~R";
    return LeseErgebnis::Ok;
}

LeseErgebnis LeseAustauschDatei(const std::string &pfad, CVersuch &versuch, bool &nurLesen,
                                std::string *grund)
{
    if (pfad.empty()) {
        if (grund)
            *grund = "kein Dateiname";
        return LeseErgebnis::NichtGeoeffnet;
    }
    std::string bytes, warum;
    LeseErgebnis e = LeseErgebnis::NichtGeoeffnet;
    // When the reader fails, e stays NichtGeoeffnet; warum carries the reason of whichever step
    // failed.
    if (pf::readBytes(pfad, bytes, kMaxGroesse, &warum))
        e = LeseAustauschDaten(bytes, versuch, nurLesen, &warum);
    // grund is written only on failure, with the path in front; after success it keeps what it
    // held.
    if (e != LeseErgebnis::Ok && grund)
        *grund = pfad + ": " + warum;
    return e;
}

std::string LeseFehlertext(LeseErgebnis ergebnis, const std::string &pfad, const std::string &grund)
{
    // Only ZuKurz gets 7072; every other result, NichtGeoeffnet included, gets 7071, whose text
    // also announces that the program ends.
    if (ergebnis == LeseErgebnis::ZuKurz)
        return pf::withReason("ERROR 7072\n\n [" + pfad + "] " +
                                  Uebersetzt(7204, "Inhalt von  konnte nicht gelesen werden."),
                              grund);
    return pf::withReason(
        "ERROR 7071\n\n[" + pfad + "] " +
            Uebersetzt(7203, "konnte nicht geöffnet werden.\nSiebprogramm wird beendet."),
        grund);
}

std::string AustauschDaten(const CVersuch &versuch)
{
    std::string daten;
    char nummer[8];
    // "%02d~" gives the prefixes "00~" to "30~"; every line, the last too, ends in CR LF.
    for (int i = 0; i < kFelderZurueck; ++i) {
        std::snprintf(nummer, sizeof nummer, "%02d~", i);
        daten += nummer + pf::utf8ToCp1252(versuch.GetFeld(i)) + "\r\n";
    }
    return daten;
}

bool SchreibeAustauschDatei(const std::string &pfad, const CVersuch &versuch, std::string *grund)
{
    return pf::SaveFile(pfad, AustauschDaten(versuch), grund);
}

std::string SchreibFehlertext(const std::string &pfad, const std::string &grund)
{
    return pf::withReason("ERROR 8118\n\n[" + pfad + "] " +
                              Uebersetzt(7243, "konnte nicht zum Schreiben geöffnet werden."),
                          grund);
}

std::string AntwortFehlertext(const std::string &pfad)
{
    return std::string("Die Antwort an das Hauptprogramm konnte nicht gesendet werden.\n") +
           "Die Daten bleiben in [" + pfad + "] gespeichert.";
}

namespace {

bool IstZahl(std::string_view t)
{
    // An optional sign, digits and at most one '.' or ',', with at least one digit: "1,5" and
    // "+.5" pass; "-", "1.2.3", "1e3" and the empty text fail. Blanks fail too, so callers trim
    // first.
    std::size_t i = t.starts_with('-') || t.starts_with('+') ? 1 : 0;
    bool ziffer = false;
    bool trenner = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ziffer = true;
        else if ((t[i] == '.' || t[i] == ',') && !trenner)
            trenner = true;
        else
            return false;
    }
    return ziffer;
}

// A value as its exact number ("99.90" and "99.9" alike), the report's "-" as itself; any other
// text holds no value.
std::string Wert(std::string_view text)
{
    const std::string t = Trim(text);
    if (t == "-")
        return t;
    return IstZahl(t) ? LeseDezimal(t).get_str() : std::string();
}

// Trailing separators add nothing.
std::string Werte(const std::string &liste, char trenner)
{
    std::vector<std::string> werte;
    for (const std::string &w : CStringTool(liste).GetAllFields(trenner))
        werte.push_back(Wert(w));
    // Only trailing empties go; inner ones keep their place, so later values keep their position:
    // "x;5;;" gives the same text as ";5", an empty value and then 5, each followed by the
    // separator.
    while (!werte.empty() && werte.back().empty())
        werte.pop_back();
    std::string aus;
    for (const std::string &w : werte)
        aus += w + trenner;
    return aus;
}

// Items that mix labels and values: a number by its value, any other text trimmed.
std::string Eintraege(const std::string &liste, char trenner)
{
    std::string aus;
    for (const std::string &e : CStringTool(liste).GetAllFields(trenner)) {
        const std::string wert = Wert(e);
        // Unlike Werte, every item stays, empty ones included.
        aus += (wert.empty() ? Trim(e) : wert) + trenner;
    }
    return aus;
}

// Every part of field 3 that holds numbers, by value; trailing empty parts add nothing. The
// passings, the values to print and the U value's sentence are compared on their own lines;
// the sum of the sieves' masses (3,15) and the last row's mass (3,16) restate the entries, which
// an untouched sieving shows as 0.0 without anything computed.
std::string Ergebnisteile(const CVersuch &versuch)
{
    std::vector<std::string> teile;
    const int n = CStringTool(versuch.GetFeld(3)).GetFieldCount('|');
    for (int p = 0; p < n; ++p) {
        // Blanked parts stay as empty places rather than being skipped, so every other part keeps
        // its index.
        const bool fuerSich = p == 1 || p == 10 || p == 32 || p == 33;
        const bool eingabe = p == 15 || p == 16;
        teile.push_back(fuerSich || eingabe ? std::string()
                                            : Werte(versuch.GetFeldTeil(3, p), ';'));
    }
    while (!teile.empty() && teile.back().empty())
        teile.pop_back();
    std::string aus;
    for (const std::string &t : teile)
        aus += t + '|';
    return aus;
}

// The groups "{label@sieve(s)@value@requirement@status@category}" of (4,0).
std::string Anforderungszeilen(const std::string &text)
{
    std::string aus;
    // Groups are taken in order and text between them is ignored; an opening brace without a
    // closing one ends the scan.
    for (std::size_t a = text.find('{'); a != std::string::npos;) {
        const std::size_t e = text.find('}', a);
        if (e == std::string::npos)
            break;
        const std::vector<std::string> teile =
            CStringTool(text.substr(a + 1, e - a - 1)).GetAllFields('@');
        aus += '{';
        for (std::size_t i = 0; i < teile.size(); ++i)
            aus += (i == 1 ? Werte(teile[i], '-') : i == 2 ? Wert(teile[i]) : Trim(teile[i])) + '@';
        aus += '}';
        a = text.find('{', e);
    }
    return aus;
}

std::string SiebStatus(const CVersuch &versuch)
{
    const std::string tokens = versuch.GetFeldTeil(29, 0);
    const std::string kopf = "[VA_SIEBL:";
    const std::size_t p = tokens.find(kopf);
    // npos stays npos so that the test below fails; adding kopf's size to it would wrap around to
    // a small index. Only one digit is read: "[VA_SIEBL:12" gives "1".
    const std::size_t s = p == std::string::npos ? p : p + kopf.size();
    if (s < tokens.size() && tokens[s] >= '0' && tokens[s] <= '9')
        return std::string(1, tokens[s]);
    return "0";
}

std::string Merker(const CVersuch &versuch, int feld, int teil)
{
    // Only the exact text "1" counts; anything else, empty included, gives "0".
    return versuch.GetFeldTeil(feld, teil) == "1" ? "1" : "0";
}

} // namespace

std::string SiebErgebnis(const CVersuch &versuch)
{
    // An untouched sieving shows its empty mass after sieving as 0.0: no mass either way.
    const std::string nachSiebung = Trim(versuch.GetFeldTeil(18, 2));
    // Each section starts a new line behind a fixed label, so a value cannot slide into its
    // neighbour's place unnoticed; the entry aids' parts are copied raw, so any change of their
    // text counts.
    return "Status " + SiebStatus(versuch) + "\nDurchgang " +
           Werte(versuch.GetFeldTeil(3, 1), ';') + "\nBericht " +
           Werte(versuch.GetFeldTeil(3, 10), ';') + "\nStatistik " +
           Werte(versuch.GetFeldTeil(10, 0), ';') + "\nNicht erfuellt " +
           Werte(versuch.GetFeldTeil(10, 1), ';') + "\nAnforderungen " +
           Anforderungszeilen(versuch.GetFeldTeil(4, 0)) + "\nSchotter " + Merker(versuch, 18, 9) +
           Merker(versuch, 18, 10) + "\nU-Wert " + Trim(versuch.GetFeldTeil(3, 33)) +
           "\nErgebnisse " + Ergebnisteile(versuch) + "\nKennwerte " +
           Eintraege(versuch.GetFeldTeil(3, 32), '@') + "\nVerlust " +
           Wert(versuch.GetFeldTeil(7, 9)) + " Feinanteil " + Wert(versuch.GetFeldTeil(7, 10)) +
           " k " + Wert(versuch.GetFeldTeil(7, 12)) + "\nAlkali " +
           Werte(versuch.GetFeldTeil(27, 0), ';') + "\nSchottermassen " +
           Wert(versuch.GetFeldTeil(27, 1)) + ";" + Wert(versuch.GetFeldTeil(27, 2)) +
           "\nNach Siebung " + Wert(nachSiebung.empty() ? "0" : nachSiebung) + "\nHilfen " +
           versuch.GetFeldTeil(27, 3) + "|" + versuch.GetFeldTeil(27, 4) + "|" +
           versuch.GetFeldTeil(27, 5) + "|" + versuch.GetFeldTeil(27, 6);
}

CLaufFlags LeiteFlagsAb(const CVersuch &versuch)
{
    CLaufFlags f;
    f.m_bGleisschotter = versuch.IsGleisschotter();
    // Asked only for ballast; otherwise it stays false.
    if (f.m_bGleisschotter)
        f.m_bNachEN13450 = versuch.IsNachEN13450();
    f.m_bTrocken = versuch.GetFeldTeil(7, 2) == "1";
    // Continuous is the default for all but ballast; (7,3) overrides it only when exactly "0" or
    // "1", so ballast with an empty (7,3) is not continuous.
    f.m_bStetig = !f.m_bGleisschotter;
    const std::string stetig = versuch.GetFeldTeil(7, 3);
    if (stetig == "0")
        f.m_bStetig = false;
    else if (stetig == "1")
        f.m_bStetig = true;
    f.m_bKumulativ = versuch.GetFeldTeil(7, 4) == "1";
    return f;
}

Schliessen Schliessregel(
    const CSchliessZustand &zustand,
    const std::function<pf::Answer(const std::string &, const std::string &, unsigned)> &frage,
    const std::function<bool()> &speichern)
{
    // Without changes nothing is asked; the result only reports whether an earlier save happened.
    if (!zustand.m_bGeaendert)
        return zustand.m_bGespeichert ? Schliessen::Gespeichert : Schliessen::NichtGespeichert;
    const std::string titel = Uebersetzt(7231, "Beenden");
    if (zustand.m_bNurLesen) {
        const pf::Answer a = frage(Uebersetzt(7454, "Änderungen werden nicht gespeichert"), titel,
                                   pf::MbIconQuestion | pf::MbOkCancel);
        // Read only offers no save: OK closes and drops the changes, anything else keeps the
        // window.
        return a == pf::Answer::Ok ? Schliessen::NichtGespeichert : Schliessen::Bleibt;
    }
    switch (frage(Uebersetzt(7230, "Änderungen speichern?"), titel,
                  pf::MbIconQuestion | pf::MbYesNoCancel)) {
    case pf::Answer::Yes:
        // A failed save keeps the window open, so the changes are not lost with it.
        return speichern() ? Schliessen::Gespeichert : Schliessen::Bleibt;
    case pf::Answer::No:
        return Schliessen::NichtGespeichert;
    default:
        return Schliessen::Bleibt;
    }
}

} // namespace grado1

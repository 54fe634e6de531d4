/*
 * Translates the program's German texts (messages by id, dialog captions and controls, menu items)
 * through a per-language text file in the program folder. Each public entry opens the file with
 * Oeffne, finds or appends a section header, and looks up one key per text from the section
 * position up to the next "\r\n[" header. A hit replaces the text with the stored value; a miss
 * sends the German text to an external translation client and inserts the answer together with a
 * German line. m_nSektionPos is the shared state: it must point at the current section before any
 * lookup or insertion, and each call closes the file at its end.
 */
#include "LangFile.h"

#include "AppEinstellungen.h"
#include "StringTool.h"
#include "platform/Codec.h"
#include "platform/Process.h"

#include <cstdlib>

// The language code in force; an empty code or "de" leaves every text German, and a code that is
// not one or two ASCII letters or digits opens no file.
std::string g_strSprachCode;
bool g_bDruckDeutsch = false;

namespace {

// A key search stops here, so a lookup only sees the entries of its own section.
constexpr std::string_view kSektionsEnde = "\r\n[";
// Upper length of a message value and of the German text sent to the client; the dialog and menu
// limits below work the same way, and LeseZeile is given one more than each.
constexpr std::size_t kMaxText = 1999;
constexpr std::size_t kMaxDialog = 299;
constexpr std::size_t kMaxMenue = 499;
// The client's run is limited to 20 000 ms.
constexpr int kClientZeitMs = 20000;

// True for a UTF-8 continuation byte (bit pattern 10xxxxxx).
bool istFolgebyte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops each '&' that marks an access key and keeps one of a doubled "&&"; e.g. "&Datei && Ende"
// gives "Datei & Ende".
std::string ohneKaufmannsUnd(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            out += text[i];
        else if (i + 1 < text.size() && text[i + 1] == '&')
            out += text[++i];
    }
    return out;
}

// Counts ASCII letters only; a dialog control whose text has fewer than three, such as "12.5 %",
// is not translated.
int asciiBuchstaben(std::string_view text)
{
    int n = 0;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            ++n;
    return n;
}

// The code becomes part of a file name and of the client's arguments: letters and digits only.
bool istGueltigerCode(std::string_view code)
{
    if (code.empty() || code.size() > 2)
        return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Table columns of a message are separated by ';' in the file: a comma the client put between
// them becomes ';', and the blanks around the separators go.
std::string spaltenTrenner(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ',' && c != ';') {
            out += c;
            continue;
        }
        // Only a blank in front of a comma goes; a blank in front of ';' stays, and one blank
        // after either separator is skipped: "A , B" gives "A;B", "A ; B" gives "A ;B". Every
        // comma in the answer is taken as a separator.
        if (c == ',' && !out.empty() && out.back() == ' ')
            out.pop_back();
        out += ';';
        if (i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

// "IDS-1234=" becomes "IDS-1234", the stem of the "-de=" line; the key must end with '=' and must
// not be empty.
std::string ohneSchluesselGleich(const std::string &schluessel)
{
    return schluessel.substr(0, schluessel.size() - 1);
}

} // namespace

// An empty code counts as German, so a program without a language setting never touches a file.
bool Z3ZLangFile::IstDeutsch()
{
    return g_strSprachCode.empty() || g_strSprachCode == "de";
}

// E.g. code "en" gives "<program folder>/PramoLang-en.txt".
std::filesystem::path Z3ZLangFile::GetDateiPfad(const std::string &code)
{
    std::string ordner;
    GetProgrammOrdner(ordner);
    return std::filesystem::path(ordner) / ("PramoLang-" + code + ".txt");
}

bool Z3ZLangFile::Oeffne()
{
    if (!istGueltigerCode(g_strSprachCode))
        return false;
    const std::filesystem::path pfad = GetDateiPfad(g_strSprachCode);
    if (!OeffneUndLese(pfad)) {
        // A file that is there but held by another program stays as it is.
        std::error_code ec;
        if (std::filesystem::exists(pfad, ec) || ec)
            return false;
        // A file created here starts with an ASCII header and no byte order mark, so it is read
        // and written as code page 1252.
        if (!SchreibeUndOeffne(pfad, "#Z3Z-Manager Language-File: " + g_strSprachCode + "\r\n"))
            return false;
    }
    // With the UTF-8 byte order mark values are kept as UTF-8; without it AusDatei and InDatei
    // convert from and to code page 1252.
    m_bUtf8 = m_puffer.compare(0, 3, "\xEF\xBB\xBF") == 0;
    return true;
}

std::string Z3ZLangFile::AusDatei(std::string_view bytes) const
{
    if (!m_bUtf8)
        return pf::cp1252ToUtf8(bytes);
    // A value cut at its maximum length may end inside a character.
    std::size_t ende = bytes.size();
    // Steps back over trailing continuation bytes to the lead byte, takes the length it announces
    // (0xF0 and up 4, 0xE0 3, 0xC0 2, else 1) and drops the sequence when fewer bytes follow; e.g.
    // "ab\xE2\x82" has lead 0xE2 needing 3 bytes but only 2 are there, so "ab" is kept.
    std::size_t start = ende;
    while (start > 0 && istFolgebyte(bytes[start - 1]))
        --start;
    if (start > 0) {
        const auto lead = static_cast<unsigned char>(bytes[start - 1]);
        const std::size_t laenge = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (ende - (start - 1) < laenge)
            ende = start - 1;
    }
    return std::string(bytes.substr(0, ende));
}

std::string Z3ZLangFile::InDatei(std::string_view text) const
{
    return m_bUtf8 ? std::string(text) : pf::utf8ToCp1252(text);
}

std::string Z3ZLangFile::Maskiere(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += text[++i];
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses the four escapes of Maskiere; a backslash before any other character, or at the end,
// stays as it is. A removed '&' is not restored, so values read back carry no access keys.
std::string Z3ZLangFile::Demaskiere(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char n = text[i + 1];
            const char ersatz = n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            if (n == 't' || n == 'n' || n == 'r' || n == '\\') {
                out += ersatz;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Aligns a translation with the German text: the first " :" not at position 0 loses its blank
// ("Name :" gives "Name:"); an ASCII capital at the start of the German makes an ASCII lower-case
// first letter capital; a German text starting with a blank gives the translation a leading blank.
// Non-ASCII letters keep their case.
void Z3ZLangFile::KorrigiereUebersetzung(char erstesZeichen, std::string &uebersetzung)
{
    const std::size_t p = uebersetzung.find(" :");
    if (p != std::string::npos && p > 0)
        uebersetzung.erase(p, 1);
    if (uebersetzung.empty())
        return;
    if (erstesZeichen >= 'A' && erstesZeichen <= 'Z') {
        if (uebersetzung[0] >= 'a' && uebersetzung[0] <= 'z')
            uebersetzung[0] = static_cast<char>(uebersetzung[0] - 'a' + 'A');
    } else if (erstesZeichen == ' ' && uebersetzung[0] != ' ') {
        uebersetzung.insert(uebersetzung.begin(), ' ');
    }
}

std::string Z3ZLangFile::Uebersetze(const std::string &code, const std::string &text)
{
    // The access key stays in the environment: on a command line every user of the machine
    // could read it, and a file would keep it in the clear.
    const char *schluessel = std::getenv("DEEPL_AUTH_KEY");
    if (!schluessel || !*schluessel || !istGueltigerCode(code))
        return {};
    // The client program comes from PRAMO_TRANSLATOR, else from the profile entry
    // Settings/Translator with a built-in default; an empty profile value switches translation
    // off.
    std::string programm;
    if (const char *p = std::getenv("PRAMO_TRANSLATOR"); p && *p)
        programm = p;
    else
        programm = GetProfil().GetProfileString("Settings", "Translator", "deepl");
    if (programm.empty())
        return {};

    pf::ProcessRun lauf;
    lauf.program = programm;
    // The German text goes as one argument with source "de" and the target code, "en" being passed
    // as "en-us"; the key is handed over in the child's environment.
    lauf.args = {"text", "--fr", "de", "--to", code == "en" ? "en-us" : code, text};
    lauf.env = {{"DEEPL_AUTH_KEY", schluessel}};
    lauf.timeoutMs = kClientZeitMs;
    const pf::ProcessResult ergebnis = pf::runProcess(lauf);
    // Whatever a failing client prints is no translation.
    if (!ergebnis.ok())
        return {};
    std::string antwort = ergebnis.output;
    // One trailing line feed of the output is dropped; any other whitespace stays.
    if (!antwort.empty() && antwort.back() == '\n')
        antwort.pop_back();
    return antwort;
}

void Z3ZLangFile::UebersetzeText(int id, std::string &text, bool drucken)
{
    // Printed texts while print-German is on, German, ids below 1000 and texts of fewer than three
    // characters are left untouched.
    if ((drucken && g_bDruckDeutsch) || IstDeutsch() || id < 1000 || ZeichenAnzahl(text) < 3)
        return;
    Z3ZLangFile datei;
    if (!datei.Oeffne())
        return;
    // All messages share one section; the key search starts at it and ends at the next header.
    datei.m_nSektionPos = datei.SucheOderErgaenze("\r\n[MsgString]");
    const std::string schluessel = "IDS-" + std::to_string(id) + "=";

    std::string wert;
    datei.SetPos(datei.m_nSektionPos);
    if (datei.SucheSchluessel(schluessel, kSektionsEnde)) {
        std::string zeile;
        datei.LeseZeile(zeile, static_cast<int>(kMaxText) + 1);
        wert = datei.AusDatei(zeile);
    } else {
        // Tabs separate table columns; they go to the client as ';', and the German line is stored
        // with ';' as well.
        std::string deutsch = ZeichenTeil(text, 0, kMaxText);
        const bool spalten = deutsch.find('\t') != std::string::npos;
        for (char &c : deutsch)
            if (c == '\t')
                c = ';';
        std::string neu = Uebersetze(g_strSprachCode, deutsch);
        KorrigiereUebersetzung(deutsch[0], neu);
        if (neu.empty()) {
            // Nothing to store: the German text shows, and the next lookup asks the client again.
            datei.Close();
            return;
        }
        if (spalten)
            neu = spaltenTrenner(neu);
        wert = Maskiere(neu);
        const std::string deutschImFile = Maskiere(deutsch);
        // For code "nb" a single line with the key and the masked German text is written; for any
        // other code a "<stem>-de=" line with the German text and the key line with the
        // translation, e.g. "IDS-1234-de=..." and "IDS-1234=...". In both cases this call returns
        // the translation.
        datei.FuegeAmSektionsEndeEin(g_strSprachCode == "nb"
                                         ? "\r\n" + schluessel + datei.InDatei(deutschImFile)
                                         : "\r\n" + ohneSchluesselGleich(schluessel) +
                                               "-de=" + datei.InDatei(deutschImFile) + "\r\n" +
                                               schluessel + datei.InDatei(wert));
    }

    // As many columns as the German text has, so that the caller finds every one.
    std::size_t tabs = 0;
    for (char c : text)
        if (c == '\t')
            ++tabs;
    std::size_t wertTabs = 0;
    // Every ';' of the value, stored or new, becomes a column tab, and missing columns get "#":
    // German "A\tB\tC" with value "X;Y" gives "X\tY\t#". Demaskiere runs last, so an escaped "\t"
    // inside a value is not counted as a column.
    for (char &c : wert)
        if (c == ';') {
            c = '\t';
            ++wertTabs;
        }
    for (; wertTabs < tabs; ++wertTabs)
        wert += "\t#";
    text = Demaskiere(wert);
    datei.Close();
}

void Z3ZLangFile::FuegeAmSektionsEndeEin(std::string_view eintrag)
{
    std::size_t pos = GetPos();
    // Steps back only when the two bytes before the cursor are CR LF and doing so stays at or
    // behind the section position.
    if (pos >= m_nSektionPos + 2 && m_puffer.compare(pos - 2, 2, "\r\n") == 0)
        pos -= 2;
    SetPos(pos);
    FuegeEin(eintrag);
}

// A stored value is returned without asking the client; a new one is translated from the German
// text with its '&' removed, and only dialog texts pass through KorrigiereUebersetzung. On success
// text holds the demasked translation.
bool Z3ZLangFile::Eintrag(const std::string &schluessel, std::string &text, std::size_t maxLaenge,
                          Ort ort, Art art)
{
    SetPos(m_nSektionPos);
    if (SucheSchluessel(schluessel, kSektionsEnde)) {
        std::string zeile;
        LeseZeile(zeile, static_cast<int>(maxLaenge) + 1);
        text = Demaskiere(AusDatei(zeile));
        return true;
    }
    const std::string deutsch = ZeichenTeil(text, 0, maxLaenge);
    if (ZeichenAnzahl(deutsch) < 3)
        return false;
    const std::string ohneUnd = ohneKaufmannsUnd(deutsch);
    std::string neu = Uebersetze(g_strSprachCode, ohneUnd);
    if (art == Art::Dialog && !ohneUnd.empty())
        KorrigiereUebersetzung(ohneUnd[0], neu);
    if (neu.empty())
        return false;
    const std::string wert = Maskiere(neu);
    const std::string deutschImFile = InDatei(Maskiere(deutsch));
    const std::string eintrag =
        g_strSprachCode == "nb" ? "\r\n" + schluessel + deutschImFile
                                : "\r\n" + ohneSchluesselGleich(schluessel) +
                                      "-de=" + deutschImFile + "\r\n" + schluessel + InDatei(wert);
    // HinterKopf writes at the section position itself instead of at the section's end, which is
    // where the caption goes.
    if (ort == Ort::HinterKopf) {
        SetPos(m_nSektionPos);
        FuegeEin(eintrag);
    } else {
        FuegeAmSektionsEndeEin(eintrag);
    }
    text = Demaskiere(wert);
    return true;
}

void Z3ZLangFile::UebersetzeDialog(DialogTexte &dialog, int vorlageId)
{
    // Dialog templates below 500 are not translated; each dialog header is preceded by an empty
    // line, which FuegeAmSektionsEndeEin keeps intact.
    if (IstDeutsch() || vorlageId < 500)
        return;
    Z3ZLangFile datei;
    if (!datei.Oeffne())
        return;
    const std::string kopf = "\r\n\r\n[Dialog-" + std::to_string(vorlageId) + "]";
    datei.m_nSektionPos = datei.SucheOderErgaenze(kopf);
    datei.Eintrag("CAPTION=", dialog.caption, kMaxDialog, Ort::HinterKopf, Art::Dialog);
    for (auto &[id, text] : dialog.controls) {
        if (ZeichenAnzahl(text) < 3)
            continue;
        // Controls 1001 to 65534 are keyed by id and need at least three ASCII letters; control 2
        // is kept once for all dialogs in "[Dialog-Global]"; any other id stays German.
        if (id >= 1001 && id <= 65534) {
            if (asciiBuchstaben(text) >= 3)
                datei.Eintrag("IDC" + std::to_string(id) + "=", text, kMaxDialog, Ort::SektionsEnde,
                              Art::Dialog);
        } else if (id == 2) {
            datei.m_nSektionPos = datei.SucheOderErgaenze("\r\n\r\n[Dialog-Global]");
            datei.Eintrag("IDC2=", text, kMaxDialog, Ort::SektionsEnde, Art::Dialog);
            // Found again rather than remembered: an entry for the common section may have been
            // inserted in front of this one.
            datei.m_nSektionPos = datei.SucheOderErgaenze(kopf);
        }
    }
    datei.Close();
}

void Z3ZLangFile::Menueeintrag(MenuEintrag &eintrag, int nummer, bool nachPosition)
{
    // Commands are keyed "IDM-<id>=" and skipped below 1000; popups, which have no command id, are
    // keyed "POS-<number>=" with any number.
    if (!nachPosition && nummer < 1000)
        return;
    const std::string schluessel = (nachPosition ? "POS-" : "IDM-") + std::to_string(nummer) + "=";
    Eintrag(schluessel, eintrag.text, kMaxMenue, Ort::SektionsEnde, Art::Menue);
}

// Walks three levels: top-level popups keyed by their index i, second-level popups by 100 times
// their index j within the parent, commands at every level by id. Separators and texts of two
// characters or fewer are skipped, and popups on the third level are not entered.
void Z3ZLangFile::UebersetzeMenue(std::vector<MenuEintrag> &menue, int menueId)
{
    if (IstDeutsch())
        return;
    Z3ZLangFile datei;
    if (!datei.Oeffne())
        return;
    datei.m_nSektionPos = datei.SucheOderErgaenze("\r\n[Menu-" + std::to_string(menueId) + "]");
    const auto hatText = [](const MenuEintrag &e) {
        return !e.separator && ZeichenAnzahl(e.text) > 2;
    };
    for (std::size_t i = 0; i < menue.size(); ++i) {
        MenuEintrag &e = menue[i];
        if (!hatText(e))
            continue;
        if (!e.popup) {
            datei.Menueeintrag(e, e.id, false);
            continue;
        }
        datei.Menueeintrag(e, static_cast<int>(i), true);
        for (std::size_t j = 0; j < e.eintraege.size(); ++j) {
            MenuEintrag &u = e.eintraege[j];
            if (!hatText(u))
                continue;
            if (!u.popup) {
                datei.Menueeintrag(u, u.id, false);
                continue;
            }
            datei.Menueeintrag(u, static_cast<int>(100 * j), true);
            for (MenuEintrag &v : u.eintraege)
                if (hatText(v) && !v.popup)
                    datei.Menueeintrag(v, v.id, false);
        }
    }
    datei.Close();
}

// Takes the German text by value and returns it translated, or unchanged when no translation
// applies.
std::string Uebersetzt(int id, std::string deutsch, bool drucken)
{
    Z3ZLangFile::UebersetzeText(id, deutsch, drucken);
    return deutsch;
}

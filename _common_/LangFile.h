#pragma once

#include "FileTool.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Language settings of the program: the language code (at most two characters; empty or "de"
// is German and switches every lookup off) and whether printed texts stay German.
extern std::string g_strSprachCode;
extern bool g_bDruckDeutsch;

// The texts of an open dialog as the translation sees them: the caption and the child
// controls by id, in z-order. The dialog layer fills it and sets the texts back.
struct DialogTexte
{
    std::string caption;
    std::vector<std::pair<int, std::string>> controls;
};

// One menu item: a command (id), a popup (eintraege) or a separator.
struct MenuEintrag
{
    std::string text;
    int id = 0;
    bool popup = false;
    bool separator = false;
    std::vector<MenuEintrag> eintraege;
};

// The language file "PramoLang-<code>.txt" in the program folder. Every lookup opens it anew,
// works in memory and closes it; a text the file lacks is translated by the client and appended
// with its German line, so a translator only has to check values.
class Z3ZLangFile : public CFileTool
{
public:
    // Replaces the German text by the file's value for the identifier; printed texts (drucken)
    // stay German when the print-German flag is on.
    static void UebersetzeText(int id, std::string &text, bool drucken = false);
    static void UebersetzeDialog(DialogTexte &dialog, int vorlageId);
    static void UebersetzeMenue(std::vector<MenuEintrag> &menue, int menueId);

    // Opens (creating when missing) and reads the file of the current language code.
    bool Oeffne();
    // The machine translation of a German text; empty when there is no client or no answer.
    static std::string Uebersetze(const std::string &code, const std::string &text);
    static void KorrigiereUebersetzung(char erstesZeichen, std::string &uebersetzung);

    static std::filesystem::path GetDateiPfad(const std::string &code);
    // For the file: '&' removed ("&&" keeps one), tab, LF, CR and backslash as two characters.
    static std::string Maskiere(std::string_view text);
    static std::string Demaskiere(std::string_view text);

private:
    enum class Ort { HinterKopf, SektionsEnde };
    enum class Art { Text, Dialog, Menue };

    static bool IstDeutsch();
    // Looks the key up from the section position; a missing entry is translated and inserted.
    // False leaves the text as it was.
    bool Eintrag(const std::string &schluessel, std::string &text, std::size_t maxLaenge, Ort ort,
                 Art art);
    void Menueeintrag(MenuEintrag &eintrag, int nummer, bool nachPosition);
    // Inserts at the cursor that a failed key search left at the next section header, but in
    // front of the empty line a dialog header needs, so that the header stays findable.
    void FuegeAmSektionsEndeEin(std::string_view eintrag);
    std::string AusDatei(std::string_view bytes) const;
    std::string InDatei(std::string_view text) const;

    std::size_t m_nSektionPos = 0;
    bool m_bUtf8 = false;
};

// The text of the identifier in the current language.
std::string Uebersetzt(int id, std::string deutsch, bool drucken = false);

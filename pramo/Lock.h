#pragma once

#include <filesystem>
#include <string>

// Who holds the data folder: the four fields of "lock.lck".
struct CLockDaten
{
    std::string rechner;
    std::string benutzer;
    std::string startzeit;
    std::string programm;
};

// The lock file "lock.lck" in the data folder keeps the main programs of other computers, users
// and program paths away while one main program works on the folder.
class CLock
{
public:
    // Takes the lock, or takes over this computer's, user's and program's own lock left by a run
    // that did not end normally. False when somebody else holds it; GetSperrdaten then tells who.
    bool Pruefen(const std::filesystem::path &datenOrdner, const CLockDaten &ich);
    bool GetSperrdaten(std::string &rechner, std::string &benutzer, std::string &startzeit,
                       std::string &programm, std::string &datei) const;
    // Deletes the lock file when this run wrote it.
    void Freigeben();

    bool IsGeschrieben() const { return m_bGeschrieben; }
    // Why the lock could not be written; empty when it was, or when none was wanted.
    const std::string &GetFehler() const { return m_strFehler; }

    static std::string Zeile(const CLockDaten &daten);
    static CLockDaten LeseZeile(const std::string &zeile);
    // The local time as the lock file shows it.
    static std::string Startzeit();

private:
    bool m_bGeschrieben = false;
    std::string m_strRechner;
    std::string m_strBenutzer;
    std::string m_strDatei;
    std::string m_strStartzeit;
    std::string m_strProgramm;
    std::string m_strFehler;
};

#pragma once

#include "platform/LockedFile.h"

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
// and program paths away while one main program works on the folder. The run that wrote it
// keeps it open with an advisory lock, so that a start can tell a holder that still runs (on
// another desktop, say) from one that ended abnormally: the system drops the advisory lock
// with the process, the file stays.
class CLock
{
public:
    // Takes the lock, or takes over this computer's, user's and program's own lock left by a run
    // that no longer runs. False when somebody else holds it, or a run of our own that still
    // runs, or when this start cannot get the advisory lock on the file it has just created;
    // GetSperrdaten then tells who. Where the file system keeps no advisory locks, our own lock
    // is taken over whether its run still runs or not.
    bool Pruefen(const std::filesystem::path &datenOrdner, const CLockDaten &ich);
    bool GetSperrdaten(std::string &rechner, std::string &benutzer, std::string &startzeit,
                       std::string &programm, std::string &datei) const;
    // Deletes the lock file when this run wrote it and it is still this run's.
    void Freigeben();

    bool IsGeschrieben() const { return m_bGeschrieben; }
    // Why the lock could not be written; empty when it was, or when none was wanted.
    const std::string &GetFehler() const { return m_strFehler; }

    static std::string Zeile(const CLockDaten &daten);
    static CLockDaten LeseZeile(const std::string &zeile);
    // The local time as the lock file shows it.
    static std::string Startzeit();

private:
    bool Anlegen(pf::LockedFile datei);
    // Writes our line into the locked file and keeps it for the run; angelegt: this start
    // created it. True also where it cannot be written: the start goes on with the warning.
    bool Halte(pf::LockedFile datei, bool angelegt);
    void SetzeHalter(const CLockDaten &halter);

    bool m_bGeschrieben = false;
    std::string m_strRechner;
    std::string m_strBenutzer;
    std::string m_strDatei;
    std::string m_strStartzeit;
    std::string m_strProgramm;
    std::string m_strFehler;
    // The file as this run wrote it, held open with the advisory lock until the run ends.
    pf::LockedFile m_datei;
    std::string m_strEigeneZeile;
};

#pragma once

#include "Lock.h"
#include "PramoDoc.h"
#include "Siebuebergabe.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAppEinstellungen;
class CMomentBitteDlg;
class CSplash;
class CVersuch;
class QWidget;

// Everything the main program holds for one run apart from the Qt application object: the
// start-up after the shared one, the data-folder lock, the plant and operator, the document
// and the look-up sets. The application object adds it to itself; tests build it alone.
class CPramoLauf
{
public:
    explicit CPramoLauf(CAppEinstellungen &einstellungen);
    virtual ~CPramoLauf();
    CPramoLauf(const CPramoLauf &) = delete;
    CPramoLauf &operator=(const CPramoLauf &) = delete;

    // The start-up after the shared start-up of the application base; false ends the program.
    // argumente are the command-line arguments without the program name.
    bool StarteHauptprogramm(const std::vector<std::string> &argumente);
    // The end of every run, also of a start that failed.
    void BeendeHauptprogramm();

    bool PruefeDatenordner();
    // Offers the category database of the program folder when it is larger than the data
    // folder's copy.
    void BieteKategorienAn();
    // The plant and operator from the settings; asks once when a number is missing.
    bool LeseWerkUndBetreiber();
    void SichereDatenbank(const std::string &datei);

    // The please-wait window; created with the main window.
    void ErzeugeMomentBitte(QWidget *parent);
    void ShowMomentBitte(bool zeigen);

    // False while no sieve-analysis program works on a record; otherwise says that the command
    // has to wait for it and returns true.
    bool IsKornsummenlinieAktiv() const;

    CLock m_lock;
    std::string m_strBetreiberNr;
    std::string m_strBetreiberName;
    std::string m_strWerkNr;
    std::string m_strWerkName;
    bool m_bKornsummenlinieAktiv = false;
    CVersuch *m_pSiebVersuch = nullptr;
    CSiebuebergabe m_siebuebergabe;
    // The main frame takes the sieve-analysis program's answer; false refuses it.
    std::function<bool(const std::string &antwort)> m_beiSiebAntwort;
    // The main frame offers a sieving that grado1 saved and no run took, once it is shown.
    std::function<void()> m_bieteSiebungAn;
    // The bytes of sieb.tmp whose offer the user declined in this run: not asked again.
    std::string m_strAbgelehnteSiebung;
    CSchluesselMenge m_mapPruefnummern;
    CSchluesselMenge m_mapVersuchIds;
    std::map<std::string, std::string> m_mapKunden;
    std::unique_ptr<CPramoDoc> m_pDoc;
    std::unique_ptr<CSplash> m_splash;
    std::unique_ptr<CMomentBitteDlg> m_dlgMomentBitte;
    // The program file as the lock file names it.
    std::string m_strProgrammDatei;

    static constexpr const char *kMutexName = "ign533c02sa378";

protected:
    // Creates the main window with its view on the loaded document; false ends the start.
    virtual bool ErzeugeHauptfenster() = 0;
    virtual void ZeigeHauptfenster() = 0;

    CAppEinstellungen &m_rEinstellungen;
};

// The single-instance test of a program; the name's scope flags collapse into one instance
// per user and computer.
bool ProgrammLaeuftBereits(const std::string &basisName, int flags);
std::string MutexNameBilden(const std::string &basisName, int flags);

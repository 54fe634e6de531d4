#pragma once

#include "_common_/ui/BefehlsAktionen.h"

#include <QMainWindow>
#include <string>
#include <vector>

class CAppEinstellungen;
class CForm1View;
class CPramoLauf;
class QLabel;
class QMenu;
class QToolBar;
struct CBefehlStatus;

// The main program's one main window: title with plant and operator, menu bar, toolbar,
// status bar, the test-list view, stored placement and the language switch.
class CMainFrame : public QMainWindow
{
public:
    CMainFrame(CPramoLauf &lauf, CAppEinstellungen &einstellungen, QWidget *parent = nullptr);
    ~CMainFrame() override;

    static constexpr int kMenue = 128;

    void SetzeTitel();
    // The sieve-analysis program's answer: reads the record back on "GESPEICHERT"; an answer
    // taken ends the inactive state. False refuses a record that cannot be read back.
    bool OnCopyData(const std::string &antwort);
    // The status-bar prompt of a command, in the current language.
    std::string GetMessageString(int id) const;
    // Writes the language code and shows the menu in that language.
    void SprachUmschaltung(const std::string &code);

    // Pane 0 of the status bar.
    void SetPaneText(const std::string &text);
    std::string GetPaneText() const;

    CForm1View *GetAktiveAnsicht() const { return m_pAnsicht; }
    QAction *GetAktion(int id) const;
    // The menu entries as the menu bar shows them now.
    const std::vector<QMenu *> &GetMenues() const { return m_menues; }
    // Runs the update handler of every command: enabled, checked.
    void AktualisiereBefehle();
    // A command of the menu, the toolbar or an accelerator; false when nothing handles it.
    bool OnBefehl(int id);

    // The placement is restored at the first showing of a main window in a run.
    static bool s_bErsteAktivierung;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void OnCreate();
    void ErzeugeMenue();
    void ErzeugeSymbolleiste();
    bool BefehlStatus(int id, CBefehlStatus &status) const;
    void StellePlatzierungWiederHer();
    void SpeicherePlatzierung();

    CPramoLauf &m_lauf;
    CAppEinstellungen &m_einstellungen;
    CForm1View *m_pAnsicht = nullptr;
    QToolBar *m_pSymbolleiste = nullptr;
    QLabel *m_pStatusText = nullptr;
    CBefehlsAktionen m_aktionen;
    std::vector<QMenu *> m_menues;
};

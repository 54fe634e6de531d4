#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class CTrendbaseDoc;
class CTrendbaseView;

namespace trendbase {

// A document window; opens maximised.
class CChildFrame : public QMdiSubWindow
{
public:
    explicit CChildFrame(CTrendbaseView *view, QWidget *parent = nullptr);
    CTrendbaseView *GetView() const;
};

// The statistics program's main window: documents in child windows, menu 128 without and
// 129 with a document, stored placement.
class CMainFrame : public QMainWindow
{
public:
    static constexpr const char *kTitel = "pramo - Statistikverwaltung";

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Opens a statistics file as a document, or activates the window that shows it; false
    // with a message when it cannot be read.
    bool OeffneDokument(const std::string &pfad);
    // A further window on the active document.
    CTrendbaseView *NeuesFenster();
    bool OnBefehl(int id);

    CTrendbaseView *GetAktiveAnsicht() const;
    std::vector<CTrendbaseView *> GetAnsichten() const;
    QMdiArea *GetMdiArea() const { return m_mdi; }
    QAction *GetAktion(int id) const;
    // The menu that is shown now: 128 or 129.
    int GetMenueId() const { return m_nMenue; }
    void AktualisiereTitel();

    // The browser, then every chosen file as a document.
    void OnFileOpen();
    // The open document windows one in front of the other, each a title bar lower and further
    // right, the active one in front.
    void OrdneUeberlappendAn();
    // The minimised document windows in a row along the bottom of the window area.
    void OrdneSymboleAn();
    void OnEinstellungenStatistiken();
    void OnAppAbout();

    static bool s_bErsteAktivierung;
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    CTrendbaseView *ZeigeAnsicht(std::shared_ptr<CTrendbaseDoc> doc);
    void ZeigeMenue(int id);
    void StellePlatzierungWiederHer();
    void SpeicherePlatzierung();

    QMdiArea *m_mdi = nullptr;
    int m_nMenue = 0;
    std::map<int, QAction *> m_aktionen;
};

} // namespace trendbase

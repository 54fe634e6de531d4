#pragma once

#include "_common_/ui/BefehlsAktionen.h"

#include <QMainWindow>
#include <string>

class QAction;
class QToolBar;

namespace grado1 {

class CFooApp;
class CGrado1View;
class CPropPage4;

// The main window of the sieve-analysis program: menu, toolbar and status bar around the view,
// its placement kept in the profile, and the close that answers the main program.
class CMainFrame : public QMainWindow
{
public:
    static constexpr int kSpeichern = 32773;
    static constexpr int kEinstellungen = 32771;
    static constexpr int kDrucken = 57607;
    static constexpr int kSeitenansicht = 57609;
    static constexpr int kDruckereinrichtung = 57606;
    static constexpr int kBeenden = 57665;
    static constexpr const char *kPlatzierung = "LayoutGrado1Und2";

    explicit CMainFrame(CFooApp &app, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // A command of the menu, the toolbar or a key; false when nothing handles it.
    bool OnBefehl(int id);
    QAction *GetAktion(int id) const;
    CGrado1View &GetAnsicht() const { return *m_pAnsicht; }
    CPropPage4 &GetSeite4() const;
    bool IsAntwortGesendet() const { return m_bAntwortGesendet; }
    QToolBar *GetSymbolleiste() const { return m_pSymbolleiste; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void OnCreate();
    void ErzeugeMenue();
    void ErzeugeSymbolleiste();
    void AktualisiereBefehle();
    bool OnClose();

    CFooApp &m_app;
    CGrado1View *m_pAnsicht = nullptr;
    QToolBar *m_pSymbolleiste = nullptr;
    CBefehlsAktionen m_aktionen;
    bool m_bAntwortGesendet = false;
    bool m_bErsteAktivierung = true;
};

} // namespace grado1

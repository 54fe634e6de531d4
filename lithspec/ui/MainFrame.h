#pragma once

#include <QMainWindow>

namespace lithspec {

class CLithspecLauf;
class CLithspecView;

// lithspec's main window: title, the menu "Datei"/"Beenden", the form view with the material
// list and the placement kept in "LayoutLithspec".
class CMainFrame : public QMainWindow
{
public:
    explicit CMainFrame(CLithspecLauf &lauf, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CLithspecView *GetAnsicht() const { return m_pAnsicht; }
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void StellePlatzierungWiederHer();
    void SpeicherePlatzierung();

    CLithspecView *m_pAnsicht = nullptr;
    bool m_bErsteAktivierung = true;
    bool m_bGespeichert = false;
};

} // namespace lithspec

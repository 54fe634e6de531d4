#pragma once

#include <QMainWindow>

namespace grado1 {

class CFooApp;
class CPropPage4;

// The main window of the sieve-analysis program: for now a plain frame around the evaluation
// page, with the save command and the close that answers the main program.
class CMainFrame : public QMainWindow
{
public:
    static constexpr int kSpeichern = 32773;
    static constexpr int kBeenden = 57665;

    explicit CMainFrame(CFooApp &app, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // A command of the menu; false when nothing handles it.
    bool OnBefehl(int id);
    CPropPage4 &GetSeite4() const { return *m_pSeite4; }
    bool IsAntwortGesendet() const { return m_bAntwortGesendet; }

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    bool OnClose();

    CFooApp &m_app;
    CPropPage4 *m_pSeite4 = nullptr;
    bool m_bAntwortGesendet = false;
};

} // namespace grado1

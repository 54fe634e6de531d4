#pragma once

#include <QMainWindow>
#include <map>
#include <string>

namespace veved {

class CVevedView;

// The mix program's main window: menu 128, status bar, the one view, stored placement.
class CMainFrame : public QMainWindow
{
public:
    explicit CMainFrame(CVevedView *view, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CVevedView *GetView() const { return m_view; }
    bool OnBefehl(int id);
    QAction *GetAktion(int id) const;

    void setVisible(bool visible) override;

protected:
    // The close box asks like "Beenden"; the placement is stored when the window goes.
    void closeEvent(QCloseEvent *ereignis) override;

private:

    CVevedView *m_view = nullptr;
    std::map<int, QAction *> m_aktionen;
    bool m_bErsteAktivierung = true;
    bool m_bFrageBeantwortet = false;
};

} // namespace veved

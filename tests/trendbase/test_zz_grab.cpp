/*
 * Saves screenshots and PDFs into the folder named by PM_GRAB_DIR and does nothing without it. For
 * font sizes 9 and 16 it grabs the browser and about dialogs through a modal driver that shows and
 * saves each dialog. It then opens three copied statistics files in a 1400 by 800 main frame and
 * saves the table page, plus the chart page where the view switches to register 1. PDFs are
 * printed only in the 9-point pass.
 */
#include "AppEinstellungen.h"
#include "BrowserDlg.h"
#include "MainFrame.h"
#include "StaFixture.h"
#include "TestSupport.h"
#include "TrendbaseView.h"
#include "AboutDlg.h"
#include "platform/Dialog.h"
#include <QApplication>
#include <QMdiArea>
#include <QImage>
#include <gtest/gtest.h>
namespace fs = std::filesystem;
TEST(Grab, All)
{
    const char *ziel = std::getenv("PM_GRAB_DIR");
    if (!ziel) GTEST_SKIP();
    pmtest::TempDir tmp;
    fs::create_directories(tmp / "data" / "stat");
    for (const char *n : {"M20240402-091500.sta", "T20240521-140500.sta", "M20240614-074000.sta"})
        fs::copy_file(tbtest::StatDatei(n), tmp.path() / "data" / "stat" / n);
    CAppEinstellungen e; e.m_strDatenOrdner = (tmp / "data").string(); e.m_strArchivOrdner = (tmp / "data" / "archiv").string();
    SetAppEinstellungen(&e);
    for (int pt : {9, 16}) {
        QFont f = QApplication::font(); f.setPointSize(pt); QApplication::setFont(f);
        // Prefix per font size, e.g. <dir>/16, which gives names such as 16_about.png.
        const std::string s = std::string(ziel) + "/" + std::to_string(pt);
        {
            pf::ModalDriverScope d([&](pf::ModalDialog &w) { w.show(); w.grab().save(QString::fromStdString(s + "_browser.png")); });
            CBrowserDlg b; b.DoModal();
        }
        {
            pf::ModalDriverScope d([&](pf::ModalDialog &w) { w.adjustSize(); w.show(); w.grab().save(QString::fromStdString(s + "_about.png")); });
            trendbase::CAboutDlg a; a.DoModal();
        }
        trendbase::CMainFrame frame;
        frame.resize(1400, 800);
        frame.show();
        for (const char *n : {"M20240402-091500.sta", "T20240521-140500.sta", "M20240614-074000.sta"}) {
            frame.OeffneDokument((tmp / "data" / "stat" / n).string());
            QApplication::processEvents();
            CTrendbaseView *v = frame.GetAktiveAnsicht();
            frame.grab().save(QString::fromStdString(s + "_" + n + "_tab.png"));
            // SetRegister(0) runs whether or not the chart grab happened, so each view is left on
            // its first register.
            if (v->GetRegister() >= 0) { v->SetRegister(1); QApplication::processEvents();
              if (v->GetRegister() == 1) frame.grab().save(QString::fromStdString(s + "_" + n + "_chart.png")); v->SetRegister(0);}
            if (pt == 9) v->DruckeNachPdf(std::string(ziel) + "/" + n + ".pdf");
        }
        frame.close();
    }
    SetAppEinstellungen(nullptr);
}

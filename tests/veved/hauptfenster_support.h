#pragma once

#include "MainFrame.h"
#include "Tippen.h"
#include "VevedFixture.h"
#include "VevedView.h"

#include <QApplication>
#include <filesystem>
#include <memory>

namespace vevedtest {

// A mix opened in its main window, which the test leaves unchanged and closed.
class HauptfensterFixture : public VevedFixture
{
protected:
    // The mix in its main window, shown and active.
    veved::CVevedView &Oeffne(const std::filesystem::path &pfad, bool temporaer = false)
    {
        auto *view = new veved::CVevedView(pfad.string(), temporaer);
        m_frame = std::make_unique<veved::CMainFrame>(view);
        view->initialUpdate();
        pmtest::ZeigeAktiv(*m_frame);
        return *view;
    }
    void TearDown() override
    {
        if (m_frame) {
            m_frame->GetView()->m_bGeaendert = false;
            m_frame.reset();
        }
        VevedFixture::TearDown();
    }

    std::unique_ptr<veved::CMainFrame> m_frame;
};

// Clicked into, everything selected, the text typed (empty: the field emptied).
inline void TippeNeu(QWidget *feld, const char *text)
{
    pmtest::Klicke(feld);
    ASSERT_EQ(QApplication::focusWidget(), feld);
    pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    if (*text)
        pmtest::Tippe(QString::fromUtf8(text));
    else
        pmtest::Taste(feld, Qt::Key_Backspace);
}

} // namespace vevedtest

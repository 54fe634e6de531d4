#pragma once

// Checks of how a window looks at the desktop's font sizes, for the window tests. Header only:
// the support library itself does not link the window layer.

#include "platform/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace pmtest {

// The application's font at a point size for the object's lifetime, as on a user's desktop.
class Schriftgroesse
{
public:
    explicit Schriftgroesse(int punkte) : m_alt(QApplication::font())
    {
        QFont font = m_alt;
        font.setPointSize(punkte);
        QApplication::setFont(font);
    }
    ~Schriftgroesse() { QApplication::setFont(m_alt); }
    Schriftgroesse(const Schriftgroesse &) = delete;
    Schriftgroesse &operator=(const Schriftgroesse &) = delete;

private:
    QFont m_alt;
};

// Saves a picture of the shown window under the temporary folder, for a look by eye.
inline void SpeichereBild(QWidget &fenster, const std::string &name)
{
    const QPixmap bild = fenster.grab();
    EXPECT_FALSE(bild.isNull());
    bild.save(QString::fromStdString(
        (std::filesystem::temp_directory_path() / (name + ".png")).string()));
}

// Every control that shows lies inside its parent, has at least the room it asks for, and
// shows its text whole (labels line by line, unless they wrap or hold a picture).
inline void ErwarteNichtsAbgeschnitten(const pf::ControlHost &host,
                                       const std::function<bool(int)> &auslassen = {})
{
    for (int id : host.controlIds()) {
        QWidget *w = host.control(id);
        if (!w->isVisibleTo(host.widget()) || (auslassen && auslassen(id)))
            continue;
        SCOPED_TRACE(id);
        const QSize noetig = w->minimumSizeHint();
        EXPECT_GE(w->width(), noetig.width());
        EXPECT_GE(w->height(), noetig.height());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        if (auto *liste = qobject_cast<QTreeWidget *>(w)) {
            for (int c = 0; c < liste->columnCount(); ++c)
                EXPECT_GE(liste->columnWidth(c), liste->header()->sectionSizeHint(c));
        }
        if (auto *label = qobject_cast<QLabel *>(w);
            label && label->pixmap().isNull() && !label->wordWrap()) {
            for (const QString &zeile : label->text().split('\n'))
                EXPECT_GE(label->contentsRect().width(),
                          label->fontMetrics().horizontalAdvance(zeile));
        }
        auto *knopf = qobject_cast<QAbstractButton *>(w);
        if (knopf && !knopf->text().contains('\n')) {
            // The '&' of a mnemonic is not drawn.
            const QString gezeigt = QString(knopf->text()).remove('&');
            EXPECT_GE(knopf->width(), knopf->fontMetrics().horizontalAdvance(gezeigt));
        }
    }
}

// Where a main window opened: with its frame inside the available area of the screen; in a
// direction in which even its minimum size (frame included) is larger, at the area's edge.
inline void ErwarteImBereich(const QRect &rahmen, const QSize &mindest, const QRect &bereich)
{
    SCOPED_TRACE(testing::Message()
                 << "frame " << rahmen.x() << "," << rahmen.y() << " " << rahmen.width() << "x"
                 << rahmen.height() << " in " << bereich.width() << "x" << bereich.height());
    if (mindest.width() <= bereich.width()) {
        EXPECT_GE(rahmen.left(), bereich.left());
        EXPECT_LE(rahmen.right(), bereich.right());
    } else {
        EXPECT_EQ(rahmen.left(), bereich.left());
    }
    if (mindest.height() <= bereich.height()) {
        EXPECT_GE(rahmen.top(), bereich.top());
        EXPECT_LE(rahmen.bottom(), bereich.bottom());
    } else {
        EXPECT_EQ(rahmen.top(), bereich.top());
    }
}

// The size of the screen a window is on, for the names of its pictures: "1280x800".
inline std::string BildschirmGroesse(const QWidget &fenster)
{
    const QSize s = fenster.screen()->geometry().size();
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// A main window shown as on a first start: where it opened (above), and its picture as
// <name>_<screen size>.png.
inline void ErwarteErstenPlatz(QWidget &fenster, const std::string &name)
{
    fenster.show();
    QApplication::processEvents();
    const QRect rahmen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    const QMargins raender(innen.left() - rahmen.left(), innen.top() - rahmen.top(),
                           rahmen.right() - innen.right(), rahmen.bottom() - innen.bottom());
    const QSize mindest =
        fenster.minimumSize().expandedTo(fenster.minimumSizeHint()).grownBy(raender);
    ErwarteImBereich(rahmen, mindest, fenster.screen()->availableGeometry());
    SpeichereBild(fenster, name + "_" + BildschirmGroesse(fenster));
}

} // namespace pmtest

/*
 * Runs each base-data dialog in kDialoge at two font sizes and fills its remark box in one of two
 * ways: with one character more than a printed line holds, or with one line more than the printed
 * page holds. It then checks that the note shown lies inside the dialog and overlaps no visible
 * focusable widget. Each case also writes a picture of the dialog with the note painted on to the
 * temp directory.
 */
#include "DruckSeite.h"
#include "GrundBase.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>

#include "Aussehen.h"
#include "Tippen.h"
#include "grunddaten_tasten.h"

// Both base-data dialogs at the desktop's font sizes, the printed remark's note brought up by
// a line too long and by a line too many: the note stays in its dialog and covers no field.

using grunddatentest::kDialoge;

namespace {

class VorlageBruch : public grunddatentest::DruckBemerkungDialoge,
                     public ::testing::WithParamInterface<int>
{
    // Built from the test parameter (9 or 16) and held for the whole test.
    pmtest::Schriftgroesse m_font{GetParam()};
};

using pmtest::Global;
using pmtest::SichtbarerHinweis;

} // namespace

TEST_P(VorlageBruch, TheRemarkNoteCoversNoFieldAtAnyFontSize)
{
    // Typing this many 'W' and then an 'X' overruns one printed line by exactly one character.
    const int zeichen = CDruckSeite::BemerkungZeichenProZeile();
    for (const auto &art : kDialoge) {
        const int zeilen = CDruckSeite::BemerkungZeilenAufSeite(art.gs);
        for (const bool zeileZuviel : {false, true}) {
            SCOPED_TRACE(std::string(art.name) +
                         (zeileZuviel ? ", a line too many" : ", too long"));
            pf::MessageScript boxen;
            CVersuch v = Versuch(art.gs, "0001");
            Grunddaten(v, [&](CGrundBase &d) {
                QPlainTextEdit *box = GeheHinein(d);
                if (zeileZuviel) {
                    // Each of the zeilen lines ends with Return, so the box ends with zeilen + 1
                    // lines, the last one empty.
                    for (int i = 0; i < zeilen; ++i) {
                        pmtest::TippeIn(box, "Probe");
                        pmtest::Taste(box, Qt::Key_Return, "\r");
                    }
                } else {
                    pmtest::TippeIn(box, (std::string(std::size_t(zeichen), 'W') + "X").c_str());
                }
                ASSERT_NE(pmtest::Hinweis(), "");
                const QWidget *tip = SichtbarerHinweis();
                ASSERT_NE(tip, nullptr);
                const QRect hinweis = Global(tip);
                EXPECT_TRUE(Global(&d).contains(hinweis)) << "the note stays in its dialog";
                // Only shown widgets that can take focus count as fields, so NoFocus widgets such
                // as plain labels may lie under the note.
                for (QWidget *w : d.findChildren<QWidget *>()) {
                    if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                        continue;
                    EXPECT_FALSE(hinweis.intersects(Global(w)))
                        << w->metaObject()->className() << " at " << Global(w).x() << ","
                        << Global(w).y() << ", note " << hinweis.x() << "," << hinweis.y() << " "
                        << hinweis.width() << "x" << hinweis.height();
                }
                // The dialog with its note, for a look by eye.
                QPixmap bild = d.grab();
                QPainter maler(&bild);
                // d.grab() does not include the note, so the note's own grab is painted at its
                // place, mapped from global into dialog coordinates.
                maler.drawPixmap(d.mapFromGlobal(hinweis.topLeft()),
                                 const_cast<QWidget *>(tip)->grab());
                maler.end();
                // The file name carries dialog kind, case, font size and screen size, so pictures
                // from different cases do not overwrite one another.
                bild.save(QString::fromStdString(
                    (std::filesystem::temp_directory_path() /
                     ("hinweis_" + std::string(art.gs ? "gs_" : "") +
                      (zeileZuviel ? "zeile_" : "lang_") + std::to_string(GetParam()) + "_" +
                      pmtest::BildschirmGroesse(d) + ".png"))
                        .string()));
            });
            // Hides the note so that the next case's lookup cannot find this one still showing.
            pmtest::VersteckeHinweis();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schriftgroessen, VorlageBruch, ::testing::Values(9, 16));

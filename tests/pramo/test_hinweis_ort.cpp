#include "DruckSeite.h"
#include "GrundBase.h"
#include "Grunddaten.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>

#include "Tippen.h"
#include "grunddaten_tasten.h"

// The note of a key the printed remark refuses stands in room of its own under the box: it
// covers no field of either base-data dialog, and the click into the internal remark below
// lands there.

using grunddatentest::kDialoge;

namespace {

class HinweisOrt : public grunddatentest::DruckBemerkungDialoge
{
};

using pmtest::Global;
using pmtest::SichtbarerHinweis;

} // namespace

TEST_F(HinweisOrt, TheRemarkNoteLeavesEveryFieldFreeToSeeAndToClick)
{
    const int n = CDruckSeite::BemerkungZeichenProZeile();
    for (const auto &art : kDialoge) {
        SCOPED_TRACE(art.name);
        pf::MessageScript boxen;
        CVersuch v = Versuch(art.gs, "0001");
        const bool ok = Grunddaten(v, [&](CGrundBase &d) {
            QPlainTextEdit *box = GeheHinein(d);
            pmtest::TippeIn(box, (std::string(std::size_t(n), 'W') + "X").c_str());
            ASSERT_NE(pmtest::Hinweis(), "");
            const QWidget *tip = SichtbarerHinweis();
            ASSERT_NE(tip, nullptr);
            const QRect hinweis = Global(tip);
            EXPECT_GE(hinweis.top(), Global(box).bottom()) << "the note stands under the box";
            for (QWidget *w : d.findChildren<QWidget *>()) {
                if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus)
                    continue;
                EXPECT_FALSE(hinweis.intersects(Global(w)))
                    << w->metaObject()->className() << " " << w->objectName().toStdString()
                    << " at " << Global(w).y() << ", note " << hinweis.y() << "-"
                    << hinweis.bottom();
            }

            // The click into the internal remark reaches it, and the keys that follow too.
            QWidget *intern = d.control(CGrundBase::IDC_BEMERKUNG_INTERN);
            QWidget *getroffen = QApplication::widgetAt(Global(intern).center());
            ASSERT_NE(getroffen, nullptr);
            EXPECT_TRUE(getroffen == intern || intern->isAncestorOf(getroffen))
                << getroffen->metaObject()->className();
            pmtest::Klicke(getroffen);
            EXPECT_EQ(QApplication::focusWidget(), intern);
            EXPECT_FALSE(QToolTip::isVisible());
            pmtest::TippeIn(intern, "Probe feucht");
            pmtest::Klicke(d.control(pf::IdOk));
        });
        pmtest::VersteckeHinweis();
        EXPECT_TRUE(ok);
        EXPECT_TRUE(boxen.boxes().empty());
        EXPECT_EQ(v.GetFeldTeil(1, 21), InternBemerkungSpeichern("Probe feucht"));
        EXPECT_EQ(v.GetFeldTeil(1, 14).substr(0, std::size_t(n)), std::string(std::size_t(n), 'W'));
    }
}

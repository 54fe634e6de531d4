#include "Anforderungsauswahl.h"
#include "ui/AuswertungsListBox.h"

#include "Aussehen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class AuswertungslistenAussehen : public ::testing::TestWithParam<int>
{
    pmtest::Schriftgroesse m_font{GetParam()};
};

// The colour of the status box in the row's right part.
QColor Statusfarbe(QListWidget &liste, int zeile)
{
    const QImage bild = liste.viewport()->grab().toImage();
    const QRect r = liste.visualItemRect(liste.item(zeile));
    const double s = std::max(1.0, QFontInfo(liste.font()).pixelSize() / 12.0);
    return bild.pixelColor(r.right() - int(30 * s) - int(5 * s), r.center().y() + int(5 * s));
}

} // namespace

// The values and the evaluation as the page shows them: faces red and green in their rows,
// columns apart at both font sizes (looked at in the pictures).
TEST_P(AuswertungslistenAussehen, ZeilenUndGesichter)
{
    QWidget seite;
    auto *werte = new CKennwerteListBox(&seite);
    auto *bewertung = new CSmilieListBox(&seite);
    auto *layout = new QHBoxLayout(&seite);
    layout->addWidget(werte);
    layout->addWidget(bewertung);
    for (const char *z : {"d10 [mm]|0.080", "d60 [mm]|4.512", "U [-]|56.4", "k [m/s]|3.200e-04"})
        werte->addItem(QString::fromUtf8(z));
    const std::vector<std::string> zeilen =
        ErzeugeAuswertungsliste({"{Feinanteil: @0.063@5.0@<= 5@2}", "{Feinanteil: @1@25.0@<= 20@1}",
                                 "{Überkorn: @45@100.0@>= 90@2}", "{Überkorn: @2-8@@20-40@1}"},
                                true);
    for (const std::string &z : zeilen)
        bewertung->addItem(QString::fromStdString(z));
    EXPECT_GE(bewertung->minimumSizeHint().width(),
              QFontMetrics(bewertung->font()).horizontalAdvance("Feinanteil: "));
    seite.adjustSize();
    seite.show();
    QApplication::processEvents();
    pmtest::SpeichereBild(seite, "veved_auswertung_" + std::to_string(GetParam()));

    for (QListWidget *l :
         {static_cast<QListWidget *>(werte), static_cast<QListWidget *>(bewertung)})
        EXPECT_GE(l->width(), l->minimumSizeHint().width());
    EXPECT_EQ(Statusfarbe(*bewertung, 1), QColor(0, 255, 0));
    EXPECT_EQ(Statusfarbe(*bewertung, 2), QColor(255, 0, 0));
    EXPECT_NE(Statusfarbe(*bewertung, 0), QColor(0, 255, 0)); // the header has no box
}

INSTANTIATE_TEST_SUITE_P(Schriftgroessen, AuswertungslistenAussehen, ::testing::Values(9, 16));

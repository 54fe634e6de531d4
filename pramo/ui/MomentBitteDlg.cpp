/*
 * Builds a frameless tool window with an enlarged bold "Moment bitte!" label above an empty 80×40
 * area; Erzeuge prepares it and shrinks it to fit.
 */
#include "MomentBitteDlg.h"

#include "platform/ControlsLayout.h"

CMomentBitteDlg::CMomentBitteDlg(QWidget *parent) : pf::Dialog(581, "pramo", parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    QLabel *text = addStatic(1000, "Moment bitte!");
    QFont fett = text->font();
    fett.setBold(true);
    // The font grows by half with integer arithmetic: 10 points become 15, and 9 become 13.
    fett.setPointSize(fett.pointSize() * 3 / 2);
    text->setFont(fett);
    text->setAlignment(Qt::AlignCenter);
    // The animation control shows no clip: an empty area of its size.
    QLabel *animation = addStatic(1030, "");
    animation->setMinimumSize(80, 40);
    setLayout(pf::vbox({text, animation}));
}

void CMomentBitteDlg::Erzeuge()
{
    prepare();
    adjustSize();
}

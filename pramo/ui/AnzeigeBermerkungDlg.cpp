/*
 * Builds the remark popup: a bold title in the system highlight colours above a pale yellow,
 * word-wrapped text. The window's own dark grey background shows through the 1-pixel layout margin
 * and forms the frame. Its size is fixed at 360×160. SetTexte decides visibility from the text
 * alone, and ZeigeAn only moves the window.
 */
#include "AnzeigeBermerkungDlg.h"

#include "platform/ControlsLayout.h"

namespace {

void Farben(QLabel *label, const QColor &hintergrund, const QColor &text)
{
    // Without auto-fill the Window colour set below would not be painted behind the label.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, hintergrund);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
}

} // namespace

CAnzeigeBermerkungDlg::CAnzeigeBermerkungDlg() : pf::Dialog(kVorlage, {}, nullptr)
{
    // A frameless tooltip that never takes the focus from the list.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QLabel *titel = addStatic(1199, "");
    QLabel *text = addStatic(1200, "");
    const QPalette system = palette();
    Farben(titel, system.color(QPalette::Active, QPalette::Highlight),
           system.color(QPalette::Active, QPalette::HighlightedText));
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    Farben(text, QColor(255, 255, 191), Qt::black);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    for (QLabel *l : {titel, text})
        l->setMargin(4);
    auto *box = pf::vbox({titel, text});
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->setStretch(1, 1);
    setLayout(box);
    // A frame line around both labels.
    setAutoFillBackground(true);
    QPalette rahmen = palette();
    rahmen.setColor(QPalette::Window, QColor(96, 96, 96));
    setPalette(rahmen);
    setFixedSize(360, 160);
}

void CAnzeigeBermerkungDlg::Erzeuge()
{
    prepare();
}

void CAnzeigeBermerkungDlg::SetTexte(const std::string &titel, const std::string &text)
{
    // An empty text hides the popup even when a title is given.
    if (!text.empty())
        show();
    else
        hide();
    setText(1199, titel);
    setText(1200, text);
}

void CAnzeigeBermerkungDlg::ZeigeAn(int x, int y)
{
    // Offset 20 right and 10 up from the point, so (100, 200) places it at (120, 190).
    move(x + 20, y - 10);
}

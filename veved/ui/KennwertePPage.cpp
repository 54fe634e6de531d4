#include "KennwertePPage.h"

#include "LangFile.h"
#include "StringTool.h"
#include "VevedView.h"
#include "platform/ControlsLayout.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace veved {

namespace {

const QColor kRot(255, 0, 0);
const QColor kGruen(0, 255, 0);

// The face of a verdict: eyes and a mouth turned down (1) or up (2).
void ZeichneGesicht(QPainter &p, const QRect &box, int status)
{
    p.fillRect(box, status == 1 ? kRot : kGruen);
    p.setPen(QPen(Qt::black, 1));
    const int e = std::max(2, box.width() / 7);
    p.drawRect(box.left() + box.width() / 4 - e / 2, box.top() + box.height() / 4, e, e);
    p.drawRect(box.right() - box.width() / 4 - e / 2, box.top() + box.height() / 4, e, e);
    const int y = box.top() + box.height() * 2 / 3;
    const int l = box.left() + box.width() / 4, r = box.right() - box.width() / 4;
    const int d = status == 1 ? -box.height() / 8 : box.height() / 8;
    p.drawLine(l, y, (l + r) / 2, y + d);
    p.drawLine((l + r) / 2, y + d, r, y);
}

// Label and value of a "label|value" row, right-aligned in two columns.
class CKennwerteDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const CStringTool text(i.data().toString().toStdString());
        const QRect r = o.rect;
        const int wert = o.fontMetrics.horizontalAdvance(QStringLiteral("00000.000"));
        p->save();
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(QRect(r.left(), r.top(), r.width() - wert - 2 * o.fontMetrics.averageCharWidth(),
                          r.height()),
                    Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text.GetField('|', 0)));
        p->drawText(QRect(r.right() - wert, r.top(), wert - o.fontMetrics.averageCharWidth(),
                          r.height()),
                    Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text.GetField('|', 1)));
        p->restore();
    }
};

// "flag:designation@sieve@actual@target@status"; the status of a data row as a face.
class CSmilieDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const std::string eintrag = i.data().toString().toStdString();
        const bool kopf = !eintrag.empty() && eintrag[0] != '0';
        const CStringTool rest(eintrag.size() > 2 ? eintrag.substr(2) : std::string());
        const QRect r = o.rect;
        const int z = o.fontMetrics.averageCharWidth();
        // Column centres from the right edge, in characters.
        const int mitte[] = {0, 30, 20, 12, 4};
        p->save();
        p->setPen(o.palette.color(QPalette::Text));
        QFont f = o.font;
        f.setBold(kopf);
        p->setFont(f);
        p->drawText(QRect(r.left(), r.top(), r.width() - 36 * z, r.height()),
                    Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(rest.GetField('@', 0)));
        for (int s = 1; s <= 4; ++s) {
            const int x = r.right() - mitte[s] * z;
            const QRect zelle(x - 4 * z, r.top(), 8 * z, r.height());
            const std::string feld = rest.GetField('@', s);
            if (s == 4 && !kopf) {
                const int h = std::min(r.height() - 2, 2 * z);
                const QRect box(x - h / 2, r.top() + (r.height() - h) / 2, h, h);
                if (feld == "1" || feld == "2")
                    ZeichneGesicht(*p, box, feld == "1" ? 1 : 2);
                else
                    p->fillRect(box, o.palette.color(QPalette::Button));
            } else {
                p->drawText(zelle, Qt::AlignCenter, QString::fromStdString(feld));
            }
        }
        p->restore();
    }
};

} // namespace

CKennwertePPage::CKennwertePPage(CVevedView &view, QWidget *pParent)
    : CpmFormView(IDD, pParent), m_view(view)
{
    QListWidget *kennwerte = addListBox(IDC_KENNWERTE);
    QListWidget *auswertung = addListBox(IDC_AUSWERTUNG);
    for (QListWidget *l : {kennwerte, auswertung}) {
        QPalette farben = l->palette();
        farben.setColor(QPalette::Base, farben.color(QPalette::Button));
        l->setPalette(farben);
        l->setSelectionMode(QAbstractItemView::NoSelection);
    }
    kennwerte->setItemDelegate(new CKennwerteDelegate(kennwerte));
    auswertung->setItemDelegate(new CSmilieDelegate(auswertung));
    kennwerte->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    auswertung->setMinimumWidth(fontMetrics().averageCharWidth() * 70);
    setLayout(pf::hbox({kennwerte, auswertung}));
}

std::vector<std::string> CKennwertePPage::AuswertungsEintraege(
    const std::vector<std::string> &zeilen, bool mitSieb)
{
    std::vector<std::string> e;
    if (zeilen.empty())
        return e;
    e.push_back(mitSieb ? Uebersetzt(7167, "1:@Sieb [mm]@Ist [%]@Soll [%]@erfüllt")
                        : Uebersetzt(7166, "1:@@Ist [%]@Soll [%]@erfüllt"));
    std::string vorher;
    bool erste = true;
    for (const std::string &z : zeilen) {
        CStringTool innen(CStringTool(z).GetDelimitedField("{", "}", 0));
        const std::string bezeichnung = innen.GetField('@', 0);
        if (!erste && bezeichnung == vorher)
            innen.SetField('@', 0, "");
        vorher = bezeichnung;
        erste = false;
        e.push_back("0:" + innen);
    }
    return e;
}

void CKennwertePPage::Aktualisiere()
{
    m_view.AktualisiereDiagramm();
    clearItems(IDC_KENNWERTE);
    for (const std::string &z : m_view.m_auswertung.m_aKennwerte)
        addItem(IDC_KENNWERTE, z);
    clearItems(IDC_AUSWERTUNG);
    for (const std::string &z :
         AuswertungsEintraege(m_view.m_aAnforderungsZeilen, !m_view.m_mischung.m_strSDM.empty()))
        addItem(IDC_AUSWERTUNG, z);
}

} // namespace veved

/*
 * Shows one page of ten component rows from the view's mix and hands the user's changes back to
 * the view. Fuelle sets names, prices, flags and curve styles, and hides the controls of rows past
 * the last component. ZeigeAnteile then writes the slider positions and the share and cost texts
 * that the view computed. A slider move goes to SchieberBewegt, which has the view recompute and
 * redraw; m_nSetze is raised around each slider move the program makes, so the handler ignores
 * those moves. Row r on page p stands for component 10p + r, both in the material list and in the
 * curve styles.
 */
#include "SchieberPPage.h"

#include "LangFile.h"
#include "StringTool.h"
#include "VevedView.h"
#include "Zahlen.h"
#include "platform/CommonDialogs.h"
#include "platform/ControlsLayout.h"
#include "pmDialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

namespace veved {

CSchieberPPage::CSchieberPPage(CVevedView &view, int seite, QWidget *pParent)
    : CpmFormView(IDD, pParent), m_view(view), m_nSeite(seite)
{
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(6);
    raster->setVerticalSpacing(2);
    // One header text per grid column, and an empty text gets no label: "Anteil" stands over the
    // slider column and "Linie" over the width combo, with none over the share, swatch, button and
    // style columns.
    static const char *const kKopf[] = {"Material",     "Anteil", "", "fix",   "Grundpreis [€/t]",
                                        "Kosten [€/t]", "",       "", "Linie", ""};
    for (int s = 0; s < 10; ++s)
        if (*kKopf[s])
            raster->addWidget(addStatic(1400 + s, kKopf[s]), 0, s);
    const int zeichen = fontMetrics().averageCharWidth();
    for (int r = 0; r < kZeilen; ++r) {
        QLabel *name = addStatic(IDC_NAME + r, "");
        name->setMinimumWidth(zeichen * 16);
        auto *schieber = addCustom(IDC_SCHIEBER + r, new QSlider(Qt::Horizontal));
        // Positions run from 0 to 1000. ZeigeAnteile sets them straight from the view's GetAnteil,
        // and QSlider clamps any value outside this range.
        schieber->setRange(0, 1000);
        // A click beside the handle moves 10 steps, a hundredth of the range.
        schieber->setPageStep(10);
        schieber->setMinimumWidth(zeichen * 22);
        // The label is sized by the widest share text "100.0" and then emptied, so the column
        // keeps that width whatever share it later shows.
        QLabel *anteil = addStatic(IDC_ANTEIL + r, "100.0");
        anteil->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        anteil->setMinimumWidth(anteil->sizeHint().width());
        anteil->setText({});
        QCheckBox *fix = addCheck(IDC_FIX + r, "");
        QWidget *preis = addEdit(IDC_PREIS + r, pf::EditNumber);
        setWidthChars(IDC_PREIS + r, 8);
        QWidget *kosten = addEdit(IDC_KOSTEN + r, pf::EditReadOnly);
        setWidthChars(IDC_KOSTEN + r, 8);
        // The swatch reads the colour of curve 10·seite + r each time it paints, so a colour
        // picked with the ".." button shows after a plain update().
        const int position = 10 * seite + r;
        pf::PaintArea *farbe =
            addPaintArea(IDC_FARBE + r, [this, position](QPainter &p, const QRect &rect) {
                const pf::Color c =
                    pf::colorFromValue(m_view.m_mischung.m_aKurvenStil[position].farbe);
                p.fillRect(rect, QColor(c.r, c.g, c.b));
            });
        farbe->setFixedSize(zeichen * 3, fontMetrics().height());
        QPushButton *knopf = addButton(IDC_FARBKNOPF + r, "..");
        QComboBox *breite = addCombo(BreitenCombo(r));
        QComboBox *stil = addCombo(StilCombo(r));
        const int zeile = r + 1;
        raster->addWidget(name, zeile, 0);
        raster->addWidget(schieber, zeile, 1);
        raster->addWidget(anteil, zeile, 2);
        raster->addWidget(fix, zeile, 3, Qt::AlignCenter);
        raster->addWidget(preis, zeile, 4);
        raster->addWidget(kosten, zeile, 5);
        raster->addWidget(farbe, zeile, 6);
        raster->addWidget(knopf, zeile, 7);
        raster->addWidget(breite, zeile, 8);
        raster->addWidget(stil, zeile, 9);
        // valueChanged also fires for setValue calls made by the program; only moves made while
        // m_nSetze is zero count as the user's.
        QObject::connect(schieber, &QSlider::valueChanged, this, [this, r](int) {
            if (!m_nSetze)
                SchieberBewegt(r);
        });
    }
    // Extra width goes to the names and the sliders in the ratio 2 to 3.
    raster->setColumnStretch(0, 2);
    raster->setColumnStretch(1, 3);

    QCheckBox *graf360 = addCheck(IDC_GRAF360, "Grafik 0 - 360 mm");
    QCheckBox *ohneMi = addCheck(IDC_OHNEMI, "Ansicht ohne Mischung");
    QLabel *nkText = addStatic(1094, "Anz. Nachkommastellen für die Siebdurchgangsberechnung");
    QComboBox *nk = addCombo(IDC_NACHKOMMA);
    // Each item's data equals its index, so OptionenGeaendert can store the index itself as the
    // number of decimals.
    addItem(IDC_NACHKOMMA, "0", 0);
    addItem(IDC_NACHKOMMA, "1", 1);
    QLabel *gesamtText = addStatic(1112, "Grundpreis gesamt [€ / Tonne]");
    QWidget *gesamt = addEdit(IDC_GESAMT, pf::EditReadOnly);
    setWidthChars(IDC_GESAMT, 9);
    setLayout(pf::vbox(
        {raster,
         pf::hbox({graf360, ohneMi, nkText, nk, pf::LayoutItem::stretch(), gesamtText, gesamt}),
         pf::LayoutItem::stretch()}));
}

QSlider *CSchieberPPage::GetSchieber(int r) const
{
    return controlAs<QSlider>(IDC_SCHIEBER + r);
}

void CSchieberPPage::SetzeSchieber(int r, int wert)
{
    // A counter, not a flag, so that a setter nested inside ZeigeAnteile does not clear the outer
    // one's mark when it returns.
    ++m_nSetze;
    GetSchieber(r)->setValue(wert);
    --m_nSetze;
}

void CSchieberPPage::Fuelle()
{
    Quiet still(*this);
    const int anz = static_cast<int>(m_view.m_mischung.m_aMaterial.size());
    for (int r = 0; r < kZeilen; ++r) {
        const int k = 10 * m_nSeite + r;
        const CKurvenStil &stil = m_view.m_mischung.m_aKurvenStil[k];
        clearItems(BreitenCombo(r));
        clearItems(StilCombo(r));
        // Stored widths 1 to 5 map to combo indexes 0 to 4; a width of 7 is clamped to 5 and
        // selects index 4. Styles are clamped to 0 to 4 and used directly as the index.
        FuelleLinienbreitenCombo(*this, BreitenCombo(r), std::clamp(stil.breite, 1, 5) - 1);
        FuelleLinienartCombo(*this, StilCombo(r), std::clamp(stil.stil, 0, 4));
        // For example, with 13 components, rows 3 to 9 on page 1 are hidden. The name label stays
        // visible but is emptied, and the price field is also disabled.
        const bool da = k < anz;
        for (int id : {IDC_SCHIEBER, IDC_ANTEIL, IDC_FIX, IDC_KOSTEN, IDC_FARBE, IDC_FARBKNOPF})
            showControl(id + r, da);
        showControl(BreitenCombo(r), da);
        showControl(StilCombo(r), da);
        showControl(IDC_PREIS + r, da);
        enableControl(IDC_PREIS + r, da);
        if (!da) {
            setText(IDC_NAME + r, "");
            continue;
        }
        const CMaterial &m = m_view.m_mischung.m_aMaterial[std::size_t(k)];
        CStringTool name(m.m_strBezeichnung);
        // Only the shown name loses "(Brechkorn)"; the material itself is read through a const
        // reference and keeps its name.
        name.FindReplace("(Brechkorn)", "", true);
        setText(IDC_NAME + r, name);
        setText(IDC_PREIS + r, m.m_strGrundpreis);
        setCheck(IDC_FIX + r, m.m_bFix ? 1 : 0);
        // A component without weight in the mix (inactive) cannot be moved.
        enableControl(IDC_SCHIEBER + r, m.m_bAktiv);
        enableControl(IDC_FIX + r, m.m_bAktiv);
    }
    ZeigeOptionen();
}

void CSchieberPPage::ZeigeAnteile(const std::string &gesamt)
{
    ++m_nSetze;
    const int anz = m_view.m_verwaltung.GetAnz();
    for (int r = 0; r < kZeilen; ++r) {
        const int k = 10 * m_nSeite + r;
        if (k >= anz)
            continue;
        // m_nSetze is already raised for this whole loop, so these positions do not call back into
        // SchieberBewegt, which would recompute shares from the very values being shown.
        GetSchieber(r)->setValue(m_view.m_verwaltung.GetAnteil(k));
        setText(IDC_ANTEIL + r, m_view.m_aZeile[std::size_t(k)].strAnteil);
        setText(IDC_KOSTEN + r, m_view.m_aZeile[std::size_t(k)].strKosten);
    }
    setText(IDC_GESAMT, gesamt);
    --m_nSetze;
}

void CSchieberPPage::ZeigeOptionen()
{
    Quiet still(*this);
    setCheck(IDC_GRAF360, m_view.m_mischung.m_bGraf360 ? 1 : 0);
    setCheck(IDC_OHNEMI, m_view.m_mischung.m_bOhneMischung ? 1 : 0);
    setCurrentIndex(IDC_NACHKOMMA, std::clamp(m_view.m_mischung.m_nNkDurchgang, 0, 1));
}

void CSchieberPPage::SchieberBewegt(int r)
{
    // The shares are recomputed before the chart is redrawn, so the chart shows the new mix.
    m_view.AktualisiereAnteile(10 * m_nSeite + r);
    m_view.m_bGeaendert = true;
    m_view.AktualisiereDiagramm();
}

void CSchieberPPage::OptionenGeaendert()
{
    CMischung &m = m_view.m_mischung;
    // All options and all ten rows' combos are read back on any single change, so this one handler
    // serves every option control.
    m.m_bGraf360 = check(IDC_GRAF360) == 1;
    m.m_bOhneMischung = check(IDC_OHNEMI) == 1;
    // std::max turns the -1 of a combo with no selection into 0 decimals.
    m.m_nNkDurchgang = std::max(0, currentIndex(IDC_NACHKOMMA));
    for (int r = 0; r < kZeilen; ++r) {
        CKurvenStil &stil = m.m_aKurvenStil[std::size_t(10 * m_nSeite + r)];
        // A combo with no selection (-1) leaves that curve's stored width or style as it is.
        if (currentIndex(BreitenCombo(r)) >= 0)
            stil.breite =
                static_cast<int>(itemData(BreitenCombo(r), currentIndex(BreitenCombo(r))));
        if (currentIndex(StilCombo(r)) >= 0)
            stil.stil = static_cast<int>(itemData(StilCombo(r), currentIndex(StilCombo(r))));
    }
    m_view.m_bGeaendert = true;
    // Style changes set m_bKurvenNeu as well as m_bGeaendert, so the chart builds its curves anew.
    m_view.m_bKurvenNeu = true;
    m_view.AktualisiereDiagramm();
}

void CSchieberPPage::onCommand(int id, pf::Notify code)
{
    // The loop finds the row by its control id, because ids of each kind run in steps of one per
    // row. The combo ids jump from 1064/1065 at row 6 to 1076/1077 at row 7, which leaves 1066 to
    // 1075 to the colour buttons.
    for (int r = 0; r < kZeilen; ++r) {
        const int k = 10 * m_nSeite + r;
        if (id == IDC_FIX + r && code == pf::Notify::Clicked) {
            m_view.m_verwaltung.SetFix(k, check(id) == 1);
            // A fixed share is part of the mix file, so it counts as a change.
            m_view.m_bGeaendert = true;
            return;
        }
        if (id == IDC_PREIS + r && code == pf::Notify::KillFocus) {
            const std::string eingabe = Trim(text(id));
            // An empty field reads as 0 and is stored as an empty price. If LeseZahl reads 12.5,
            // the price is stored as "12.50". Any value of 0.001 or less also becomes empty.
            const double wert = eingabe.empty() ? 0 : LeseZahl(eingabe);
            // A stored price that is not computable stays as it stands.
            const std::string neu = !IstRechenbar(wert)  ? eingabe
                                    : wert > 0.001 ? FormatFixed(wert, 2)
                                                   : std::string();
            // The new text is compared with the view's row, so leaving the field without changing
            // the price does not mark the mix as changed.
            if (neu != m_view.m_aZeile[std::size_t(k)].strGrundpreis)
                m_view.m_bGeaendert = true;
            {
                Quiet still(*this);
                setText(id, neu);
            }
            // The price is handed on even when its text is unchanged.
            m_view.SetzeGrundpreis(k, neu);
            return;
        }
        if (id == IDC_FARBKNOPF + r && code == pf::Notify::Clicked) {
            CKurvenStil &stil = m_view.m_mischung.m_aKurvenStil[std::size_t(k)];
            // A cancelled colour choice returns no value and changes nothing.
            if (const std::optional<std::uint32_t> farbe = pf::chooseColor(stil.farbe, this)) {
                stil.farbe = *farbe;
                // The swatch's paint function reads the colour from the mix, so a repaint is all
                // it needs.
                if (QWidget *w = control(IDC_FARBE + r))
                    w->update();
                m_view.m_bGeaendert = true;
                m_view.m_bKurvenNeu = true;
                m_view.AktualisiereDiagramm();
            }
            return;
        }
        if ((id == BreitenCombo(r) || id == StilCombo(r)) && code == pf::Notify::SelChanged) {
            OptionenGeaendert();
            return;
        }
    }
    // The chart options react only to clicks and selection changes; other notifications from them
    // are ignored.
    if ((id == IDC_GRAF360 || id == IDC_OHNEMI) && code == pf::Notify::Clicked)
        OptionenGeaendert();
    else if (id == IDC_NACHKOMMA && code == pf::Notify::SelChanged)
        OptionenGeaendert();
}

} // namespace veved

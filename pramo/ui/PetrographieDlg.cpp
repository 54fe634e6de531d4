/*
 * Builds the petrography test dialog as a grid of constituent rows, each with a mass entry and a
 * percentage display. Some rows also get a remark static with a "..." edit button, and the rows
 * from 5 on get three limit displays, each with a green/red mark pair. OnInitDialog loads
 * m_strDaten into m_modell, exchange copies texts between the controls and the model's strings,
 * and Berechne recomputes the model and shows the marks from m_nUrteil. When the mouse moves over
 * a remark static, eventFilter and AktualisiereHinweis show that remark's full text in a floating
 * label.
 */
#include "PetrographieDlg.h"

#include "Label.h"
#include "PetroTextEditDlg.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace {

// Row captions indexed by model row; each "\n" followed by five spaces indents a wrapped line
// under the first line of its caption.
const char *kZeilenTexte[CPetrographieModell::kZeilen] = {
    "Summe unbedenkliche Bestandteile",
    "Summe Flint (Gesamtgehalt) inkl. A1",
    "A1: Kreide u. kreidekrusteführende Flinte",
    "A2: poröse Kalk- und Mergelsteine",
    "A3: gering verfestigte Ton-, Schluff- u. Sandsteine\n     u. andere quellfähige "
    "anorganische Bestandteile",
    "Summe A: ungeeignete Bestandteile",
    "B: im alkalischen Milieu lösliche anorganische\n     Bestandteile u. gering verfestigte\n"
    "     (oxydische) Eisenverbindungen",
    "C: quellfähige, organische Bestandteile"};

// Finds a row's remark slot by a linear search of kBemerkungsZeile and returns -1 when the row has
// none. The constructor then adds no remark static or button for that row. Example: if
// kBemerkungsZeile[0] is 2, row 2 uses kBemerkung[0] and kBearbeiten[0].
int BemerkungsIndex(int zeile)
{
    for (int i = 0; i < CPetrographieModell::kBemerkungen; ++i)
        if (CPetrographieModell::kBemerkungsZeile[i] == zeile)
            return i;
    return -1;
}

} // namespace

CPetrographieDlg::CPetrographieDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Petrographie", pParent)
{
    // Grid columns: 0 caption, 1 remark, 2 edit button, 3 mass, 4 percent, 5 to 10 three pairs of
    // limit and marks. Grid rows 0 and 1 hold the headers.
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(4);
    // Adds a header static, centred at the bottom of its cell, spanning breite columns.
    const auto kopf = [&](int id, const char *text, int zeile, int spalte, int breite = 1) {
        QLabel *l = addStatic(id, text);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, zeile, spalte, 1, breite);
    };
    kopf(3000, "Bestandteile\n(Zusammensetzung)", 1, 0);
    kopf(3001, "Eigenschaften\n(bes. Merkmale\nFarbe u.a.)", 1, 1, 2);
    kopf(3002, "Einwaage\n[g]", 1, 3);
    kopf(3003, "Ist\n[M.-%]", 1, 4);
    kopf(3004, "Anforderungen an den Betonzuschlag für", 0, 5, 6);
    kopf(3005, "Deckschichten\n[M.-%]", 1, 5, 2);
    kopf(3006, "Kappen\n[M.-%]", 1, 7, 2);
    kopf(3007, "Sichtflächen\n[M.-%]", 1, 9, 2);
    std::vector<int> felder;
    for (int r = 0; r < kZeilen; ++r) {
        // Data rows start below the two header rows, so model row 0 sits in grid row 2.
        const int z = r + 2;
        raster->addWidget(addStatic(3010 + r, kZeilenTexte[r]), z, 0);
        const int b = BemerkungsIndex(r);
        if (b >= 0) {
            QLabel *bemerkung = addStatic(kBemerkung[b], "");
            bemerkung->setFrameShape(QFrame::Panel);
            bemerkung->setFrameShadow(QFrame::Sunken);
            // Equal minimum and maximum fix the width at 18 average characters; the static shows
            // only the one-line form of the remark, and hovering shows the full text.
            bemerkung->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
            bemerkung->setMaximumWidth(fontMetrics().averageCharWidth() * 18);
            // The filter and mouse tracking let plain mouse moves over the static, with no button
            // pressed, reach eventFilter.
            bemerkung->installEventFilter(this);
            bemerkung->setMouseTracking(true);
            raster->addWidget(bemerkung, z, 1);
            QPushButton *knopf = addButton(kBearbeiten[b], "...");
            raster->addWidget(knopf, z, 2);
        }
        // Row 5's mass is a read-only display and is left out of the calculation fields. Every
        // other mass takes numeric input and triggers Berechne when it loses focus.
        raster->addWidget(r == 5 ? ErzeugeAnzeige(IdMasse(r), 8) : ErzeugeZahlenfeld(IdMasse(r), 8),
                          z, 3);
        if (r != 5)
            felder.push_back(IdMasse(r));
        raster->addWidget(ErzeugeAnzeige(IdProzent(r), 7), z, 4);
        if (r >= 5)
            for (int s = 0; s < 3; ++s) {
                // Limit index per row and use: row 5 gives 0 to 2, row 6 gives 3 to 5, row 7 gives
                // 6 to 8. Example: row 6 with s = 1 gives i = 4, shown in grid column 7 with its
                // marks in column 8.
                const int i = (r - 5) * 3 + s;
                raster->addWidget(ErzeugeAnzeige(kSoll[i], 7), z, 5 + 2 * s);
                raster->addWidget(ErzeugeMarkenpaar(kGruen[i], kRot[i]), z, 6 + 2 * s);
            }
    }
    QLabel *summe = addStatic(3020, "Summe:");
    summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The sum label spans columns 0 to 2, so the two sums line up under the mass and percent
    // columns.
    raster->addWidget(summe, kZeilen + 2, 0, 1, 3);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_MASSE, 8), kZeilen + 2, 3);
    raster->addWidget(ErzeugeAnzeige(IDC_SUMME_PROZENT, 7), kZeilen + 2, 4);
    setLayout(pf::vbox({raster, addOkCancel()}));
    // The hover label floats over the table, outside the layout.
    m_pHinweis = addCustom(IDC_HINWEIS, new CLabel);
    // Parented straight to the dialog so that setGeometry in AktualisiereHinweis places it in
    // dialog coordinates, free of the layout.
    m_pHinweis->setParent(this);
    m_pHinweis->setFrameShape(QFrame::Box);
    m_pHinweis->setAutoFillBackground(true);
    QPalette palette = m_pHinweis->palette();
    // Tooltip colours, with the background filled by setAutoFillBackground.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    m_pHinweis->setPalette(palette);
    // Fixed-width font at the dialog's own point size.
    QFont schrift("Courier New");
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPointSizeF(font().pointSizeF());
    m_pHinweis->setFont(schrift);
    m_pHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pHinweis->hide();
    setMouseTracking(true);
    SetTitel(5300, "Petrographie   Prüf-Nr.: ");
    // Only the mass entry fields recompute on focus loss.
    SetBerechnungsFelder(felder);
}

bool CPetrographieDlg::OnInitDialog()
{
    m_modell.Lade(m_strDaten);
    CPruefmethodeDlg::OnInitDialog();
    // Fills percentages, sums, limit displays and marks before the dialog is shown.
    Berechne();
    return true;
}

// With save true, the control texts go into the model's strings; with false, the strings go into
// the controls. The remark statics are written only when loading, in one-line form. The full
// remark text lives only in m_modell and changes only through the editor.
bool CPetrographieDlg::exchange(bool save)
{
    for (int r = 0; r < kZeilen; ++r) {
        exchangeText(save, IdMasse(r), m_modell.m_strMasse[static_cast<std::size_t>(r)]);
        exchangeText(save, IdProzent(r), m_modell.m_strProzent[static_cast<std::size_t>(r)]);
    }
    exchangeText(save, IDC_SUMME_MASSE, m_modell.m_strSummeMasse);
    exchangeText(save, IDC_SUMME_PROZENT, m_modell.m_strSummeProzent);
    // Nine limit displays: three limit rows times three uses, in kSoll order.
    for (int i = 0; i < 9; ++i)
        exchangeText(save, kSoll[i], m_modell.m_strAnzeige[static_cast<std::size_t>(i)]);
    if (!save)
        for (int b = 0; b < CPetrographieModell::kBemerkungen; ++b)
            setText(kBemerkung[b], CPetrographieModell::BemerkungEinzeilig(
                                       m_modell.m_strBemerkung[static_cast<std::size_t>(b)]));
    return true;
}

void CPetrographieDlg::onCommand(int id, pf::Notify code)
{
    for (int b = 0; b < CPetrographieModell::kBemerkungen; ++b)
        if (id == kBearbeiten[b] && code == pf::Notify::Clicked) {
            exchange(true);
            CPetroTextEditDlg editor(this);
            editor.m_strText = m_modell.m_strBemerkung[static_cast<std::size_t>(b)];
            editor.m_nIndex = b;
            if (editor.DoModal() == pf::IdOk)
                m_modell.m_strBemerkung[static_cast<std::size_t>(b)] = editor.m_strText;
            exchange(false);
            Berechne();
            return;
        }
    CPruefmethodeDlg::onCommand(id, code);
}

// Reads, computes, writes back. A verdict of 1 shows the green mark, 2 shows the red one, and any
// other value hides both.
void CPetrographieDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    for (int i = 0; i < 9; ++i) {
        showControl(kGruen[i], m_modell.m_nUrteil[static_cast<std::size_t>(i)] == 1);
        showControl(kRot[i], m_modell.m_nUrteil[static_cast<std::size_t>(i)] == 2);
    }
}

// Recomputes first, so the saved data and status come from the current field values.
void CPetrographieDlg::Speichere()
{
    Berechne();
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

// Hit-tests each remark static in dialog coordinates. The first one containing the point gets its
// full remark shown in a 320×55 label placed 65 pixels above the static and raised over the table.
// If no static contains the point, the label is hidden.
void CPetrographieDlg::AktualisiereHinweis(const QPoint &position)
{
    for (int b = 0; b < CPetrographieModell::kBemerkungen; ++b) {
        QWidget *feld = control(kBemerkung[b]);
        if (!feld)
            continue;
        // mapTo of the widget origin gives the static's top-left corner in dialog coordinates.
        const QRect rechteck(feld->mapTo(this, QPoint(0, 0)), feld->size());
        if (!rechteck.contains(position))
            continue;
        m_pHinweis->setText(QString::fromStdString(CPetrographieModell::BemerkungMehrzeilig(
            m_modell.m_strBemerkung[static_cast<std::size_t>(b)])));
        m_pHinweis->setGeometry(rechteck.left(), rechteck.top() - 65, 320, 55);
        m_pHinweis->raise();
        m_pHinweis->show();
        return;
    }
    m_pHinweis->hide();
}

// Only the remark statics install this filter. A move is mapped from the static into dialog
// coordinates, and leaving the static hides the hint. The event is always passed on to the base,
// so nothing is swallowed here.
bool CPetrographieDlg::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (auto *feld = qobject_cast<QWidget *>(objekt); feld && m_pHinweis) {
        if (ereignis->type() == QEvent::MouseMove)
            AktualisiereHinweis(
                feld->mapTo(this, static_cast<QMouseEvent *>(ereignis)->position().toPoint()));
        else if (ereignis->type() == QEvent::Leave)
            m_pHinweis->hide();
    }
    return CPruefmethodeDlg::eventFilter(objekt, ereignis);
}

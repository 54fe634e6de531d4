/*
 * Dialog for the test of alkali-sensitive constituents: a grading row, a value table per fraction,
 * a class table per fraction, and the overall result with its requirement and grain group. All
 * values live in a CAlkaliModell. exchange copies them between the controls and the model in
 * either direction. Every calculation runs from dialog to model, then Berechne on the model, then
 * from model back to dialog. Table cells can be copied and pasted as one tab-separated row through
 * keyboard shortcuts caught by an event filter on every line edit.
 */
#include "AlkaliDlg.h"

#include "StringTool.h"
#include "platform/ControlsLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// One table row: its label, its unit, and whether its cells take typed input or only show a
// computed value.
struct Wertzeile
{
    const char *text, *einheit;
    bool eingabe;
};
const Wertzeile kWerte[CAlkaliModell::kWerte] = {
    {"Einwaage", "[g]", false},
    {"alkaliunempf. Bestandteile", "[g]", true},
    {"alkaliunempf. Bestandteile", "[M.-%]", false},
    {"Flint", "[g]", true},
    {"Flint", "[M.-%]", false},
    {"Opalsandstein und fragl. Bestandt.", "[g]", true},
    {"Opalsandstein und fragl. Bestandt.", "[M.-%]", false},
    {"Flint trocken", "[g]", true},
    {"Flint nass an Luft", "[g]", true},
    {"Flint unter Wasser", "[g]", true},
    {"Flintvolumen", "[cm³]", false},
    {"Flintrohdichte", "[kg/m³]", false},
    {"Reaktionsfähiger Flint", "[M.-%]", false},
    {"Einwaage (NaOH-Test)", "[g]", true},
    {"Masse nach NaOH-Test", "[g]", true},
    {"Opalsandstein", "[g]", false},
    {"Opalsandstein", "[M.-%]", false},
    {"Erweichte Körner", "[g]", true},
    {"Erweichte Körner", "[M.-%]", false},
    {"Reaktionsfähiger Flint", "[M.-%]", false},
    {"5 x Opalsandstein + reakt. Flint", "[M.-%]", false},
};
const char *kFraktionen[] = {"1/2", "2/4", "4/8", "8/16", "16/32", ">32"};
const char *kKlassen[] = {"E I-O", "E II-O", "E III-O", "E I-OF", "E II-OF", "E III-OF"};

// Fractions 1/2 and 2/4 (k 0 and 1) show only rows 13 to 16, the NaOH-test and opal sandstone
// rows; from 4/8 on every row is shown. For example, k = 1 with ll = 3 (flint in g) is hidden.
bool Sichtbar(int k, int ll)
{
    return k >= 2 || (ll >= 13 && ll <= 16);
}

// Header labels sit centred over their column, aligned to its bottom edge.
QLabel *Kopf(QLabel *l)
{
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return l;
}

} // namespace

CAlkaliDlg::CAlkaliDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "alkaliempfindliche Bestandteile", pParent)
{
    std::vector<int> felder;
    // Fractions of the grading.
    auto *sieb = new QGridLayout;
    sieb->setHorizontalSpacing(3);
    const char *siebKoepfe[] = {"< 1", "1/2", "2/4", "4/8", "8/16", "16/32", ">32", "Summe"};
    sieb->addWidget(addStatic(3000, "Fraktion [mm]"), 0, 0);
    sieb->addWidget(addStatic(3001, "Masse [g]"), 1, 0);
    sieb->addWidget(addStatic(3002, "Anteil [M.-%]"), 2, 0);
    for (int i = 0; i < 8; ++i) {
        sieb->addWidget(Kopf(addStatic(3003 + i, siebKoepfe[i])), 0, i + 1);
        // Columns "< 1" to ">32" use grading indices 1 to 7; the last column, "Summe", shows index
        // 0.
        const int a = i == 7 ? 0 : i + 1;
        sieb->addWidget(ErzeugeAnzeige(IdA(a), 7), 1, i + 1);
        sieb->addWidget(ErzeugeAnzeige(IdAP(a), 7), 2, i + 1);
    }
    // Values per fraction.
    auto *tabelle = new QGridLayout;
    tabelle->setHorizontalSpacing(3);
    tabelle->setVerticalSpacing(1);
    tabelle->addWidget(addStatic(3020, "Fraktion [mm]"), 0, 0);
    for (int k = 0; k < CAlkaliModell::kFraktionen; ++k)
        tabelle->addWidget(Kopf(addStatic(3021 + k, kFraktionen[k])), 0, k + 2);
    for (int ll = 0; ll < CAlkaliModell::kWerte; ++ll) {
        tabelle->addWidget(addStatic(3030 + ll, kWerte[ll].text), ll + 1, 0);
        tabelle->addWidget(addStatic(3060 + ll, kWerte[ll].einheit), ll + 1, 1);
        for (int k = 0; k < CAlkaliModell::kFraktionen; ++k) {
            const int id = IdM(k, ll);
            tabelle->addWidget(kWerte[ll].eingabe ? ErzeugeZahlenfeld(id, 7)
                                                  : ErzeugeAnzeige(id, 7),
                               ll + 1, k + 2);
            // Only typed cells go into the list handed to SetBerechnungsFelder.
            if (kWerte[ll].eingabe)
                felder.push_back(id);
            if (!Sichtbar(k, ll))
                showControl(id, false);
        }
    }
    // Classification.
    auto *klassen = new QGridLayout;
    klassen->setHorizontalSpacing(3);
    klassen->addWidget(addStatic(3090, "Fraktion"), 0, 0);
    for (int a = 0; a < CAlkaliModell::kKlassen; ++a)
        klassen->addWidget(Kopf(addStatic(3091 + a, kKlassen[a])), 0, a + 1);
    for (int k = 0; k < CAlkaliModell::kFraktionen; ++k) {
        klassen->addWidget(addStatic(3100 + k, kFraktionen[k]), k + 1, 0);
        for (int a = 0; a < CAlkaliModell::kKlassen; ++a) {
            klassen->addWidget(ErzeugeAnzeige(IdB(k, a), 3), k + 1, a + 1);
            enableControl(IdB(k, a), true);
        }
    }
    auto *ergebnis = new QGridLayout;
    ergebnis->addWidget(Kopf(addStatic(3110, "Opalsandstein")), 0, 1);
    ergebnis->addWidget(Kopf(addStatic(3111, "Opalsandstein\nund Flint")), 0, 2);
    ergebnis->addWidget(addStatic(3112, "Alkaliempfindlichkeitsklasse:"), 1, 0);
    ergebnis->addWidget(ErzeugeAnzeige(IDC_EO, 9), 1, 1);
    ergebnis->addWidget(ErzeugeAnzeige(IDC_EOF, 9), 1, 2);
    ergebnis->addWidget(ErzeugeMarkenpaar(IDC_GRUEN, IDC_ROT), 1, 3);
    ergebnis->addWidget(addStatic(3113, "Anforderung:"), 2, 0);
    ergebnis->addWidget(ErzeugeAnzeige(IDC_SOLL_O, 9), 2, 1);
    ergebnis->addWidget(ErzeugeAnzeige(IDC_SOLL_OF, 9), 2, 2);
    QComboBox *kg1 = addCombo(IDC_KG1);
    QComboBox *kg2 = addCombo(IDC_KG2);
    // Both lists start with a blank entry, which exchange falls back to and stores as empty text;
    // only the upper bound also offers ">32".
    for (const char *t : {" ", "0", "1", "2", "4", "8", "16", "32"}) {
        addItem(IDC_KG1, t);
        addItem(IDC_KG2, t);
    }
    addItem(IDC_KG2, ">32");
    ergebnis->addWidget(addStatic(3114, "Korngruppe [mm]:"), 3, 0);
    ergebnis->addLayout(pf::hbox({kg1, addStatic(3115, "/"), kg2}), 3, 1, 1, 2);
    setLayout(pf::vbox({sieb,
                        pf::hbox({tabelle, pf::LayoutItem::gap(12),
                                  pf::vbox({klassen, ergebnis, pf::LayoutItem::stretch()})}),
                        addOkCancel()}));
    SetTitel(5030, "Alkaliempfindliche Bestandteile         Prüf-Nr.: ");
    SetBerechnungsFelder(felder);
    // Every line edit, the table cells included, passes its keys through eventFilter for the copy
    // and paste shortcuts.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(this);
}

bool CAlkaliDlg::OnInitDialog()
{
    // The model is loaded before the base initialisation and recalculated at the end, so the shown
    // results, colours and markers match the stored data.
    m_modell.Lade(m_strDaten, m_strMassen, m_strAnforderungEintrag);
    CPruefmethodeDlg::OnInitDialog();
    setText(IDC_SOLL_O, CAlkaliModell::KlassenText(m_modell.m_nSollO, false));
    setText(IDC_SOLL_OF, CAlkaliModell::KlassenText(m_modell.m_nSollOF, true));
    Berechne();
    return true;
}

// With save true, control texts go into the model; otherwise model values go into the controls. It
// always returns true.
bool CAlkaliDlg::exchange(bool save)
{
    for (int i = 0; i < 8; ++i) {
        exchangeText(save, IdA(i), m_modell.m_A[static_cast<std::size_t>(i)]);
        exchangeText(save, IdAP(i), m_modell.m_AP[static_cast<std::size_t>(i)]);
    }
    for (int k = 0; k < CAlkaliModell::kFraktionen; ++k) {
        for (int ll = 0; ll < CAlkaliModell::kWerte; ++ll)
            exchangeText(save, IdM(k, ll), m_modell.M(k, ll));
        for (int a = 0; a < CAlkaliModell::kKlassen; ++a)
            exchangeText(save, IdB(k, a),
                         m_modell.m_B[static_cast<std::size_t>(k)][static_cast<std::size_t>(a)]);
    }
    exchangeText(save, IDC_EO, m_modell.m_strEO);
    exchangeText(save, IDC_EOF, m_modell.m_strEOF);
    for (auto [id, wert] :
         {std::pair{IDC_KG1, &m_modell.m_strKG1}, {IDC_KG2, &m_modell.m_strKG2}}) {
        if (save) {
            // The stored text is trimmed, so both the blank entry and a missing selection are
            // stored as an empty string.
            const int i = currentIndex(id);
            *wert = i >= 0 ? Trim(itemText(id, i)) : std::string();
        } else {
            // Selects the last item equal to the stored value after trimming, or the blank first
            // entry when none matches.
            int gefunden = 0;
            for (int i = 0; i < itemCount(id); ++i)
                if (Trim(itemText(id, i)) == Trim(*wert))
                    gefunden = i;
            setCurrentIndex(id, gefunden);
        }
    }
    return true;
}

void CAlkaliDlg::Berechne()
{
    // Typed values are taken into the model first and the results are written back afterwards, so
    // recalculation never drops unsaved input.
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    for (const auto &[k, ll] : CAlkaliModell::Tabellenzellen())
        SetFarbe(IdM(k, ll), kFarbeBenoetigt, m_modell.Benoetigt(k, ll));
    // Classes that are withheld (a value not computable, or nothing to classify) judge nothing.
    const bool mitSoll = (m_modell.m_nSollO != 0 || m_modell.m_nSollOF != 0) &&
                         !m_modell.m_strEO.empty() && !m_modell.m_strEOF.empty();
    // Green or red appears only when at least one class requirement is set and both classes are
    // computed; otherwise both markers stay hidden.
    showControl(IDC_GRUEN, mitSoll && m_modell.m_bErfuellt);
    showControl(IDC_ROT, mitSoll && !m_modell.m_bErfuellt);
}

void CAlkaliDlg::Speichere()
{
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

void CAlkaliDlg::FuegeZellenEin()
{
    // The clipboard text is split at tabs, with the i-th field going to the i-th cell of
    // Tabellenzellen, the same order KopiereZellen writes.
    const CStringTool text(HoleAusZwischenablage());
    // Input is taken in first so typed values outside the pasted cells survive the write-back that
    // follows.
    exchange(true);
    const auto &zellen = CAlkaliModell::Tabellenzellen();
    for (std::size_t i = 0; i < zellen.size(); ++i)
        m_modell.M(zellen[i].first, zellen[i].second) =
            Trim(text.GetField('\t', static_cast<int>(i)));
    exchange(false);
    Berechne();
}

void CAlkaliDlg::KopiereZellen()
{
    // The controls are read first so values typed but not yet calculated are copied too; each cell
    // is followed by a tab.
    exchange(true);
    std::string text;
    for (const auto &[k, ll] : CAlkaliModell::Tabellenzellen())
        text += m_modell.M(k, ll) + "\t";
    KopiereInZwischenablage(text);
}

bool CAlkaliDlg::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Only Shift, Ctrl and Alt count, so other modifier bits do not block a match.
        // Shift+Insert or Ctrl+Shift+V pastes, and Ctrl+Shift+C copies.
        const auto mod =
            taste->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool einfuegen =
            (taste->key() == Qt::Key_Insert && mod == Qt::ShiftModifier) ||
            (taste->key() == Qt::Key_V && mod == (Qt::ShiftModifier | Qt::ControlModifier));
        const bool kopieren =
            taste->key() == Qt::Key_C && mod == (Qt::ShiftModifier | Qt::ControlModifier);
        if (einfuegen || kopieren) {
            // Accepting ShortcutOverride keeps window shortcuts from taking the key, so it arrives
            // as a KeyPress; the action runs on KeyPress alone, once per press.
            if (ereignis->type() == QEvent::KeyPress) {
                if (einfuegen)
                    FuegeZellenEin();
                else
                    KopiereZellen();
            }
            ereignis->accept();
            return true;
        }
    }
    // Every other event keeps the base class handling.
    return CPruefmethodeDlg::eventFilter(objekt, ereignis);
}

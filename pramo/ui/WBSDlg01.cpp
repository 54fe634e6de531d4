/*
 * Builds the armourstone size-distribution sheet from three pages: data, stone shape and graphics.
 * Each input page moves values between its controls and a model through exchange(save): with true
 * it copies the entries into the model, with false it writes the model's texts and results back
 * into the controls. Berechne always runs save, then the model's computation, then show, with the
 * show step inside a Quiet scope. The stone-shape page loads from and writes to the data page's
 * m_strDaten, so it needs that page alive. The sheet's apply runs every page's apply and calls
 * Uebernimm on the data page only when that succeeds.
 */
#include "WBSDlg01.h"

#include "LangFile.h"
#include "PmGridCtrl.h"
#include "ResTokenizer.h"
#include "StringTool.h"
#include "WBSKatListCtrl.h"
#include "platform/ControlsLayout.h"
#include "pmDialog.h"

#include <QGridLayout>
#include <QLineEdit>

namespace {

// Filled into the category combo in this order; the data page exchanges the category as text, so
// the model receives the name itself, not an index.
const char *const kKategorien[] = {"CP 45/125", "CP 63/180", "CP 90/250", "CP 45/180", "CP 90/180"};

// Defaults for the stone grid's two header rows, each holding five tab-separated column texts; the
// second row continues the first, so "Länge /" stands over "Dicke" and "Schlecht" over "geformt".
constexpr int kIdKopfStein = 106, kIdKopfEinheit = 107;
const char *const kKopfStein = "Stein-Nr.\tLänge\tDicke\tLänge /\tSchlecht";
const char *const kKopfEinheit = "\t[cm]\t[cm]\tDicke\tgeformt";

// Right-aligns the widget only when it is a QLineEdit and returns the same pointer, so it can wrap
// addEdit inline.
QWidget *Rechtsbuendig(QWidget *edit)
{
    if (auto *e = dynamic_cast<QLineEdit *>(edit))
        e->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

// Lays out the mass table: heading row 0, then one grid row per model row, with the row label in
// column 0 and five value columns. The category combo and the check list stand to its right.
CWBS1PropPage1::CWBS1PropPage1(QWidget *pParent) : CpmPropertyPage(IDD, "Daten", pParent)
{
    auto *raster = new QGridLayout;
    const char *const koepfe[] = {"Rückstand\nM [kg]", "Rückstand\nri [M.-%]",
                                  "Summe ri\nRi [M.-%]", "Durchgang\nPi [M.-%]",
                                  "Anforderung\n[M.-%]"};
    for (int c = 0; c < 5; ++c) {
        QLabel *kopf = addStatic(3000 + c, koepfe[c]);
        kopf->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(kopf, 0, c + 1);
    }
    // Display order, indexed by grid row: model row 10 (the oversize) goes on top and row 9 (the
    // undersize) at the bottom. For example, grid row 1 shows r = 10 and grid row 11 shows r = 9.
    const int anzeige[kZeilen] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int z = 0; z < kZeilen; ++z) {
        const int r = anzeige[z];
        // Rows 0..8 take the model's sieve text. The texts for rows 9 and 10 are only initial,
        // because exchange(false) overwrites both labels with m_strUnten and m_strOben.
        const std::string label =
            r < 9 ? CWBSGroessenverteilung::kSiebText[r] : (r == 10 ? "> 360" : "< yy.y");
        QLabel *l = addStatic(kIdLabel[r], label);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for a label like "> 31.5" plus one character of margin.
        l->setMinimumWidth(fontMetrics().horizontalAdvance("> 31.5") +
                           fontMetrics().averageCharWidth());
        raster->addWidget(l, z + 1, 0);
        const int ids[] = {kIdMasse[r], kIdRi[r], kIdSummeRi[r], kIdPi[r], kIdBereich[r]};
        for (int c = 0; c < 5; ++c) {
            // A zero ID means the row has no field in that column; only kIdBereich[10] is zero, so
            // the oversize row has no requirement field.
            if (ids[c] == 0)
                continue;
            // Column 0 is the only numeric entry; every other column is a single-line field set
            // read-only and filled from the model.
            QWidget *e = Rechtsbuendig(addEdit(ids[c], c == 0 ? pf::EditNumber : pf::EditSingle));
            if (c != 0)
                SetNurLesen(*this, ids[c], true);
            setWidthChars(ids[c], 8);
            raster->addWidget(e, z + 1, c + 1);
        }
    }
    // The undersize row shows no passing value.
    showControl(kIdPi[9], false);
    // The read-only total sits under the mass column, one row below the last table row.
    raster->addWidget(Rechtsbuendig(addEdit(IDC_GESAMT)), kZeilen + 1, 1);
    SetNurLesen(*this, IDC_GESAMT, true);
    setWidthChars(IDC_GESAMT, 8);

    QComboBox *kategorie = addCombo(IDC_KATEGORIE);
    m_liste = addCustom(IDC_LISTE, new CWBSKatListCtrl(this));
    setLayout(
        pf::hbox({pf::vbox({raster, pf::stretch()}),
                  pf::LayoutItem::gap(fontMetrics().averageCharWidth() * 2),
                  pf::vbox({pf::hbox({addStatic(3010, "Kategorie:"), kategorie, pf::stretch()}),
                            m_liste, pf::stretch()})}));
}

bool CWBS1PropPage1::OnInitDialog()
{
    // The base class runs first, and only then are the combo and list filled and the data loaded.
    CpmPropertyPage::OnInitDialog();
    Quiet still(*this);
    for (const char *k : kKategorien)
        addItem(IDC_KATEGORIE, k);
    m_liste->SetSchriftProzent(100, 130);
    m_liste->InsertColumn("Sieb [mm]", 100);
    // Width 0 makes InsertColumn hide this column; exchange leaves list column 1 unwritten.
    m_liste->InsertColumn("Ist [kg]", 0);
    m_liste->InsertColumn("Ist [%]", 100);
    m_liste->InsertColumn("Soll [%]", 100);
    m_liste->InsertColumn("erfüllt", 40);
    // Five check rows, the same number that exchange writes.
    m_liste->SetZeilenAnzahl(5);
    // The model is loaded, shown once so that Berechne's save step reads back the loaded masses,
    // then computed and shown again.
    m_modell.Lade(m_strDaten);
    exchange(false);
    Berechne();
    return true;
}

// Only the category and the masses are entry fields; on save nothing else is read back, and every
// other field is output.
bool CWBS1PropPage1::exchange(bool save)
{
    exchangeText(save, IDC_KATEGORIE, m_modell.m_strKategorie);
    for (int r = 0; r < kZeilen; ++r)
        exchangeText(save, kIdMasse[r], m_modell.m_strMasse[r]);
    if (save)
        return true;
    setText(IDC_GESAMT, m_modell.m_strGesamt);
    for (int r = 0; r < kZeilen; ++r) {
        setText(kIdRi[r], m_modell.m_strRi[r]);
        setText(kIdSummeRi[r], m_modell.m_strSummeRi[r]);
        setText(kIdPi[r], m_modell.m_strPi[r]);
        if (kIdBereich[r])
            setText(kIdBereich[r], m_modell.m_strBereich[r]);
        // Only rows 0..8 follow the model's active flags; the under- and oversize mass fields keep
        // whatever state they already have.
        if (r < 9)
            enableControl(kIdMasse[r], m_modell.m_bAktiv[r]);
    }
    setText(kIdLabel[10], m_modell.m_strOben);
    setText(kIdLabel[9], m_modell.m_strUnten);
    // Each check row's four model strings go to list columns 0, 2, 3 and 4, so that column 4 holds
    // the verdict the list colours the row by.
    const int spalten[] = {0, 2, 3, 4};
    for (int i = 0; i < 5; ++i)
        for (int s = 0; s < 4; ++s)
            m_liste->SetItemText(i, spalten[s], m_modell.m_strPruefung[i][s]);
    return true;
}

void CWBS1PropPage1::Berechne()
{
    // Save first so the computation sees the current entries; the show step is inside the Quiet
    // scope.
    exchange(true);
    m_modell.Berechne();
    Quiet still(*this);
    exchange(false);
}

void CWBS1PropPage1::onCommand(int id, pf::Notify code)
{
    // A mass field is any ID found in kIdMasse, in any row.
    const bool masse =
        std::find(std::begin(kIdMasse), std::end(kIdMasse), id) != std::end(kIdMasse);
    if (id == IDC_KATEGORIE && code == pf::Notify::SelChanged) {
        Berechne();
        SetGeaendert();
    } else if (masse && code == pf::Notify::EditChanged) {
        SetGeaendert();
    } else if (masse && code == pf::Notify::KillFocus) {
        Berechne();
    } else {
        CpmPropertyPage::onCommand(id, code);
    }
}

void CWBS1PropPage1::Speichere()
{
    // The computation also takes in the mass still being typed (Enter, or a click on OK).
    exchange(true);
    // The model writes into m_strDaten, the same string the stone-shape page loads from and writes
    // to.
    m_modell.Speichere(m_strDaten);
    m_strStatus = m_modell.m_strStatus;
    Quiet still(*this);
    exchange(false);
}

bool CWBS1PropPage1::onKillActive()
{
    // Saving on leaving the page keeps m_strDaten current when another page is shown.
    Speichere();
    return true;
}

bool CWBS1PropPage1::onApply()
{
    Speichere();
    return true;
}

CWBS1PropPageSt::CWBS1PropPageSt(CWBS1PropPage1 &seite1, QWidget *pParent)
    : CpmPropertyPage(IDD, "Steinform", pParent), m_seite1(seite1)
{
    QComboBox *kategorie = addCombo(IDC_KATEGORIE);
    QWidget *anforderung = Rechtsbuendig(addEdit(IDC_ANFORDERUNG, pf::EditNumber));
    setWidthChars(IDC_ANFORDERUNG, 6);
    m_gitter = addCustom(IDC_GITTER, new CPmGridCtrl(this));
    // The grid is tall enough for 16 text lines.
    m_gitter->setMinimumHeight(fontMetrics().lineSpacing() * 16);

    // The result panel: five sunken statics under their headings, in the order of ids.
    auto *werte = new QGridLayout;
    const char *const koepfe[] = {"Anzahl gültige\nWerte", "Schlecht geformt\nAnzahl", "[%]",
                                  "Sollwert [%]", "Anf.\nerfüllt"};
    const int ids[] = {IDC_GUELTIG, IDC_SCHLECHT, IDC_PROZENT, IDC_SOLL, IDC_ERFUELLT};
    for (int c = 0; c < 5; ++c) {
        QLabel *kopf = addStatic(3100 + c, koepfe[c]);
        kopf->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        werte->addWidget(kopf, 0, c);
        QLabel *wert = addStatic(ids[c], "");
        wert->setAlignment(Qt::AlignCenter);
        wert->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        wert->setMinimumWidth(fontMetrics().averageCharWidth() * 6);
        werte->addWidget(wert, 1, c);
    }
    setLayout(pf::vbox(
        {pf::form({{addStatic(3110, "Kategorie Steinform:"), pf::hbox({kategorie, pf::stretch()})},
                   {addStatic(3111, "Anforderung schlecht geform <= [%] "),
                    pf::hbox({anforderung, pf::stretch()})}}),
         pf::hbox({m_gitter, pf::vbox({werte, pf::stretch()})})}));
}

bool CWBS1PropPageSt::OnInitDialog()
{
    // A header string is set only when none is loaded, so an existing text takes precedence over
    // the default.
    if (LadeResString(kIdKopfStein).empty())
        SetResString(kIdKopfStein, kKopfStein);
    if (LadeResString(kIdKopfEinheit).empty())
        SetResString(kIdKopfEinheit, kKopfEinheit);
    constexpr int kSteine = CWBSSteinform::kSteine;
    // Stone data is read from the data page's record string, not from a string of this page.
    m_modell.Lade(m_seite1.m_strDaten);
    // Two header rows come before the stones, so stone k sits in grid row k + 2, the offset that
    // exchange also uses.
    m_gitter->InitGitter(kSteine + 2, 5, 0);
    const int breiten[] = {50, 70, 70, 70, 85};
    const int koepfe[] = {kIdKopfStein, kIdKopfEinheit};
    m_gitter->SetZeile(breiten, koepfe);
    for (int c = 0; c < 4; ++c)
        m_gitter->SetSpaltenAusrichtung(c, Qt::AlignRight);
    m_gitter->SetSpaltenAusrichtung(4, Qt::AlignHCenter);
    // The stone number is the program's, like the ratio and the verdict: Tab goes from a
    // stone's thickness to the next stone's length.
    m_gitter->SetSpalteNurLesen(0);
    m_gitter->SetSpalteNurLesen(3);
    m_gitter->SetSpalteNurLesen(4);
    m_gitter->SetSpalteZahl(1);
    m_gitter->SetSpalteZahl(2);
    for (int k = 0; k < kSteine; ++k) {
        // Stone numbers are 1-based: grid row 2 shows "1".
        m_gitter->SetZellText(k + 2, 0, std::to_string(k + 1));
        m_gitter->SetZellText(k + 2, 1, m_modell.m_strLaenge[k]);
        m_gitter->SetZellText(k + 2, 2, m_modell.m_strDicke[k]);
    }
    // The base class is initialised only after the grid is filled; the category combo is filled
    // afterwards, inside a Quiet scope.
    CpmPropertyPage::OnInitDialog();
    Quiet still(*this);
    for (const char *lt : CWBSSteinform::kLTText)
        addItem(IDC_KATEGORIE, lt);
    exchange(false);
    Berechne();
    // The initial fill is marked as unchanged, so that only the user's edits count as edits.
    m_gitter->scrollToTop();
    m_gitter->SetUnveraendert();
    return true;
}

bool CWBS1PropPageSt::exchange(bool save)
{
    // No selection gives a negative index, which is clamped to the first category.
    exchangeIndex(save, IDC_KATEGORIE, m_modell.m_nLT);
    if (m_modell.m_nLT < 0)
        m_modell.m_nLT = 0;
    exchangeText(save, IDC_ANFORDERUNG, m_modell.m_strAnforderung);
    if (save) {
        for (int k = 0; k < CWBSSteinform::kSteine; ++k) {
            // Each length and thickness cell goes through GetZellWert before its text is copied
            // into the model.
            m_gitter->GetZellWert(k + 2, 1, 1);
            m_gitter->GetZellWert(k + 2, 2, 1);
            m_modell.m_strLaenge[k] = m_gitter->GetZellText(k + 2, 1);
            m_modell.m_strDicke[k] = m_gitter->GetZellText(k + 2, 2);
        }
        return true;
    }
    // The requirement entry is enabled only for the category at index 2.
    enableControl(IDC_ANFORDERUNG, m_modell.m_nLT == 2);
    for (int k = 0; k < CWBSSteinform::kSteine; ++k) {
        // Columns 3 and 4 take the model's length/thickness ratio and verdict for each stone.
        m_gitter->SetZellText(k + 2, 3, m_modell.m_strLD[k]);
        m_gitter->SetZellText(k + 2, 4, m_modell.m_strSchlecht[k]);
    }
    // A static's text is replaced only when it differs, so that it does not flicker.
    const std::pair<int, std::string> werte[] = {
        {IDC_GUELTIG, std::to_string(m_modell.m_nGueltig)},
        {IDC_SCHLECHT, std::to_string(m_modell.m_nSchlecht)},
        {IDC_PROZENT, m_modell.m_strProzent},
        {IDC_SOLL, m_modell.m_strAnforderung},
        {IDC_ERFUELLT, m_modell.m_strErfuellt}};
    for (const auto &[id, text] : werte)
        if (this->text(id) != text)
            setText(id, text);
    return true;
}

void CWBS1PropPageSt::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    Quiet still(*this);
    exchange(false);
}

void CWBS1PropPageSt::onCommand(int id, pf::Notify code)
{
    // The computation runs on a category change, on leaving the requirement field, and on a
    // selection change or focus loss in the grid; typing in the requirement field or a grid change
    // notice only marks the page changed.
    if ((id == IDC_KATEGORIE && code == pf::Notify::SelChanged) ||
        (id == IDC_ANFORDERUNG && code == pf::Notify::KillFocus) ||
        (id == IDC_GITTER && (code == pf::Notify::SelChanged || code == pf::Notify::KillFocus)))
        Berechne();
    else if ((id == IDC_ANFORDERUNG && code == pf::Notify::EditChanged) ||
             id == CPmGridCtrl::IDC_GEAENDERT)
        SetGeaendert();
    else
        CpmPropertyPage::onCommand(id, code);
}

bool CWBS1PropPageSt::onApply()
{
    // Computing first brings grid edits that have not yet been taken over into the model before it
    // writes into the data page's record string.
    Berechne();
    m_modell.Speichere(m_seite1.m_strDaten);
    m_gitter->SetUnveraendert();
    return true;
}

CWBSDlg01::CWBSDlg01(QWidget *pParent)
    : CpmPropertySheet({}, pParent), m_pageSt(m_page1), m_page2(m_page1)
{
    // Page order: data, stone shape, graphics.
    addPage(&m_page1);
    addPage(&m_pageSt);
    addPage(&m_page2);
}

bool CWBSDlg01::OnInitDialog()
{
    CpmPropertySheet::OnInitDialog();
    setCaption("Größenverteilung von Wasserbausteinen  Prüf-Nr.: " + m_page1.m_strPruefNr);
    return true;
}

void CWBSDlg01::onApply()
{
    // Uebernimm runs only when every page applied successfully.
    if (applyPages())
        m_page1.Uebernimm();
}

/*
 * Builds the armourstone mass-distribution sheet: a data page plus a graphics page. The data page
 * shows kSichtbar of the model's kSteine stones at once, starting at the model's m_nOffset, which
 * the rauf and runter buttons move. Per-row string buffers sit between the controls and the model:
 * ZeigeZeilen copies the window's stones into them and shows them, and UebernimmZeilen copies them
 * back, normalises each stone in the model, shows the normalised texts and recomputes. Dust is
 * handled the same way in UebernimmStaub.
 */
#include "WBSDlg02.h"

#include "LangFile.h"
#include "WBSKatListCtrl.h"
#include "platform/ControlsLayout.h"
#include "pmDialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Filled into the category combo in this order; the category is exchanged as text.
const char *const kKategorien[] = {
    "LMA 5/40",     "LMA 10/60",     "LMA 40/200",    "LMA 60/300",     "LMA 15/300",
    "LMB 5/40",     "LMB 10/60",     "LMB 40/200",    "LMB 60/300",     "LMB 15/300",
    "HMA 300/1000", "HMA 1000/3000", "HMA 3000/6000", "HMA 6000/10000", "HMA 10000/15000",
    "HMB 300/1000", "HMB 1000/3000", "HMB 3000/6000", "HMB 6000/10000", "HMB 10000/15000"};

} // namespace

CWBS2PropPage1::CWBS2PropPage1(QWidget *pParent) : CpmPropertyPage(IDD, "Daten", pParent)
{
    const int zeichen = fontMetrics().averageCharWidth();
    auto *steine = new QGridLayout;
    // Two heading rows: "Steinform" spans the length and thickness columns above their own
    // headings.
    steine->addWidget(addStatic(3000, "Stein-\nNr."), 0, 0, 2, 1, Qt::AlignBottom);
    steine->addWidget(addStatic(3001, "Masse\n[kg]"), 0, 1, 2, 1, Qt::AlignBottom);
    steine->addWidget(addStatic(3002, "Steinform"), 0, 2, 1, 2, Qt::AlignHCenter);
    steine->addWidget(addStatic(3003, "Länge\n[cm]"), 1, 2);
    steine->addWidget(addStatic(3004, "Dicke\n[cm]"), 1, 3);
    // One visible row: a number label plus numeric entries for mass, length and thickness, with
    // IDs taken from the visible index i.
    for (int i = 0; i < kSichtbar; ++i) {
        QLabel *nr = addStatic(IdNummer(i), "");
        nr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nr->setMinimumWidth(zeichen * 4);
        steine->addWidget(nr, i + 2, 0);
        const int ids[] = {IdMasse(i), IdLaenge(i), IdDicke(i)};
        for (int c = 0; c < 3; ++c) {
            QWidget *e = addEdit(ids[c], pf::EditNumber);
            static_cast<QLineEdit *>(e)->setAlignment(Qt::AlignRight);
            setWidthChars(ids[c], 8);
            steine->addWidget(e, i + 2, c + 1);
        }
    }
    QPushButton *rauf = addButton(IDC_RAUF, "rauf");
    QPushButton *runter = addButton(IDC_RUNTER, "runter");

    QComboBox *kategorie = addCombo(IDC_KATEGORIE);
    QComboBox *klasse = addCombo(IDC_GEWICHTSKLASSE);
    QWidget *staub = addEdit(IDC_STAUB, pf::EditNumber);
    setWidthChars(IDC_STAUB, 8);
    m_liste = addCustom(IDC_LISTE, new CWBSKatListCtrl(this));
    QWidget *ergebnis = addEdit(IDC_ERGEBNIS, pf::EditMultiLine);
    SetNurLesen(*this, IDC_ERGEBNIS, true);
    SetCourierFont(IDC_ERGEBNIS);
    static_cast<QPlainTextEdit *>(ergebnis)->setLineWrapMode(QPlainTextEdit::NoWrap);
    {
        // The result box is sized for 70 Courier characters by 14 lines and does not wrap.
        const QFontMetrics fm(*m_fontCourier);
        ergebnis->setMinimumSize(fm.horizontalAdvance(QString(70, 'X')), fm.lineSpacing() * 14);
    }

    auto *kopf = pf::form({{addStatic(3010, "Kategorie:"), kategorie},
                           {addStatic(3011, "Gewichtsklasse:"), klasse},
                           {addStatic(3012, "Staub [kg]:"), pf::hbox({staub, pf::stretch()})}});
    setLayout(pf::hbox({pf::vbox({steine, pf::hbox({rauf, runter}), pf::stretch()}),
                        pf::vbox({kopf, m_liste, ergebnis})}));
}

bool CWBS2PropPage1::OnInitDialog()
{
    CpmPropertyPage::OnInitDialog();
    Quiet still(*this);
    for (const char *k : kKategorien)
        addItem(IDC_KATEGORIE, k);
    // Weight classes in index order; the model stores the selected index.
    addItem(IDC_GEWICHTSKLASSE, Uebersetzt(7440, "keine"));
    addItem(IDC_GEWICHTSKLASSE, Uebersetzt(7441, "Leicht"));
    addItem(IDC_GEWICHTSKLASSE, Uebersetzt(7442, "Schwer"));

    m_liste->SetSchriftProzent(100, 130);
    m_liste->InsertColumn(Uebersetzt(7443, "Bereich") + " [kg]", 200);
    m_liste->InsertColumn(Uebersetzt(7444, "Ist"), 100);
    m_liste->InsertColumn(Uebersetzt(7444, "Ist") + " [%]", 100);
    m_liste->InsertColumn(Uebersetzt(7445, "Soll") + " [M.-%]", 100);
    m_liste->InsertColumn(Uebersetzt(7446, "erfüllt"), 40);
    // Six check rows, the same number that exchange writes.
    m_liste->SetZeilenAnzahl(6);

    // Loads the model, shows the first window, then normalises the dust, which also computes and
    // shows the results.
    m_modell.Lade(m_strDaten);
    ZeigeZeilen();
    UebernimmStaub();
    return true;
}

bool CWBS2PropPage1::exchange(bool save)
{
    // The category goes through a local copy and reaches the model only on save.
    std::string kategorie = m_modell.m_strKategorie;
    exchangeText(save, IDC_KATEGORIE, kategorie);
    if (save)
        m_modell.m_strKategorie = kategorie;
    exchangeIndex(save, IDC_GEWICHTSKLASSE, m_modell.m_nGewichtsklasse);
    exchangeText(save, IDC_STAUB, m_modell.m_strStaub);
    for (int i = 0; i < kSichtbar; ++i) {
        // The number labels take part in the exchange as well, so that show writes the window's
        // stone numbers.
        exchangeText(save, IdNummer(i), m_strNummer[i]);
        exchangeText(save, IdMasse(i), m_strMasse[i]);
        exchangeText(save, IdLaenge(i), m_strLaenge[i]);
        exchangeText(save, IdDicke(i), m_strDicke[i]);
    }
    if (!save) {
        setText(IDC_ERGEBNIS, m_modell.m_strErgebnis);
        for (int z = 0; z < 6; ++z)
            for (int s = 0; s < 5; ++s)
                m_liste->SetItemText(z, s, m_modell.m_strListe[z][s]);
    }
    return true;
}

bool CWBS2PropPage1::IstZeilenFeld(int id)
{
    // Half-open ranges over the visible rows' mass, length and thickness IDs; the number labels
    // are not row fields.
    return (id >= IdMasse(0) && id < IdMasse(kSichtbar)) ||
           (id >= IdLaenge(0) && id < IdLaenge(kSichtbar)) ||
           (id >= IdDicke(0) && id < IdDicke(kSichtbar));
}

void CWBS2PropPage1::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    Quiet still(*this);
    exchange(false);
}

void CWBS2PropPage1::ZeigeZeilen()
{
    // Visible row i shows stone offset + i, numbered offset + i + 1; with offset 20 the first row
    // shows stone 21.
    const int offset = m_modell.m_nOffset;
    for (int i = 0; i < kSichtbar; ++i) {
        m_strNummer[i] = std::to_string(offset + i + 1);
        m_strMasse[i] = m_modell.m_strMasse[offset + i];
        m_strLaenge[i] = m_modell.m_strLaenge[offset + i];
        m_strDicke[i] = m_modell.m_strDicke[offset + i];
    }
    Quiet still(*this);
    exchange(false);
    // rauf is enabled above offset 0 and runter while offset < kSteine - kSichtbar.
    enableControl(IDC_RAUF, offset != 0);
    enableControl(IDC_RUNTER, offset < CWBSMassenverteilung::kSteine - kSichtbar);
}

void CWBS2PropPage1::UebernimmZeilen()
{
    // Save first so the buffers hold the control texts before they are copied into the model.
    exchange(true);
    const int offset = m_modell.m_nOffset;
    for (int i = 0; i < kSichtbar; ++i) {
        const int k = offset + i;
        m_modell.m_strMasse[k] = m_strMasse[i];
        m_modell.m_strLaenge[k] = m_strLaenge[i];
        m_modell.m_strDicke[k] = m_strDicke[i];
        // The model normalises the stone, and the normalised texts go back into the buffers to be
        // shown.
        m_modell.NormiereStein(k);
        m_strMasse[i] = m_modell.m_strMasse[k];
        m_strLaenge[i] = m_modell.m_strLaenge[k];
        m_strDicke[i] = m_modell.m_strDicke[k];
    }
    {
        Quiet still(*this);
        exchange(false);
    }
    // Berechne saves again and then computes with the updated stones.
    Berechne();
}

void CWBS2PropPage1::UebernimmStaub()
{
    exchange(true);
    // Normalises the dust value already saved into the model before it is shown and computed.
    m_modell.NormiereStaub();
    {
        Quiet still(*this);
        exchange(false);
    }
    Berechne();
}

void CWBS2PropPage1::onCommand(int id, pf::Notify code)
{
    if ((id == IDC_KATEGORIE || id == IDC_GEWICHTSKLASSE) && code == pf::Notify::SelChanged) {
        Berechne();
        SetGeaendert();
    } else if ((id == IDC_STAUB || IstZeilenFeld(id)) && code == pf::Notify::EditChanged) {
        SetGeaendert();
    } else if (IstZeilenFeld(id) && code == pf::Notify::KillFocus) {
        UebernimmZeilen();
    } else if (id == IDC_STAUB && code == pf::Notify::KillFocus) {
        UebernimmStaub();
    } else if ((id == IDC_RAUF || id == IDC_RUNTER) && code == pf::Notify::Clicked) {
        // The model moves the offset; ZeigeZeilen then shows the new window and the buttons' new
        // states.
        if (id == IDC_RAUF)
            m_modell.Rauf();
        else
            m_modell.Runter();
        ZeigeZeilen();
    } else {
        CpmPropertyPage::onCommand(id, code);
    }
}

void CWBS2PropPage1::Speichere()
{
    // Enter or a click on OK leaves the entry being typed without its kill-focus.
    const int fokus = focusedControl();
    if (IstZeilenFeld(fokus))
        UebernimmZeilen();
    else if (fokus == IDC_STAUB)
        UebernimmStaub();
    // Computes even when no field had focus, so the saved string always holds current results.
    Berechne();
    m_modell.Speichere(m_strDaten);
    m_strStatus = m_modell.m_strStatus;
}

bool CWBS2PropPage1::onKillActive()
{
    Speichere();
    return true;
}

bool CWBS2PropPage1::onApply()
{
    Speichere();
    return true;
}

// Unlike the size-distribution sheet, this one has no stone-shape page.
CWBSDlg02::CWBSDlg02(QWidget *pParent) : CpmPropertySheet({}, pParent), m_page2(m_page1)
{
    addPage(&m_page1);
    addPage(&m_page2);
}

bool CWBSDlg02::OnInitDialog()
{
    CpmPropertySheet::OnInitDialog();
    setCaption("Massenverteilung von Wasserbausteinen       Prüf-Nr.: " + m_page1.m_strPruefNr);
    return true;
}

void CWBSDlg02::onApply()
{
    // Uebernimm runs only when every page applied successfully.
    if (applyPages())
        m_page1.Uebernimm();
}

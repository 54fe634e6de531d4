/*
 * Edits one sieve requirement entry. OnInitDialog splits m_strEintrag into its fields and fills
 * the controls, and onOk rebuilds it with BaueSiebAnforderung, after checking that any second
 * sieve is larger than the first. The dialog also reads m_strLinien and m_strTurm, so the caller
 * must set them before it runs; afterwards the caller reads m_strEintrag and m_strLinien back. The
 * chosen relation decides which limit and reference controls are enabled, and the limit check
 * decides whether OK is enabled. CSiebDlg picks a sieve size from a list or from a free field, and
 * CKategorieDlg picks up to three categories from a file in the data folder.
 */
#include "SiebanforderungDlg.h"

#include "AppEinstellungen.h"
#include "DruckTabelle.h"
#include "Freitext.h"
#include "HilfeDlg.h"
#include "LangFile.h"
#include "MaxCharsEdit.h"
#include "Nebenpruefungen.h"
#include "SiebAnforderung.h"
#include "SiebeAuswahlVerwaltung.h"
#include "StringTool.h"
#include "Symbole.h"
#include "Zahlen.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"
#include "platform/TextFile.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace lithspec {

namespace {

// Draws a category with its lowered and raised parts.
void ZeichneKategorie(QPainter &p, const QRect &r, const std::string &text, bool fett,
                      const QColor &farbe)
{
    pf::PainterDc dc(p);
    // The font keeps the painter's pixel size, with weight 700 when bold and 400 otherwise.
    pf::Font f{"MS Sans Serif", -QFontInfo(p.font()).pixelSize(), fett ? 700 : 400};
    dc.setFont(f);
    dc.setFontColor(pf::rgb(farbe.red(), farbe.green(), farbe.blue()));
    dc.setBackground(pf::Background::Transparent);
    // Text starts 6 pixels left of the rectangle and is centred vertically: a 22-pixel row with a
    // 13-pixel font starts at top + (22 - 13) / 2 = top + 4.
    ZeichneHochTiefFormat(dc, text, r.left() - 6,
                          r.top() + (r.height() - QFontInfo(p.font()).pixelSize()) / 2);
}

class CKategorieListBox : public QStyledItemDelegate
{
public:
    CKategorieListBox(bool markieren, QObject *parent)
        : QStyledItemDelegate(parent), m_bMarkieren(markieren)
    {
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // Only a delegate built with markieren shows selection; the chosen-categories list always
        // paints the base colour.
        const bool gewaehlt = m_bMarkieren && (o.state & QStyle::State_Selected);
        const QPalette &pal = o.palette;
        p->fillRect(o.rect, gewaehlt ? pal.highlight() : pal.base());
        ZeichneKategorie(*p, o.rect, i.data().toString().toStdString(), false,
                         gewaehlt ? pal.highlightedText().color() : pal.text().color());
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        // Rows are at least 22 pixels high, leaving room for the lowered and raised parts.
        s.setHeight(std::max(s.height(), 22));
        return s;
    }

private:
    bool m_bMarkieren;
};

} // namespace

pf::PaintArea *ErzeugeKategorieFeld(pf::ControlHost &fenster, int id)
{
    pf::PaintArea *feld = fenster.addPaintArea(id);
    // The fill is inset by one pixel on each side, and the field's text is drawn bold and black.
    // The minimum height adds 8 pixels to the font's line height.
    feld->setPainter([feld](QPainter &p, const QRect &r) {
        p.fillRect(r.adjusted(1, 1, -1, -1), feld->palette().button());
        ZeichneKategorie(p, r, feld->text(), true, Qt::black);
    });
    feld->setMinimumHeight(feld->fontMetrics().height() + 8);
    return feld;
}

CSiebanforderungDlg::CSiebanforderungDlg(std::filesystem::path datenOrdner, QWidget *parent)
    : CpmDialog(IDD, "Anforderung an den Siebdurchgang", parent),
      m_datenOrdner(std::move(datenOrdner))
{
    auto *sieb = addEdit(IDC_SIEB, pf::EditReadOnly);
    auto *siebKnopf = addButton(IDC_SIEB_WAEHLEN, "...");
    auto *sieb2 = addEdit(IDC_SIEB2, pf::EditReadOnly);
    auto *sieb2Knopf = addButton(IDC_SIEB2_WAEHLEN, "...");
    auto *bezug =
        addStatic(IDC_BEZUG_TEXT, "Der Prozentwert soll sein/die Prozentwerte sollen sein:");
    auto *unten = addEdit(IDC_UNTEN, pf::EditNumber);
    auto *untenEinheit = addStatic(IDC_UNTEN_EINHEIT, "[M.-%]");
    auto *relation = addCombo(IDC_RELATION);
    auto *wert = addEdit(IDC_WERT, pf::EditNumber);
    auto *durchgang = addRadio(IDC_DURCHGANG, "Durchgang", true);
    auto *rueckstand = addRadio(IDC_RUECKSTAND, "100 minus Durchgang, also Rückstand auf dem "
                                                "gewählten Sieb und");
    auto *rueckText = addStatic(IDC_RUECKSTAND_TEXT, "allen Sieben darüber (z.B. für Überkorn).");
    QComboBox *bez = addCombo(IDC_BEZEICHNUNG, pf::ComboStyle::DropDown);
    // Typing in the designation combo is limited to 30 characters through the replacement line
    // edit.
    auto *edit = new CMaxCharsEdit(bez);
    edit->m_nMaxChars = 30;
    bez->setLineEdit(edit);
    auto *kat = ErzeugeKategorieFeld(*this, IDC_KATEGORIEN);
    auto *katKnopf = addButton(IDC_KATEGORIEN_WAEHLEN, "...");
    auto *zeichnen = addCheck(IDC_ZEICHNEN, "im Diagramm zeichnen");
    auto *auswerten = addCheck(IDC_AUSWERTEN, "Anforderung auswerten");
    auto *linie = addCombo(IDC_LINIE);
    auto *linienName = addEdit(IDC_LINIENNAME);
    auto *hilfe = addButton(IDC_HILFE, "");
    hilfe->setIcon(Symbol(196));
    setLayout(pf::vbox({
        pf::form({{addStatic(3080, "Sieb [mm]:"), pf::hbox({sieb, siebKnopf})},
                  {addStatic(3081, "ggf. zweites Sieb [mm]:"), pf::hbox({sieb2, sieb2Knopf})}}),
        bezug,
        pf::hbox({unten, untenEinheit, relation, wert, addStatic(3082, "[M.-%]"), pf::stretch()}),
        durchgang,
        rueckstand,
        pf::hbox({pf::LayoutItem::gap(20), rueckText}),
        pf::form({{addStatic(3083, "Bezeichnung:"), bez},
                  {addStatic(3084, "Kategorien:"), pf::hbox({kat, katKnopf})},
                  {addStatic(3085, "Anforderungslinie:"), pf::hbox({linie, linienName})}}),
        zeichnen,
        auswerten,
        pf::hbox({hilfe, pf::stretch(), addOkCancel()}),
    }));
    setWidthChars(IDC_UNTEN, 8);
    setWidthChars(IDC_WERT, 8);
    setWidthChars(IDC_BEZEICHNUNG, 32);
    kat->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

bool CSiebanforderungDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    for (const std::string_view r : kRelationen)
        addItem(IDC_RELATION, r);
    for (int i = 0; i <= 6; ++i)
        addItem(IDC_LINIE, GetLinienText(i));

    const CSiebAnforderung a = ZerlegeSiebAnforderung(m_strEintrag);
    setText(IDC_SIEB, a.sieb);
    setText(IDC_SIEB2, a.sieb2);
    setText(IDC_UNTEN, a.untergrenze);
    setText(IDC_WERT, a.wert);
    // The loaded limit texts are kept, so that leaving an untouched field does not rewrite a
    // stored value that is not a plain decimal.
    m_strUntenGespeichert = a.untergrenze;
    m_strWertGespeichert = a.wert;
    // The relation starts unselected, so an empty stored relation leaves the combo blank.
    setCurrentIndex(IDC_RELATION, -1);
    if (!a.relation.empty())
        setText(IDC_RELATION, a.relation);
    setText(IDC_KATEGORIEN, a.kategorien);
    setCheck(IDC_ZEICHNEN, a.zeichnen);
    setCheck(IDC_AUSWERTEN, a.auswerten);
    setRadioIndex(IDC_DURCHGANG, a.rueckstand ? 1 : 0);
    // Line numbers above 6 are clamped to 6.
    m_nLinie = std::min(a.linie, 6);
    setCurrentIndex(IDC_LINIE, m_nLinie);
    ZeigeLinienname();

    for (const std::string &b : ZerlegeBezeichnungsHistorie(
             GetProfil().GetProfileString("comboeintraege", "siebAnfordBezeichnungen")))
        addItem(IDC_BEZEICHNUNG, b);
    // An empty stored designation is shown as a single blank; the history fallback below applies
    // only when the field still reads empty.
    const std::string bez = a.bezeichnung.empty() ? " " : a.bezeichnung;
    controlAs<QComboBox>(IDC_BEZEICHNUNG)->setEditText(QString::fromStdString(bez));
    // A blank is a designation left out on purpose; only an empty field takes the history's.
    if (text(IDC_BEZEICHNUNG).empty() && itemCount(IDC_BEZEICHNUNG) > 0)
        controlAs<QComboBox>(IDC_BEZEICHNUNG)
            ->setEditText(QString::fromStdString(itemText(IDC_BEZEICHNUNG, 0)));
    // Called last, so the enable states, the "=" case and the OK state all follow the loaded
    // values.
    OnRelationGeaendert();
    return true;
}

void CSiebanforderungDlg::ZeigeLinienname()
{
    const bool benannt = m_nLinie >= 1 && m_nLinie <= 6;
    setText(IDC_LINIENNAME, benannt ? GetLinienName(m_strLinien, m_nLinie) : "");
    enableControl(IDC_LINIENNAME, benannt);
}

void CSiebanforderungDlg::OnRelationGeaendert()
{
    const std::string relation = text(IDC_RELATION);
    // A relation containing '-' is treated as a range, which enables the lower limit and its unit.
    const bool bereich = relation.find('-') != std::string::npos;
    enableControl(IDC_UNTEN, bereich);
    enableControl(IDC_UNTEN_EINHEIT, bereich);
    // "=" forces the value to 100 and selects Durchgang, and it locks the value field. Choosing
    // another relation unlocks the field but keeps the 100.
    if (relation == "=") {
        setText(IDC_WERT, "100");
        setRadioIndex(IDC_DURCHGANG, 0);
        setReadOnly(IDC_WERT, true);
    } else {
        setReadOnly(IDC_WERT, false);
    }
    AktualisiereBezugOptionen();
    PruefeGrenzen();
}

void CSiebanforderungDlg::AktualisiereBezugOptionen()
{
    // A second sieve disables the reference text and both radios. Rückstand is also disabled for
    // "=".
    const bool zweites = !text(IDC_SIEB2).empty();
    enableControl(IDC_BEZUG_TEXT, !zweites);
    enableControl(IDC_DURCHGANG, !zweites);
    const bool rueck = !zweites && text(IDC_RELATION) != "=";
    enableControl(IDC_RUECKSTAND, rueck);
    enableControl(IDC_RUECKSTAND_TEXT, rueck);
}

void CSiebanforderungDlg::PruefeGrenzen()
{
    const int ok = lithspec::PruefeGrenzen(text(IDC_RELATION), text(IDC_UNTEN), text(IDC_WERT));
    // A result of 1 enables OK and 0 disables it; a negative result leaves OK as it was.
    if (ok >= 0)
        enableControl(pf::IdOk, ok == 1);
}

void CSiebanforderungDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_RELATION && code == pf::Notify::SelChanged) {
        OnRelationGeaendert();
    } else if ((id == IDC_WERT || id == IDC_UNTEN) && code == pf::Notify::EditChanged) {
        PruefeGrenzen();
    } else if ((id == IDC_WERT || id == IDC_UNTEN) && code == pf::Notify::KillFocus) {
        // Rewritten whatever it reads as: a number field reads with the point already, while
        // it still shows the separator the user typed.
        Quiet still(*this);
        // Both limits are checked whenever either field loses focus. A field is rewritten when its
        // text differs from the loaded one or when the loaded text is a plain decimal, so a loaded
        // "nan" left alone stays "nan".
        for (const int feld : {IDC_WERT, IDC_UNTEN})
            if (const std::string &gespeichert =
                    feld == IDC_WERT ? m_strWertGespeichert : m_strUntenGespeichert;
                text(feld) != gespeichert || IstSchlichteDezimalzahl(gespeichert))
                setText(feld, NormiereGrenzwert(text(feld)));
        PruefeGrenzen();
    } else if (id == IDC_LINIE && code == pf::Notify::SelChanged) {
        // The name typed for the line shown is taken now, not by OK: the file must hold it.
        if (const pf::EntryFault fehler = entryFault(IDC_LINIENNAME)) {
            Quiet still(*this);
            // On a faulty name the line selection returns to m_nLinie and the fault is reported,
            // so the name is not lost to another line.
            setCurrentIndex(IDC_LINIE, m_nLinie);
            reportEntryFault(fehler);
            return;
        }
        if (m_nLinie >= 1 && m_nLinie <= 6)
            m_strLinien = SetzeLinienName(m_strLinien, m_nLinie, text(IDC_LINIENNAME));
        m_nLinie = std::max(0, currentIndex(IDC_LINIE));
        ZeigeLinienname();
    } else if (code == pf::Notify::Clicked) {
        if (id == IDC_SIEB_WAEHLEN)
            WaehleSieb(IDC_SIEB);
        else if (id == IDC_SIEB2_WAEHLEN)
            WaehleSieb(IDC_SIEB2);
        else if (id == IDC_KATEGORIEN_WAEHLEN)
            OnKategorien();
        else if (id == IDC_HILFE) {
            CHilfeDlg hilfe(this);
            hilfe.m_strThema = "siebanford";
            hilfe.DoModal();
        }
    }
}

void CSiebanforderungDlg::WaehleSieb(int feld)
{
    CSiebDlg dlg(this);
    // The tower and the field's current text preselect the sieve; Cancel leaves the field
    // unchanged.
    dlg.m_strTurm = m_strTurm;
    dlg.m_strSieb = text(feld);
    if (dlg.DoModal() != pf::IdOk)
        return;
    setText(feld, dlg.m_strSieb);
    // Only the second sieve affects the reference options.
    if (feld == IDC_SIEB2)
        AktualisiereBezugOptionen();
}

void CSiebanforderungDlg::OnKategorien()
{
    CKategorieDlg dlg(this);
    // If the category file cannot be read, the selection dialog does not open.
    if (!dlg.LadeKategorien(m_datenOrdner))
        return;
    dlg.m_strKategorien = text(IDC_KATEGORIEN);
    if (dlg.DoModal() != pf::IdOk)
        return;
    setText(IDC_KATEGORIEN, dlg.m_strKategorien);
    // The paint area draws its text with its own painter, so it is asked to repaint once the text
    // changes.
    control(IDC_KATEGORIEN)->update();
}

void CSiebanforderungDlg::onOk()
{
    CSiebAnforderung a;
    a.sieb = text(IDC_SIEB);
    a.sieb2 = text(IDC_SIEB2);
    // Sieves "2" and "1" are refused, and so are equal sizes; the dialog stays open for
    // correction.
    if (!a.sieb2.empty() && ParseLeadingDouble(a.sieb) >= ParseLeadingDouble(a.sieb2)) {
        pf::MessageBox(Uebersetzt(7060, "Das zweite Sieb muss größer sein, als das erste!"), {},
                       pf::MbOk | pf::MbIconWarning, this);
        return;
    }
    // Typed limits were normalised when they were left (OK leaves the field being typed in);
    // a stored limit the user did not touch goes back as it was.
    a.untergrenze = text(IDC_UNTEN);
    a.wert = text(IDC_WERT);
    a.relation = text(IDC_RELATION);
    a.bezeichnung = text(IDC_BEZEICHNUNG);
    a.zeichnen = check(IDC_ZEICHNEN) == 1;
    a.rueckstand = radioIndex(IDC_DURCHGANG) == 1;
    a.auswerten = check(IDC_AUSWERTEN) == 1;
    a.kategorien = text(IDC_KATEGORIEN);
    a.linie = m_nLinie;
    m_strEintrag = BaueSiebAnforderung(a);
    // The name in the field is stored for the current line here too, since changing the line is
    // not the only way it is taken.
    if (m_nLinie >= 1 && m_nLinie <= 6)
        m_strLinien = SetzeLinienName(m_strLinien, m_nLinie, text(IDC_LINIENNAME));

    std::vector<std::string> eintraege;
    for (int i = 0; i < itemCount(IDC_BEZEICHNUNG); ++i)
        eintraege.push_back(itemText(IDC_BEZEICHNUNG, i));
    // The history stores the designation, cleaned and trimmed, together with the combo's current
    // items.
    GetProfil().WriteProfileString(
        "comboeintraege", "siebAnfordBezeichnungen",
        BaueBezeichnungsHistorie(Trim(BereinigeFreitext(a.bezeichnung)), eintraege));
    endDialog(pf::IdOk);
}

CSiebDlg::CSiebDlg(QWidget *parent) : CpmDialog(IDD, "Sieb auswählen", parent)
{
    auto *liste = addListBox(IDC_LISTE);
    auto *text = addStatic(IDC_ANDERES_TEXT, "anderes Sieb [mm]:");
    auto *anderes = addEdit(IDC_ANDERES, pf::EditNumber);
    setLayout(pf::vbox({liste, pf::hbox({text, anderes}), addOkCancel()}));
    // The list is given room for 12 lines of text.
    liste->setMinimumHeight(fontMetrics().lineSpacing() * 12);
    setWidthChars(IDC_ANDERES, 10);
}

bool CSiebDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    for (const std::string &s : SiebAuswahlListe(m_strTurm))
        addItem(IDC_LISTE, s);
    const int n = itemCount(IDC_LISTE);
    int wahl = -1;
    if (!m_strSieb.empty()) {
        const QString sieb = QString::fromStdString(m_strSieb);
        // The search starts at index 1, so item 0 never matches. The first item whose text starts
        // with the sieve, ignoring case, is selected. Without a match the last item is selected
        // and the size goes into the free field; an empty sieve selects item 0.
        for (int i = 1; i < n && wahl < 0; ++i)
            if (QString::fromStdString(itemText(IDC_LISTE, i))
                    .startsWith(sieb, Qt::CaseInsensitive))
                wahl = i;
        if (wahl < 0) {
            wahl = n - 1;
            setText(IDC_ANDERES, m_strSieb);
        }
    } else {
        wahl = 0;
    }
    setCurrentIndex(IDC_LISTE, wahl);
    PruefeAuswahl();
    return true;
}

void CSiebDlg::PruefeAuswahl()
{
    // The free field is enabled only while the selected item contains the translated "anderes
    // Sieb".
    const bool anderes =
        currentIndex(IDC_LISTE) >= 0 &&
        itemText(IDC_LISTE, currentIndex(IDC_LISTE)).find(Uebersetzt(7070, "anderes Sieb")) !=
            std::string::npos;
    enableControl(IDC_ANDERES, anderes);
    enableControl(IDC_ANDERES_TEXT, anderes);
}

void CSiebDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_LISTE && code == pf::Notify::SelChanged)
        PruefeAuswahl();
    else if (id == IDC_ANDERES && code == pf::Notify::KillFocus) {
        std::string s = NormiereSiebgroesse(text(IDC_ANDERES));
        // A leading point gets a zero: ".5" becomes "0.5".
        if (!s.empty() && s.front() == '.')
            s = "0" + s;
        // Also when it reads the same: the field may still show a typed ':' or ';'.
        setText(IDC_ANDERES, s);
    }
}

void CSiebDlg::onOk()
{
    const int i = currentIndex(IDC_LISTE);
    // With no selection the dialog stays open.
    if (i < 0)
        return;
    const std::string eintrag = itemText(IDC_LISTE, i);
    if (eintrag.find(Uebersetzt(7070, "anderes Sieb")) != std::string::npos) {
        // Normalised the same way as on leaving the field, so ".5" is returned as "0.5".
        m_strSieb = NormiereSiebgroesse(text(IDC_ANDERES));
        if (!m_strSieb.empty() && m_strSieb.front() == '.')
            m_strSieb = "0" + m_strSieb;
    } else {
        m_strSieb = eintrag;
    }
    endDialog(pf::IdOk);
}

CKategorieDlg::CKategorieDlg(QWidget *parent) : CpmDialog(IDD, "Kategorien auswählen", parent)
{
    auto *alle = addListBox(IDC_ALLE, true);
    auto *gewaehlt = addListBox(IDC_GEWAEHLT);
    // Selections are highlighted only in the full list; the chosen list takes no selection.
    alle->setItemDelegate(new CKategorieListBox(true, alle));
    gewaehlt->setItemDelegate(new CKategorieListBox(false, gewaehlt));
    gewaehlt->setSelectionMode(QAbstractItemView::NoSelection);
    setLayout(pf::vbox(
        {pf::hbox({pf::vbox({addStatic(3090, "Kategorien:"), alle}),
                   pf::vbox({addStatic(3091, "gewählte Kategorien (max. 3):"), gewaehlt})}),
         addOkCancel()}));
    alle->setMinimumSize(fontMetrics().averageCharWidth() * 24, fontMetrics().lineSpacing() * 18);
    gewaehlt->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
}

bool CKategorieDlg::LadeKategorien(const std::filesystem::path &datenOrdner)
{
    std::string bytes;
    // At most 16 MiB (16 << 20 bytes) is read, and a failed read returns false.
    if (!pf::readBytes(datenOrdner / "Kategorien.db", bytes, 16u << 20))
        return false;
    m_aKatalog = LeseKategorienText(bytes);
    return true;
}

bool CKategorieDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    auto *alle = controlAs<QListWidget>(IDC_ALLE);
    for (const std::string &k : m_aKatalog)
        addItem(IDC_ALLE, k);
    // Each stored category selects every catalogue entry equal to it, ignoring case; an unknown
    // name selects nothing.
    for (const std::string &teil : ZerlegeKategorien(m_strKategorien))
        for (int i = 0; i < alle->count(); ++i)
            if (alle->item(i)->text().compare(QString::fromStdString(teil), Qt::CaseInsensitive) ==
                0)
                alle->item(i)->setSelected(true);
    // Fills the chosen list and records the starting selection in m_aVorher.
    OnAuswahlGeaendert();
    return true;
}

void CKategorieDlg::OnAuswahlGeaendert()
{
    auto *alle = controlAs<QListWidget>(IDC_ALLE);
    std::vector<int> auswahl;
    for (int i = 0; i < alle->count(); ++i)
        if (alle->item(i)->isSelected())
            auswahl.push_back(i);
    // m_aVorher holds the last accepted selection of at most three. Above three, the current item
    // and every index not in m_aVorher are deselected, and the chosen list is left as it was.
    if (auswahl.size() > 3) {
        // The fourth choice is undone at once.
        if (QListWidgetItem *c = alle->currentItem())
            c->setSelected(false);
        for (int i : auswahl)
            if (std::find(m_aVorher.begin(), m_aVorher.end(), i) == m_aVorher.end())
                alle->item(i)->setSelected(false);
        return;
    }
    // The chosen list is rebuilt in catalogue order, not in the order of the clicks.
    m_aVorher = auswahl;
    clearItems(IDC_GEWAEHLT);
    for (int i : auswahl)
        addItem(IDC_GEWAEHLT, alle->item(i)->text().toStdString());
}

void CKategorieDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_ALLE && code == pf::Notify::SelChanged)
        OnAuswahlGeaendert();
}

void CKategorieDlg::onOk()
{
    std::vector<std::string> k;
    for (int i = 0; i < itemCount(IDC_GEWAEHLT); ++i)
        k.push_back(itemText(IDC_GEWAEHLT, i));
    // The result joins the chosen list in its displayed order.
    m_strKategorien = VerbindeKategorien(k);
    endDialog(pf::IdOk);
}

} // namespace lithspec

/*
 * Implements the month selection behind archiving and restoring: a checkable list whose rows each
 * carry a hidden key, four characters for a year and six (year then month) for a month. A check
 * change schedules Verknuepfe by timer, which ties year and month marks together, and onOk
 * collects the checked month keys. The archive and restore dialogs fill the list in OnInitDialog.
 * The log dialogs show text in a fixed-pitch read-only field, and the import dialog shows its
 * counts and the archived tests.
 */
#include "ArchivDlg.h"

#include "LangFile.h"
#include "StringTool.h"
#include "platform/ControlsLayout.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>

CMonatsauswahlDlg::CMonatsauswahlDlg(int idd, std::string_view titel, int ordnerEdit,
                                     std::string_view hinweis, QWidget *pParent)
    : CpmDialog(idd, titel, pParent), m_nOrdnerEdit(ordnerEdit)
{
    QLabel *ordnerText = addStatic(IDC_ORDNER_TEXT, "Archivverzeichnis:");
    QWidget *ordner = addEdit(ordnerEdit, pf::EditReadOnly);
    QLabel *text = addStatic(IDC_HINWEIS, hinweis);
    m_liste = addListView(IDC_LISTE);
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setMinimumHeight(fontMetrics().height() * 16);
    // The work is deferred by a 1 ms timer so it runs after the signal. If several changes arrive
    // first, only the row stored last is linked.
    QObject::connect(m_liste, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        const int zeile = m_liste->indexOfTopLevelItem(item);
        if (zeile < 0)
            return;
        m_nGeaendert = zeile;
        setTimer(kVerknuepfTimer, 1);
    });
    setLayout(pf::vbox({pf::hbox({ordnerText, ordner}), text, m_liste, addOkCancel()}));
}

void CMonatsauswahlDlg::ZeigeOrdner()
{
    setText(m_nOrdnerEdit, m_strOrdner);
    if (auto *edit = controlAs<QLineEdit>(m_nOrdnerEdit)) {
        const QFontMetrics fm = edit->fontMetrics();
        // Text width plus two average characters, capped at 110 average characters; cursor
        // position 0 keeps the start of a long path in view.
        const int breite = fm.horizontalAdvance(edit->text()) + fm.averageCharWidth() * 2;
        edit->setMinimumWidth(std::min(breite, fm.averageCharWidth() * 110));
        edit->setCursorPosition(0);
    }
}

void CMonatsauswahlDlg::NeueZeile(const std::vector<std::string> &texte,
                                  const std::string &schluessel)
{
    // Blocked so that filling the list does not fire itemChanged and start linking.
    const QSignalBlocker ruhe(m_liste);
    const int zeile = insertRow(IDC_LISTE, -1, texte.front());
    for (std::size_t i = 1; i < texte.size(); ++i)
        setCell(IDC_LISTE, zeile, static_cast<int>(i), texte[i]);
    // The key goes in the column after the shown texts: two texts put it in column 2 and one text
    // in column 1, which OnInitDialog then hides. texte must not be empty.
    m_nSchluesselSpalte = static_cast<int>(texte.size());
    setCell(IDC_LISTE, zeile, m_nSchluesselSpalte, schluessel);
    QTreeWidgetItem *item = m_liste->topLevelItem(zeile);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

int CMonatsauswahlDlg::Zeilen() const
{
    return m_liste->topLevelItemCount();
}

std::string CMonatsauswahlDlg::Schluessel(int zeile) const
{
    return cell(IDC_LISTE, zeile, m_nSchluesselSpalte);
}

bool CMonatsauswahlDlg::IstMarkiert(int zeile) const
{
    const QTreeWidgetItem *item = m_liste->topLevelItem(zeile);
    // An out-of-range row has no item and counts as unchecked.
    return item && item->checkState(0) == Qt::Checked;
}

void CMonatsauswahlDlg::SetMarkiert(int zeile, bool an)
{
    if (QTreeWidgetItem *item = m_liste->topLevelItem(zeile))
        item->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
}

void CMonatsauswahlDlg::onTimer(int id)
{
    if (id != kVerknuepfTimer)
        return CpmDialog::onTimer(id);
    // Stopped at once so that each scheduled change is linked only once.
    stopTimer(kVerknuepfTimer);
    Verknuepfe();
}

void CMonatsauswahlDlg::Verknuepfe()
{
    const int zeile = m_nGeaendert;
    if (zeile < 0 || zeile >= Zeilen())
        return;
    // The changes below are the dialog's own, not the user's.
    const QSignalBlocker ruhe(m_liste);
    // A year row copies its mark to the month rows directly below it, up to the next non-month
    // key: checking 2023 above 202301 and 202302 checks both.
    if (Schluessel(zeile).size() == 4) {
        const bool an = IstMarkiert(zeile);
        for (int i = zeile + 1; i < Zeilen() && Schluessel(i).size() == 6; ++i)
            SetMarkiert(i, an);
    } else {
        // For a month change, the list is walked from the bottom. offen records whether any month
        // below the current year is unchecked, so each year ends up checked exactly when all its
        // months are. With 202301 checked and 202302 unchecked, 2023 is cleared; a year with no
        // months is checked.
        bool offen = false;
        for (int i = Zeilen() - 1; i >= 0; --i) {
            if (Schluessel(i).size() == 4) {
                SetMarkiert(i, !offen);
                offen = false;
            } else if (!IstMarkiert(i)) {
                offen = true;
            }
        }
    }
    // Repainted by hand because the signals were blocked while the marks changed.
    m_liste->viewport()->update();
}

void CMonatsauswahlDlg::onOk()
{
    m_aGewaehlt.clear();
    // Year rows are skipped; only month keys of length 6 are returned.
    for (int i = 0; i < Zeilen(); ++i)
        if (IstMarkiert(i) && Schluessel(i).size() == 6)
            m_aGewaehlt.push_back(Schluessel(i));
    CpmDialog::onOk();
}

CArchivierenDlg::CArchivierenDlg(std::vector<std::string> eintraege, std::string ordner,
                                 QWidget *pParent)
    : CMonatsauswahlDlg(IDD, "Archivieren", IDC_ORDNER,
                        "Bitte die zu archivierenden Jahre oder Monate auswählen:", pParent),
      m_aEintraege(std::move(eintraege))
{
    m_strOrdner = std::move(ordner);
}

bool CArchivierenDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    ZeigeOrdner();
    addColumn(IDC_LISTE, "       " + Uebersetzt(5040, "Jahr bzw. Monat/Jahr"), 150);
    addColumn(IDC_LISTE, Uebersetzt(5041, "Anz. Prüfnummern"), 110);
    addColumn(IDC_LISTE, "", 0);
    for (const std::string &e : m_aEintraege) {
        const CStringTool t(e);
        const std::string key = t.GetField('|', 0);
        const std::string anzahl = t.GetField('|', 1);
        // A year key "2023" is shown as "  2023", and a month key "202305" as "     05/2023".
        const std::string text =
            key.size() == 4 ? "  " + key : "     " + key.substr(4, 2) + "/" + key.substr(0, 4);
        NeueZeile({text, anzahl}, key);
    }
    // Hides the key column, which was added with width 0.
    m_liste->setColumnHidden(2, true);
    return true;
}

CDearchivierenDlg::CDearchivierenDlg(std::vector<std::string> monate, std::string ordner,
                                     QWidget *pParent)
    : CMonatsauswahlDlg(IDD, "Dearchivieren", IDC_ORDNER,
                        "Bitte die zu dearchivierenden Jahre oder Monate auswählen:", pParent),
      m_aMonate(std::move(monate))
{
    m_strOrdner = std::move(ordner);
}

bool CDearchivierenDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    ZeigeOrdner();
    addColumn(IDC_LISTE, "       " + Uebersetzt(5070, "Jahr bzw Monat/Jahr"), 280);
    addColumn(IDC_LISTE, "", 0);
    std::string jahrVorher;
    for (const std::string &m : m_aMonate) {
        const std::string jahr = m.substr(0, 4);
        // A year row is inserted before the first month of each new year, so months of one year
        // must be adjacent or that year appears twice.
        if (jahr != jahrVorher)
            NeueZeile({"  " + jahr}, jahr);
        jahrVorher = jahr;
        NeueZeile({"    " + m.substr(4, 2) + " / " + jahr}, m);
    }
    m_liste->setColumnHidden(1, true);
    return true;
}

CProtokollDlg::CProtokollDlg(int idd, std::string_view titel, QWidget *pParent)
    : CpmDialog(idd, titel, pParent)
{
    addEdit(IDC_LOG, pf::EditMultiLine | pf::EditReadOnly);
}

bool CProtokollDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    SetCourierFont(IDC_LOG);
    setText(IDC_LOG, m_strLog);
    if (auto *edit = controlAs<QPlainTextEdit>(IDC_LOG)) {
        const QFontMetrics fm(edit->font());
        // At least 52 'x' characters plus 30 pixels wide and 14 lines high, without wrapping, so
        // log columns stay aligned.
        edit->setMinimumSize(fm.horizontalAdvance(QString(52, 'x')) + 30, fm.height() * 14);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    return true;
}

CArchivierungsProtokollDlg::CArchivierungsProtokollDlg(QWidget *pParent)
    : CProtokollDlg(IDD, "Protokoll der Archivierung", pParent)
{
    QLabel *fussnote =
        addStatic(IDC_FUSSNOTE, "1)   Es existiert für den Monat bereits eine Archivdatei.\n"
                                "      Um die Prüfnummern dennoch archivieren zu können,\n"
                                "      müssen Sie vorher den betreffenden Monat dearchivieren.");
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    setLayout(pf::vbox({control(IDC_LOG), fussnote, pf::buttonRow({ok})}));
}

bool CArchivierungsProtokollDlg::OnInitDialog()
{
    CProtokollDlg::OnInitDialog();
    // The footnote is shown only when m_bFussnote was set before the dialog opens.
    showControl(IDC_FUSSNOTE, m_bFussnote);
    return true;
}

CDearchivierungsProtokollDlg::CDearchivierungsProtokollDlg(QWidget *pParent)
    : CProtokollDlg(IDD, "Protokoll der Dearchivierung", pParent)
{
    QLabel *hinweis = addStatic(IDC_HINWEIS, "Prüfnummern werden dann nicht dearchiviert, wenn sie "
                                             "sich bereits in der aktuellen Übersicht befinden.");
    hinweis->setWordWrap(true);
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    setLayout(pf::vbox({control(IDC_LOG), hinweis, pf::buttonRow({ok})}));
}

CImportStatistikDlg::CImportStatistikDlg(QWidget *pParent)
    : CpmDialog(IDD, "Import durchgeführt", pParent)
{
    m_bImmerBearbeitbar = true;
    QLabel *l1 = addStatic(3003, "Anzahl der importieren Datensätze:");
    QWidget *e1 = addEdit(IDC_IMPORTIERT, pf::EditReadOnly);
    QLabel *l2 = addStatic(3004, "Anzahl der nicht importieren Datensätze:");
    QWidget *e2 = addEdit(IDC_NICHT_IMPORTIERT, pf::EditReadOnly);
    QLabel *notiz = addStatic(3002, "(weil bereits vorhanden)");
    for (QWidget *e : {e1, e2}) {
        if (auto *line = qobject_cast<QLineEdit *>(e))
            line->setAlignment(Qt::AlignCenter);
        e->setMaximumWidth(fontMetrics().averageCharWidth() * 10);
    }
    QLabel *archivText =
        addStatic(IDC_IM_ARCHIV_TEXT, "Davon bereits archiviert (Dearchivieren holt sie zurück):");
    QWidget *archiv = addEdit(IDC_IM_ARCHIV, pf::EditMultiLine | pf::EditReadOnly);
    QPushButton *ok = addButton(pf::IdOk, "OK");
    ok->setDefault(true);
    setLayout(pf::vbox({pf::grid({{l1, e1}, {l2, e2}, {notiz, nullptr}}), archivText, archiv,
                        pf::buttonRow({ok})}));
}

bool CImportStatistikDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    setText(IDC_IMPORTIERT, std::to_string(m_nImportiert));
    setText(IDC_NICHT_IMPORTIERT, std::to_string(m_nNichtImportiert));
    std::string liste;
    for (const std::string &v : m_aImArchiv)
        liste += v + "\r\n";
    SetCourierFont(IDC_IM_ARCHIV);
    setText(IDC_IM_ARCHIV, liste);
    if (auto *edit = controlAs<QPlainTextEdit>(IDC_IM_ARCHIV)) {
        const QFontMetrics fm(edit->font());
        // The height is min(count, 8) + 1 lines: 3 entries give 4 lines, and 20 entries give 9.
        edit->setMinimumSize(fm.horizontalAdvance(QString(40, 'x')) + 30,
                             fm.height() * int(std::min<std::size_t>(m_aImArchiv.size(), 8) + 1));
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    // Label and list disappear together when no test is in the archive.
    showControl(IDC_IM_ARCHIV_TEXT, !m_aImArchiv.empty());
    showControl(IDC_IM_ARCHIV, !m_aImArchiv.empty());
    return true;
}

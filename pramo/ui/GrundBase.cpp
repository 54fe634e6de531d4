/*
 * Builds the basic-data dialog of a test: dates with optional times, tester names, customer,
 * printed and internal remarks, signature bitmap and the take-over of data from another test.
 * CZeitEdit pairs a check box with a time field so a time can be left out; CGrundBase places one
 * next to each date. OnInitDialog reads the field parts of the test record into members, then the
 * base class fills the controls, and the dialog fixes sizes, tab order and field names afterwards.
 * exchange moves texts and dates between members and controls. OnOK writes the take-over file and
 * some field parts back. Return or Enter in a combo box presses OK.
 */
#include "GrundBase.h"

#include "AppEinstellungen.h"
#include "DruckSeite.h"
#include "LangFile.h"
#include "RecentComboBox.h"
#include "Versuch.h"
#include "ZeilenGrenze.h"
#include "platform/Codec.h"
#include "platform/CommonDialogs.h"
#include "platform/Controls.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <cmath>
#include <utility>

CZeitEdit::CZeitEdit(QWidget *parent)
    : QWidget(parent), m_gueltig(new QCheckBox(this)), m_zeit(new pf::TimeField(this))
{
    m_gueltig->setToolTip("Uhrzeit angeben");
    m_gueltig->setAccessibleName("Uhrzeit angeben");
    // The filter lets a digit typed on the check box start the time, handled in eventFilter.
    m_gueltig->installEventFilter(this);
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(m_gueltig);
    zeile->addWidget(m_zeit);
    // The time field follows the check box by itself, including when the user clicks it.
    connect(m_gueltig, &QCheckBox::toggled, m_zeit, &QWidget::setEnabled);
    SetGueltig(false);
}

bool CZeitEdit::IstGueltig() const
{
    return m_gueltig->isChecked();
}

void CZeitEdit::SetGueltig(bool gueltig)
{
    m_gueltig->setChecked(gueltig);
    m_zeit->setEnabled(gueltig);
}

QString CZeitEdit::Text() const
{
    return m_zeit->text();
}

pf::CheckedEntry::Problem CZeitEdit::entryProblem() const
{
    // An unchecked time has no problem, whatever its field holds.
    return IstGueltig() ? m_zeit->entryProblem() : Problem::None;
}

void CZeitEdit::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Focus passes on to the time field only when it is enabled; otherwise the check box keeps it.
    if (m_zeit->isEnabled()) {
        m_zeit->setFocus(Qt::OtherFocusReason);
        m_zeit->selectAll();
    }
}

bool CZeitEdit::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == m_gueltig && ereignis->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        const QString zeichen = taste->text();
        // Space still switches the time on and off; a digit starts the time itself.
        if (zeichen.size() == 1 && zeichen[0].isDigit() &&
            !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The key is sent on to the time field, so the digit that switched on the time is also
            // its first digit. Keys with Ctrl or Alt are left to the check box.
            SetGueltig(true);
            m_zeit->setFocus(Qt::TabFocusReason);
            m_zeit->selectAll();
            QKeyEvent weiter(QEvent::KeyPress, taste->key(), taste->modifiers(), zeichen);
            QApplication::sendEvent(m_zeit, &weiter);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

CGrundBase::CGrundBase(int nIDTemplate, const Ids &ids, bool gleisschotter,
                       const std::map<std::string, std::string> &kunden, std::string datenOrdner,
                       QWidget *pParent)
    : CpmDialog(nIDTemplate, "Grunddaten", pParent), m_kunden(kunden),
      m_strDatenOrdner(std::move(datenOrdner)), m_ids(ids), m_bGleisschotter(gleisschotter)
{
}

QWidget *CGrundBase::ErzeugeDatum(int datumId, int zeitId)
{
    auto *feld = new QWidget;
    // Both controls are registered under their own ids. Their shared parent feld is the widget
    // that OnInitDialog later looks up in the form layouts to find the row label.
    auto *datum = addCustom(datumId, new pf::DateField(feld));
    datum->setCalendarPopup(true);
    auto *zeit = addCustom(zeitId, new CZeitEdit(feld));
    auto *zeile = new QHBoxLayout(feld);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(datum);
    zeile->addWidget(zeit);
    zeile->addStretch();
    return feld;
}

QPlainTextEdit *CGrundBase::ErzeugeDruckBemerkung()
{
    // Must run before SetDruckBemerkung and OnInitDialog, which use both m_editBemerkungDruck and
    // m_grenzeBemerkung.
    m_editBemerkungDruck =
        static_cast<QPlainTextEdit *>(addEdit(IDC_BEMERKUNG_DRUCK, pf::EditMultiLine));
    m_editBemerkungDruck->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The limit follows the report: lines per page depend on whether this is a ballast test,
    // characters per line come from CDruckSeite.
    m_grenzeBemerkung = new CZeilenGrenze(
        m_editBemerkungDruck, CDruckSeite::BemerkungZeilenAufSeite(m_bGleisschotter),
        CDruckSeite::BemerkungZeichenProZeile(), DruckBemerkungGedruckteZeilen);
    return m_editBemerkungDruck;
}

CGrundBase::CBemerkungsTeil CGrundBase::ErzeugeBemerkungen(int druckTextId, int internTextId)
{
    CBemerkungsTeil t;
    t.druckText = addStatic(druckTextId, "Bemerkung für den Ausdruck:");
    t.druck = ErzeugeDruckBemerkung();
    // Shown under the box itself, the note would cover the internal remark a user goes on to.
    t.druckHinweis = pf::makeNoteRoom(2);
    m_grenzeBemerkung->SetHinweisOrt(t.druckHinweis);
    t.internText = addStatic(internTextId, "Bemerkung intern:");
    t.intern = addEdit(IDC_BEMERKUNG_INTERN, pf::EditMultiLine);
    t.unterschrift = addEdit(IDC_UNTERSCHRIFT);
    t.waehlen = addButton(IDC_UNTERSCHRIFT_WAEHLEN, "Unterschriften-Bitmap");
    t.loeschen = addButton(IDC_UNTERSCHRIFT_LOESCHEN, "Lösch.");
    t.uebernahme = addButton(IDC_UEBERNAHME, "Datenübernahme aus Prüfnr. ...");
    setReadOnly(IDC_UNTERSCHRIFT);
    return t;
}

void CGrundBase::SetDruckBemerkung(const std::string &text)
{
    // The limiter is put into the SetUngeprueft state only while the stored text is set, and taken
    // out of it straight after.
    m_grenzeBemerkung->SetUngeprueft(true);
    setText(IDC_BEMERKUNG_DRUCK, text);
    m_grenzeBemerkung->SetUngeprueft(false);
}

std::string CGrundBase::GetDruckBemerkung() const
{
    return text(IDC_BEMERKUNG_DRUCK);
}

void CGrundBase::SetDatum(int datumId, int zeitId, const CDatumZeit &dz)
{
    if (auto *datum = controlAs<pf::DateField>(datumId))
        datum->setDate(QDate(dz.nJahr, dz.nMonat, dz.nTag));
    if (auto *zeit = controlAs<CZeitEdit>(zeitId)) {
        // A date without a valid time gets 00:00:00 and an unchecked box.
        zeit->Zeit()->setTime(dz.bZeitGueltig ? QTime(dz.nStunde, dz.nMinute, dz.nSekunde)
                                              : QTime(0, 0, 0));
        zeit->SetGueltig(dz.bZeitGueltig);
    }
}

CDatumZeit CGrundBase::GetDatum(int datumId, int zeitId) const
{
    CDatumZeit dz;
    // A missing control leaves the defaults of CDatumZeit in place. A time is taken only when its
    // box is checked.
    if (auto *datum = controlAs<pf::DateField>(datumId)) {
        const QDate d = datum->date();
        dz.nJahr = d.year();
        dz.nMonat = d.month();
        dz.nTag = d.day();
    }
    if (auto *zeit = controlAs<CZeitEdit>(zeitId); zeit && zeit->IstGueltig()) {
        const QTime t = zeit->Zeit()->time();
        dz.bZeitGueltig = true;
        dz.nStunde = t.hour();
        dz.nMinute = t.minute();
        dz.nSekunde = t.second();
    }
    return dz;
}

bool CGrundBase::OnInitDialog()
{
    // The take-over file is shared by data folder, computer and test type. The key read from it
    // names the test whose data it holds.
    m_strUebernahmeDatei =
        GetUebernahmeDatei(m_strDatenOrdner, m_strRechner, m_bGleisschotter).string();
    std::string schluessel;
    const bool hatDatei = LeseUebernahmeSchluessel(m_strUebernahmeDatei, schluessel);

    // The lists first: filling a list empties its box's text.
    CProfil &profil = GetProfil();
    m_comboGeprueftDurch->Fuelle(profil.GetProfileString("comboeintraege", "geprueftdurch"));
    m_comboEntnahmeDurch->Fuelle(profil.GetProfileString("comboeintraege", "entnahmedurch"));
    const std::string heute = GetHeuteDatum();
    // Requires m_pVersuch to be set. Statistics is on only when field part 4 is exactly "1".
    m_bStatistik = m_pVersuch->GetFeldTeil(1, 4) == "1";
    // Today's date goes along with each stored date.
    m_dzPruefung = LeseDatumZeit(m_pVersuch->GetFeldTeil(1, 9), heute);
    m_strGeprueftDurch = m_pVersuch->GetFeldTeil(1, 10);
    m_dzEntnahme = LeseDatumZeit(m_pVersuch->GetFeldTeil(1, 11), heute);
    m_strEntnahmeDurch = m_pVersuch->GetFeldTeil(1, 13);
    m_strUnterschrift = m_pVersuch->GetFeldTeil(1, 25);
    LeseBemerkungen();
    CpmDialog::OnInitDialog();

    // The take-over button is offered only when the file names another test than this one; the key
    // goes into its text.
    if (hatDatei && schluessel != m_pVersuch->GetFeldTeil(1, 0))
        setText(IDC_UEBERNAHME,
                Uebersetzt(5211, "Daten übernehmen aus Prüf-Nr. ") + schluessel + " ...");
    else
        enableControl(IDC_UEBERNAHME, false);

    clearItems(IDC_KUNDE);
    m_aKundenIds.clear();
    for (const auto &[id, name] : m_kunden) {
        // Item data is the index into m_aKundenIds, not the customer id. Since m_kunden is a
        // std::map, the entries come sorted by id: ids "A7" and "B2" get data 0 and 1.
        addItem(IDC_KUNDE, name, static_cast<std::int64_t>(m_aKundenIds.size()));
        m_aKundenIds.push_back(id);
    }
    // A list box selects its first entry by itself; a test without customer has none.
    setCurrentIndex(IDC_KUNDE, -1);
    // An id not in the list leaves the box with no selection.
    WaehleKundeNachId(m_pVersuch->GetFeldTeil(1, 19));
    SetCourierFont(IDC_BEMERKUNG_DRUCK);
    // The box shows its lines whole as the report prints them, without scrolling.
    {
        QPlainTextEdit *box = m_editBemerkungDruck;
        const QFontMetrics fm(box->font());
        // The frame and document margins count twice, left and right or top and bottom.
        const int rand = 2 * (box->frameWidth() +
                              static_cast<int>(std::ceil(box->document()->documentMargin())));
        // Width of Zeichen() letters W, the widest common glyph, plus margins, cursor and one
        // pixel. With 60 characters and a W 8 pixels wide that is 480 pixels plus the rest. Height
        // is Zeilen() line spacings plus margins.
        box->setMinimumWidth(fm.horizontalAdvance(QString(m_grenzeBemerkung->Zeichen(), u'W')) +
                             rand + box->cursorWidth() + 1);
        box->setMinimumHeight(fm.lineSpacing() * m_grenzeBemerkung->Zeilen() + rand);
        // A pasted tab counts as one character and is printed as a blank: so it shows.
        box->setTabStopDistance(fm.horizontalAdvance(u' '));
    }

    // A time follows its date in the Tab order: its check box first, then the time itself.
    for (const auto &[datum, zeit] : {std::pair{m_ids.entnahmeDatum, m_ids.entnahmeZeit},
                                      std::pair{m_ids.pruefDatum, m_ids.pruefZeit}}) {
        const auto *z = controlAs<CZeitEdit>(zeit);
        QWidget::setTabOrder(control(datum), z->Gueltig());
        QWidget::setTabOrder(z->Gueltig(), z->Zeit());
        // Date and time share the label of their row, which a message about either names.
        QWidget *zeile = control(datum)->parentWidget();
        // Searches every form layout for a label of the row. When several match, the last one
        // found sets the names.
        for (const QFormLayout *form : findChildren<QFormLayout *>())
            if (const auto *label = qobject_cast<QLabel *>(form->labelForField(zeile))) {
                QString name = label->text().trimmed();
                // Trailing colons are cut, so a label "Datum:" names the fields "Datum".
                while (name.endsWith(u':'))
                    name.chop(1);
                setFieldName(datum, name.toStdString());
                setFieldName(zeit, name.toStdString());
                z->Gueltig()->setAccessibleName(name + QStringLiteral(": Uhrzeit angeben"));
            }
    }
    // Every combo box, and its line edit when it is editable, goes through eventFilter for Return
    // and Enter.
    for (int id : controlIds())
        if (auto *combo = qobject_cast<QComboBox *>(control(id))) {
            combo->installEventFilter(this);
            if (combo->lineEdit())
                combo->lineEdit()->installEventFilter(this);
        }
    return true;
}

bool CGrundBase::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const bool taste =
        ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride;
    const auto *k = taste ? static_cast<QKeyEvent *>(ereignis) : nullptr;
    // Only plain Return or Enter counts, also from the keypad; with Shift, Ctrl or Alt the key
    // goes on as usual.
    if (k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier) {
        if (ereignis->type() == QEvent::ShortcutOverride) {
            // The key itself must reach the box, whatever shortcut the program has for it.
            ereignis->accept();
            return true;
        }
        // The key is swallowed even when OK is disabled, so it never reaches the combo box.
        if (QWidget *ok = control(pf::IdOk); ok && ok->isEnabled())
            static_cast<QPushButton *>(ok)->click();
        return true;
    }
    return CpmDialog::eventFilter(objekt, ereignis);
}

void CGrundBase::LeseBemerkungen()
{
    m_strBemerkungIntern = InternBemerkungAnzeigen(m_pVersuch->GetFeldTeil(1, 21));
    SetDruckBemerkung(DruckBemerkungAnzeigen(m_pVersuch->GetFeldTeil(1, 14)));
}

void CGrundBase::SchreibeBemerkungen()
{
    // The counterpart of LeseBemerkungen, converting the texts back into field parts 21 and 14.
    m_pVersuch->SetFeldTeil(1, 21, InternBemerkungSpeichern(m_strBemerkungIntern));
    m_pVersuch->SetFeldTeil(1, 14, DruckBemerkungSpeichern(GetDruckBemerkung()));
}

bool CGrundBase::exchange(bool save)
{
    exchangeCheck(save, IDC_STATISTIK, m_bStatistik);
    exchangeText(save, m_ids.geprueftDurch, m_strGeprueftDurch);
    exchangeText(save, m_ids.entnahmeDurch, m_strEntnahmeDurch);
    exchangeText(save, IDC_BEMERKUNG_INTERN, m_strBemerkungIntern);
    exchangeText(save, IDC_UNTERSCHRIFT, m_strUnterschrift);
    if (save) {
        // Dates are not plain text, so they go through GetDatum and SetDatum in each direction.
        m_dzPruefung = GetDatum(m_ids.pruefDatum, m_ids.pruefZeit);
        m_dzEntnahme = GetDatum(m_ids.entnahmeDatum, m_ids.entnahmeZeit);
    } else {
        SetDatum(m_ids.pruefDatum, m_ids.pruefZeit, m_dzPruefung);
        SetDatum(m_ids.entnahmeDatum, m_ids.entnahmeZeit, m_dzEntnahme);
    }
    return true;
}

void CGrundBase::WaehleKundeNachId(const std::string &id)
{
    // Selects the first matching entry; without a match the selection stays as it is.
    for (std::size_t i = 0; i < m_aKundenIds.size(); ++i)
        if (m_aKundenIds[i] == id) {
            selectItemData(IDC_KUNDE, static_cast<std::int64_t>(i));
            return;
        }
}

bool CGrundBase::GetKunde(std::string &id, std::string &name) const
{
    const int i = currentIndex(IDC_KUNDE);
    if (i < 0)
        return false;
    // The item data is an index into m_aKundenIds; an index out of range reports no customer.
    const auto k = static_cast<std::size_t>(itemData(IDC_KUNDE, i));
    if (k >= m_aKundenIds.size())
        return false;
    id = m_aKundenIds[k];
    const auto it = m_kunden.find(id);
    // An id missing from m_kunden still counts as found, with an empty name.
    name = it == m_kunden.end() ? std::string() : it->second;
    return true;
}

void CGrundBase::OnOK()
{
    // Records this test's number with the take-over values, so another test can later offer the
    // take-over.
    SchreibeUebernahme(m_strUebernahmeDatei, m_pVersuch->GetFeldTeil(1, 0), m_aUebernahme);
    m_pVersuch->SetFeldTeil(1, 4, m_bStatistik ? "1" : "0");
    m_pVersuch->SetFeldTeil(1, 25, m_strUnterschrift);
    // Reloaded from the file when a report needs it.
    m_pVersuch->m_dibUnterschrift.Free();
    endDialog(pf::IdOk);
}

void CGrundBase::onCommand(int id, pf::Notify code)
{
    // Only clicks are handled, and nothing is passed on to the base class.
    if (code != pf::Notify::Clicked)
        return;
    switch (id) {
    case IDC_UEBERNAHME:
        OnUebernahme();
        break;
    case IDC_UNTERSCHRIFT_WAEHLEN:
        OnUnterschriftWaehlen();
        break;
    case IDC_UNTERSCHRIFT_LOESCHEN:
        setText(IDC_UNTERSCHRIFT, "");
        break;
    default:
        break;
    }
}

void CGrundBase::OnUebernahme()
{
    const pf::Answer antwort = pf::MessageBox(
        Uebersetzt(
            5212,
            "Achtung: Schon erfolgte Eingaben werden überschrieben.\nTrotzdem Daten übernehmen?"),
        Uebersetzt(5213, "Datenübernahme"), pf::MbYesNoCancel | pf::MbIconQuestion, this);
    // Only Yes goes on; No and Cancel both leave the entries alone.
    if (antwort != pf::Answer::Yes)
        return;
    std::vector<std::string> werte;
    // A file that cannot be read ends the take-over without a message.
    if (!LeseUebernahmeWerte(m_strUebernahmeDatei, werte))
        return;
    UebernimmWerte(werte);
}

void CGrundBase::OnUnterschriftWaehlen()
{
    pf::FileRequest anfrage;
    anfrage.title = "Unterschriften-Bitmap auswählen";
    anfrage.filter = "Windows-Bitmap (*.bmp)|*.bmp||";
    anfrage.folder = std::filesystem::path(m_strDatenOrdner) / "unterschriften";
    const auto dateien = pf::chooseFiles(anfrage, this);
    if (dateien.empty())
        return;
    // Only the first chosen file is used.
    const std::string pfad = dateien.front().string();
    // The record keeps the path in code page 1252: a path it cannot hold would never lead back
    // to the bitmap.
    if (std::string zeichen = pf::firstOutsideCp1252(pfad); !zeichen.empty()) {
        pf::EntryFault fehler;
        fehler.kind = pf::EntryFault::Kind::Character;
        fehler.id = IDC_UNTERSCHRIFT;
        // The message names the field by the button's text, since the signature box itself has no
        // caption.
        fehler.field = text(IDC_UNTERSCHRIFT_WAEHLEN);
        fehler.text = pfad;
        fehler.character = std::move(zeichen);
        reportEntryFault(fehler);
        return;
    }
    setText(IDC_UNTERSCHRIFT, pfad);
}

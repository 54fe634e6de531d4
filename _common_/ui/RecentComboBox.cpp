#include "RecentComboBox.h"

#include "EditRecentListDlg.h"
#include "StringTool.h"
#include "platform/Controls.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The text as typed may hold a letter and its accent as two characters; the profile keeps the
// composed letter, as every field's text does.
std::string Eingabe(const QComboBox &combo)
{
    return combo.currentText().normalized(QString::NormalizationForm_C).toStdString();
}

std::vector<std::string> Eintraege(const QComboBox &combo)
{
    std::vector<std::string> liste;
    for (int i = 0; i < combo.count(); ++i)
        liste.push_back(combo.itemText(i).toStdString());
    return liste;
}

void ErsetzeBisKeinesMehr(CStringTool &text, std::string_view alt, std::string_view neu)
{
    while (text.FindReplace(alt, neu, true) > 0) {
    }
}

} // namespace

CRecentComboBox::CRecentComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The key goes to the line edit first.
    lineEdit()->installEventFilter(this);
}

void CRecentComboBox::SetName(std::string_view text, std::string_view vorgabe)
{
    m_strName = "COMBO_" + std::string(text);
    m_strVorgabe = std::string(vorgabe);
}

std::string CRecentComboBox::ErzeugeListe(std::string_view text,
                                          const std::vector<std::string> &liste)
{
    const std::string aktuell = Trim(text);
    std::string ergebnis = aktuell;
    int anzahl = 0;
    for (const std::string &eintrag : liste) {
        if (anzahl == kMaxEintraege)
            break;
        if (eintrag == aktuell)
            continue;
        if (!ergebnis.empty() || anzahl > 0)
            ergebnis += '|';
        ergebnis += eintrag;
        ++anzahl;
    }
    return ergebnis;
}

std::string CRecentComboBox::ErzeugeListe(const QComboBox &combo)
{
    return ErzeugeListe(Eingabe(combo), Eintraege(combo));
}

std::string CRecentComboBox::ErzeugeListe() const
{
    return ErzeugeListe(*this);
}

void CRecentComboBox::FuelleAusListe(QComboBox &combo, std::string_view liste)
{
    combo.clear();
    const CStringTool t{std::string(liste)};
    for (int i = 0;; ++i) {
        const std::string eintrag = t.GetField('|', i);
        if (eintrag.empty())
            break;
        combo.addItem(QString::fromStdString(eintrag));
    }
    // Filled, the box shows nothing until its owner sets a text or the user picks one.
    combo.setCurrentIndex(-1);
    if (combo.isEditable())
        combo.setEditText({});
}

void CRecentComboBox::Fuelle(std::string_view liste)
{
    FuelleAusListe(*this, liste);
}

std::string CRecentComboBox::GetBereinigterText(const QComboBox &combo)
{
    std::string text = Trim(Eingabe(combo));
    for (char &c : text)
        if (c == '|')
            c = ' ';
    return text;
}

std::string CRecentComboBox::GetBereinigterText() const
{
    return GetBereinigterText(*this);
}

std::string CRecentComboBox::BereinigeListe(std::string text)
{
    CStringTool t(std::move(text));
    t.FindReplace("\r\n", "|", true);
    ErsetzeBisKeinesMehr(t, " |", "|");
    ErsetzeBisKeinesMehr(t, "||", "|");
    while (!t.empty() && t.back() == '|')
        t.pop_back();
    const auto anfang = t.find_first_not_of('|');
    return anfang == std::string::npos ? std::string() : t.substr(anfang);
}

void CRecentComboBox::BearbeiteListe()
{
    // The text typed into the box goes into the list as it stands, where no OK sees it any
    // more once another entry is chosen: one the profile cannot hold is named first.
    int id = 0;
    if (pf::ControlHost *fenster = pf::ControlHost::ownerOf(this, &id))
        if (const pf::EntryFault fehler = fenster->entryFault(id)) {
            fenster->reportEntryFault(fehler);
            return;
        }
    std::string liste = ErzeugeListe();
    if (liste.empty())
        liste = m_strVorgabe;

    CEditRecentListDlg dlg(this);
    const CStringTool t(liste);
    for (int i = 0;; ++i) {
        const std::string eintrag = t.GetField('|', i);
        if (eintrag.empty())
            break;
        dlg.m_strText += eintrag + "\r\n";
    }
    if (dlg.doModal() != pf::IdOk)
        return;

    const QString vorher = currentText();
    Fuelle(BereinigeListe(dlg.m_strText));
    if (vorher.isEmpty())
        return;
    // The first entry that begins with the former text, as a user's selection would find it.
    for (int i = 0; i < count(); ++i)
        if (itemText(i).startsWith(vorher, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            return;
        }
}

bool CRecentComboBox::IstBearbeitenTaste(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *taste = static_cast<QKeyEvent *>(event);
    if (taste->key() != Qt::Key_E || !(taste->modifiers() & Qt::ControlModifier))
        return false;
    // Posted, so that the key's handling ends before the editor opens.
    QMetaObject::invokeMethod(this, &CRecentComboBox::BearbeiteListe, Qt::QueuedConnection);
    return true;
}

void CRecentComboBox::keyPressEvent(QKeyEvent *event)
{
    if (!IstBearbeitenTaste(event))
        QComboBox::keyPressEvent(event);
}

bool CRecentComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && IstBearbeitenTaste(event))
        return true;
    return QComboBox::eventFilter(watched, event);
}

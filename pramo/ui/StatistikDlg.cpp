/*
 * Collects the conditions of a statistics run: period, customer and kind of sieving. OnInitDialog
 * fills the labels, takes the preset dates or else today, and reads the customers. Date changes
 * keep 'from' no later than 'to', and the calendar-week button sets a Monday-to-Sunday range
 * through CKWwaehlenDlg. OK packs everything into CStatistikBedingung and stores the string
 * BaueBedingung makes of it. CKWwaehlenDlg lists the weeks of a chosen year and returns the Monday
 * of the chosen week.
 */
#include "StatistikDlg.h"

#include "Kunden.h"
#include "LangFile.h"
#include "StringTool.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"
#include "platform/DateField.h"

#include <cstdio>

namespace {

// The fields are copied without a check; impossible values give an invalid QDate.
QDate AlsQDate(const CDatum &d)
{
    return QDate(d.jahr, d.monat, d.tag);
}

CDatum AusQDate(const QDate &d)
{
    return {d.year(), d.month(), d.day()};
}

} // namespace

CStatistikDlg::CStatistikDlg(std::string datenOrdner, QWidget *pParent)
    : CpmDialog(IDD, "Statistik", pParent), m_strDatenOrdner(std::move(datenOrdner))
{
    m_bImmerBearbeitbar = true;
    // Today starts as the system date.
    m_heute = CDatum::AusText(GetHeuteDatum());
    QLabel *titel = addStatic(1188, "Materialstatistik");
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    QLabel *matText = addStatic(1189, "Material:");
    QLabel *material = addStatic(IDC_MATERIAL, "");
    QLabel *turmText = addStatic(1190, "Siebturm:");
    QLabel *turm = addStatic(IDC_SIEBTURM, "");
    turm->setWordWrap(true);
    QLabel *betrText = addStatic(3005, "Betreiber / Werk:");
    QLabel *betreiber = addStatic(IDC_BETREIBER, "");
    QLabel *vonText = addStatic(3006, "Entnahme von:");
    m_von = addCustom(IDC_VON, new pf::DateField);
    QLabel *bisText = addStatic(3007, "bis:");
    m_bis = addCustom(IDC_BIS, new pf::DateField);
    for (pf::DateField *e : {m_von, m_bis})
        e->setCalendarPopup(true);
    QPushButton *kw = addButton(IDC_KW, "Kalenderwoche wählen ...");
    QLabel *zeitraum = addStatic(IDC_ZEITRAUM, "");
    QLabel *kundeText = addStatic(3008, "Kunde:");
    QComboBox *kunde = addCombo(IDC_KUNDE);
    // Index 0 means no customer restriction, and customer i then sits at index i+1.
    kunde->addItem(QString::fromUtf8("(keine Einschränkung auf einen Kunden)"));
    QGroupBox *art = addGroup(3009, "Siebung");
    QRadioButton *alle = addRadio(IDC_ALLE, "Alle", true);
    QRadioButton *trocken = addRadio(1019, "Trocken");
    QRadioButton *nass = addRadio(1020, "Nass");
    for (QWidget *w : {material, turm, betreiber})
        w->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    // A typed date counts once its field is left, not with every key.
    QObject::connect(m_von, &pf::DateField::dateChanged, this,
                     [this] { OnDatumGeaendert(IDC_VON); });
    QObject::connect(m_bis, &pf::DateField::dateChanged, this,
                     [this] { OnDatumGeaendert(IDC_BIS); });
    setLayout(
        pf::vbox({titel,
                  pf::grid({{matText, pf::LayoutItem(material).spanning(4)},
                            {turmText, pf::LayoutItem(turm).spanning(4)},
                            {betrText, pf::LayoutItem(betreiber).spanning(4)},
                            {vonText, m_von, bisText, m_bis, kw},
                            {nullptr, pf::LayoutItem(zeitraum).spanning(4)},
                            {kundeText, pf::LayoutItem(kunde).spanning(4)}}),
                  pf::boxed(art, pf::hbox({alle, trocken, nass, pf::stretch()})), addOkCancel()}));
}

bool CStatistikDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // Only a material statistic shows material and tower; otherwise their title and labels are
    // greyed out.
    if (m_bMaterialstatistik) {
        setText(IDC_MATERIAL, m_strMaterialText);
        setText(IDC_SIEBTURM, m_strSiebturm);
        setCaption(Uebersetzt(5340, "Materialstatistik erstellen"));
    } else {
        for (int id : {1188, 1189, 1190})
            enableControl(id, false);
        setCaption(Uebersetzt(5336, "Zeitraumstatistik erstellen"));
    }
    const CStringTool bw(m_strBetreiberWerk);
    char puffer[512];
    // The operator/plant text has the fields name|number|name|number, shown as " A (12) / B (34)"
    // for "A|12|B|34"; the buffer cuts anything past 511 characters.
    std::snprintf(puffer, sizeof puffer, " %s (%s) / %s (%s)", bw.GetField('|', 0).c_str(),
                  bw.GetField('|', 1).c_str(), bw.GetField('|', 2).c_str(),
                  bw.GetField('|', 3).c_str());
    setText(IDC_BETREIBER, puffer);
    // A preset replaces today only when it is 8 characters long and a valid date.
    m_datVon = m_datBis = m_heute;
    if (m_strVon.size() == 8 && CDatum::AusText(m_strVon).Gueltig())
        m_datVon = CDatum::AusText(m_strVon);
    if (m_strBis.size() == 8 && CDatum::AusText(m_strBis).Gueltig())
        m_datBis = CDatum::AusText(m_strBis);
    SetzeDaten();
    // If the customer file cannot be read, the combo stays disabled with just the no-restriction
    // entry.
    if (LeseKunden())
        setCurrentIndex(IDC_KUNDE, 0);
    else
        enableControl(IDC_KUNDE, false);
    setRadioIndex(IDC_ALLE, m_nSiebungsart);
    ZeigeZeitraum();
    return true;
}

void CStatistikDlg::SetzeDaten()
{
    // The blockers stop these programmatic changes from running OnDatumGeaendert.
    const QSignalBlocker a(m_von), b(m_bis);
    m_von->setDate(AlsQDate(m_datVon));
    m_bis->setDate(AlsQDate(m_datBis));
}

void CStatistikDlg::LeseDaten()
{
    // A field that holds no date keeps the last one; OK names it.
    if (const QDate d = m_von->date(); d.isValid())
        m_datVon = AusQDate(d);
    if (const QDate d = m_bis->date(); d.isValid())
        m_datBis = AusQDate(d);
}

void CStatistikDlg::OnDatumGeaendert(int id)
{
    LeseDaten();
    // The other field follows only from a date: a text there that is no date stays for the
    // user to mend, and OK names it.
    const pf::DateField *anderes = id == IDC_VON ? m_bis : m_von;
    // If 'from' is moved past 'to', 'to' jumps to the same day, and the other way round.
    if (m_datVon > m_datBis && anderes->date().isValid()) {
        // Blocking here keeps the follow-up change from calling this handler again.
        const QSignalBlocker a(m_von), b(m_bis);
        if (id == IDC_VON) {
            m_datBis = m_datVon;
            m_bis->setDate(AlsQDate(m_datBis));
        } else {
            m_datVon = m_datBis;
            m_von->setDate(AlsQDate(m_datVon));
        }
    }
    ZeigeZeitraum();
}

void CStatistikDlg::ZeigeZeitraum()
{
    setText(IDC_ZEITRAUM, ::ZeitraumText(m_datVon, m_datBis));
}

bool CStatistikDlg::LeseKunden()
{
    std::vector<CKunde> kunden;
    if (!LeseKundenDatei(KundenDatei(m_strDatenOrdner), kunden))
        return false;
    for (const CKunde &k : kunden) {
        // Entries without an id are skipped in both lists, so combo index i+1 and m_aKundenIds[i]
        // stay aligned.
        if (k.strId.empty())
            continue;
        addItem(IDC_KUNDE, k.strName);
        m_aKundenIds.push_back(k.strId);
    }
    return true;
}

void CStatistikDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_KW && code == pf::Notify::Clicked) {
        // Reading the fields first lets the week picker start at the 'from' date as it stands.
        LeseDaten();
        CKWwaehlenDlg dlg(m_datVon, m_heute, this);
        if (dlg.DoModal() != pf::IdOk)
            return;
        m_datVon = dlg.m_montag;
        // Monday plus six days ends the range on the Sunday of that week.
        m_datBis = dlg.m_montag.PlusTage(6);
        SetzeDaten();
        ZeigeZeitraum();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void CStatistikDlg::onOk()
{
    LeseDaten();
    m_nSiebungsart = radioIndex(IDC_ALLE);
    const CStringTool bw(m_strBetreiberWerk);
    CStatistikBedingung b;
    b.material = m_bMaterialstatistik;
    b.materialReferenz = m_strMaterialReferenz;
    b.betreiberNr = bw.GetField('|', 1);
    b.werkNr = bw.GetField('|', 3);
    b.von = m_datVon;
    b.bis = m_datBis;
    const int i = currentIndex(IDC_KUNDE);
    // Index 0 or an index past the ids leaves kundeId unset, so the run covers all customers.
    if (i > 0 && static_cast<std::size_t>(i) <= m_aKundenIds.size())
        b.kundeId = m_aKundenIds[static_cast<std::size_t>(i - 1)];
    b.siebungsart = m_nSiebungsart;
    m_strBedingung = BaueBedingung(b);
    endDialog(pf::IdOk);
}

CKWwaehlenDlg::CKWwaehlenDlg(CDatum vorgabe, CDatum heute, QWidget *pParent)
    : CpmDialog(IDD, "Kalenderwoche wählen", pParent), m_vorgabe(vorgabe), m_heute(heute)
{
    QLabel *jahrText = addStatic(3000, "Jahr:");
    QComboBox *jahr = addCombo(IDC_JAHR);
    QListWidget *wochen = addListBox(IDC_WOCHEN);
    wochen->setMinimumHeight(fontMetrics().height() * 14);
    wochen->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    QPushButton *ok = addButton(pf::IdOk, "Übernehmen");
    ok->setDefault(true);
    QPushButton *abbrechen = addButton(pf::IdCancel, "Abbrechen");
    setLayout(pf::vbox(
        {pf::hbox({jahrText, jahr, pf::stretch()}), wochen, pf::buttonRow({ok, abbrechen})}));
}

bool CKWwaehlenDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // Years run from the current one down to 2010, each item carrying its year as data.
    for (int j = m_heute.jahr; j >= 2010; --j)
        addItem(IDC_JAHR, std::to_string(j), j);
    // A preset year outside that range falls back to the first entry, the current year.
    if (!selectItemData(IDC_JAHR, m_vorgabe.jahr))
        setCurrentIndex(IDC_JAHR, 0);
    FuelleWochen();
    return true;
}

void CKWwaehlenDlg::FuelleWochen()
{
    clearItems(IDC_WOCHEN);
    m_aMontage.clear();
    const int jahr = static_cast<int>(itemData(IDC_JAHR, currentIndex(IDC_JAHR)));
    int auswahl = -1;
    for (const CWoche &w : ::FuelleWochen(jahr, m_heute)) {
        // Each item's data is its index in m_aMontage, which onOk uses to find the Monday.
        const int i = addItem(IDC_WOCHEN, w.text, static_cast<std::int64_t>(m_aMontage.size()));
        m_aMontage.push_back(w.montag);
        // The preset chooses a week once in the dialog's life.
        if (!m_bVorgabeGewaehlt && auswahl < 0 && w.montag <= m_vorgabe &&
            m_vorgabe <= w.montag.PlusTage(6))
            auswahl = i;
    }
    if (auswahl >= 0) {
        setCurrentIndex(IDC_WOCHEN, auswahl);
        m_bVorgabeGewaehlt = true;
    }
    // OK is usable only while a week is selected; after a year change no week is selected any
    // more.
    PruefeOk();
}

void CKWwaehlenDlg::PruefeOk()
{
    enableControl(pf::IdOk, currentIndex(IDC_WOCHEN) >= 0);
}

void CKWwaehlenDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_JAHR && code == pf::Notify::SelChanged) {
        FuelleWochen();
        return;
    }
    if (id == IDC_WOCHEN && code == pf::Notify::SelChanged) {
        PruefeOk();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void CKWwaehlenDlg::onOk()
{
    const int i = currentIndex(IDC_WOCHEN);
    // With no selection the dialog stays open.
    if (i < 0)
        return;
    m_montag = m_aMontage[static_cast<std::size_t>(itemData(IDC_WOCHEN, i))];
    endDialog(pf::IdOk);
}

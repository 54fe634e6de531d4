/*
 * Builds the page of requirements and characteristic values. The page is also the record's
 * evaluation (CAuswertung). A sieving page calls Auswerten with itself as host, so one evaluation
 * fills both lists here and sets the counts and marks on that sieving page. Zuruecksetzen and
 * LeereUrteil undo an evaluation. Initialisiere runs once after construction: it adds the columns
 * and loads the requirements with the print selection saved in the profile, which OnDruckoptionen
 * can change and save as the default.
 */
#include "PropPage4.h"

#include "AppEinstellungen.h"
#include "EinstellungenSpeichern.h"
#include "KennwerteDruckDlg.h"
#include "KennwerteListCtrl.h"
#include "LangFile.h"
#include "SmileyListCtrl.h"
#include "Versuch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace grado1 {

namespace {

constexpr int kAnforderungen = 101;
constexpr int kKennwerte = 1587;
constexpr int kDruckoptionen = 1086;
constexpr int kHinweisDBS = 1089;
constexpr int kHinweisUnterkorn = 1090;

} // namespace

CPropPage4::CPropPage4(CVersuch &versuch, CMaterialAnforderungen &anforderungen,
                       const CLaufFlags &flags, QWidget *parent)
    : CpmPropertyPage(kVorlage, "Kennwerte und Anforderungen", parent),
      CAuswertung(versuch, anforderungen)
{
    m_bGleisschotter = flags.m_bGleisschotter;
    m_bNachEN13450 = flags.m_bNachEN13450;

    // The requirement list gets two parts and the row of characteristic values three parts of any
    // extra height; the two notes below stay at most 48 high.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addStatic(3000, "Anforderungen"));
    m_lcAnforderungen = addCustom(kAnforderungen, new CSmileyListCtrl(this));
    layout->addWidget(m_lcAnforderungen, 2);
    layout->addWidget(addStatic(3001, "Kennwerte"));
    auto *unten = new QHBoxLayout;
    m_lcKennwerte = addCustom(kKennwerte, new CKennwerteListCtrl(this));
    unten->addWidget(m_lcKennwerte, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(addButton(kDruckoptionen, "Druckoptionen"));
    rechts->addStretch(1);
    unten->addLayout(rechts);
    layout->addLayout(unten, 3);
    layout->addWidget(addEdit(kHinweisDBS, pf::EditMultiLine | pf::EditReadOnly));
    layout->addWidget(addEdit(kHinweisUnterkorn, pf::EditMultiLine | pf::EditReadOnly));
    for (int id : {kHinweisDBS, kHinweisUnterkorn})
        control(id)->setMaximumHeight(48);
}

void CPropPage4::Initialisiere()
{
    // Zuruecksetzen comes last, so the page starts unjudged and shows m_astrKennwerte as the reset
    // leaves them.
    orderTabs();
    translate();
    OnInitDialog();
    Zuruecksetzen();
}

bool CPropPage4::OnInitDialog()
{
    CpmPropertyPage::OnInitDialog();
    // The first column and the two 20-wide columns have no heading. AddAnforderungsZeile fills
    // cells by these column indexes, with text 0 in the first column.
    addColumn(kAnforderungen, "", 180);
    addColumn(kAnforderungen, Uebersetzt(7260, "Sieb(e) [mm]"), 80);
    addColumn(kAnforderungen, Uebersetzt(7261, "Ist [%]"), 50);
    addColumn(kAnforderungen, Uebersetzt(7262, "Soll [%]"), 50);
    addColumn(kAnforderungen, "", 20);
    addColumn(kAnforderungen, "", 20);
    addColumn(kAnforderungen, Uebersetzt(7263, "Kategorie"), 105);
    addColumn(kKennwerte, "Name", 140);
    addColumn(kKennwerte, "Wert", 85);
    addColumn(kKennwerte, Uebersetzt(7264, "Druck ?"), 60);
    setText(kHinweisDBS,
            "* " + Uebersetzt(7265, "Die Körnung erfüllt die Anforderungen der DBS 918061, die bei "
                                    "den Sieböffnungen 50 und 63 mm - abweichend von der "
                                    "Kategorie D gemäß DIN EN 13450 - einen Siebdurchgang bis "
                                    "100 M.-% toleriert."));
    setText(kHinweisUnterkorn,
            "** " + Uebersetzt(7266, "Der Unterkorn (GS) Anteil ist >= 0,5 M.-%: Die Probe ist "
                                     "zusätzlich abzuschlämmen und nach Abschnitt 5.1.4 der DBS "
                                     "918 061 zu bewerten."));
    // The selection comes from the same profile key that OnDruckoptionen writes when its choice is
    // made the default; kStandardAuswahl is used when the key is absent.
    LadeAnforderungen(
        GetProfil().GetProfileString("Siebungen", "kennwerteDrucken", kStandardAuswahl));
    ZeigeHinweise();
    return true;
}

CAuswertung::Ergebnis CPropPage4::Auswerten(pf::ControlHost *w)
{
    const Ergebnis e = CAuswertung::Auswerten();
    // Clearing first keeps rows of an earlier evaluation from staying above the new ones.
    LoescheAnforderungsListe();
    for (const CAnforderungsZeile &z : m_aZeilen)
        AddAnforderungsZeile(z);
    m_lcKennwerte->SetKennwerte(m_astrKennwerte);
    ZeigeHinweise();
    // Without a host only this page changes. Example: 5 fulfilled and 0 not fulfilled puts 5 and 0
    // on the host, shows the green mark, and hides the red mark, its text and the count 0.
    if (w) {
        w->setText(1056, std::to_string(e.m_nErfuellt));
        w->setText(1057, std::to_string(e.m_nNichtErfuellt));
        // The green mark beside 1056 goes with its count.
        w->showControl(1058, true);
        w->showControl(1066, e.m_bSchneidet);
        for (int id : {1057, 1062, 1063})
            w->showControl(id, e.m_nNichtErfuellt > 0);
    }
    return e;
}

void CPropPage4::BerechneKennwerte()
{
    std::vector<std::string> zeilen;
    CAuswertung::BerechneKennwerte(zeilen);
    m_lcKennwerte->SetKennwerte(zeilen);
}

void CPropPage4::Zuruecksetzen()
{
    CAuswertung::Zuruecksetzen();
    m_lcKennwerte->SetKennwerte(m_astrKennwerte);
}

void CPropPage4::LeereUrteil()
{
    CAuswertung::LeereUrteil();
    LoescheAnforderungsListe();
    ZeigeHinweise();
}

void CPropPage4::LoescheAnforderungsListe()
{
    clearRows(kAnforderungen);
}

void CPropPage4::AddAnforderungsZeile(const CAnforderungsZeile &zeile)
{
    // ZeilenTexte must give at least one text; the row is appended at the end (-1), and the rest
    // go into columns 1, 2, … in order.
    const std::vector<std::string> texte = ZeilenTexte(zeile, GetNachkommaDurchgang());
    const int z = insertRow(kAnforderungen, -1, texte[0]);
    for (std::size_t s = 1; s < texte.size(); ++s)
        setCell(kAnforderungen, z, static_cast<int>(s), texte[s]);
}

void CPropPage4::onCommand(int id, pf::Notify code)
{
    if (id == kDruckoptionen && code == pf::Notify::Clicked)
        OnDruckoptionen();
}

void CPropPage4::OnDruckoptionen()
{
    CKennwerteDruckDlg dlg(&m_anforderungen, this);
    dlg.m_strKennwertAuswahl = m_strKennwertAuswahl;
    // On cancel the selection, the evaluation and the profile stay as they were.
    if (dlg.DoModal() != pf::IdOk)
        return;
    m_strKennwertAuswahl = dlg.m_strKennwertAuswahl;
    // The curve is the sieving page's from its last computation, so judging it again is what
    // that page's recomputation would do; without a curve there is nothing to judge.
    if (m_strStatus != "0")
        Auswerten();
    if (dlg.m_bAlsVorgabe)
        SpeichereEinstellungen(
            [this] {
                GetProfil().WriteProfileString("Siebungen", "kennwerteDrucken",
                                               m_strKennwertAuswahl);
            },
            false, this);
    // The value list is rebuilt last, once the new selection is in place, whether or not a curve
    // was judged.
    BerechneKennwerte();
}

void CPropPage4::ZeigeHinweise()
{
    showControl(kHinweisDBS, m_bDBSToleranz);
    // The fines note shows only when field part (18,10) is exactly "1".
    showControl(kHinweisUnterkorn, m_versuch.GetFeldTeil(18, 10) == "1");
}

void CPropPage4::showEvent(QShowEvent *ereignis)
{
    // Refreshed on every showing, since the record and the evaluation can change while another
    // page is in front.
    ZeigeHinweise();
    CpmPropertyPage::showEvent(ereignis);
}

} // namespace grado1

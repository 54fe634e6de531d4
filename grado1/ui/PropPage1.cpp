/*
 * Page for dry sieving: masses retained per sieve, initial sample mass, and the results computed
 * from them. It joins the page UI (CPropPageTrNa) with the computation (CTrockenLogik), which
 * works on the record and the shared page state. Berechne runs one fixed cycle: read the controls
 * into the logic's strings, compute, write the strings back, show hints, repaint. Leaving an entry
 * field starts this cycle, and the two- and three-stage input dialogs feed it too. The destructor
 * removes this page from the shared state if the state still points to it.
 */
#include "PropPage1.h"

#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "FooApp.h"
#include "Label.h"
#include "PropPage4.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"

namespace grado1 {

// Record, dry-page state and page 4 come from the application, which must have created page 4 by
// the first computation.
CPropPage1::CPropPage1(CFooApp &app, QWidget *parent)
    : CPropPageTrNa(kVorlage, "Trockensiebung", &app, app.m_pSeite4, parent),
      CTrockenLogik(app.m_versuch, app.m_seiteTrocken)
{
    Erzeuge();
}

CPropPage1::CPropPage1(CVersuch &versuch, CPropPage4 &seite4, CSiebSeite &zustand,
                       const CLaufFlags &flags, QWidget *parent)
    : CPropPageTrNa(kVorlage, "Trockensiebung", nullptr, &seite4, parent),
      CTrockenLogik(versuch, zustand)
{
    // The flags are set before Erzeuge builds the controls.
    SetzeLaufFlags(flags);
    Erzeuge();
}

CPropPage1::~CPropPage1()
{
    // The state is cleared only when it still refers to this page, so another page's registration
    // stays.
    if (m_zustand.m_pInhalt == this)
        m_zustand.m_pInhalt = nullptr;
}

void CPropPage1::Erzeuge()
{
    QGridLayout *raster = ErzeugeZeilen("Durchgang\n[M.-%]", nullptr, nullptr);
    QLabel *probe = addStatic(3010, "Probemenge [g]");
    QWidget *probeFeld = addEdit(kProbemenge, pf::EditNumber);
    QLabel *verlust = addStatic(3011, "Siebverlust [g]");
    QWidget *verlustFeld = addEdit(kSiebverlust, pf::EditNumber);
    QLabel *nach = addStatic(3012, "Probemenge nach Siebung [g]");
    QWidget *nachFeld = addEdit(kNachSiebung, pf::EditNumber);
    for (int id : {kProbemenge, kSiebverlust, kNachSiebung})
        setWidthChars(id, 9);
    // Loss and mass after sieving are computed values, so their fields stay disabled.
    enableControl(kSiebverlust, false);
    enableControl(kNachSiebung, false);
    // Placed at row 1 for now; OeffneEintraege moves it to the last used row.
    raster->addWidget(addStatic(kVerlustZusatz, ""), 1, 2);
    QLayout *rechts = ErzeugeRechteSpalte(
        pf::form({{probe, probeFeld}, {verlust, verlustFeld}, {nach, nachFeld}}));
    setLayout(pf::hbox({raster, pf::LayoutItem::gap(12), rechts, pf::stretch()}));
}

void CPropPage1::OeffneEintraege()
{
    Oeffne();
    // Rows from m_nZeilen up to kSeitenZeilen have no sieve and are read-only.
    for (int r = m_nZeilen; r < kSeitenZeilen; ++r)
        NurLesen(kEingabe + r, true);
    // The controls must be filled before Berechne reads them back with exchange(true), or it would
    // compute from empty fields.
    exchange(false);
    Berechne();
    MerkeStand();
    // Beside the last row's mass, where the loss joins the pan.
    m_pRaster->removeWidget(control(kVerlustZusatz));
    // Re-adding the label at row m_nZeilen, column 2 places it beside the last row's mass.
    m_pRaster->addWidget(control(kVerlustZusatz), m_nZeilen, 2);
}

bool CPropPage1::exchange(bool save)
{
    ExchangeZeilen(save);
    // Each of the kSeitenZeilen rows has a retained and a passing display string, whether or not
    // the row is in use.
    for (std::size_t r = 0; r < std::size_t(kSeitenZeilen); ++r) {
        exchangeText(save, kRueckstand[r], m_astrRueckstandAnzeige[r]);
        exchangeText(save, kSpalte3[r], m_astrDurchgangAnzeige[r]);
    }
    exchangeText(save, kProbemenge, m_strProbemenge);
    exchangeText(save, kSiebverlust, m_strSiebverlust);
    exchangeText(save, kNachSiebung, m_strProbemengeNachSiebung);
    exchangeText(save, kVerlustZusatz, m_strVerlustZusatz);
    return true;
}

void CPropPage1::Berechne()
{
    // Flags first, so the computation follows the current run settings.
    UebernimmLaufFlags();
    exchange(true);
    CTrockenLogik::Berechne();
    exchange(false);
    ZeigeHinweise();
    update();
}

void CPropPage1::UebertrageInVersuch()
{
    // Before initialisation the controls hold nothing to read, so the logic's values are passed on
    // as they are.
    if (m_bInitialisiert)
        Berechne();
    CTrockenLogik::UebertrageInVersuch();
}

void CPropPage1::SetNachkommaDurchgang(int n)
{
    CTrockenLogik::SetNachkommaDurchgang(n);
    // Recomputing shows the passing with the new number of decimals.
    Berechne();
}

void CPropPage1::AktualisiereEingabe()
{
    UebernimmLaufFlags();
    const bool bearbeitbar = IsBearbeitbar();
    for (int r = 0; r < kSeitenZeilen; ++r)
        NurLesen(kEingabe + r, r >= m_nZeilen || !bearbeitbar);
    NurLesen(kProbemenge, !bearbeitbar);
    // For track ballast the four-column control is enabled only while the page is active.
    if (m_bGleisschotter)
        enableControl(kVierSpalten, IsAktiv());
}

void CPropPage1::OnEingabe2Stufen()
{
    CEing2StufDlg dlg(this);
    // When the dialog does not run through, nothing is taken over.
    if (!FuehreHilfeAus(dlg, 6))
        return;
    m_versuch.SetFeldTeil(27, 4, dlg.m_strSiebverfahren);
    // The typed entries are read into the logic first, so the stage data is merged with what is on
    // the page.
    exchange(true);
    UebernimmZweiStufen(dlg.m_strSpalte, dlg.m_strG);
    ZeigeEingabenUndBerechne();
    AktualisiereEingabe();
}

void CPropPage1::OnEingabe3Siebungen()
{
    CEing3SiebDlg dlg(this);
    if (!FuehreHilfeAus(dlg, 5))
        return;
    m_versuch.SetFeldTeil(27, 4, dlg.m_strSiebverfahren);
    exchange(true);
    UebernimmDreiSiebungen(dlg.m_strSpalte, dlg.m_strM1);
    ZeigeEingabenUndBerechne();
    AktualisiereEingabe();
}

void CPropPage1::onCommand(int id, pf::Notify code)
{
    const bool verlassen = code == pf::Notify::KillFocus;
    // Only leaving one of these fields recomputes; every other notification goes to the base page.
    if (verlassen &&
        ((id >= kEingabe && id <= kNachSiebung) || id == kProbemenge || id == kSiebverlust))
        Berechne();
    else
        CPropPageTrNa::onCommand(id, code);
}

void CPropPage1::Auswerten()
{
    AuswertenAufSeite();
}

void CPropPage1::SetzeAuswertungZurueck()
{
    LeereAuswertung();
}

} // namespace grado1

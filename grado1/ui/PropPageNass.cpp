/*
 * Runs the wet-sieving page. The page object is both the shared sieving frame (CPropPageTrNa) and
 * the wet logic (CNassLogik), so Logik() returns the object itself. Values move between controls
 * and logic through exchange. Berechne reads the controls, lets the logic compute, writes the
 * results back, and then refreshes the notes and the loss warning. A mass, M1 or M2 recomputes
 * when its field loses focus. The two- and three-stage entry aids replace the entries through the
 * logic before recomputing, and evaluation goes through the requirements page.
 */
#include "PropPageNass.h"

#include "Eing2StufDlg.h"
#include "Eing3SiebDlg.h"
#include "FooApp.h"
#include "Label.h"
#include "LangFile.h"
#include "PropPage4.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"

namespace grado1 {

// Made with the application: each UebernimmLaufFlags takes the flags and the evaluation page from
// it again.
CPropPageNass::CPropPageNass(CFooApp &app, QWidget *parent)
    : CPropPageTrNa(kVorlage, "Nasssiebung", &app, app.m_pSeite4, parent),
      CNassLogik(app.m_versuch, app.m_seiteNass)
{
    Erzeuge();
}

// Made with parts: the flags are set once here; with no application, UebernimmLaufFlags keeps
// them.
CPropPageNass::CPropPageNass(CVersuch &versuch, CPropPage4 &seite4, CSiebSeite &zustand,
                             const CLaufFlags &flags, QWidget *parent)
    : CPropPageTrNa(kVorlage, "Nasssiebung", nullptr, &seite4, parent), CNassLogik(versuch, zustand)
{
    SetzeLaufFlags(flags);
    Erzeuge();
}

CPropPageNass::~CPropPageNass()
{
    // Unregisters only while the shared state still points at this page, which Melde registered;
    // another page may have taken its place since.
    if (m_zustand.m_pInhalt == this)
        m_zustand.m_pInhalt = nullptr;
}

void CPropPageNass::Erzeuge()
{
    QGridLayout *raster = ErzeugeZeilen("[M.-%]", "Durchgang\n[M.-%]", &kDurchgang);
    QLabel *m1 = addStatic(3010, "getrocknete Probe M1vor dem Auswaschen [g]:");
    QWidget *m1Feld = addEdit(kM1, pf::EditNumber);
    QLabel *m2 = addStatic(3011, "getrocknete Probe M2 nach dem Auswaschen [g]:");
    QWidget *m2Feld = addEdit(kM2, pf::EditNumber);
    QLabel *verlust = addStatic(3012, "Siebverlust [M.-%]:");
    QWidget *verlustFeld = addEdit(kVerlust, pf::EditReadOnly);
    QLabel *fein = addStatic(3013, "Feinanteil f [M.-%]:");
    QWidget *feinFeld = addEdit(kFeinanteil, pf::EditReadOnly);
    for (int id : {kM1, kM2, kVerlust, kFeinanteil})
        setWidthChars(id, 9);
    NurLesen(kVerlust, true);
    NurLesen(kFeinanteil, true);
    QLabel *warnung =
        addStatic(kWarnung, "Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden");
    warnung->setWordWrap(true);
    warnung->setStyleSheet("color: rgb(191, 0, 0)");
    warnung->hide();
    QCheckBox *alt = addCheck(kAlteMethode, "Alte Berechnungsmethode");
    alt->setEnabled(false);
    QLayout *rechts = ErzeugeRechteSpalte(
        pf::form({{m1, m1Feld},
                  {m2, m2Feld},
                  {verlust, verlustFeld},
                  {fein, feinFeld},
                  {nullptr, warnung},
                  {nullptr, alt}}));
    setLayout(pf::hbox({raster, pf::LayoutItem::gap(12), rechts, pf::stretch()}));
}

void CPropPageNass::OeffneEintraege()
{
    // Order matters. Berechne starts by reading the controls, so the record's entries must be
    // shown first, or the controls' earlier contents would replace them. The snapshot is taken
    // after the computation.
    Oeffne();
    exchange(false);
    Berechne();
    MerkeStand();
}

bool CPropPageNass::exchange(bool save)
{
    ExchangeZeilen(save);
    for (std::size_t r = 0; r < std::size_t(kSeitenZeilen); ++r) {
        exchangeText(save, kRueckstand[r], m_astrRueckstandAnzeige[r]);
        exchangeText(save, kSpalte3[r], m_astrRueckstand2Anzeige[r]);
        exchangeText(save, kDurchgang[r], m_astrDurchgangAnzeige[r]);
    }
    exchangeText(save, kM1, m_strM1);
    exchangeText(save, kM2, m_strM2);
    exchangeText(save, kVerlust, m_strSiebverlustProzent);
    exchangeText(save, kFeinanteil, m_strFeinanteilProzent);
    // The method is set at opening only; the box shows it.
    if (!save)
        setCheck(kAlteMethode, m_bAlteMethode ? 1 : 0);
    return true;
}

void CPropPageNass::Berechne()
{
    UebernimmLaufFlags();
    exchange(true);
    CNassLogik::Berechne();
    exchange(false);
    ZeigeHinweise();
    ZeigeWarnung();
    update();
}

void CPropPageNass::ZeigeWarnung()
{
    // The loss words as the page's translation gave them, kept before a gain replaces them.
    if (m_strVerlustWorte.empty())
        m_strVerlustWorte = text(kWarnung);
    // The text only chooses which reason is given. Whether the warning shows at all depends on
    // m_bVerlustWarnung, so the text about masses above M2 appears only when that flag is also
    // set.
    setText(kWarnung,
            m_bSchwererAlsM2
                ? Uebersetzt(kMehrAlsM2Text, "Die Summe der Siebrückstände ist >= 1 M.-% größer "
                                             "als M2, die Siebung muss wiederholt werden")
                : m_strVerlustWorte);
    showControl(kWarnung, m_bVerlustWarnung);
}

void CPropPageNass::UebertrageInVersuch()
{
    // An unopened page has no entries in its controls, and Berechne would read those controls over
    // the logic's values; without opening, the logic transfers what it holds.
    if (m_bInitialisiert)
        Berechne();
    CNassLogik::UebertrageInVersuch();
}

void CPropPageNass::SetNachkommaDurchgang(int n)
{
    CNassLogik::SetNachkommaDurchgang(n);
    Berechne();
}

void CPropPageNass::AktualisiereEingabe()
{
    UebernimmLaufFlags();
    const bool bearbeitbar = IsBearbeitbar();
    // Example with m_nZeilen 12: rows 0 to 10 follow bearbeitbar; row 11, the last (pan or fines),
    // and M2 are open only with the new method; rows 12 to 19 stay read-only.
    const bool fein = bearbeitbar && m_bAlteMethode == 0;
    for (int r = 0; r < kSeitenZeilen; ++r) {
        const bool offen = r < m_nZeilen - 1 ? bearbeitbar : r == m_nZeilen - 1 && fein;
        NurLesen(kEingabe + r, !offen);
    }
    NurLesen(kM1, !bearbeitbar);
    NurLesen(kM2, !fein);
    // OnInitDialog shows the four-column button only for ballast, so only then is it enabled here.
    if (m_bGleisschotter)
        enableControl(kVierSpalten, bearbeitbar);
}

void CPropPageNass::OnEingabe2Stufen()
{
    CEing2StufDlg dlg(this);
    if (!FuehreHilfeAus(dlg, 6))
        return;
    // FuehreHilfeAus has already stored the aid's values in (27,6); the method text goes to
    // (27,4). exchange(true) then reads edits not yet taken in, so the take-over starts from what
    // the page shows.
    m_versuch.SetFeldTeil(27, 4, dlg.m_strSiebverfahren);
    exchange(true);
    UebernimmZweiStufen(dlg.m_strSpalte, dlg.m_strM1, dlg.m_strG);
    ZeigeEingabenUndBerechne();
    AktualisiereEingabe();
}

void CPropPageNass::OnEingabe3Siebungen()
{
    CEing3SiebDlg dlg(this);
    if (!FuehreHilfeAus(dlg, 5))
        return;
    m_versuch.SetFeldTeil(27, 4, dlg.m_strSiebverfahren);
    exchange(true);
    UebernimmDreiSiebungen(dlg.m_strSpalte, dlg.m_strM1, dlg.m_strM2);
    ZeigeEingabenUndBerechne();
    AktualisiereEingabe();
}

void CPropPageNass::onCommand(int id, pf::Notify code)
{
    const bool verlassen = code == pf::Notify::KillFocus;
    // Mass, M1 and M2 fields recompute when they lose focus; all other commands, the four-column
    // button included, go to the frame.
    if (verlassen && ((id >= kEingabe && id < kEingabe + kSeitenZeilen) || id == kM1 || id == kM2))
        Berechne();
    else
        CPropPageTrNa::onCommand(id, code);
}

void CPropPageNass::Auswerten()
{
    AuswertenAufSeite();
}

void CPropPageNass::SetzeAuswertungZurueck()
{
    LeereAuswertung();
}

} // namespace grado1

/*
 * Builds the base-data dialog with the gleisschotter flag set on top of CGrundBase. To the shared
 * part it adds protocol number, year, an in-track flag, four radio groups (three with a free-text
 * choice), weather, blast-pile number and the choice of defect print. OnInitDialog reads part 1 of
 * the record into members before the base exchange. exchange moves the members to and from the
 * controls. onOk writes each group's index, its free text and its resolved text into the record,
 * warns when the in-track flag changed, builds the status and fills the take-over list.
 * UebernimmWerte reads that list back in the same order.
 */
#include "GrunddatenGSDlg.h"

#include "LangFile.h"
#include "RecentComboBox.h"
#include "StringTool.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace {

constexpr int kOrtIds[] = {1208, 1209, 1210, 1021};
constexpr int kReinigungIds[] = {1212, 1213};
constexpr int kLaderIds[] = {1214, 1025};
constexpr int kQuelleIds[] = {1026, 1027, 1028, 1029, 1030};

// A stored choice; an empty part is no choice (not the first one).
int leseAuswahl(const std::string &text)
{
    // "2" gives 2 and "  " gives -1. For -1 the text functions below return empty text, so an
    // unset group is stored as no choice.
    return Trim(text).empty() ? -1 : ParseLeadingInt(text);
}

} // namespace

CGrunddatenGSDlg::CGrunddatenGSDlg(const std::map<std::string, std::string> &kunden,
                                   std::string datenOrdner, QWidget *pParent)
    : CGrundBase(IDD,
                 Ids{IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT, IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT,
                     IDC_GEPRUEFT_DURCH, IDC_ENTNAHME_DURCH},
                 true, kunden, std::move(datenOrdner), pParent)
{
    QLabel *protokollText = addStatic(4201, "Prüfprotokoll-Nr::");
    QWidget *protokoll = addEdit(IDC_PROTOKOLL);
    QLabel *jahrText = addStatic(4202, "Jahr:");
    QWidget *jahr = addEdit(IDC_JAHR);
    QLabel *pruefText = addStatic(4203, "Prüfdatum:");
    QWidget *pruefung = ErzeugeDatum(IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT);
    QLabel *geprueftText = addStatic(4204, "Geprüft durch:");
    m_comboGeprueftDurch = addCustom(IDC_GEPRUEFT_DURCH, new CRecentComboBox);
    QLabel *entnahmeText = addStatic(4205, "Entnahmedatum:");
    QWidget *entnahme = ErzeugeDatum(IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT);
    QLabel *durchText = addStatic(4206, "Entnahme durch:");
    m_comboEntnahmeDurch = addCustom(IDC_ENTNAHME_DURCH, new CRecentComboBox);
    QLabel *kundeText = addStatic(4207, "Kunde:");
    m_comboKunde = addCombo(IDC_KUNDE);
    QCheckBox *statistik = addCheck(IDC_STATISTIK, "  in Statistiken berücksichtigen");
    // This flag is stored in part 1, field 1, and onOk compares it with the old value there.
    QCheckBox *gleis = addCheck(IDC_IM_GLEIS, "Entnahme im Gleis, also nicht im Werk (entscheidet "
                                              "über Soll beim Unterkornanteil < 22,4 mm)");

    // Radios are created in the order of the cases in OrtText, ReinigungText, LaderText and
    // QuelleText. The last radio of place, loader and source has no caption and stands beside an
    // edit for free text.
    QGroupBox *ortGruppe = addGroup(4210, "Entnahmestelle");
    QRadioButton *ort0 = addRadio(1208, "im Werk", true);
    QRadioButton *ort1 = addRadio(1209, "an der Bahnverladung");
    QRadioButton *ort2 = addRadio(1210, "an der Lkw-Verladung");
    QRadioButton *ort3 = addRadio(1021, "");
    QWidget *ortText = addEdit(IDC_ORT_TEXT);
    QGroupBox *reinigungGruppe = addGroup(4211, "Reinigung");
    QRadioButton *rein0 = addRadio(1212, "mit Nachreinigung", true);
    QRadioButton *rein1 = addRadio(1213, "ohne Nachreinigung");
    QGroupBox *laderGruppe = addGroup(4212, "Verladung");
    QRadioButton *lader0 = addRadio(1214, "mit Radlader", true);
    QRadioButton *lader1 = addRadio(1025, "");
    QWidget *laderText = addEdit(IDC_LADER_TEXT);
    QGroupBox *quelleGruppe = addGroup(4213, "Entnahme");
    QRadioButton *q0 = addRadio(1026, "aus Silo/-auslauf", true);
    QRadioButton *q1 = addRadio(1027, "vom Verladeband");
    QRadioButton *q2 = addRadio(1028, "Bandabwurf");
    QRadioButton *q3 = addRadio(1029, "Freilager (Halde)");
    QRadioButton *q4 = addRadio(1030, "");
    QWidget *quelleText = addEdit(IDC_QUELLE_TEXT);
    QLabel *witterungText = addStatic(4214, "Witterung bei der Probenahme:");
    QWidget *witterung = addEdit(IDC_WITTERUNG);
    QLabel *sprengText = addStatic(4215, "Sprenghaufwerk-Nr.:");
    QWidget *spreng = addEdit(IDC_SPRENGHAUFWERK);
    QLabel *maengelText = addStatic(4216, "Druck der Mängelversion:");
    addCombo(IDC_MAENGEL);
    // Item i is the stored value i: 0 the verdicts decide, 1 defects found, 2 none.
    for (const char *eintrag : {"nach Prüfergebnis", "Mängel festgestellt", "keine Mängel"})
        addItem(IDC_MAENGEL, eintrag);

    // The remark labels take this dialog's text ids 4217 and 4218.
    const auto [druckText, druck, druckHinweis, internText, intern, unterschrift, waehlen, loeschen,
                uebernahme] = ErzeugeBemerkungen(4217, 4218);

    // These limits match the lengths KuerzeText cuts to in onOk.
    setLimit(IDC_GEPRUEFT_DURCH, 35);
    setLimit(IDC_ENTNAHME_DURCH, 80);
    const int zeichen = fontMetrics().averageCharWidth();
    const int zeile = fontMetrics().lineSpacing();
    protokoll->setMinimumWidth(zeichen * 12);
    jahr->setMinimumWidth(zeichen * 6);
    for (QComboBox *c : {static_cast<QComboBox *>(m_comboGeprueftDurch),
                         static_cast<QComboBox *>(m_comboEntnahmeDurch), m_comboKunde})
        c->setMinimumWidth(zeichen * 40);
    // Seven line spacings; with 16 pixels that is 112 pixels.
    druck->setMinimumHeight(zeile * 7);
    druck->setMinimumWidth(zeichen * 70);
    // Under the printed remark's note room the box would otherwise shrink below its own least.
    intern->setMinimumHeight(std::max(zeile * 3 + zeile / 2, intern->minimumSizeHint().height()));

    // The left column holds the form with the shared fields, and a stretch keeps the rows at the
    // top.
    QVBoxLayout *links =
        pf::vbox({pf::form({{protokollText, pf::hbox({protokoll, jahrText, jahr, pf::stretch()})},
                            {pruefText, pruefung},
                            {geprueftText, m_comboGeprueftDurch},
                            {entnahmeText, entnahme},
                            {durchText, m_comboEntnahmeDurch},
                            {kundeText, m_comboKunde},
                            {nullptr, statistik},
                            {maengelText, controlAs<QComboBox>(IDC_MAENGEL)},
                            {druckText, pf::vbox({druck, druckHinweis})},
                            {internText, intern},
                            {waehlen, pf::hbox({unterschrift, loeschen})}}),
                  pf::stretch()});
    // The right column stacks the four radio groups and then weather and blast pile.
    QVBoxLayout *rechts =
        pf::vbox({pf::boxed(ortGruppe, pf::vbox({ort0, ort1, ort2, pf::hbox({ort3, ortText})})),
                  pf::boxed(reinigungGruppe, pf::hbox({rein0, rein1, pf::stretch()})),
                  pf::boxed(laderGruppe, pf::vbox({lader0, pf::hbox({lader1, laderText})})),
                  pf::boxed(quelleGruppe, pf::vbox({q0, q1, q2, q3, pf::hbox({q4, quelleText})})),
                  pf::form({{witterungText, witterung}, {sprengText, spreng}}), pf::stretch()});
    // The in-track check box spans both columns under them, because its caption is long.
    setLayout(pf::vbox({pf::hbox({links, pf::LayoutItem::gap(12), rechts}), gleis,
                        pf::hbox({uebernahme, pf::stretch(), addButton(pf::IdOk, "OK"),
                                  addButton(pf::IdCancel, "Abbrechen")})}));
}

bool CGrunddatenGSDlg::IstNeu() const
{
    // True when the part at index 8 of field 5, split at ';', contains "-GS-". This picks the
    // caption and stored text of the first place choice.
    return CStringTool(m_pVersuch->GetFeld(5)).GetField(';', 8).find("-GS-") != std::string::npos;
}

bool CGrunddatenGSDlg::OnInitDialog()
{
    const CVersuch &v = *m_pVersuch;
    // Only exactly "1" counts as in track.
    m_bImGleis = v.GetFeldTeil(1, 1) == "1";
    m_strProtokoll = v.GetFeldTeil(1, 30);
    m_strJahr = v.GetFeldTeil(1, 31);
    // Stored indices sit in fields 32 (place), 35 (cleaning), 37 (loader) and 40 (source), in the
    // order of m_aAuswahl.
    m_aAuswahl = {leseAuswahl(v.GetFeldTeil(1, 32)), leseAuswahl(v.GetFeldTeil(1, 35)),
                  leseAuswahl(v.GetFeldTeil(1, 37)), leseAuswahl(v.GetFeldTeil(1, 40))};
    m_strOrtText = v.GetFeldTeil(1, 33);
    m_strQuelleText = v.GetFeldTeil(1, 38);
    m_strLaderText = v.GetFeldTeil(1, 41);
    m_strWitterung = v.GetFeldTeil(1, 43);
    m_strSprenghaufwerk = v.GetFeldTeil(1, 44);
    // An empty field gives -1, so no defect-print item is chosen.
    m_nMaengel = leseAuswahl(v.GetFeldTeil(1, 45));

    // Called after the members are set, so the base exchange carries them into the controls.
    CGrundBase::OnInitDialog();
    // The first two place captions depend on IstNeu; the second breaks into two lines so the radio
    // stays narrow.
    if (IstNeu()) {
        setText(1208, Uebersetzt(5215, "im Werk"));
        setText(1209, Uebersetzt(5226, "an der Bahn-") + "\nverladung");
    } else {
        setText(1208, Uebersetzt(5216, "an der RC-Anlage"));
        setText(1209, Uebersetzt(5227, "Bahn-") + "\nverladung");
    }
    setCaption(Uebersetzt(5228, "Grunddaten    Prüf-Nr.: ") + v.GetFeldTeil(1, 0));
    return true;
}

bool CGrunddatenGSDlg::exchange(bool save)
{
    CGrundBase::exchange(save);
    exchangeText(save, IDC_PROTOKOLL, m_strProtokoll);
    exchangeText(save, IDC_JAHR, m_strJahr);
    exchangeCheck(save, IDC_IM_GLEIS, m_bImGleis);
    // Each group's choice is exchanged as an index into m_aAuswahl, in the same order as the
    // fields read in OnInitDialog.
    exchangeRadio(save, IDC_ORT, m_aAuswahl[0]);
    exchangeRadio(save, IDC_REINIGUNG, m_aAuswahl[1]);
    exchangeRadio(save, IDC_LADER, m_aAuswahl[2]);
    exchangeRadio(save, IDC_QUELLE, m_aAuswahl[3]);
    exchangeText(save, IDC_ORT_TEXT, m_strOrtText);
    exchangeText(save, IDC_LADER_TEXT, m_strLaderText);
    exchangeText(save, IDC_QUELLE_TEXT, m_strQuelleText);
    exchangeText(save, IDC_WITTERUNG, m_strWitterung);
    exchangeText(save, IDC_SPRENGHAUFWERK, m_strSprenghaufwerk);
    exchangeIndex(save, IDC_MAENGEL, m_nMaengel);
    return true;
}

std::string CGrunddatenGSDlg::OrtText() const
{
    switch (m_aAuswahl[0]) {
    case 0:
        // Case 0 follows IstNeu, matching the caption OnInitDialog gives the first radio.
        return IstNeu() ? Uebersetzt(5215, "im Werk") : Uebersetzt(5216, "an der RC-Anlage");
    case 1:
        return Uebersetzt(5217, "an der Bahnverladung");
    case 2:
        return Uebersetzt(5218, "an der Lkw-Verladung");
    case 3:
        // The free-text choice returns the edit's text as typed, which may be empty.
        return m_strOrtText;
    default:
        return {};
    }
}

std::string CGrunddatenGSDlg::ReinigungText() const
{
    switch (m_aAuswahl[1]) {
    case 0:
        return Uebersetzt(5219, "mit Nachreinigung");
    case 1:
        return Uebersetzt(5220, "ohne Nachreinigung");
    default:
        return {};
    }
}

std::string CGrunddatenGSDlg::LaderText() const
{
    switch (m_aAuswahl[2]) {
    case 0:
        return Uebersetzt(5221, "mit Radlader");
    case 1:
        return m_strLaderText;
    default:
        return {};
    }
}

std::string CGrunddatenGSDlg::QuelleText() const
{
    switch (m_aAuswahl[3]) {
    case 0:
        return Uebersetzt(5222, "aus Silo/-auslauf");
    case 1:
        return Uebersetzt(5223, "vom Verladeband");
    case 2:
        return Uebersetzt(5224, "Bandabwurf");
    case 3:
        return Uebersetzt(5225, "Freilager (Halde)");
    case 4:
        return m_strQuelleText;
    default:
        return {};
    }
}

void CGrunddatenGSDlg::onOk()
{
    // Fills the members from the controls before anything is formatted or written.
    exchange(true);
    CVersuch &v = *m_pVersuch;
    const std::string geprueftDurch = KuerzeText(m_strGeprueftDurch, 35);
    const std::string entnahmeDurch = KuerzeText(m_strEntnahmeDurch, 80);
    const std::string pruefung = FormatiereDatumZeit(m_dzPruefung);
    const std::string entnahme = FormatiereDatumZeit(m_dzEntnahme);
    v.SetFeldTeil(1, 9, pruefung);
    v.SetFeldTeil(1, 10, geprueftDurch);
    v.SetFeldTeil(1, 11, entnahme);
    v.SetFeldTeil(1, 13, entnahmeDurch);
    SchreibeBemerkungen();
    std::string kundeId;
    std::string kundeName;
    if (GetKunde(kundeId, kundeName)) {
        v.SetFeldTeil(1, 19, kundeId);
        v.SetFeldTeil(1, 20, kundeName);
    }

    // The old flag is read before field 1 is overwritten, so the warning below can compare the
    // two.
    const std::string gleisVorher = v.GetFeldTeil(1, 1);
    v.SetFeldTeil(1, 1, m_bImGleis ? "1" : "0");
    v.SetFeldTeil(1, 30, m_strProtokoll);
    v.SetFeldTeil(1, 31, m_strJahr);
    // Each group stores its index and, beside it, the resolved text that OrtText and the other
    // text functions produce.
    v.SetFeldTeil(1, 32, std::to_string(m_aAuswahl[0]));
    v.SetFeldTeil(1, 33, m_strOrtText);
    v.SetFeldTeil(1, 34, OrtText());
    v.SetFeldTeil(1, 35, std::to_string(m_aAuswahl[1]));
    v.SetFeldTeil(1, 36, ReinigungText());
    v.SetFeldTeil(1, 37, std::to_string(m_aAuswahl[2]));
    v.SetFeldTeil(1, 38, m_strQuelleText);
    v.SetFeldTeil(1, 39, LaderText());
    v.SetFeldTeil(1, 40, std::to_string(m_aAuswahl[3]));
    v.SetFeldTeil(1, 41, m_strLaderText);
    v.SetFeldTeil(1, 42, QuelleText());
    v.SetFeldTeil(1, 43, m_strWitterung);
    v.SetFeldTeil(1, 44, m_strSprenghaufwerk);
    v.SetFeldTeil(1, 45, std::to_string(m_nMaengel));
    // Warns only when the old value was exactly "0" or "1" and differs from the new one; an empty
    // old field gives no message, even when the flag is now set.
    if ((gleisVorher == "0" && m_bImGleis) || (gleisVorher == "1" && !m_bImGleis))
        pf::MessageBox(Uebersetzt(5214, "Sie haben die Angabe, ob Probenahme im Werk oder im "
                                        "Gleis erfolgt, geändert.\nDamit die Änderung wirksam "
                                        "wird, müssen Sie den Dialog 'Siebline' erneut aufrufen!"),
                       "pramo", pf::MbOk | pf::MbIconExclamation, this);

    // Copied into a plain array of four for GrunddatenGSStatus.
    const int auswahl[4] = {m_aAuswahl[0], m_aAuswahl[1], m_aAuswahl[2], m_aAuswahl[3]};
    m_strStatus = GrunddatenGSStatus(geprueftDurch, entnahmeDurch, auswahl);

    // Take-over order, read back by UebernimmWerte: 0 protocol, 1 year, 2 statistics, 3 test date,
    // 4 defect print, 5 tested by, 6 sampling date, 7 sampled by, 8–11 group choices, 12–14 free
    // texts, 15 in track, 16 weather, 17 blast pile, 18 customer name, 19 internal remark, 20
    // printed remark, 21 signature.
    m_aUebernahme = {m_strProtokoll,
                     m_strJahr,
                     m_bStatistik ? "1" : "0",
                     pruefung,
                     std::to_string(m_nMaengel),
                     geprueftDurch,
                     entnahme,
                     entnahmeDurch,
                     std::to_string(m_aAuswahl[0]),
                     std::to_string(m_aAuswahl[1]),
                     std::to_string(m_aAuswahl[2]),
                     std::to_string(m_aAuswahl[3]),
                     m_strOrtText,
                     m_strLaderText,
                     m_strQuelleText,
                     m_bImGleis ? "1" : "0",
                     m_strWitterung,
                     m_strSprenghaufwerk,
                     v.GetFeldTeil(1, 20),
                     v.GetFeldTeil(1, 21),
                     v.GetFeldTeil(1, 14),
                     m_strUnterschrift};
    // Must run after m_aUebernahme is filled, since OnOK writes the take-over file from it.
    OnOK();
}

void CGrunddatenGSDlg::UebernimmWerte(const std::vector<std::string> &werte)
{
    const auto wert = [&werte](std::size_t i) { return i < werte.size() ? werte[i] : ""; };
    // Missing or blank entries give -1, the same as an unset choice in the record.
    const auto zahl = [&wert](std::size_t i) { return leseAuswahl(wert(i)); };
    const std::string heute = GetHeuteDatum();
    setText(IDC_PROTOKOLL, wert(0));
    setText(IDC_JAHR, wert(1));
    setCheck(IDC_STATISTIK, wert(2) == "1" ? 1 : 0);
    SetDatum(IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT, LeseDatumZeit(wert(3), heute));
    setCurrentIndex(IDC_MAENGEL, zahl(4));
    setText(IDC_GEPRUEFT_DURCH, wert(5));
    SetDatum(IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT, LeseDatumZeit(wert(6), heute));
    setText(IDC_ENTNAHME_DURCH, wert(7));
    setRadioIndex(IDC_ORT, zahl(8));
    setRadioIndex(IDC_REINIGUNG, zahl(9));
    setRadioIndex(IDC_LADER, zahl(10));
    setRadioIndex(IDC_QUELLE, zahl(11));
    setText(IDC_ORT_TEXT, wert(12));
    setText(IDC_LADER_TEXT, wert(13));
    setText(IDC_QUELLE_TEXT, wert(14));
    setCheck(IDC_IM_GLEIS, wert(15) == "1" ? 1 : 0);
    setText(IDC_WITTERUNG, wert(16));
    setText(IDC_SPRENGHAUFWERK, wert(17));
    // An empty name leaves the current customer selection as it is.
    if (!wert(18).empty())
        selectString(IDC_KUNDE, wert(18));
    // Entry 19 goes to the internal remark and entry 20 to the printed remark, the same order in
    // which onOk took fields 21 and 14.
    setText(IDC_BEMERKUNG_INTERN, UebernahmeBemerkung(wert(19)));
    SetDruckBemerkung(UebernahmeBemerkung(wert(20)));
    setText(IDC_UNTERSCHRIFT, wert(21));
}

/*
 * Builds the base-data dialog of an ordinary test on top of CGrundBase and moves its values
 * between the record and the controls. The constructor creates the controls and lays them out.
 * OnInitDialog reads part 1 of the record into members and fills the recent lists before the base
 * class exchanges them into the controls. onOk reads the controls back, writes the record's
 * fields, stores the recent lists in the profile and assembles the take-over values.
 * UebernimmWerte reads those values in the same order, so the two index lists must stay in step.
 */
#include "GrunddatenDlg.h"

#include "AppEinstellungen.h"
#include "LangFile.h"
#include "RecentComboBox.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace {

// The Info combos with their recent-list keys.
struct InfoListe
{
    int id;
    const char *schluessel;
};
// Each entry pairs a combo with its key in the profile section "comboeintraege". OnInitDialog
// reads the recent list under that key and onOk writes it back, both only when MitInfo holds;
// captions and values are handled alike.
constexpr InfoListe kInfoListen[] = {{CGrunddatenDlg::IDC_INFO1_NAME, "baustname"},
                                     {CGrunddatenDlg::IDC_INFO1, "baustelle"},
                                     {CGrunddatenDlg::IDC_INFO2_NAME, "schichtname"},
                                     {CGrunddatenDlg::IDC_INFO2, "schicht"}};

} // namespace

CGrunddatenDlg::CGrunddatenDlg(const std::map<std::string, std::string> &kunden,
                               std::string datenOrdner, QWidget *pParent)
    : CGrundBase(IDD,
                 Ids{IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT, IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT,
                     IDC_GEPRUEFT_DURCH, IDC_ENTNAHME_DURCH},
                 false, kunden, std::move(datenOrdner), pParent)
{
    // Every combo of this dialog except the customer and the two name combos comes from this
    // helper, so all of them share the DropDown style.
    const auto combo = [this](int id) { return addCombo(id, pf::ComboStyle::DropDown); };
    QComboBox *info1 = combo(IDC_INFO1);
    QComboBox *info2 = combo(IDC_INFO2);
    QLabel *stelleText = addStatic(4101, "Entnahmestelle:");
    QComboBox *stelle = combo(IDC_ENTNAHMESTELLE);
    QLabel *entnahmeText = addStatic(4102, "Entnahmedatum:");
    QWidget *entnahme = ErzeugeDatum(IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT);
    QLabel *durchText = addStatic(4103, "Entnahme durch:");
    m_comboEntnahmeDurch = addCustom(IDC_ENTNAHME_DURCH, new CRecentComboBox);
    m_comboEntnahmeDurch->SetName("GRUND_ENTNAHMEDURCH");
    QLabel *pruefText = addStatic(4104, "Prüfdatum:");
    QWidget *pruefung = ErzeugeDatum(IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT);
    QLabel *geprueftText = addStatic(4105, "Geprüft durch:");
    m_comboGeprueftDurch = addCustom(IDC_GEPRUEFT_DURCH, new CRecentComboBox);
    QLabel *kundeText = addStatic(4106, "Kunde:");
    m_comboKunde = addCombo(IDC_KUNDE);
    QCheckBox *statistik = addCheck(IDC_STATISTIK, "  in Statistiken berücksichtigen");
    // The remark labels take this dialog's text ids 4107 and 4108; the binding must name the nine
    // members in the struct's order.
    const auto [druckText, druck, druckHinweis, internText, intern, unterschrift, waehlen, loeschen,
                uebernahme] = ErzeugeBemerkungen(4107, 4108);
    // Tab goes from entry to entry; the captions of Info 1 and 2, seldom changed, come after.
    QComboBox *info1Name = combo(IDC_INFO1_NAME);
    QComboBox *info2Name = combo(IDC_INFO2_NAME);

    // The captions of Info 1 and 2 stand where labels stand and have none of their own.
    setFieldName(IDC_INFO1_NAME, Uebersetzt(5159, "Info 1"));
    setFieldName(IDC_INFO2_NAME, Uebersetzt(5160, "Info 2"));
    // These limits match the lengths to which onOk cuts the same texts with KuerzeText (35, 80,
    // 80), so typed text and stored text agree.
    setLimit(IDC_GEPRUEFT_DURCH, 35);
    setLimit(IDC_ENTNAHMESTELLE, 80);
    setLimit(IDC_ENTNAHME_DURCH, 80);
    // Widths are counted in average characters; with 7 pixels per character, the captions get 112
    // pixels and the entries 336.
    const int zeichen = fontMetrics().averageCharWidth();
    const int zeile = fontMetrics().lineSpacing();
    for (QComboBox *c : {info1Name, info2Name})
        c->setMinimumWidth(zeichen * 16);
    for (QComboBox *c : {info1, info2, stelle, static_cast<QComboBox *>(m_comboEntnahmeDurch),
                         static_cast<QComboBox *>(m_comboGeprueftDurch), m_comboKunde})
        c->setMinimumWidth(zeichen * 48);
    // Six lines of the printed remark without scrolling; 80 characters wide in view.
    druck->setMinimumHeight(zeile * 6 + zeile);
    druck->setMinimumWidth(zeichen * 70);
    // Under the printed remark's note room the box would otherwise shrink below its own least.
    intern->setMinimumHeight(std::max(zeile * 3 + zeile / 2, intern->minimumSizeHint().height()));
    // A fixed vertical policy keeps the check box at its hinted height when the dialog grows, so
    // extra height goes to the other rows.
    statistik->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // One form with a label column and a field column, then the button row. The Info captions fill
    // the label column, the statistics box has no label, and the choose-signature button stands as
    // the signature row's label.
    setLayout(pf::vbox({pf::form({{info1Name, info1},
                                  {info2Name, info2},
                                  {stelleText, stelle},
                                  {entnahmeText, entnahme},
                                  {durchText, m_comboEntnahmeDurch},
                                  {pruefText, pruefung},
                                  {geprueftText, m_comboGeprueftDurch},
                                  {kundeText, m_comboKunde},
                                  {nullptr, statistik},
                                  {druckText, pf::vbox({druck, druckHinweis})},
                                  {internText, intern},
                                  {waehlen, pf::hbox({unterschrift, loeschen})}}),
                        pf::hbox({uebernahme, pf::stretch(), addButton(pf::IdOk, "OK"),
                                  addButton(pf::IdCancel, "Abbrechen")})}));
}

// Info is used unless part 1, field 1 of the record is exactly "0"; an empty field therefore
// counts as with Info.
bool CGrunddatenDlg::MitInfo() const
{
    return m_pVersuch->GetFeldTeil(1, 1) != "0";
}

bool CGrunddatenDlg::OnInitDialog()
{
    CProfil &profil = GetProfil();
    // The lists must be filled before CGrundBase::OnInitDialog, whose exchange sets the combos'
    // texts.
    CRecentComboBox::FuelleAusListe(*controlAs<QComboBox>(IDC_ENTNAHMESTELLE),
                                    profil.GetProfileString("comboeintraege", "entnahmestelle"));
    if (MitInfo())
        for (const InfoListe &l : kInfoListen)
            CRecentComboBox::FuelleAusListe(
                *controlAs<QComboBox>(l.id),
                profil.GetProfileString("comboeintraege", l.schluessel));
    // An empty stored caption falls back to "Baustelle" or "Schicht", so the caption combos never
    // start empty.
    m_strInfo1Name = m_pVersuch->GetFeldTeil(1, 23);
    if (m_strInfo1Name.empty())
        m_strInfo1Name = "Baustelle";
    m_strInfo1 = m_pVersuch->GetFeldTeil(1, 7);
    m_strInfo2Name = m_pVersuch->GetFeldTeil(1, 24);
    if (m_strInfo2Name.empty())
        m_strInfo2Name = "Schicht";
    m_strInfo2 = m_pVersuch->GetFeldTeil(1, 8);
    m_strEntnahmestelle = m_pVersuch->GetFeldTeil(1, 12);

    // Called only after all members are set, because its exchange carries them into the controls.
    CGrundBase::OnInitDialog();
    // Without Info the controls are only disabled; their values are still exchanged and written by
    // onOk.
    if (!MitInfo())
        for (const InfoListe &l : kInfoListen)
            enableControl(l.id, false);
    setCaption(Uebersetzt(5210, "Grunddaten    Prüf-Nr.: ") + m_pVersuch->GetFeldTeil(1, 0));
    return true;
}

bool CGrunddatenDlg::exchange(bool save)
{
    // The base part goes first, so the shared members are filled before this dialog's own fields.
    CGrundBase::exchange(save);
    exchangeText(save, IDC_INFO1_NAME, m_strInfo1Name);
    exchangeText(save, IDC_INFO1, m_strInfo1);
    exchangeText(save, IDC_INFO2_NAME, m_strInfo2Name);
    exchangeText(save, IDC_INFO2, m_strInfo2);
    exchangeText(save, IDC_ENTNAHMESTELLE, m_strEntnahmestelle);
    return true;
}

void CGrunddatenDlg::onOk()
{
    // Fills every member from the controls before anything is cut, formatted or written.
    exchange(true);
    CVersuch &v = *m_pVersuch;
    const std::string geprueftDurch = KuerzeText(m_strGeprueftDurch, 35);
    const std::string entnahmestelle = KuerzeText(m_strEntnahmestelle, 80);
    const std::string entnahmeDurch = KuerzeText(m_strEntnahmeDurch, 80);
    const std::string pruefung = FormatiereDatumZeit(m_dzPruefung);
    const std::string entnahme = FormatiereDatumZeit(m_dzEntnahme);
    v.SetFeldTeil(1, 7, m_strInfo1);
    v.SetFeldTeil(1, 8, m_strInfo2);
    v.SetFeldTeil(1, 9, pruefung);
    v.SetFeldTeil(1, 10, geprueftDurch);
    v.SetFeldTeil(1, 11, entnahme);
    v.SetFeldTeil(1, 12, entnahmestelle);
    v.SetFeldTeil(1, 13, entnahmeDurch);

    std::string kundeId;
    std::string kundeName;
    // Fields 19 and 20 are only overwritten when a customer is selected; without a selection the
    // record keeps its old customer.
    if (GetKunde(kundeId, kundeName)) {
        v.SetFeldTeil(1, 19, kundeId);
        v.SetFeldTeil(1, 20, kundeName);
    }
    SchreibeBemerkungen();
    v.SetFeldTeil(1, 23, m_strInfo1Name);
    v.SetFeldTeil(1, 24, m_strInfo2Name);
    v.AktualisiereAusMaterialDef();

    // The status is built from the shortened texts, the same ones written into the record.
    m_strStatus = GrunddatenStatus(v.GetFeldTeil(1, 1), m_strInfo1, m_strInfo2, geprueftDurch,
                                   entnahmestelle, entnahmeDurch);

    CProfil &profil = GetProfil();
    profil.WriteProfileString("comboeintraege", "geprueftdurch",
                              m_comboGeprueftDurch->ErzeugeListe());
    profil.WriteProfileString(
        "comboeintraege", "entnahmestelle",
        CRecentComboBox::ErzeugeListe(*controlAs<QComboBox>(IDC_ENTNAHMESTELLE)));
    profil.WriteProfileString("comboeintraege", "entnahmedurch",
                              m_comboEntnahmeDurch->ErzeugeListe());
    if (MitInfo())
        for (const InfoListe &l : kInfoListen)
            profil.WriteProfileString("comboeintraege", l.schluessel,
                                      CRecentComboBox::ErzeugeListe(*controlAs<QComboBox>(l.id)));

    // Take-over order, read back by UebernimmWerte: 0–1 Info values, 2 test date, 3 tested by, 4
    // sampling date, 5 place, 6 sampled by, 7 customer id, 8 statistics, 9 internal remark, 10
    // printed remark, 11–12 captions, 13 signature.
    m_aUebernahme = {m_strInfo1,
                     m_strInfo2,
                     pruefung,
                     geprueftDurch,
                     entnahme,
                     entnahmestelle,
                     entnahmeDurch,
                     v.GetFeldTeil(1, 19),
                     m_bStatistik ? "1" : "0",
                     v.GetFeldTeil(1, 21),
                     v.GetFeldTeil(1, 14),
                     m_strInfo1Name,
                     m_strInfo2Name,
                     m_strUnterschrift};
    // Must run after m_aUebernahme is filled, since OnOK writes the take-over file from it.
    OnOK();
}

void CGrunddatenDlg::UebernimmWerte(const std::vector<std::string> &werte)
{
    // Missing entries read as empty; a list of 12 values, for example, sets the second caption and
    // the signature to empty text.
    const auto wert = [&werte](std::size_t i) { return i < werte.size() ? werte[i] : ""; };
    const std::string heute = GetHeuteDatum();
    setText(IDC_INFO1, wert(0));
    setText(IDC_INFO2, wert(1));
    SetDatum(IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT, LeseDatumZeit(wert(2), heute));
    setText(IDC_GEPRUEFT_DURCH, wert(3));
    SetDatum(IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT, LeseDatumZeit(wert(4), heute));
    setText(IDC_ENTNAHMESTELLE, wert(5));
    setText(IDC_ENTNAHME_DURCH, wert(6));
    // The customer is found by its id here, while the GS dialog selects it by name.
    WaehleKundeNachId(wert(7));
    // Only exactly "1" checks the box; an empty or missing value clears it.
    setCheck(IDC_STATISTIK, wert(8) == "1" ? 1 : 0);
    setText(IDC_BEMERKUNG_INTERN, UebernahmeBemerkung(wert(9)));
    SetDruckBemerkung(UebernahmeBemerkung(wert(10)));
    setText(IDC_INFO1_NAME, wert(11));
    setText(IDC_INFO2_NAME, wert(12));
    setText(IDC_UNTERSCHRIFT, wert(13));
}

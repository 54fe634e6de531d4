/*
 * Shows and edits the crushed and broken surface test in three calculation modes, with the numbers
 * kept in a CBruchflaechigkeitModell. The constructor builds the grid once with every control for
 * all rows and modes. RichteModusEin later enables, shows or hides controls to fit the chosen
 * mode. OnInitDialog loads the model, fills both combos and applies the stored mode before the
 * first Berechne. Each recalculation copies the controls into the model, computes, copies the
 * results back and then colours the deviation and judgement fields. Speichere hands the model's
 * status to the dialog and writes the model into the test record when there is one.
 */
#include "Geo_b_BruchflaechigkeitDlg.h"

#include "AppEinstellungen.h"
#include "Label.h"
#include "LangFile.h"
#include "Pruefmethoden.h"
#include "ResTokenizer.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>

namespace {

// Default entries for the mode combo, as tab-separated pairs of shown text and item value;
// OnInitDialog stores them as resource string kModusTexteId only when that resource is still
// empty.
constexpr const char *kModusTexte =
    "mit mehreren Kornklassen\t2\tmit einer Kornklasse\t1\tAlte Berechnungsmethode\t0";
constexpr int kModusTexteId = 2002;

// Columns of the grid.
enum Spalte {
    SFraktion,
    SM1,
    STc,
    STcA,
    SPc,
    SPcA,
    SOp,
    SOpA,
    STr,
    STrA,
    SC10,
    SC50,
    SMxx,
    SEin,
    SAbw
};

} // namespace

CGeo_b_BruchflaechigkeitDlg::CGeo_b_BruchflaechigkeitDlg(CVersuch *pVersuch, QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Bruchflächigkeit", pParent)
{
    m_pVersuch = pVersuch;
    // Row 0 holds the headings, rows 1 to kZeilen the fractions, and the four rows after them hold
    // sums, weighted means, requirements and judgements.
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(3);
    raster->setVerticalSpacing(2);
    // Exactly one heading per Spalte value, SAbw + 1 = 15 texts, read by index in the loop below.
    const char *koepfe[] = {"Kornklasse\nmm",
                            "Menge aus\nder Sieblinie\nM1\n[g]",
                            "vollst. gebr.\n> 90%\nMtc\n[g]",
                            "\n\n\n[M.-%]",
                            "tw. gebr.\n50% - 90%\nMpc\n[g]",
                            "\n\n\n[M.-%]",
                            "sonstige\n10% - 50%\nMop\n[g]",
                            "\n\n\n[M.-%]",
                            "vollst.\ngerundet\n< 10%\nMtr [g]",
                            "\n\n\n[M.-%]",
                            "gebr. Oberfl.\n10% - 100%\n\n[M.-%]",
                            "gebr. Oberfl.\n> 50 %\n\n[M.-%]",
                            "Summe\nMXX\n\n[g]",
                            "Eingeengte\nMasse\nEinwaage\n[g]",
                            "Abweich.\n\n\n[%]"};
    for (int k = 0; k <= SAbw; ++k) {
        QLabel *l = addStatic(3000 + k, koepfe[k]);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, k);
    }
    std::vector<int> felder;
    for (int r = 0; r < kZeilen; ++r) {
        const int z = r + 1;
        // The first fraction cell stacks a display and the fraction combo in the same cell of an
        // inner grid; RichteModusEin shows only one of them, the combo in mode 1 and the display
        // otherwise.
        if (r == 0) {
            auto *zelle = new QGridLayout;
            zelle->setContentsMargins(0, 0, 0, 0);
            zelle->addWidget(ErzeugeAnzeige(IdFraktion(0), 10), 0, 0);
            QComboBox *wahl = addCombo(IDC_FRAKTION_WAHL);
            zelle->addWidget(wahl, 0, 0);
            raster->addLayout(zelle, z, SFraktion);
        } else {
            raster->addWidget(ErzeugeAnzeige(IdFraktion(r), 10), z, SFraktion);
        }
        raster->addWidget(ErzeugeZahlenfeld(kM1[r], 7), z, SM1);
        raster->addWidget(ErzeugeZahlenfeld(kTc[r], 7), z, STc);
        raster->addWidget(ErzeugeAnzeige(IdAnteilTc(r), 5), z, STcA);
        raster->addWidget(ErzeugeZahlenfeld(kPc[r], 7), z, SPc);
        raster->addWidget(ErzeugeAnzeige(IdAnteilPc(r), 5), z, SPcA);
        raster->addWidget(ErzeugeZahlenfeld(kOp[r], 7), z, SOp);
        raster->addWidget(ErzeugeAnzeige(IdAnteilOp(r), 5), z, SOpA);
        raster->addWidget(ErzeugeZahlenfeld(kTr[r], 7), z, STr);
        raster->addWidget(ErzeugeAnzeige(IdAnteilTr(r), 5), z, STrA);
        raster->addWidget(ErzeugeAnzeige(IdC10(r), 5), z, SC10);
        raster->addWidget(ErzeugeAnzeige(IdC50(r), 5), z, SC50);
        raster->addWidget(ErzeugeAnzeige(IdMxx(r), 7), z, SMxx);
        raster->addWidget(ErzeugeZahlenfeld(IdEinwaage(r), 7), z, SEin);
        raster->addWidget(ErzeugeAnzeige(IdAbweichung(r), 5), z, SAbw);
        // Collects the six entry fields of every row, 6 * kZeilen ids in all, for
        // SetBerechnungsFelder at the end of the constructor.
        felder.insert(felder.end(), {kM1[r], kTc[r], kPc[r], kOp[r], kTr[r], IdEinwaage(r)});
    }
    int z = kZeilen + 1;
    // Right-aligned label in the first column of the given row, for the captions of the bottom
    // rows.
    const auto rechts = [&](int id, const char *text, int zeile) {
        QLabel *l = addStatic(id, text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->addWidget(l, zeile, SFraktion);
        return l;
    };
    rechts(3020, "Summe:", z);
    raster->addWidget(ErzeugeAnzeige(IDC_S_M1, 7), z, SM1);
    raster->addWidget(ErzeugeAnzeige(IDC_S_TC, 7), z, STc);
    raster->addWidget(ErzeugeAnzeige(IDC_S_PC, 7), z, SPc);
    raster->addWidget(ErzeugeAnzeige(IDC_S_OP, 7), z, SOp);
    raster->addWidget(ErzeugeAnzeige(IDC_S_TR, 7), z, STr);
    raster->addWidget(ErzeugeAnzeige(IDC_S_MXX, 7), z, SMxx);
    raster->addWidget(ErzeugeAnzeige(IDC_S_EINWAAGE, 7), z, SEin);
    ++z;
    QLabel *gemittelt = addStatic(IDC_GEMITTELT, "Gemittelte, gewichtete Werte:");
    gemittelt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption spans STcA columns, which are SFraktion, SM1 and STc, so that the means line up
    // under the percentage columns beginning at STcA. RichteModusEin rewrites its text by row
    // count.
    raster->addWidget(gemittelt, z, SFraktion, 1, STcA);
    raster->addWidget(ErzeugeAnzeige(IDC_TC, 5), z, STcA);
    raster->addWidget(ErzeugeAnzeige(IDC_PC, 5), z, SPcA);
    raster->addWidget(ErzeugeAnzeige(IDC_OP, 5), z, SOpA);
    raster->addWidget(ErzeugeAnzeige(IDC_TR, 5), z, STrA);
    raster->addWidget(ErzeugeAnzeige(IDC_C10, 5), z, SC10);
    raster->addWidget(ErzeugeAnzeige(IDC_C50, 5), z, SC50);
    ++z;
    rechts(3021, "Sollwert:", z);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL_TC, 5), z, STcA);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL_PC, 5), z, SPcA);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL_OP, 5), z, SOpA);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL_TR, 5), z, STrA);
    raster->addWidget(ErzeugeAnzeige(IDC_SOLL_C50, 5), z, SC50);
    ++z;
    rechts(3022, "Erfüllt:", z);
    raster->addWidget(ErzeugeStatusfeld(IDC_ERF_TC), z, STcA);
    raster->addWidget(ErzeugeStatusfeld(IDC_ERF_PC), z, SPcA);
    raster->addWidget(ErzeugeStatusfeld(IDC_ERF_OP), z, SOpA);
    raster->addWidget(ErzeugeStatusfeld(IDC_ERF_TR), z, STrA);
    raster->addWidget(ErzeugeStatusfeld(IDC_ERF_C50), z, SC50);
    // Hidden or shown by Berechne according to the model's m_bAbweichung.
    QLabel *warnung = addStatic(IDC_UEBERSCHREITUNG, "Überschreitung des Sollwertes >= 1 % "
                                                     "Prüfung muss wiederholt werden");
    warnung->setStyleSheet("color: rgb(255,0,0);");
    setLayout(pf::vbox(
        {pf::hbox({addStatic(3023, "Berechnung:"), addCombo(IDC_MODUS), pf::LayoutItem::stretch()}),
         raster, warnung, addOkCancel()}));
    // Only the entry fields are passed, not the displays, which exchange fills from the model.
    SetBerechnungsFelder(felder);
}

bool CGeo_b_BruchflaechigkeitDlg::OnInitDialog()
{
    // The stored profile value is raised by one before the model sees it, so the profile default
    // of 1 arrives at Lade as 2.
    const int vorgabe = GetProfil().GetProfileInt("Bruchflaechigkeit", "BrechnungModus", 1) + 1;
    // Without a test record the model loads from empty strings. This happens before the base
    // OnInitDialog runs.
    m_modell.Lade(m_pVersuch ? m_pVersuch->GetFeld(20) : std::string(),
                  m_pVersuch ? m_pVersuch->GetNebenpruefungEintrag("VA_BRUCH") : std::string(),
                  vorgabe);
    CPruefmethodeDlg::OnInitDialog();
    if (LadeResString(kModusTexteId).empty())
        SetResString(kModusTexteId, kModusTexte);
    // Each tab-separated text and value pair becomes a combo item. A text with no value gets item
    // data 0.
    CResTokenizer(kModusTexteId, '\t')
        .FuelleCombo(
            [this](const std::string &text, std::optional<int> wert) {
                addItem(IDC_MODUS, text, wert.value_or(0));
            },
            true);
    selectItemData(IDC_MODUS, m_modell.GetModus());
    for (const std::string &f : m_modell.m_fraktionen)
        addItem(IDC_FRAKTION_WAHL, f);
    // Selects the entry whose text equals the stored fraction. With no match the selection is left
    // as it is. With equal texts the last matching one is chosen, since the loop does not stop.
    for (int i = 0; i < itemCount(IDC_FRAKTION_WAHL); ++i)
        if (itemText(IDC_FRAKTION_WAHL, i) == m_modell.m_strFraktion)
            setCurrentIndex(IDC_FRAKTION_WAHL, i);
    // The requirement texts are formatted once here. exchange then only copies these prepared
    // strings into the Sollwert displays.
    for (int i = 0; i < CBruchflaechigkeitModell::kUrteile; ++i)
        m_strSollAnzeige[static_cast<std::size_t>(i)] =
            AnforderungsAnzeige(m_modell.m_strAnforderung[static_cast<std::size_t>(i)], 1);
    // frage is false here, so opening the dialog never asks about clearing entries.
    RichteModusEin(m_modell.GetModus(), false);
    Berechne();
    return true;
}

bool CGeo_b_BruchflaechigkeitDlg::RichteModusEin(int modus, bool frage)
{
    // Asks only when changing into mode 1 from another mode while the model still holds entries
    // that mode 1 does not use. Other changes keep all entries.
    if (frage && modus == 1 && m_modell.GetModus() != 1 && m_modell.HatEingabenAusserhalbModus1()) {
        if (pf::MessageBox("Alte Eingabefelder löschen ?\n", {}, pf::MbYesNo | pf::MbIconQuestion,
                           this) != pf::Answer::Yes) {
            // A refusal puts the combo back on the model's mode and returns false, so onCommand
            // skips the recalculation.
            selectItemData(IDC_MODUS, m_modell.GetModus());
            return false;
        }
        m_modell.LeereEingabenAusserhalbModus1();
    }
    m_modell.SetModus(modus);
    selectItemData(IDC_MODUS, modus);
    const int zeilen = m_modell.GetZeilen();
    const char *titel[] = {"Alte Berechnungsmethode der Bruchflächigkeit",
                           "Berechnen der Bruchflächigkeit für eine Kornklasse",
                           "Berechnen der Bruchflächigkeit mit mehreren Kornklassen"};
    // Modes 1 and 2 pick their own title; mode 0 and any other value get the title of the old
    // method.
    setCaption(titel[modus == 1 || modus == 2 ? modus : 0]);
    const bool mitM1 = modus != 0;
    for (int r = 0; r < kZeilen; ++r) {
        // Rows at or beyond the model's row count stay visible but disabled.
        const bool benutzt = r < zeilen;
        for (int id : {kTc[r], kPc[r], kOp[r], kTr[r]})
            enableControl(id, benutzt);
        // M1 is only an entry in modes 1 and 2, and the entered weighing only in mode 2. In mode 0
        // their columns and the deviation column are hidden entirely.
        enableControl(kM1[r], benutzt && mitM1);
        enableControl(IdEinwaage(r), benutzt && modus == 2);
        showControl(IdEinwaage(r), modus == 2);
        showControl(kM1[r], mitM1);
        showControl(IdAbweichung(r), mitM1);
    }
    for (int id : {3013, IDC_S_EINWAAGE})
        showControl(id, modus == 2);
    for (int id : {3001, 3014, IDC_S_M1})
        showControl(id, mitM1);
    showControl(IdFraktion(0), modus != 1);
    showControl(IDC_FRAKTION_WAHL, modus == 1);
    enableControl(IDC_FRAKTION_WAHL, modus == 1);
    setText(IDC_GEMITTELT,
            zeilen > 1 ? "Gemittelte, gewichtete Werte:" : "Ergebnis ganzzahlig gerundet:");
    // Pushes the model into the controls, so the disabled and newly shown cells show the model's
    // values for the new mode.
    exchange(false);
    return true;
}

// With save set, the text of every control goes into the model; otherwise the model's strings go
// into the controls. Computed displays are covered too, so a save also takes their texts back.
bool CGeo_b_BruchflaechigkeitDlg::exchange(bool save)
{
    for (int r = 0; r < kZeilen; ++r) {
        CBruchflaechigkeitModell::Zeile &z = m_modell.m_zeilen[static_cast<std::size_t>(r)];
        exchangeText(save, IdFraktion(r), m_modell.m_strFraktionsname[static_cast<std::size_t>(r)]);
        exchangeText(save, kM1[r], z.m1);
        exchangeText(save, kTc[r], z.tc);
        exchangeText(save, kPc[r], z.pc);
        exchangeText(save, kOp[r], z.op);
        exchangeText(save, kTr[r], z.tr);
        exchangeText(save, IdEinwaage(r), z.einwaage);
        exchangeText(save, IdAnteilTc(r), z.anteilTc);
        exchangeText(save, IdAnteilPc(r), z.anteilPc);
        exchangeText(save, IdAnteilOp(r), z.anteilOp);
        exchangeText(save, IdAnteilTr(r), z.anteilTr);
        exchangeText(save, IdC10(r), z.c10);
        exchangeText(save, IdC50(r), z.c50);
        exchangeText(save, IdMxx(r), z.mxx);
        exchangeText(save, IdAbweichung(r), z.abweichung);
    }
    // The fraction combo is read only in mode 1 and only when an entry is selected; otherwise
    // m_strFraktion keeps its value.
    if (save && m_modell.GetModus() == 1 && currentIndex(IDC_FRAKTION_WAHL) >= 0)
        m_modell.m_strFraktion = itemText(IDC_FRAKTION_WAHL, currentIndex(IDC_FRAKTION_WAHL));
    // Pairs each remaining control with the string it mirrors, including the dialog's own
    // requirement texts, so one loop serves both directions.
    const std::pair<int, std::string *> felder[] = {
        {IDC_S_M1, &m_modell.m_strSummeM1},
        {IDC_S_TC, &m_modell.m_strSummeTc},
        {IDC_S_PC, &m_modell.m_strSummePc},
        {IDC_S_OP, &m_modell.m_strSummeOp},
        {IDC_S_TR, &m_modell.m_strSummeTr},
        {IDC_S_MXX, &m_modell.m_strSummeMxx},
        {IDC_S_EINWAAGE, &m_modell.m_strSummeEinwaage},
        {IDC_TC, &m_modell.m_strTc},
        {IDC_PC, &m_modell.m_strPc},
        {IDC_OP, &m_modell.m_strOp},
        {IDC_TR, &m_modell.m_strTr},
        {IDC_C10, &m_modell.m_strC10},
        {IDC_C50, &m_modell.m_strC50},
        {IDC_SOLL_C50, &m_strSollAnzeige[CBruchflaechigkeitModell::C50]},
        {IDC_SOLL_TC, &m_strSollAnzeige[CBruchflaechigkeitModell::TC]},
        {IDC_SOLL_PC, &m_strSollAnzeige[CBruchflaechigkeitModell::PC]},
        {IDC_SOLL_OP, &m_strSollAnzeige[CBruchflaechigkeitModell::OP]},
        {IDC_SOLL_TR, &m_strSollAnzeige[CBruchflaechigkeitModell::TR]}};
    for (const auto &[id, wert] : felder)
        exchangeText(save, id, *wert);
    return true;
}

void CGeo_b_BruchflaechigkeitDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_MODUS && code == pf::Notify::SelChanged) {
        // The new index is read before anything else. exchange(true) then stores the current
        // entries in the model, so a refused change loses nothing and the question in
        // RichteModusEin sees the entries as they are.
        const int index = currentIndex(IDC_MODUS);
        exchange(true);
        // The item data is the mode number taken from the combo texts. Recalculation follows only
        // an accepted change.
        if (index >= 0 && RichteModusEin(static_cast<int>(itemData(IDC_MODUS, index)), true))
            Berechne();
        return;
    }
    CPruefmethodeDlg::onCommand(id, code);
}

void CGeo_b_BruchflaechigkeitDlg::Berechne()
{
    // The order matters: the controls go into the model, the model computes, and the results come
    // back before any colouring.
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    for (int r = 0; r < kZeilen; ++r)
        SetFarbe(IdAbweichung(r), 0x0000FF,
                 m_modell.m_zeilen[static_cast<std::size_t>(r)].abweichungRot);
    showControl(IDC_UEBERSCHREITUNG, m_modell.m_bAbweichung);
    using M = CBruchflaechigkeitModell;
    // Maps each judgement field to the model's index for that fraction share, so its status colour
    // comes from GetUrteil.
    const std::pair<int, int> labels[] = {{IDC_ERF_C50, M::C50},
                                          {IDC_ERF_TC, M::TC},
                                          {IDC_ERF_PC, M::PC},
                                          {IDC_ERF_OP, M::OP},
                                          {IDC_ERF_TR, M::TR}};
    for (const auto &[id, wert] : labels)
        SetStatusFarbe(id, m_modell.GetUrteil(wert));
}

void CGeo_b_BruchflaechigkeitDlg::Speichere()
{
    // The status is taken even without a test record; only the writing is skipped then.
    m_strStatus = m_modell.GetStatus();
    if (m_pVersuch)
        m_modell.Schreibe(*m_pVersuch);
}

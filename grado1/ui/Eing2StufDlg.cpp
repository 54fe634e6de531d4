/*
 * A dialog for a two-stage sieving. A combo picks the smallest sieve of the upper tower. A mass
 * block holds G, G1, G2, the rest, the factor, three sums and M1. A grid gives each sieve row an
 * upper, a lower and a tower column. After loading, each row is entered either in the upper or the
 * lower column, as the model's IsOben says. The tower column stays read-only. Every focus loss on
 * a relevant field runs an exchange round trip around the model's BerechneStufen. OK returns the
 * values, the column, G, M1 and the grading-method code.
 */
#include "Eing2StufDlg.h"

#include "platform/ControlsLayout.h"

namespace grado1 {

namespace {

constexpr int kKopf = 3000;
constexpr int kKleinstesText = 3010;
constexpr int kGroesseOben = 1291;
constexpr int kGroesseUnten = 1292;
constexpr int kProbe = 1641;
constexpr int kM2Text = 1642;
constexpr int kM1Text = 1643;
constexpr int kG1 = 1201;
constexpr int kG2 = 1202;
constexpr int kRest = 1203;
constexpr int kFaktor = 1204;
constexpr int kSummen = 1205; // 1205 to 1207
constexpr int kM1 = 1208;
constexpr int kSummeText = 3011;

} // namespace

CEing2StufDlg::CEing2StufDlg(QWidget *pParent)
    : CSiebHilfeDlg(IDD, "Eingabe mit 2-Stufen-Siebung gemäß DIN EN 933-1,Anhang A", pParent)
{
    QLabel *kleinstesText = addStatic(kKleinstesText, "Kleinstes Sieb oberer Turn:");
    QComboBox *kleinstes = addCombo(kKleinstesSieb);

    auto *massen = new QGridLayout;
    // Start column 1 puts the five headings over columns 1 to 5, where the G edits go; column 0
    // holds the row labels.
    ErzeugeKoepfe(massen, kKopf + 10, 1,
                  {"G Gesamt", "G1 Anteil >", "G2 Anteilig <=", "G2", "Faktor"});
    massen->addWidget(addStatic(kProbe, "Getrocknete Probe"), 0, 0);
    massen->addWidget(addStatic(kM2Text, "M2 nach dem Ausw. [g]"), 1, 0);
    // Edits kG to kG + 4 (1200 to 1204) are G, G1, G2, the rest and the factor, in that order. G1,
    // the rest and the factor are then made read-only.
    for (int k = 0; k < 5; ++k) {
        massen->addWidget(addEdit(kG + k, pf::EditNumber), 1, k + 1);
        setWidthChars(kG + k, 8);
    }
    for (int id : {kG1, kRest, kFaktor})
        SetNurLesen(id, true);
    // Both labels show the size of the chosen smallest sieve; exchange(false) fills them.
    QLabel *oben = addStatic(kGroesseOben, "");
    QLabel *unten = addStatic(kGroesseUnten, "");
    oben->setAlignment(Qt::AlignHCenter);
    unten->setAlignment(Qt::AlignHCenter);
    massen->addWidget(oben, 2, 2);
    massen->addWidget(unten, 2, 3);
    massen->addWidget(addStatic(kM1Text, "Getrocknete Probe\nM1 vor dem Ausw. [g]:"), 3, 0);
    massen->addWidget(addEdit(kM1, pf::EditNumber), 3, 1);
    setWidthChars(kM1, 8);

    auto *raster = new QGridLayout;
    raster->setVerticalSpacing(1);
    ErzeugeKoepfe(raster, kKopf, 0,
                  {"Sieb [mm]", "Oberer Siebt.\nRückstand\n[g]",
                   "Unterer Siebt\nRückstand\nAnt. [g]", "Siebturm\nRückstand\n[g]"});
    // Row by row, so that the tab runs along the sieves.
    for (int r = 0; r < kHilfeZeilen; ++r) {
        ErzeugeSiebFeld(raster, r + 1, r);
        for (int id : {kOben + r, kUnten + r, kTurm + r}) {
            // The column comes from the id, since kOben, kUnten and kTurm are 20 apart. For
            // example, kUnten + 3 = 1123 gives (1123 - 1100) / 20 = 1, so it goes in grid column
            // 2.
            raster->addWidget(addEdit(id, pf::EditNumber), r + 1, (id - kOben) / 20 + 1);
            enableControl(id, false);
        }
    }
    // The sum row sits right below the last sieve row, at kHilfeZeilen + 1, because row 0 holds
    // the headings.
    raster->addWidget(addStatic(kSummeText, "Summe:"), kHilfeZeilen + 1, 0, Qt::AlignRight);
    for (int s = 0; s < 3; ++s) {
        raster->addWidget(addEdit(kSummen + s), kHilfeZeilen + 1, s + 1);
        SetNurLesen(kSummen + s, true);
    }
    // One range from 1100 to kTurm + kHilfeZeilen covers all three row columns.
    for (int id = kOben; id < kTurm + kHilfeZeilen; ++id)
        setWidthChars(id, 8);
    for (int s = 0; s < 3; ++s)
        setWidthChars(kSummen + s, 8);
    QPushButton *loeschen = addButton(kLoeschen, "Alles Löschen");
    setLayout(pf::vbox({pf::hbox({kleinstesText, kleinstes, pf::stretch()}), massen, raster,
                        pf::hbox({loeschen, ErzeugeKnoepfe()})}));
}

bool CEing2StufDlg::OnInitDialog()
{
    // The model is loaded first because the combo items below come from its m_aSiebe.
    m_modell.Lade(m_strWerte, m_strSiebliste, m_bTrocken, m_bKumulativ);
    clearItems(kKleinstesSieb);
    // Each item carries its index into m_aSiebe as data, so a selection maps back to the model's
    // sieve.
    for (int i = 0; i < std::ssize(m_modell.m_aSiebe); ++i)
        addItem(kKleinstesSieb, m_modell.m_aSiebe[std::size_t(i)], i);
    CpmDialog::OnInitDialog();
    // When no item carries m_nGewaehlt as data, the combo is left with no selection.
    if (!selectItemData(kKleinstesSieb, m_modell.m_nGewaehlt))
        setCurrentIndex(kKleinstesSieb, -1);
    // In dry mode the label becomes the sample mass and the M1 field is hidden, but exchange still
    // copies its text.
    if (m_bTrocken) {
        setText(kProbe, "Probemenge");
        setText(kM2Text, "  [g]");
        setText(kM1Text, "");
        showControl(kM1, false);
    }
    ZeigeEingabeart();
    AktiviereZeilen(true);
    return true;
}

void CEing2StufDlg::AktiviereZeilen(bool an)
{
    const int n = m_modell.m_nZeilen;
    for (int r = 0; r < kHilfeZeilen; ++r) {
        // Rows at or past m_nZeilen, and every tower field, stay disabled.
        enableControl(kOben + r, an && r < n && m_modell.IsOben(r));
        enableControl(kUnten + r, an && r < n && !m_modell.IsOben(r));
        enableControl(kTurm + r, false);
    }
}

bool CEing2StufDlg::exchange(bool save)
{
    for (std::size_t r = 0; r < std::size_t(kHilfeZeilen); ++r) {
        const int z = static_cast<int>(r);
        exchangeText(save, kSieb + z, m_modell.m_astrSieb[r]);
        exchangeText(save, kOben + z, m_modell.m_astrOben[r]);
        exchangeText(save, kUnten + z, m_modell.m_astrUnten[r]);
        exchangeText(save, kTurm + z, m_modell.m_astrTurm[r]);
    }
    // The nine mass fields are exchanged one by one: 1200 to 1204, the sums at 1205 to 1207, and
    // M1 at 1208.
    exchangeText(save, kG, m_modell.m_strG);
    exchangeText(save, kG1, m_modell.m_strG1);
    exchangeText(save, kG2, m_modell.m_strG2);
    exchangeText(save, kRest, m_modell.m_strRest);
    exchangeText(save, kFaktor, m_modell.m_strFaktor);
    for (int s = 0; s < 3; ++s)
        exchangeText(save, kSummen + s, m_modell.m_astrSumme[std::size_t(s)]);
    exchangeText(save, kM1, m_modell.m_strM1);
    // Only when writing to the fields: both size labels get the chosen sieve's name, or an empty
    // text when m_nGewaehlt is out of range, as with -1.
    if (!save) {
        const int g = m_modell.m_nGewaehlt;
        const bool gueltig = g >= 0 && g < std::ssize(m_modell.m_aSiebe);
        const std::string groesse = gueltig ? m_modell.m_aSiebe[std::size_t(g)] : "";
        setText(kGroesseOben, groesse);
        setText(kGroesseUnten, groesse);
    }
    return true;
}

void CEing2StufDlg::BerechneStufen()
{
    exchange(true);
    m_modell.BerechneStufen();
    exchange(false);
}

void CEing2StufDlg::onCommand(int id, pf::Notify code)
{
    // These fields trigger a recompute: the three row columns (1100 to 1159), G to the rest (1200
    // to 1203), and 1205 to 1208, the sums and M1. The factor at 1204 is not among them.
    const bool feld = (id >= kOben && id < kOben + 60) || (id >= kG && id <= kRest) ||
                      (id >= kSummen && id <= kM1);
    if (code == pf::Notify::KillFocus && feld) {
        setText(id, NormiereEingabe(text(id)));
        BerechneStufen();
        return;
    }
    if (code == pf::Notify::SelChanged && id == kKleinstesSieb) {
        // Fields are saved first so entered values survive the write-back. The item's data, not
        // its position, goes to WaehleZeile, or -1 with no selection. The rows are then re-enabled
        // because the upper/lower split may have moved.
        exchange(true);
        const int i = currentIndex(kKleinstesSieb);
        m_modell.WaehleZeile(i < 0 ? -1 : static_cast<int>(itemData(kKleinstesSieb, i)));
        exchange(false);
        AktiviereZeilen(true);
        return;
    }
    if (code == pf::Notify::Clicked && id == kLoeschen) {
        // Reads the fields in, empties all three row columns and G, G1 and G2, writes them back
        // and recomputes. M1 and the chosen sieve are kept.
        exchange(true);
        for (auto *spalte : {&m_modell.m_astrOben, &m_modell.m_astrUnten, &m_modell.m_astrTurm})
            for (auto &t : *spalte)
                t.clear();
        m_modell.m_strG.clear();
        m_modell.m_strG1.clear();
        m_modell.m_strG2.clear();
        exchange(false);
        BerechneStufen();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void CEing2StufDlg::onOk()
{
    // A final recompute lets a value still being typed count. G and M1 are then passed on as the
    // model holds them.
    BerechneStufen();
    m_strWerte = m_modell.GetWerte();
    m_strSpalte = m_modell.GetSpalte();
    m_strG = m_modell.m_strG;
    m_strM1 = m_modell.m_strM1;
    m_strSiebverfahren = m_modell.GetSiebverfahren();
    endDialog(pf::IdOk);
}

} // namespace grado1

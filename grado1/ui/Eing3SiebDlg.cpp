/*
 * A dialog for up to three sievings of the same material. Each sieve row shows a read-only sum and
 * mean. A mass block holds an M1 row and an M2 row, each with three entries plus a sum and a mean.
 * Two radios choose whether sums or means go to the sieve-line dialog, and the choice is stored in
 * the model's m_nUebergabe. Each focus loss on a relevant entry runs an exchange round trip around
 * the model's BerechneSummen. OK returns the values, the column, M1, M2 and the grading-method
 * code.
 */
#include "Eing3SiebDlg.h"

#include "platform/ControlsLayout.h"

namespace grado1 {

namespace {

constexpr int kKopf = 3000;
constexpr int kProbe = 1641;
constexpr int kM1Text = 1642;
constexpr int kM2Text = 1643;
constexpr int kUebergabeText = 3006;

} // namespace

CEing3SiebDlg::CEing3SiebDlg(QWidget *pParent)
    : CSiebHilfeDlg(IDD, "Eingabe mit 3 Siebungen", pParent)
{
    auto *raster = new QGridLayout;
    raster->setVerticalSpacing(1);
    ErzeugeKoepfe(raster, kKopf, 0,
                  {"Sieb [mm]", "Siebung 1\nRückstand\n[g]", "Siebung 2\nRückstand\n[g]",
                   "Siebung  3\nRückstand\n[g]", "Summe\nRückstand\n[g]",
                   "Mittelwert\nRückstand\n[g]"});
    raster->addWidget(addStatic(kProbe, "Getrocknete Probe"), 1, 0);
    // Mass ids are kMasse + 5 * m + c, so the M1 row is 1200 to 1204 and the M2 row 1205 to 1209.
    // Columns 3 and 4, the sum and the mean, are read-only.
    const char *massen[] = {"M1 vor dem Ausw.  [g]", "M2 nach dem Ausw. [g]"};
    for (int m = 0; m < 2; ++m) {
        raster->addWidget(addStatic(kM1Text + m, massen[m]), 2 + m, 0);
        for (int c = 0; c < 5; ++c) {
            const int id = kMasse + 5 * m + c;
            raster->addWidget(addEdit(id, pf::EditNumber), 2 + m, c + 1);
            if (c >= 3)
                SetNurLesen(id, true);
        }
    }
    raster->addWidget(addStatic(kUebergabeText, "Übergabe an den Siebliniendialog"), 4, 0, 1, 4,
                      Qt::AlignRight);
    // The radios sit under the sum and mean columns, and the first one starts checked.
    raster->addWidget(addRadio(kUebergabeSumme, "", true), 4, 4, Qt::AlignHCenter);
    raster->addWidget(addRadio(kUebergabeMittel, ""), 4, 5, Qt::AlignHCenter);
    // Row by row, so that the tab runs across the sievings of one sieve.
    for (int r = 0; r < kHilfeZeilen; ++r) {
        // Sieve rows start at grid row 5, below the headings, the probe label, the two mass rows
        // and the radio row.
        ErzeugeSiebFeld(raster, r + 5, r);
        for (int c = 0; c < CDreiSiebungen::kSiebungen; ++c) {
            // For example, sieving 2 (c = 1), row 4 is 1100 + 20 + 4 = 1124. kSumme at 1160
            // follows the third block.
            const int id = kSiebung + 20 * c + r;
            raster->addWidget(addEdit(id, pf::EditNumber), r + 5, c + 1);
            enableControl(id, false);
        }
        raster->addWidget(addEdit(kSumme + r), r + 5, 4);
        SetNurLesen(kSumme + r, true);
        raster->addWidget(addEdit(kMittel + r), r + 5, 5);
        SetNurLesen(kMittel + r, true);
    }
    // One range from 1100 to kMittel + kHilfeZeilen covers the sievings, sums and means.
    for (int id = kSiebung; id < kMittel + kHilfeZeilen; ++id)
        setWidthChars(id, 8);
    for (int id = kMasse; id < kMasse + 10; ++id)
        setWidthChars(id, 8);
    QPushButton *loeschen = addButton(kLoeschen, "Alles Löschen");
    setLayout(pf::vbox({raster, pf::hbox({loeschen, ErzeugeKnoepfe()})}));
}

bool CEing3SiebDlg::OnInitDialog()
{
    m_modell.Lade(m_strWerte, m_strSiebliste, m_bTrocken, m_bKumulativ);
    CpmDialog::OnInitDialog();
    ZeigeEingabeart();
    // In dry mode the M1 row becomes the sample mass, the M2 label is emptied, and the M2 entries
    // 1205 to 1207 are disabled.
    if (m_bTrocken) {
        setText(kProbe, "Probemenge");
        setText(kM1Text, "  [g]");
        setText(kM2Text, "");
        for (int id = kMasse + 5; id < kMasse + 8; ++id)
            enableControl(id, false);
    }
    AktiviereZeilen(true);
    return true;
}

void CEing3SiebDlg::AktiviereZeilen(bool an)
{
    // A field is enabled only when an is true and its row lies below m_nZeilen.
    for (int r = 0; r < kHilfeZeilen; ++r)
        for (int c = 0; c < CDreiSiebungen::kSiebungen; ++c)
            enableControl(kSiebung + 20 * c + r, an && r < m_modell.m_nZeilen);
}

bool CEing3SiebDlg::exchange(bool save)
{
    for (std::size_t r = 0; r < std::size_t(kHilfeZeilen); ++r) {
        const int z = static_cast<int>(r);
        exchangeText(save, kSieb + z, m_modell.m_astrSieb[r]);
        for (int c = 0; c < CDreiSiebungen::kSiebungen; ++c)
            exchangeText(save, kSiebung + 20 * c + z, m_modell.m_astrSiebung[std::size_t(c)][r]);
        exchangeText(save, kSumme + z, m_modell.m_astrSumme[r]);
        exchangeText(save, kMittel + z, m_modell.m_astrMittel[r]);
    }
    // In each mass row, columns 0 to 2 go to m_astrMasse, column 3 to the sum and column 4 to the
    // mean.
    for (std::size_t m = 0; m < 2; ++m) {
        const int basis = kMasse + 5 * static_cast<int>(m);
        for (int c = 0; c < 3; ++c)
            exchangeText(save, basis + c, m_modell.m_astrMasse[m][std::size_t(c)]);
        exchangeText(save, basis + 3, m_modell.m_astrMasseSumme[m]);
        exchangeText(save, basis + 4, m_modell.m_astrMasseMittel[m]);
    }
    exchangeRadio(save, kUebergabeSumme, m_modell.m_nUebergabe);
    return true;
}

void CEing3SiebDlg::BerechneSummen()
{
    exchange(true);
    m_modell.BerechneSummen();
    exchange(false);
}

void CEing3SiebDlg::onCommand(int id, pf::Notify code)
{
    // These fields trigger a recompute: the sieving columns 1100 to 1159, the M1 row's 1200 to
    // 1203 and the M2 entries 1205 to 1207.
    const bool feld = (id >= kSiebung && id < kSumme) || (id >= kMasse && id <= kMasse + 3) ||
                      (id >= kMasse + 5 && id <= kMasse + 7);
    if (code == pf::Notify::KillFocus && feld) {
        setText(id, NormiereEingabe(text(id)));
        BerechneSummen();
        return;
    }
    if (code == pf::Notify::Clicked && id == kLoeschen) {
        exchange(true);
        // Clears every sieving and the M1 row's three entries. The M2 entries and the radio choice
        // are kept.
        for (auto &spalte : m_modell.m_astrSiebung)
            for (auto &t : spalte)
                t.clear();
        for (auto &t : m_modell.m_astrMasse[0])
            t.clear();
        exchange(false);
        BerechneSummen();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void CEing3SiebDlg::onOk()
{
    // A final recompute lets a value still being typed count before the results are handed out.
    BerechneSummen();
    m_strWerte = m_modell.GetWerte();
    m_strSpalte = m_modell.GetSpalte();
    m_strM1 = m_modell.GetM1();
    m_strM2 = m_modell.GetM2();
    m_strSiebverfahren = m_modell.GetSiebverfahren();
    endDialog(pf::IdOk);
}

} // namespace grado1

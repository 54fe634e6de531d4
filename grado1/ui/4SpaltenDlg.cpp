/*
 * A dialog for entering up to four partial weighings per sieve, each row showing its read-only
 * sum. The constructor builds a grid of sieve rows, with entries that start disabled. OnInitDialog
 * loads the model from the state text, sieve list and flags, then enables only the rows the model
 * holds. Each time an entry loses focus, the fields are copied into the model, the model sums
 * them, and the results are written back. OK returns the model's values and column.
 */
#include "4SpaltenDlg.h"

#include "platform/ControlsLayout.h"

namespace grado1 {

namespace {

constexpr int kKopf = 3000;

} // namespace

C4SpaltenDlg::C4SpaltenDlg(QWidget *pParent) : CSiebHilfeDlg(IDD, "4-Spalten-Eingabe", pParent)
{
    auto *raster = new QGridLayout;
    raster->setVerticalSpacing(1);
    ErzeugeKoepfe(raster, kKopf, 0,
                  {"Sieb [mm]", "Messung 1\nRückstand\n[g]", "Messung 2\nRückstand\n[g]",
                   "Messung 3\nRückstand\n[g]", "Messung 4\nRückstand\n[g]",
                   "Summe\nRückstand\n[g]"});
    // Row by row, so that the tab runs across the weighings of one sieve.
    for (int r = 0; r < kHilfeZeilen; ++r) {
        ErzeugeSiebFeld(raster, r + 1, r);
        for (int c = 0; c < CVierSpalten::kSpalten; ++c) {
            // Columns are 20 ids apart, so weighing 3 (c = 2), row 2 is 1100 + 40 + 2 = 1142. The
            // scheme needs kHilfeZeilen of at most 20, or the columns would overlap.
            const int id = kMessung + 20 * c + r;
            raster->addWidget(addEdit(id, pf::EditNumber), r + 1, c + 1);
            // AktiviereZeilen opens the loaded rows after OnInitDialog.
            enableControl(id, false);
        }
        raster->addWidget(addEdit(kSumme + r), r + 1, 5);
        SetNurLesen(kSumme + r, true);
    }
    // One range covers every weighing and sum field, because kSumme = 1180 follows the fourth
    // column's block at 1100 + 4 * 20.
    for (int id = kMessung; id < kSumme + kHilfeZeilen; ++id)
        setWidthChars(id, 8);
    setLayout(pf::vbox({raster, ErzeugeKnoepfe()}));
}

bool C4SpaltenDlg::OnInitDialog()
{
    // The load comes before the base initialisation, and AktiviereZeilen below relies on m_nZeilen
    // already being set.
    m_modell.Lade(m_strWerte, m_strSiebliste, m_bTrocken, m_bKumulativ);
    CpmDialog::OnInitDialog();
    ZeigeEingabeart();
    AktiviereZeilen(true);
    return true;
}

void C4SpaltenDlg::AktiviereZeilen(bool an)
{
    for (int r = 0; r < kHilfeZeilen; ++r)
        for (int c = 0; c < CVierSpalten::kSpalten; ++c)
            enableControl(kMessung + 20 * c + r, an && r < m_modell.m_nZeilen);
}

bool C4SpaltenDlg::exchange(bool save)
{
    // Copies all kHilfeZeilen rows, loaded or not. Save true reads the fields into the model;
    // false writes the model into the fields.
    for (std::size_t r = 0; r < std::size_t(kHilfeZeilen); ++r) {
        const int z = static_cast<int>(r);
        exchangeText(save, kSieb + z, m_modell.m_astrSieb[r]);
        for (int c = 0; c < CVierSpalten::kSpalten; ++c)
            exchangeText(save, kMessung + 20 * c + z, m_modell.m_astrMessung[std::size_t(c)][r]);
        exchangeText(save, kSumme + z, m_modell.m_astrSumme[r]);
    }
    return true;
}

void C4SpaltenDlg::BerechneSummen()
{
    // Fields go into the model, then the sums are computed, then the results go back. Without the
    // first step the model would sum stale texts.
    exchange(true);
    m_modell.BerechneSummen();
    exchange(false);
}

void C4SpaltenDlg::onCommand(int id, pf::Notify code)
{
    // Only weighing fields (1100 up to 1179) trigger this. The entry is normalised before the
    // recompute so the model reads the cleaned text, and the return skips the base handling.
    if (code == pf::Notify::KillFocus && id >= kMessung && id < kSumme) {
        setText(id, NormiereEingabe(text(id)));
        BerechneSummen();
        return;
    }
    CpmDialog::onCommand(id, code);
}

void C4SpaltenDlg::onOk()
{
    // Summing again here means a value still being typed counts even if no focus loss has been
    // handled for it.
    BerechneSummen();
    m_strWerte = m_modell.GetWerte();
    m_strSpalte = m_modell.GetSpalte();
    endDialog(pf::IdOk);
}

} // namespace grado1

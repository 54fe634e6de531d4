/*
 * Edits the remark of one of five constituent rows. All five row labels are built hidden, and
 * OnInitDialog shows only the one at m_nIndex. CPetrographieModell converts the text between its
 * stored form and editable lines.
 */
#include "PetroTextEditDlg.h"

#include "PetrographieModell.h"
#include "platform/ControlsLayout.h"

CPetroTextEditDlg::CPetroTextEditDlg(QWidget *pParent) : CpmDialog(IDD, "", pParent)
{
    const char *zeilen[] = {
        "A: Kreide u. kreidekrusteführende Flinte", "A: poröse Kalk- und Mergelsteine",
        "A: gering verfestigte Ton-, Schluff- u. Sandsteine u. andere quellfähige anorganische "
        "Bestandteile",
        "B: im alkalischen Milieu lösliche anorganische Bestandteile u. gering verfestigte "
        "(oxydische) Eisenverbindungen",
        "C: quellfähige, organische Bestandteile"};
    std::vector<pf::LayoutItem> spalte{addStatic(3000, "Eigenschaften zu:")};
    for (int i = 0; i < 5; ++i) {
        QLabel *l = addStatic(kZeilenIds[i], zeilen[i]);
        l->setWordWrap(true);
        // Every row label starts hidden; an m_nIndex outside 0 to 4 leaves all of them hidden.
        showControl(kZeilenIds[i], false);
        spalte.push_back(l);
    }
    QWidget *text = addEdit(IDC_TEXT, pf::EditMultiLine);
    setWidthChars(IDC_TEXT, 60);
    text->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    spalte.push_back(text);
    spalte.push_back(addOkCancel());
    QVBoxLayout *box = new QVBoxLayout;
    for (const pf::LayoutItem &item : spalte)
        item.addTo(box);
    setLayout(box);
}

bool CPetroTextEditDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    // A fixed-pitch font is used for the remark field.
    SetCourierFont(IDC_TEXT);
    if (m_nIndex >= 0 && m_nIndex < 5)
        showControl(kZeilenIds[m_nIndex], true);
    setText(IDC_TEXT, CPetrographieModell::BemerkungZumBearbeiten(m_strText));
    return true;
}

void CPetroTextEditDlg::onOk()
{
    // onOk does nothing while the OK button is disabled.
    if (!controlEnabled(pf::IdOk))
        return;
    // The edited lines are joined back into the stored form before the dialog closes.
    m_strText = CPetrographieModell::BemerkungAusZeilen(text(IDC_TEXT));
    endDialog(pf::IdOk);
}

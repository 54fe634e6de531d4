/*
 * Edits which sieves form a sieve tower, in four lists: Brechkorn, Rundkorn, a hidden third list
 * and an individual list stored in the sieve database. A paint area draws the resulting tower.
 * Every selection change reads all lists back, lets CSiebeAuswahlVerwaltung adjust all four with
 * the changed list's index as its mode, refills the lists and repaints. The individual list is
 * written to the database when marking changes it on opening and after it is edited.
 */
#include "SiebturmEditorDlg.h"

#include "IndiSiebEditorDlg.h"
#include "LangFile.h"
#include "SiebeAuswahlVerwaltung.h"
#include "StringTool.h"
#include "platform/ControlsLayout.h"
#include "platform/PainterDc.h"

#include <QPainter>
#include <QTabBar>

CSiebturmEditorDlg::CSiebturmEditorDlg(const std::filesystem::path &datenOrdner, bool mitName,
                                       QWidget *parent)
    : CpmDialog(IDD, "Siebturm-Editor", parent), m_bMitName(mitName)
{
    m_db.Lese(datenOrdner / "SiebeUndTuerme.db");
    auto *reiter = addCustom(IDC_REITER, new QTabBar(this));
    auto *nameText = addStatic(IDC_NAME_TEXT, "Bezeichnung:");
    auto *name = addEdit(IDC_NAME);
    const char *const titel[4] = {"Brechkorn", "Rundkorn", "", "Individuell"};
    QHBoxLayout *listen = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // Column 2's label uses IDC_LISTE2_TEXT and the others 3110 plus their index. Column 2 is
        // hidden below, yet its list still takes part in every reconciliation.
        QLabel *t = addStatic(i == 2 ? IDC_LISTE2_TEXT : 3110 + i, titel[i]);
        QListWidget *l = addListBox(IDC_LISTE0 + i, true);
        l->setMinimumHeight(fontMetrics().lineSpacing() * 16);
        QVBoxLayout *spalte = pf::vbox({t, l});
        if (i == 3)
            spalte->addWidget(addButton(IDC_BEARBEITEN, "bearbeiten"));
        if (i == 2) {
            t->hide();
            l->hide();
        }
        listen->addLayout(spalte);
    }
    pf::PaintArea *bild = addPaintArea(IDC_BILD);
    bild->setPainter([this](QPainter &p, const QRect &r) {
        p.fillRect(r, palette().window());
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        // Pixels become hundredths of a millimetre for the metric mapping: 254 pixels at 96 dpi
        // give 254 × 2540 / 96 ≈ 6720.
        const int w = int(r.width() * 2540.0 / dc.caps().dpiX);
        const int h = int(r.height() * 2540.0 / dc.caps().dpiY);
        const QPalette &pal = palette();
        const auto farbe = [](const QColor &c) { return pf::rgb(c.red(), c.green(), c.blue()); };
        siebturm::Farben f;
        f.koerper = farbe(pal.color(QPalette::Active, QPalette::Highlight));
        f.flaeche = farbe(pal.color(QPalette::Button));
        f.schrift = farbe(pal.color(QPalette::Active, QPalette::HighlightedText));
        siebturm::ZeichneSiebturm(dc, w, h, m_strTurm, Uebersetzt(7090, "Schale"), f);
    });
    bild->setMinimumSize(fontMetrics().averageCharWidth() * 28, fontMetrics().lineSpacing() * 22);
    QLabel *hinweis =
        addStatic(IDC_HINWEIS, "Mehrere Siebe einer Liste wählt man mit Strg+Klick aus.");
    setLayout(pf::vbox(
        {reiter, pf::hbox({nameText, name}), pf::hbox({listen, bild}), hinweis, addOkCancel()}));
    reiter->hide();
    if (!m_bMitName) {
        nameText->hide();
        name->hide();
    }
}

bool CSiebturmEditorDlg::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    if (m_bMitName) {
        auto *reiter = controlAs<QTabBar>(IDC_REITER);
        while (reiter->count() > 0)
            reiter->removeTab(0);
        reiter->addTab(QString::fromStdString(Uebersetzt(5333, "die Siebe")));
    }
    setText(IDC_NAME, m_strName);
    // The fourth list comes from the database; if MarkiereTurmsiebe reports a change, the
    // individual list is stored again at once.
    m_listen = {std::string(siebturm::kBrechkorn), std::string(siebturm::kRundkorn), "",
                m_db.GetListe()};
    if (siebturm::MarkiereTurmsiebe(m_listen, m_strTurm)) {
        m_db.SetListe(m_listen[3]);
        m_db.Schreibe();
    }
    FuelleListen();
    for (int i = 0; i < 4; ++i)
        SetCourierFont(IDC_LISTE0 + i);
    // Reconciles once on opening with list 0's index as the mode, so the lists and the drawing
    // agree before any click.
    GleicheAuswahlAb(0);
    return true;
}

void CSiebturmEditorDlg::FuelleListen()
{
    Quiet still(*this);
    for (int i = 0; i < 4; ++i) {
        const int id = IDC_LISTE0 + i;
        clearItems(id);
        auto *liste = controlAs<QListWidget>(id);
        for (const auto &[groesse, an] : siebturm::Eintraege(m_listen[std::size_t(i)])) {
            addItem(id, siebturm::AnzeigeText(groesse));
            // Each entry's flag becomes its selection; the selections are how the lists carry the
            // chosen sieves.
            liste->item(liste->count() - 1)->setSelected(an);
        }
    }
}

void CSiebturmEditorDlg::LeseListen()
{
    for (int i = 0; i < 4; ++i) {
        auto *liste = controlAs<QListWidget>(IDC_LISTE0 + i);
        std::vector<std::pair<std::string, bool>> e;
        for (int z = 0; z < liste->count(); ++z)
            e.emplace_back(Trim(liste->item(z)->text().toStdString()),
                           liste->item(z)->isSelected());
        m_listen[std::size_t(i)] = siebturm::BaueListe(e);
    }
}

void CSiebturmEditorDlg::GleicheAuswahlAb(int n)
{
    // The widgets are read first, so their current selections, not the older m_listen, are what
    // the reconciler sees.
    LeseListen();
    CSiebeAuswahlVerwaltung v;
    v.SetAnzahl(4, 19);
    v.SetModus(n);
    for (int i = 0; i < 4; ++i)
        v.SetListe(i, m_listen[std::size_t(i)]);
    for (int i = 0; i < 4; ++i)
        m_listen[std::size_t(i)] = v.GetListe(i);
    m_strTurm = v.GetTurm();
    FuelleListen();
    // Repaints the drawing, which uses the new m_strTurm.
    control(IDC_BILD)->update();
}

void CSiebturmEditorDlg::OnIndividuelleBearbeiten()
{
    CIndiSiebEditorDlg dlg(this);
    dlg.m_strSiebListe = m_listen[3];
    if (dlg.DoModal() != pf::IdOk)
        return;
    m_listen[3] = dlg.m_strSiebListe;
    // The widgets must show the edited list before GleicheAuswahlAb, because it starts by reading
    // them back; without the refill the old entries would overwrite the edit.
    FuelleListen();
    GleicheAuswahlAb(3);
    // Stored after reconciling, so the saved list includes the selection that reconciliation
    // produced.
    m_db.SetListe(m_listen[3]);
    m_db.Schreibe();
}

void CSiebturmEditorDlg::onCommand(int id, pf::Notify code)
{
    // Only selection changes in one of the four lists and clicks on the edit button are handled.
    if (id >= IDC_LISTE0 && id < IDC_LISTE0 + 4 && code == pf::Notify::SelChanged)
        GleicheAuswahlAb(id - IDC_LISTE0);
    else if (id == IDC_BEARBEITEN && code == pf::Notify::Clicked)
        OnIndividuelleBearbeiten();
}

void CSiebturmEditorDlg::onOk()
{
    CStringTool name(text(IDC_NAME));
    // Square brackets in the name become round ones before it is kept; OK never refuses the name.
    name.FindReplace("[", "(", true);
    name.FindReplace("]", ")", true);
    m_strName = name;
    endDialog(pf::IdOk);
}

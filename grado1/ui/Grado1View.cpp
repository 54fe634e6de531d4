/*
 * The main window's form. Four pages (dry, wet, graph, characteristic values) share one cell of a
 * frame, and a tab bar shows one of them. Two buttons start entry aids. Commands such as save,
 * settings and the aids run on the page of the current sieving kind through AufAktiverSeite. The
 * print job pulls the active page's entries into the record before printing. As a CSiebungsQuelle,
 * the view hands out the active sieving and pushes masses into both pages.
 */
#include "Grado1View.h"

#include "Ansicht.h"
#include "DruckAuftrag.h"
#include "FooApp.h"
#include "LangFile.h"
#include "OptionenDlg.h"
#include "PropPage1.h"
#include "PropPage4.h"
#include "PropPageNass.h"
#include "platform/ControlsLayout.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabBar>

namespace grado1 {

namespace {

// Pads the translation with vorne spaces in front and hinten behind. For example, (7211, "Grafik",
// 15, 15) gives 15 spaces, the text and 15 spaces, widening a tab that does not expand.
std::string Gepolstert(int id, const char *text, int vorne, int hinten)
{
    return std::string(std::size_t(vorne), ' ') + Uebersetzt(id, text) +
           std::string(std::size_t(hinten), ' ');
}

// Copies the app's five run flags into a CLaufFlags for the pages that take flags rather than the
// app.
CLaufFlags Flags(const CFooApp &app)
{
    CLaufFlags f;
    f.m_bGleisschotter = app.m_bGleisschotter;
    f.m_bNachEN13450 = app.m_bNachEN13450;
    f.m_bTrocken = app.m_bTrocken;
    f.m_bStetig = app.m_bStetig;
    f.m_bKumulativ = app.m_bKumulativ;
    return f;
}

} // namespace

CGrado1View::CGrado1View(CFooApp &app, QWidget *parent) : CpmFormView(IDD, parent), m_app(app)
{
    m_pTabs = addCustom(kTabs, new QTabBar(this));
    m_pTabs->setExpanding(false);
    m_pTabs->setUsesScrollButtons(false);
    m_pTabs->setDrawBase(true);
    QPushButton *drei = addButton(k3Siebungen, "Eingabe mit 3 Siebungen");
    QPushButton *zwei = addButton(k2Stufen, "Eingabe in 2 Stufen");

    // The pages lie on top of each other in the frame; the tab shows one of them.
    QWidget *rahmen = addCustom(kRahmen, new QWidget(this));
    auto *stapel = new QGridLayout(rahmen);
    stapel->setContentsMargins(0, 0, 0, 0);
    const CLaufFlags flags = Flags(m_app);
    // Page 4 comes first, because page 2 is given a pointer to its m_aSchnittpunkte. It is also
    // registered in the app for Speichern.
    m_pSeite4 = new CPropPage4(m_app.m_versuch, m_app.m_anforderungen, flags, rahmen);
    m_app.m_pSeite4 = m_pSeite4;
    m_pSeite1 = new CPropPage1(m_app, rahmen);
    m_pSeiteNass = new CPropPageNass(m_app, rahmen);
    m_pSeite2 = new CPropPage2(m_app.m_versuch, m_app.m_anforderungen, flags,
                               &m_pSeite4->m_aSchnittpunkte, *this, rahmen);
    for (QWidget *seite : {static_cast<QWidget *>(m_pSeite1), static_cast<QWidget *>(m_pSeiteNass),
                           static_cast<QWidget *>(m_pSeite2), static_cast<QWidget *>(m_pSeite4)}) {
        // All pages share cell (0, 0) and start hidden.
        stapel->addWidget(seite, 0, 0);
        seite->hide();
    }

    auto *layout = pf::vbox({pf::hbox({pf::stretch(), drei, zwei}), m_pTabs, rahmen});
    layout->setSpacing(0);
    // Stretch 1 on item 2, the frame, gives it all extra height.
    layout->setStretch(2, 1);
    setLayout(layout);
    // Below 700 x 500 pixels the tabs stop shrinking.
    setMinimumSize(700, 500);

    // The print callback moves the active page's entries into the record first, so a print shows
    // unsaved edits.
    m_pDruckAuftrag = std::make_unique<CDruckAuftrag>(
        [this]() -> std::vector<const CVersuch *> {
            UebertrageAktiveSeite();
            return {&m_app.m_versuch};
        },
        m_app.m_einstellungen);
}

CGrado1View::~CGrado1View()
{
    // The page is a child of the view and dies with it, so the app must not keep the pointer.
    m_app.m_pSeite4 = nullptr;
}

void CGrado1View::OnInitialUpdate()
{
    CpmFormView::OnInitialUpdate();
    // Tabs are added in the order of the Tab enum, so index 0 is dry, 1 wet, 2 graph and 3
    // characteristic values.
    m_pTabs->addTab(QString::fromStdString(Gepolstert(7210, "Trockensiebung", 11, 11)));
    m_pTabs->addTab(QString::fromStdString(Gepolstert(5403, "Nasssiebung", 13, 12)));
    m_pTabs->addTab(QString::fromStdString(Gepolstert(7211, "Grafik", 15, 15)));
    m_pTabs->addTab(QString::fromStdString(Gepolstert(7212, "Kennwerte und Anforderungen", 4, 4)));

    m_app.m_seiteTrocken.m_bAktiv = m_app.m_bTrocken;
    m_app.m_seiteNass.m_bAktiv = !m_app.m_bTrocken;
    m_pSeite4->Initialisiere();
    m_pSeite1->Initialisiere();
    m_pSeiteNass->Initialisiere();
    m_pSeite2->Initialisiere();

    window()->setWindowTitle(QString::fromStdString(FensterTitel(m_app.m_versuch)));

    // With Gleisschotter both buttons stay disabled and hidden, because AktualisiereKnoepfe then
    // returns at once.
    enableControl(k3Siebungen, false);
    if (m_app.m_bGleisschotter) {
        for (int id : {k3Siebungen, k2Stufen}) {
            enableControl(id, false);
            showControl(id, false);
        }
    }
    AktualisiereKnoepfe();

    const int tab = m_app.m_bTrocken ? kTrocken : kNass;
    // The signal is connected only afterwards, so OnTabWechsel is called directly to show the
    // starting page.
    m_pTabs->setCurrentIndex(tab);
    OnTabWechsel(tab);
    // The page in front takes the focus into its first entry, as a page does when it opens;
    // focusing the page itself would leave the keys nowhere.
    if (auto *seite = dynamic_cast<CPropPageTrNa *>(GetSeite(tab));
        !seite || !seite->SetzeStartfokus())
        GetSeite(tab)->setFocus();
    // Later switches show the matching page and leave the focus on the tab bar.
    QObject::connect(m_pTabs, &QTabBar::currentChanged, this, [this](int t) {
        OnTabWechsel(t);
        m_pTabs->setFocus();
    });
}

QWidget *CGrado1View::GetSeite(int tab) const
{
    // Any index past the graph, including -1 from an empty bar, yields page 4.
    switch (tab) {
    case kTrocken:
        return m_pSeite1;
    case kNass:
        return m_pSeiteNass;
    case kGrafik:
        return m_pSeite2;
    default:
        return m_pSeite4;
    }
}

int CGrado1View::GetTab() const
{
    return m_pTabs->currentIndex();
}

void CGrado1View::OnTabWechsel(int tab)
{
    for (int t : {kTrocken, kNass, kGrafik, kKennwerte})
        GetSeite(t)->setVisible(t == tab);
}

void CGrado1View::AktualisiereKnoepfe()
{
    if (m_app.m_bGleisschotter)
        return;
    // KnopfFreigabe decides the state of both buttons from field (27,4) of the record.
    const CKnopfFreigabe k = KnopfFreigabe(m_app.m_versuch.GetFeldTeil(27, 4));
    enableControl(k3Siebungen, k.m_b3Siebungen);
    enableControl(k2Stufen, k.m_b2Stufen);
}

void CGrado1View::onCommand(int id, pf::Notify code)
{
    if (code == pf::Notify::Clicked && id == k3Siebungen)
        OnEingabe3Siebungen();
    else if (code == pf::Notify::Clicked && id == k2Stufen)
        OnEingabe2Stufen();
    else
        CpmFormView::onCommand(id, code);
}

template <class F> void CGrado1View::AufAktiverSeite(F f)
{
    // The template lets one generic lambda call the same member on two page types.
    if (m_app.m_bTrocken)
        f(*m_pSeite1);
    else
        f(*m_pSeiteNass);
}

void CGrado1View::OnEingabe3Siebungen()
{
    AufAktiverSeite([](auto &seite) { seite.OnEingabe3Siebungen(); });
    // The buttons are refreshed from the record after the aid has run.
    AktualisiereKnoepfe();
}

void CGrado1View::OnEingabe2Stufen()
{
    AufAktiverSeite([](auto &seite) { seite.OnEingabe2Stufen(); });
    AktualisiereKnoepfe();
}

void CGrado1View::OnEingabe4Spalten()
{
    AufAktiverSeite([](auto &seite) { seite.OnEingabe4Spalten(); });
}

void CGrado1View::UebertrageAktiveSeite()
{
    AufAktiverSeite([](auto &seite) {
        // Computing before the transfer gives the record current results.
        seite.Berechne();
        seite.UebertrageInVersuch();
    });
}

bool CGrado1View::IsSpeichernMoeglich() const
{
    return !m_app.m_bNurLesen;
}

bool CGrado1View::OnSpeichern()
{
    // In read-only mode nothing is computed or written.
    if (!IsSpeichernMoeglich())
        return false;
    // The settings flag is cleared only after a successful write.
    AufAktiverSeite([](auto &seite) { seite.Berechne(); });
    if (!m_app.Speichern())
        return false;
    m_app.m_bEinstellungenGeaendert = false;
    return true;
}

void CGrado1View::OnEinstellungen()
{
    COptionenDlg dlg(m_app.m_bGleisschotter, window());
    // Index 0 means a continuous curve and dry sieving. Decimals are forced to 1 for Gleisschotter
    // and otherwise come from field (7,6).
    dlg.m_nKurve = m_app.m_bStetig ? 0 : 1;
    dlg.m_nSiebart = m_app.m_bTrocken ? 0 : 1;
    dlg.m_nNachkomma =
        m_app.m_bGleisschotter ? 1 : (m_app.m_versuch.GetFeldTeil(7, 6) == "1" ? 1 : 0);
    if (dlg.DoModal() != pf::IdOk)
        return;

    m_app.m_bStetig = dlg.m_nKurve == 0;
    m_app.m_bTrocken = dlg.m_nSiebart == 0;
    CVersuch &v = m_app.m_versuch;
    // The record takes the decimals in (7,6), the curve in (7,3) and the dry flag. The active page
    // follows, and the settings flag marks a change for IsGeaendert.
    v.SetFeldTeil(7, 6, dlg.m_nNachkomma == 1 ? "1" : "0");
    v.SetFeldTeil(7, 3, m_app.m_bStetig ? "1" : "0");
    v.SetTrockensiebung(m_app.m_bTrocken);
    m_app.m_seiteTrocken.m_bAktiv = m_app.m_bTrocken;
    m_app.m_seiteNass.m_bAktiv = !m_app.m_bTrocken;
    m_app.m_bEinstellungenGeaendert = true;
    // Both entry pages get the new decimals and redraw their input, so a later switch of sieving
    // kind shows them too.
    m_pSeite1->SetNachkommaDurchgang(dlg.m_nNachkomma);
    m_pSeite1->AktualisiereEingabe();
    m_pSeiteNass->SetNachkommaDurchgang(dlg.m_nNachkomma);
    m_pSeiteNass->AktualisiereEingabe();
    m_pSeite2->m_bStetig = m_app.m_bStetig;
    m_pSeite2->Kurve()->update();
    m_pSeite4->update();
}

CSiebung &CGrado1View::AktiveSiebung()
{
    // The active page is computed before its sieving is handed out, so the caller gets current
    // results; the reference points into the page.
    if (m_app.m_bTrocken) {
        m_pSeite1->Berechne();
        return m_pSeite1->m_siebung;
    }
    m_pSeiteNass->Berechne();
    return m_pSeiteNass->m_siebung;
}

void CGrado1View::UebernehmeMassen(const std::vector<std::string> &massen)
{
    // Both pages, so that switching the kind of sieving keeps the edited curve.
    m_pSeite1->SetzeZeilenmassen(massen);
    m_pSeiteNass->SetzeZeilenmassen(massen);
}

} // namespace grado1

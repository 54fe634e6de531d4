/*
 * Builds form 520 from a tab bar, five stacked pages, a sum field and the chart, and reads the mix
 * file in the constructor so that the application can check GetLeseErgebnis before OnInitialUpdate
 * fills the pages. Slider moves pass through AktualisiereAnteile into the share manager and the
 * row texts. AktualisiereDiagramm runs Rechne, which computes the mix result and the requirement
 * check, and then repaints the chart. Saving checks the page entries, gives a temporary mix a name
 * and a free path, and asks first when the file changed after it was read. Printing, preview and
 * PDF each commit the focused field and recompute first.
 */
#include "VevedView.h"

#include "AppEinstellungen.h"
#include "Dezimal.h"
#include "KennwertePPage.h"
#include "LangFile.h"
#include "MischDruck.h"
#include "NeuesGemischDlg.h"
#include "SchieberPPage.h"
#include "SollPPage.h"
#include "SonstigesPPage.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/CommonDialogs.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"
#include "platform/Print.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <ctime>

namespace veved {

namespace {

constexpr const char *kProgrammTitel = "pramo Mischmodul";

} // namespace

CVevedView::CVevedView(const std::string &strVevedDatei, bool bTemporaer, QWidget *pParent)
    : CpmFormView(IDD, pParent), m_strVevedDatei(strVevedDatei), m_bTemporaer(bTemporaer)
{
    m_tab = addCustom(IDC_TAB, new QTabBar);
    m_tab->setExpanding(false);
    m_seiten = addCustom(IDC_SEITEN, new QStackedWidget);
    m_seiteSchieber[0] = new CSchieberPPage(*this, 0);
    m_seiteSchieber[1] = new CSchieberPPage(*this, 1);
    m_seiteSoll = new CSollPPage(*this);
    m_seiteSonstiges = new CSonstigesPPage(*this);
    m_seiteKennwerte = new CKennwertePPage(*this);
    // The order of the pages fixes indices 0 to 4: sliders 1-10, sliders 11-20, Soll, Sonstiges,
    // Kennwerte. ZeigeSeite, the tab order and PruefeEingaben all rely on these indices.
    for (QWidget *s :
         std::initializer_list<QWidget *>{m_seiteSchieber[0], m_seiteSchieber[1], m_seiteSoll,
                                          m_seiteSonstiges, m_seiteKennwerte})
        m_seiten->addWidget(s);
    QLabel *summeText = addStatic(IDC_SUMME_TEXT, "Summe:");
    addEdit(IDC_SUMME, pf::EditReadOnly);
    setWidthChars(IDC_SUMME, 6);
    pf::PaintArea *diagramm = addPaintArea(IDC_DIAGRAMM, [this](QPainter &p, const QRect &r) {
        p.fillRect(r, Qt::white);
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        // The bottom-right corner plus one pixel, turned into logical units, gives the area's size
        // from the origin. ZeichneDiagramm takes top as lying above bottom (hoehe = top - bottom).
        const pf::Point ecke = dc.toLogical({r.right() + 1, r.bottom() + 1});
        ZeichneDiagramm(dc, {0, 0, ecke.x, ecke.y});
    });
    diagramm->setMinimumHeight(300);
    diagramm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumWidth(800);
    setLayout(
        pf::vbox({m_tab, m_seiten,
                  pf::hbox({summeText, control(IDC_SUMME), pf::LayoutItem::stretch()}), diagramm}));
    // ZeigeSeite blocks this signal when it moves the tab itself, so showing a page does not start
    // the handler again.
    QObject::connect(m_tab, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            ZeigeSeite(i);
    });
    LeseVevedDatei();
}

CVevedView::~CVevedView() = default;

void CVevedView::LeseVevedDatei()
{
    // The mix and the snapshot are reset before reading, so a failed read leaves nothing of an
    // earlier mix behind. The tower comes from the profile, which SchreibeVevedDatei updates on
    // each successful save.
    m_mischung = CMischung();
    m_stand.forget();
    m_mischung.m_strZielturm =
        GetProfil().GetProfileString("Zielturm", "default", kStandardZielturm);
    m_mischung.m_strDateipfad = m_strVevedDatei;
    // Having no file counts as NichtLesbar, so the message appears here too. InitInstance ends the
    // run only when a file was named.
    if (m_strVevedDatei.empty())
        m_lesen = {ELeseStatus::NichtLesbar, false};
    else
        m_lesen = LeseMischungsdatei(m_strVevedDatei, m_mischung, &m_stand);
    if (m_lesen.status != ELeseStatus::Ok) {
        pf::MessageBox(GetLesefehlerMeldung(m_strVevedDatei, m_lesen.status), {},
                       pf::MbOk | pf::MbIconError);
        return;
    }
    // The file was read, but its shares had to be corrected, so the user is warned and reading
    // goes on.
    if (m_lesen.bAnteileKorrigiert)
        pf::MessageBox(kAnteileKorrigiertText, {}, pf::MbOk | pf::MbIconWarning);
    LeseAnforderung();
}

void CVevedView::OnInitialUpdate()
{
    CpmFormView::OnInitialUpdate();
    for (CpmFormView *seite :
         std::initializer_list<CpmFormView *>{m_seiteSchieber[0], m_seiteSchieber[1], m_seiteSoll,
                                              m_seiteSonstiges, m_seiteKennwerte})
        seite->initialUpdate();
    FuelleAnforderungsliste();

    // The price texts are copied into the rows for at most kMaxKomponenten materials. The rows
    // hold the edited prices, and SchreibeVevedDatei copies them back.
    const int anz = static_cast<int>(m_mischung.m_aMaterial.size());
    m_mischung.FuelleVerwaltung(m_verwaltung);
    for (int k = 0; k < anz && k < kMaxKomponenten; ++k)
        m_aZeile[std::size_t(k)].strGrundpreis =
            m_mischung.m_aMaterial[std::size_t(k)].m_strGrundpreis;

    {
        // Adding the first tab would fire currentChanged before the pages are filled;
        // ZeigeSeite(0) is called explicitly afterwards instead.
        const QSignalBlocker still(m_tab);
        m_tab->addTab(QStringLiteral("      1-10      "));
        m_tab->addTab(QStringLiteral("      11-20      "));
        m_tab->addTab(QString::fromStdString("      " + Uebersetzt(7121, "Sollangaben      ")));
        m_tab->addTab(QString::fromStdString("   " + Uebersetzt(7122, "weitere Einstellungen   ")));
        m_tab->addTab(QString::fromStdString(
            "   " + Uebersetzt(7123, "Kennwerte und Anforderungsauswertung   ")));
    }
    ZeigeSeite(0);
    m_seiteSchieber[0]->Fuelle();
    m_seiteSchieber[1]->Fuelle();
    // Setting the first slider and calling AktualisiereAnteile(0) computes the sum and the costs
    // once the slider pages are filled.
    if (anz > 0) {
        m_seiteSchieber[0]->SetzeSchieber(0, m_mischung.m_aMaterial.front().m_nAnteil);
        AktualisiereAnteile(0);
    }
    SelektiereAnforderung();
    m_seiteSonstiges->Fuelle();
    AktualisiereDiagramm();
    SetzeTitel();
}

void CVevedView::resizeEvent(QResizeEvent *ereignis)
{
    CpmFormView::resizeEvent(ereignis);
    // A size change makes the next Rechne recompute the curves.
    m_bKurvenNeu = true;
}

void CVevedView::ZeigeSeite(int index)
{
    if (index < 0 || index > 4)
        return;
    m_nSeite = index;
    m_seiteSchieber[0]->ZeigeOptionen();
    m_seiteSchieber[1]->ZeigeOptionen();
    // The signal is blocked so that the tab handler does not call ZeigeSeite a second time.
    if (m_tab->currentIndex() != index) {
        const QSignalBlocker still(m_tab);
        m_tab->setCurrentIndex(index);
    }
    m_seiten->setCurrentIndex(index);
    // The Kennwerte page is refreshed each time it is shown, so it never shows values from before
    // a change.
    if (index == 4)
        m_seiteKennwerte->Aktualisiere();
}

void CVevedView::AktualisiereAnteile(int position)
{
    const int anz = m_verwaltung.GetAnz();
    // Only a position from 0 to anz-1 reads a slider, at page position/10, slot position%10; for
    // example, 13 gives page 1, slot 3. Any other position only recomputes the texts.
    if (position >= 0 && position < anz)
        m_verwaltung.SetAnteil(position,
                               m_seiteSchieber[position / 10]->GetSchieber(position % 10)->value());
    int summe = 0;
    // Exact, as by hand: 0.35 EUR at 50 % costs 0.18, though its binary product lies below.
    CDezimal gesamt = 0;
    bool mitPreis = false;
    // A price that is not computable (from a mix file) has no cost, nor has the mix.
    bool rechenbar = true;
    for (int j = 0; j < anz; ++j) {
        CSchieberZeile &z = m_aZeile[std::size_t(j)];
        // Shares are in tenths of a percent: 250 shows as "25.0" and adds 250 to the sum, and a
        // full mix sums to 1000.
        const int anteil = m_verwaltung.GetAnteil(j);
        summe += anteil;
        z.strAnteil = FormatFixed(anteil / 10.0, 1);
        z.strKosten.clear();
        // One price that cannot be computed clears the total, but the other rows still show their
        // costs. A row without a price has no cost and does not count towards the total.
        if (!z.strGrundpreis.empty() && !IstRechenbar(z.strGrundpreis)) {
            rechenbar = false;
        } else if (!z.strGrundpreis.empty()) {
            z.strKosten =
                FormatiereDezimal(CDezimal(LeseDezimal(z.strGrundpreis) * anteil / 1000), 2);
            // The total adds the rounded row costs as shown, so it matches their visible sum.
            gesamt += LeseDezimal(z.strKosten);
            mitPreis = true;
        }
    }
    setText(IDC_SUMME, std::to_string(summe));
    // The total is shown only when at least one row has a price and every price can be computed.
    const std::string gesamtText =
        mitPreis && rechenbar ? FormatiereDezimal(gesamt, 2) : std::string();
    m_seiteSchieber[0]->ZeigeAnteile(gesamtText);
    m_seiteSchieber[1]->ZeigeAnteile(gesamtText);
}

void CVevedView::SetzeGrundpreis(int position, const std::string &text)
{
    // A price can be stored for any row up to kMaxKomponenten, but the shares are recomputed only
    // for rows the manager holds.
    if (position < 0 || position >= kMaxKomponenten)
        return;
    m_aZeile[std::size_t(position)].strGrundpreis = text;
    if (position < m_verwaltung.GetAnz())
        AktualisiereAnteile(position);
}

void CVevedView::Rechne()
{
    m_auswertung.Berechne(m_mischung, m_verwaltung, m_bKurvenNeu);
    // The flag is cleared after the computation, so later calls reuse the curves until a resize or
    // a tower change sets it again.
    m_bKurvenNeu = false;
    // The check runs after Berechne because it reads the new curve's passing values.
    PruefeAnforderungen();
}

void CVevedView::AktualisiereDiagramm()
{
    Rechne();
    if (QWidget *w = control(IDC_DIAGRAMM))
        w->update();
}

void CVevedView::ZeichneDiagramm(pf::Dc &dc, const pf::Rect &flaeche)
{
    const int breite = flaeche.right - flaeche.left;
    const int hoehe = flaeche.top - flaeche.bottom;
    // The axis titles and labels lie left of and below the plot.
    const pf::Rect plot{flaeche.left + 1400, flaeche.top - 400, flaeche.left + breite - 6600,
                        flaeche.top - hoehe + 1100};
    // A plot smaller than 1000 units in either direction draws nothing.
    if (plot.right - plot.left < 1000 || plot.top - plot.bottom < 1000)
        return;
    CMischDiagrammInhalt inhalt;
    inhalt.strYTitel = Uebersetzt(7124, "Siebdurchgang in M.-%");
    inhalt.strXTitel = Uebersetzt(7125, "Korndurchmesser [mm]");
    // The requirement is drawn only when one is chosen; its points come from the last check.
    inhalt.pAnforderung = m_bAnforderungGewaehlt ? &m_anforderung : nullptr;
    inhalt.aAnforderungsPunkte = m_auswertung.m_ergebnis.liste.m_listeAnforderungsPunkte;
    ZeichneMischDiagramm(dc, plot, m_mischung, m_auswertung, inhalt);
    ZeichneKennwertBox(dc, plot.right + 200, plot.top, m_auswertung.m_aKennwerte, m_nNichtErfuellt);
}

std::string CVevedView::GetAnforderungsTitel() const
{
    return m_bAnforderungGewaehlt ? m_anforderung.GetBezeichnung(3) : std::string();
}

void CVevedView::SetzeTitel()
{
    // The title reads "pramo Mischmodul  -  name  /  requirement", or uses " - " before the
    // requirement when the mix has no name. Trailing blanks are trimmed from the requirement.
    std::string titel = Uebersetzt(7154, kProgrammTitel);
    if (!m_mischung.m_strBezeichnung.empty())
        titel += "  -  " + m_mischung.m_strBezeichnung;
    std::string anforderung = GetAnforderungsTitel();
    while (!anforderung.empty() && anforderung.back() == ' ')
        anforderung.pop_back();
    if (!anforderung.empty())
        titel += (m_mischung.m_strBezeichnung.empty() ? "  -  " : "  /  ") + anforderung;
    m_strTitel = titel;
    // The window title is set only when the view sits inside another window; m_strTitel always
    // holds it for printing.
    if (window() != this)
        window()->setWindowTitle(QString::fromStdString(titel));
}

void CVevedView::UebernimmFokusFeld()
{
    // A menu command or the close box leaves the focus where it is: the field being typed in
    // hands its text to the mix first, as leaving it would, so that the command sees it.
    pf::ControlHost::leaveFocusedField(window());
}

bool CVevedView::PruefeEingaben()
{
    // The focused field hands over its text first, so that text is checked as well.
    UebernimmFokusFeld();
    // Only pages 0, 1 and 3 are checked, in that order; each index is the tab shown when that page
    // has a fault.
    const std::pair<int, CpmFormView *> seiten[] = {
        {0, m_seiteSchieber[0]}, {1, m_seiteSchieber[1]}, {3, m_seiteSonstiges}};
    for (const auto &[index, seite] : seiten)
        if (const pf::EntryFault fehler = seite->firstEntryFault()) {
            ZeigeSeite(index);
            seite->reportEntryFault(fehler);
            return false;
        }
    return true;
}

bool CVevedView::SchreibeVevedDatei()
{
    if (!PruefeEingaben())
        return false;
    std::filesystem::path pfad = m_strVevedDatei;
    // A temporary mix always gets a new free path in the data folder's "veved" subfolder instead
    // of its own path.
    if (m_bTemporaer) {
        const std::filesystem::path ordner =
            std::filesystem::path(GetAppEinstellungen().m_strDatenOrdner) / "veved";
        std::error_code ec;
        std::filesystem::create_directories(ordner, ec);
        pfad = FreierMischungsPfad(ordner, std::time(nullptr));
    } else if (!pfad.empty() &&
               PruefeMischungsdatei(pfad, m_stand) == pf::FileSnapshot::State::Changed) {
        // Another veved on the same mix may have saved meanwhile. A file deleted meanwhile is
        // simply written again: no other work is lost by that.
        switch (pf::MessageBox(GetFremdGeaendertFrage(pfad.string()), Uebersetzt(7128, "Speichern"),
                               pf::MbYesNoCancel | pf::MbIconWarning | pf::MbDefault2, this)) {
        // Yes overwrites the file, No asks for another path, and Cancel or closing the box writes
        // nothing.
        case pf::Answer::Yes:
            break;
        case pf::Answer::No:
            pfad = FrageNeuenPfad(pfad);
            if (pfad.empty())
                return false;
            break;
        default:
            return false;
        }
    }
    // The shares and price texts go into the mix only after all questions are answered, so a
    // cancel leaves the mix as it was.
    m_mischung.UebernimmAnteile(m_verwaltung);
    for (std::size_t k = 0; k < m_mischung.m_aMaterial.size() && k < m_aZeile.size(); ++k)
        m_mischung.m_aMaterial[k].m_strGrundpreis = m_aZeile[k].strGrundpreis;
    // A successful write also updates m_stand, so the next save compares against this write.
    if (pfad.empty() ||
        !SchreibeMischungsdatei(pfad, m_mischung, GetAnforderungsTitel(), nullptr, &m_stand)) {
        pf::MessageBox(GetSchreibfehlerMeldung(pfad.string()), {}, pf::MbOk | pf::MbIconError);
        return false;
    }
    // The mix now belongs to the path just written: it is no longer temporary or changed, and the
    // profile keeps its tower for the next start.
    m_strVevedDatei = pfad.string();
    m_mischung.m_strDateipfad = m_strVevedDatei;
    m_bTemporaer = false;
    m_bGeaendert = false;
    GetProfil().WriteProfileString("Zielturm", "default", m_mischung.m_strZielturm);
    return true;
}

std::filesystem::path CVevedView::FrageNeuenPfad(const std::filesystem::path &alt)
{
    pf::FileRequest anfrage;
    anfrage.save = true;
    anfrage.title = "Mischung speichern unter";
    anfrage.filter = "Mischungen (*.pmm)|*.pmm||";
    anfrage.folder = alt.parent_path();
    // The proposed name comes from a free path in the old file's folder.
    anfrage.name = FreierMischungsPfad(anfrage.folder, std::time(nullptr)).filename().string();
    anfrage.defaultExt = "pmm";
    const std::vector<std::filesystem::path> wahl = pf::chooseFiles(anfrage, this);
    return wahl.empty() ? std::filesystem::path() : wahl.front();
}

void CVevedView::SetzeBezeichnung(const std::string &name)
{
    // The mix counts as changed only when the name really differs.
    if (name != m_mischung.m_strBezeichnung)
        m_bGeaendert = true;
    m_mischung.m_strBezeichnung = name;
    m_seiteSonstiges->ZeigeBezeichnung();
    SetzeTitel();
}

CVevedView::ESpeichern CVevedView::Speichere()
{
    // A temporary mix always opens the name dialog; "Nicht speichern" discards it without writing.
    if (m_bTemporaer) {
        CNeuesGemischDlg dlg(m_mischung.m_strBezeichnung, this);
        const int antwort = dlg.DoModal();
        if (antwort == CNeuesGemischDlg::IDC_NICHT_SPEICHERN)
            return ESpeichern::Verworfen;
        if (antwort != pf::IdOk)
            return ESpeichern::NichtGeschrieben;
        // The page still shows the name the dialog replaced: left there, the save would take
        // it back from the field (or refuse a character of it) instead of the one just given.
        SetzeBezeichnung(dlg.m_strName);
    }
    return SchreibeVevedDatei() ? ESpeichern::Geschrieben : ESpeichern::NichtGeschrieben;
}

void CVevedView::OnDateiSpeichern()
{
    UebernimmFokusFeld();
    Speichere();
}

bool CVevedView::FrageSpeichern()
{
    UebernimmFokusFeld();
    // An unchanged file ends without a question. A temporary mix skips this question and goes
    // straight to the name dialog in Speichere.
    if (!m_bTemporaer) {
        if (!m_bGeaendert)
            return true;
        switch (pf::MessageBox(Uebersetzt(7129, "Änderungen speichern?"),
                               Uebersetzt(7128, "Speichern"),
                               pf::MbYesNoCancel | pf::MbIconQuestion)) {
        case pf::Answer::Yes:
            break;
        case pf::Answer::No:
            return true;
        default:
            return false;
        }
    }
    // Verworfen lets the program end as well; only a failed or cancelled write keeps it open.
    return Speichere() != ESpeichern::NichtGeschrieben;
}

pf::PrintJob CVevedView::Auftrag() const
{
    pf::PrintJob job;
    job.title = m_strTitel;
    return job;
}

void CVevedView::OnDrucken()
{
    UebernimmFokusFeld();
    // Each print path recomputes first, so the page shows the current sliders.
    Rechne();
    CMischDruck seite(*this);
    pf::printWithDialog(seite, m_strTitel, this);
}

void CVevedView::OnSeitenansicht()
{
    UebernimmFokusFeld();
    Rechne();
    CMischDruck seite(*this);
    pf::printPreview(seite, m_strTitel, this);
}

bool CVevedView::DruckeNachPdf(const std::filesystem::path &pfad)
{
    UebernimmFokusFeld();
    Rechne();
    CMischDruck seite(*this);
    return pf::printToPdf(seite, Auftrag(), pfad);
}

} // namespace veved

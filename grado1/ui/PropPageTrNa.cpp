/*
 * Builds and drives what the dry and the wet sieving pages share. On the left is a grid of 20 rows
 * with the sieve label, the mass entry and read-only result columns. On the right are k, the
 * notes, the four-column button and the evaluation's counts and marks. The derived page supplies
 * its logic, shared state and column ids, and this code moves data through exchange and calls the
 * logic. Opening runs once and ends with registration in the shared state, which also marks the
 * page as opened.
 */
#include "PropPageTrNa.h"

#include "4SpaltenDlg.h"
#include "Bitmap139.h"
#include "Bitmap140.h"
#include "FooApp.h"
#include "Label.h"
#include "PropPage4.h"
#include "SiebHilfeDlg.h"
#include "SiebLogik.h"
#include "Versuch.h"
#include "platform/ControlsLayout.h"

#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>
#include <map>

namespace grado1 {

namespace {

constexpr int kKopf = 3000; // column headings 3000 to 3006
constexpr int kErfuelltText = 3007;

} // namespace

CPropPageTrNa::CPropPageTrNa(int vorlage, std::string_view titel, CFooApp *app, CPropPage4 *seite4,
                             QWidget *parent)
    : CpmPropertyPage(vorlage, titel, parent), m_pApp(app), m_pSeite4(seite4)
{
}

QGridLayout *CPropPageTrNa::ErzeugeZeilen(const char *kopf3, const char *kopf4,
                                          const std::array<int, kSeitenZeilen> *ids4)
{
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(1);
    const char *koepfe[] = {"Sieb\n[mm]", "Rückstand\n[g]", "Kzi", "Rückstand\n[M.-%]", kopf3,
                            kopf4};
    // Column 2 stays empty as a narrow gap at least 8 wide. Headings sit over columns 0, 1 and 3
    // to 6, the one over column 6 only when ids4 is given.
    const int spalten[] = {0, 1, 3, 4, 5, 6};
    for (int k = 0; k < (ids4 ? 6 : 5); ++k) {
        QLabel *l = addStatic(kKopf + k, koepfe[k]);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        raster->addWidget(l, 0, spalten[k]);
    }
    // Created row by row, so that the tab runs down the mass entries after the labels.
    for (int r = 0; r < kSeitenZeilen; ++r) {
        QLabel *l = addStatic(kSiebText[std::size_t(r)], "");
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->addWidget(l, r + 1, 0);
        raster->addWidget(addEdit(kEingabe + r, pf::EditNumber), r + 1, 1);
        setWidthChars(kEingabe + r, 8);
    }
    for (int r = 0; r < kSeitenZeilen; ++r) {
        const auto z = std::size_t(r);
        const std::pair<int, int> felder[] = {
            {kKzi + r, 3}, {kRueckstand[z], 4}, {kSpalte3[z], 5}, {ids4 ? (*ids4)[z] : 0, 6}};
        for (const auto &[id, spalte] : felder) {
            if (!id)
                continue;
            raster->addWidget(addEdit(id, pf::EditReadOnly), r + 1, spalte);
            setWidthChars(id, spalte == 3 ? 3 : 6);
            NurLesen(id, true);
        }
    }
    raster->setColumnMinimumWidth(2, 8);
    // The rows keep their width when the view grows, as on the form they come from; an entry
    // is as wide as its column's heading.
    std::map<int, int> kopfbreite;
    // First pass: the width each heading asks for, taken per column from row 0 only.
    for (int i = 0; i < raster->count(); ++i) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        if (QWidget *w = raster->itemAt(i)->widget(); zeile == 0 && w)
            kopfbreite[spalte] = w->sizeHint().width();
    }
    // Second pass: an entry grows at most to its heading's width, but never below its own minimum.
    // A column without a heading reads 0 from the map, so its minimum is kept. Example: heading 70
    // px, entry minimum 50 px, maximum 70.
    for (int i = 0; i < raster->count(); ++i) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        if (QWidget *w = raster->itemAt(i)->widget(); w && qobject_cast<QLineEdit *>(w))
            w->setMaximumWidth(std::max(w->minimumWidth(), kopfbreite[spalte]));
    }
    m_pRaster = raster;
    return raster;
}

QLayout *CPropPageTrNa::ErzeugeRechteSpalte(QFormLayout *oben)
{
    QLabel *kText = addStatic(3008, "Körnungsziffer k [M.-%]:");
    QWidget *k = addEdit(kKziffer, pf::EditReadOnly);
    NurLesen(kKziffer, true);
    // In the form of the page's masses, so that all entries of the column line up.
    oben->addRow(kText, k);
    m_lblAlkali = addCustom(kAlkali, new CLabel(this));
    m_lblAlkali->setText(QString::fromUtf8("Alkali-Prüfung nötig, da mindestens eine der "
                                           "Alkali-Fraktionen einen Anteil >= 10% hat."));
    m_lblAlkali->setWordWrap(true);
    m_lblAlkali->hide();
    QLabel *fehlend = addStatic(kFehlendeSiebe, "Fehlende Siebe wurden logisch berücksichtigt.");
    QLabel *nicht =
        addStatic(kKNichtBerechnet, "k wird aufgrund fehlender Siebe nicht berechnet !");
    for (QLabel *l : {fehlend, nicht}) {
        l->setWordWrap(true);
        l->hide();
    }
    // Drawn by ZeichneKumulativ at a fixed 32 x 32; ZeigeHinweise shows it only for cumulative
    // entry.
    pf::PaintArea *bild = addPaintArea(kKumulativBild, ZeichneKumulativ);
    bild->setFixedSize(32, 32);
    bild->hide();
    QPushButton *vier = addButton(kVierSpalten, "Eingabe mit 4 Spalten");

    auto *gruen = addStatic(kMarkeErfuellt, "");
    gruen->setPixmap(LadeBitmap139());
    auto *rot = addStatic(kMarkeNichtErfuellt, "");
    rot->setPixmap(LadeBitmap140());
    // A hidden mark keeps its place, so the texts beside it stay put when an evaluation shows it.
    for (QLabel *marke : {gruen, rot}) {
        QSizePolicy platz = marke->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        marke->setSizePolicy(platz);
    }
    QLabel *erfuelltText = addStatic(kErfuelltText, "erfüllt:");
    QLabel *nichtText = addStatic(kNichtErfuelltText, "nicht erfüllt:");
    QLabel *erfuellt = addStatic(kErfuellt, "");
    QLabel *nichtErfuellt = addStatic(kNichtErfuellt, "");
    QLabel *schneidet = addStatic(kSchneidet, "Korngrößenverteilung schneidet Grenzsieblinie!");
    schneidet->setWordWrap(true);
    // The marks belong to an evaluation; a sheet not evaluated shows none.
    for (QWidget *w : {static_cast<QWidget *>(gruen), static_cast<QWidget *>(rot),
                       static_cast<QWidget *>(nichtText), static_cast<QWidget *>(nichtErfuellt),
                       static_cast<QWidget *>(schneidet)})
        w->hide();

    return pf::vbox(
        {oben, m_lblAlkali, fehlend, nicht, pf::hbox({bild, pf::stretch(), vier}),
         pf::hbox({pf::grid({{gruen, erfuelltText, erfuellt}, {rot, nichtText, nichtErfuellt}}),
                   pf::stretch()}),
         schneidet, pf::stretch()});
}

void CPropPageTrNa::NurLesen(int id, bool nurLesen)
{
    QWidget *w = control(id);
    if (!w)
        return;
    // Read-only fields take focus by click only, so Tab passes over them; an id without a control
    // is ignored.
    w->setFocusPolicy(nurLesen ? Qt::ClickFocus : Qt::StrongFocus);
    setReadOnly(id, nurLesen);
}

void CPropPageTrNa::Initialisiere()
{
    // Melde sets the flag at the end of OnInitDialog, so later calls do nothing.
    if (m_bInitialisiert)
        return;
    Quiet ruhe(*this);
    orderTabs();
    translate();
    OnInitDialog();
}

void CPropPageTrNa::SetzeLaufFlags(const CLaufFlags &flags)
{
    CTrNaLogik &logik = Logik();
    logik.m_bTrocken = flags.m_bTrocken;
    logik.m_bKumulativ = flags.m_bKumulativ;
    logik.m_bStetig = flags.m_bStetig;
    logik.m_bGleisschotter = flags.m_bGleisschotter;
}

bool CPropPageTrNa::OnInitDialog()
{
    CpmPropertyPage::OnInitDialog();
    // Flags come first, because the four-column button's visibility depends on the ballast flag.
    UebernimmLaufFlags();
    showControl(kVierSpalten, Logik().m_bGleisschotter);
    m_lblAlkali->SetBkColor(0x00FFFF00);
    QPalette p = m_lblAlkali->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    m_lblAlkali->setPalette(p);

    // The entries are opened before AktualisiereEingabe, which bases editability on the logic's
    // row count. Melde comes last, so the page is registered and counts as opened only when fully
    // set up.
    OeffneEintraege();
    AktualisiereEingabe();
    SetzeStartfokus();
    Melde();
    return true;
}

bool CPropPageTrNa::SetzeStartfokus()
{
    if (!Logik().IsBearbeitbar())
        return false;
    focusControl(kEingabe);
    return true;
}

void CPropPageTrNa::UebernimmLaufFlags()
{
    CTrNaLogik &logik = Logik();
    // Without an application the flags from SetzeLaufFlags stay. The application's evaluation page
    // replaces the page's own only when the application has one.
    if (m_pApp) {
        logik.m_bTrocken = m_pApp->m_bTrocken;
        logik.m_bKumulativ = m_pApp->m_bKumulativ;
        logik.m_bStetig = m_pApp->m_bStetig;
        logik.m_bGleisschotter = m_pApp->m_bGleisschotter;
        if (m_pApp->m_pSeite4)
            m_pSeite4 = m_pApp->m_pSeite4;
    }
    // The logic always gets the current evaluation page, which may be null.
    logik.SetAuswertung(m_pSeite4);
}

void CPropPageTrNa::Melde()
{
    m_bInitialisiert = true;
    // This pointer is what the wet page's destructor clears again if it still points there.
    Zustand().m_pInhalt = &Logik();
}

void CPropPageTrNa::ExchangeZeilen(bool save)
{
    CTrNaLogik &logik = Logik();
    for (int r = 0; r < kSeitenZeilen; ++r) {
        const auto z = std::size_t(r);
        exchangeText(save, kSiebText[z], logik.m_astrSiebText[z]);
        exchangeText(save, kEingabe + r, logik.m_astrEingabe[z]);
        exchangeText(save, kKzi + r, logik.m_astrKzi[z]);
    }
    exchangeText(save, kKziffer, logik.m_strKziffer);
}

void CPropPageTrNa::ZeigeHinweise()
{
    const CTrNaLogik &logik = Logik();
    m_lblAlkali->setVisible(logik.m_bAlkaliHinweis);
    showControl(kFehlendeSiebe, logik.m_bFehlendeSiebe != 0);
    showControl(kKNichtBerechnet, logik.m_bKNichtBerechnet != 0);
    showControl(kKumulativBild, logik.m_bKumulativ);
}

void CPropPageTrNa::AuswertenAufSeite()
{
    // Without an evaluation page nothing is judged, and the page's counts stay as they are.
    if (m_pSeite4)
        m_pSeite4->Auswerten(this);
}

void CPropPageTrNa::LeereAuswertung()
{
    // The requirements page is reset first; then the counts here are emptied and the marks hidden,
    // while the text "erfüllt:" (kErfuelltText) stays visible.
    if (m_pSeite4)
        m_pSeite4->Zuruecksetzen();
    setText(kErfuellt, "");
    setText(kNichtErfuellt, "");
    // Marks of an evaluation that no longer holds.
    for (int id :
         {kMarkeErfuellt, kNichtErfuellt, kMarkeNichtErfuellt, kNichtErfuelltText, kSchneidet})
        showControl(id, false);
}

bool CPropPageTrNa::FuehreHilfeAus(CSiebHilfeDlg &dlg, int teil)
{
    CTrNaLogik &logik = Logik();
    // The aid starts from its state text in (27,teil) and the logic's sieve list and flags; on
    // cancel the record is left untouched.
    dlg.m_strWerte = logik.GetVersuch().GetFeldTeil(27, teil);
    dlg.m_strSiebliste = logik.m_strSiebliste;
    dlg.m_bTrocken = logik.m_bTrocken;
    dlg.m_bKumulativ = logik.m_bKumulativ;
    if (dlg.DoModal() != pf::IdOk)
        return false;
    logik.GetVersuch().SetFeldTeil(27, teil, dlg.m_strWerte);
    return true;
}

bool CPropPageTrNa::VierSpalten()
{
    C4SpaltenDlg dlg(window());
    if (!FuehreHilfeAus(dlg, 3))
        return false;
    // Edits still in the controls are read into the logic before the column replaces the entries.
    exchange(true);
    Logik().UebernimmSpalte(dlg.m_strSpalte);
    return true;
}

void CPropPageTrNa::OnEingabe4Spalten()
{
    if (VierSpalten())
        ZeigeEingabenUndBerechne();
}

void CPropPageTrNa::ZeigeEingabenUndBerechne()
{
    // The entries are shown before the logic computes, so the controls match the values it works
    // from.
    exchange(false);
    Logik().Berechne();
}

void CPropPageTrNa::SetzeZeilenmassen(const std::vector<std::string> &massen)
{
    CTrNaLogik &logik = Logik();
    // Copies the smaller of massen.size() and m_nZeilen entries. With 5 masses and 8 rows, rows 0
    // to 4 change and rows 5 to 7 keep theirs; extra masses are ignored.
    for (std::size_t i = 0; i < massen.size() && i < std::size_t(logik.m_nZeilen); ++i)
        logik.m_astrEingabe[i] = massen[i];
    ZeigeEingabenUndBerechne();
}

void CPropPageTrNa::onCommand(int id, pf::Notify code)
{
    // The frame's only command is the four-column button's click; other ids and notifications are
    // ignored here.
    if (id == kVierSpalten && code == pf::Notify::Clicked)
        OnEingabe4Spalten();
}

} // namespace grado1

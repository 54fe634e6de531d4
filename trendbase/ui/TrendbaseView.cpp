/*
 * Shows one statistics document as a tab bar over either a list of display lines or a chart area,
 * and copies, exports, prints and previews it. The list's model and delegate hold references to
 * the view's own line vector and line renderer, so those members must outlive both; the destructor
 * detaches them from the list first. OnInitialUpdate fills the tabs, table, lines and renderer
 * scale once. ZeigeRegister and Anordnen then switch and lay out the two panes. Printing, preview
 * and PDF output each build a fresh page source from the document and the view's requirements.
 */
#include "TrendbaseView.h"

#include "LangFile.h"
#include "StatAuswertung.h"
#include "StatDruck.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/PainterDc.h"
#include "platform/Print.h"
#include "pmDialog.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>

// Shared by all views, so the export dialog in any window offers the last file chosen in any
// other.
std::string CTrendbaseView::s_strLetzterExport;

// The display lines as a list of fixed row height.
class CZeilenModell : public QAbstractListModel
{
public:
    // Holds a reference, not a copy: rows are read from the view's m_zeilen when asked, so after
    // that vector changes Neu must be called.
    explicit CZeilenModell(const std::vector<std::string> &zeilen) : m_zeilen(zeilen) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: only the invisible root has children.
        return parent.isValid() ? 0 : static_cast<int>(m_zeilen.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::fromStdString(m_zeilen[std::size_t(index.row())]);
    }
    // An empty reset makes the list read the row count and rows again after the referenced vector
    // was replaced.
    void Neu()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const std::vector<std::string> &m_zeilen;
};

// Draws each line through the one line renderer.
class CZeilenDelegate : public QStyledItemDelegate
{
public:
    CZeilenDelegate(const std::vector<std::string> &zeilen, const CStatistikZeilen &renderer)
        : m_zeilen(zeilen), m_renderer(renderer)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const std::size_t i = std::size_t(index.row());
        if (i >= m_zeilen.size())
            return;
        painter->save();
        // A white background is drawn first. The origin then moves to the row's top-left, so the
        // renderer draws in row-local coordinates from 0,0.
        painter->fillRect(option.rect, Qt::white);
        painter->translate(option.rect.topLeft());
        {
            // The inner block ends the PainterDc before restore, so the painter's saved state
            // comes back only after the wrapper is gone.
            pf::PainterDc dc(*painter);
            dc.setBackground(pf::Background::Transparent);
            dc.setFontColor(pf::rgb(0, 0, 0));
            dc.setFont(m_font);
            // The drawing rectangle is at least the renderer's full extent plus 2 wide, so a row
            // narrower than the table still gets the whole column layout.
            const int breite = std::max(option.rect.width(), m_renderer.Ausdehnung() + 2);
            m_renderer.ZeichneZeile(&dc, pf::Rect{0, 0, breite, option.rect.height()}, m_zeilen[i],
                                    nullptr);
        }
        painter->restore();
    }
    // Every row reports the same size, which fits the list's uniform item sizes; OnInitialUpdate
    // sets it from the renderer extent and the font height.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return m_groesse;
    }
    QSize m_groesse{100, 20};
    pf::Font m_font;

private:
    const std::vector<std::string> &m_zeilen;
    const CStatistikZeilen &m_renderer;
};

CTrendbaseView::CTrendbaseView(std::shared_ptr<CTrendbaseDoc> doc, QWidget *parent)
    : CpmFormView(IDD, parent), m_doc(std::move(doc))
{
    m_register = addCustom(IDC_REGISTER, new QTabBar);
    m_register->setExpanding(false);
    m_liste = addCustom(IDC_LISTE, new QListView);
    m_liste->setUniformItemSizes(true);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_diagramm = addPaintArea(IDC_DIAGRAMM,
                              [this](QPainter &p, const QRect &r) { ZeichneDiagrammFeld(p, r); });
    // Model and delegate are bound to m_zeilen and m_renderer here; both stay empty until
    // OnInitialUpdate fills them.
    m_modell = std::make_unique<CZeilenModell>(m_zeilen);
    m_delegate = std::make_unique<CZeilenDelegate>(m_zeilen, m_renderer);
    m_liste->setModel(m_modell.get());
    m_liste->setItemDelegate(m_delegate.get());
    // Every tab change, including a click, runs ZeigeRegister again.
    QObject::connect(m_register, &QTabBar::currentChanged, m_register,
                     [this](int) { ZeigeRegister(); });
}

CTrendbaseView::~CTrendbaseView()
{
    // m_modell and m_delegate are destroyed right after this body, while the list, a child widget,
    // lives until the base class removes it. Detaching first keeps the list from holding pointers
    // to destroyed objects.
    m_liste->setModel(nullptr);
    m_liste->setItemDelegate(nullptr);
}

void CTrendbaseView::OnInitialUpdate()
{
    // Settings are loaded first because the display lines below are built from them.
    m_einstellungen.Laden();
    CpmFormView::OnInitialUpdate();
    CStatistik &s = m_doc->m_Statistik;
    {
        // Signals stay blocked while tabs are added: the first addTab changes the current index
        // and would call ZeigeRegister before the table and lines exist.
        const QSignalBlocker ruhe(m_register);
        m_register->addTab(QString::fromStdString(Uebersetzt(7310, "      Tabelle      ")));
        // A type containing "T" gets no chart tab, so the table tab is then the only one.
        if (!s.TypEnthaelt("T"))
            m_register->addTab(QString::fromStdString("      " + Uebersetzt(7311, "Grafik      ")));
    }
    // Only a type containing "M" loads the requirement data that the lines and the chart use.
    if (s.TypEnthaelt("M"))
        m_anforderungen.SetDaten(s.Wert("ANFORDERUNGS_STRING"), s.Wert("LITHSPEC_STRING"));
    m_renderer.m_strTyp = s.GetTyp();
    s.BaueTabelle(m_tabelle, 0, m_raender);
    m_strZeilentitel = StatZeilentitel();
    m_zeilen = BaueAnzeigeZeilen(s, m_einstellungen, m_anforderungen, m_tabelle);

    // 0.01 mm to pixels as the metric mapping gives it, widened by 1.3 for the screen; a
    // font larger than the usual 9 pt widens the columns with it, so headings keep their room.
    QFont schrift = m_liste->font();
    const QFontMetrics fm(schrift);
    // Example: at 96 dpi with a 16-pixel font height the factor is 96/2540*1.3 = 0.0491, so 1000
    // units (10 mm) become about 49 pixels; a 20-pixel font multiplies this by 1.25, to about 61.
    const double faktor = m_liste->logicalDpiX() / 2540.0 * 1.3 * std::max(1.0, fm.height() / 16.0);
    m_renderer.SetzeAlle(m_tabelle, faktor, 0);
    m_renderer.m_nMarkerBreite = 2;
    m_delegate->m_font.face = schrift.family().toStdString();
    // The height is stored negated. It comes from the pixel size when the font has one; otherwise
    // points convert at the logical dpi, so 9 pt at 96 dpi gives -(9*96/72+0.5), that is -12.
    m_delegate->m_font.height =
        schrift.pixelSize() > 0 ? -schrift.pixelSize()
                                : -int(schrift.pointSizeF() * m_liste->logicalDpiY() / 72.0 + 0.5);
    // Each row is the renderer extent plus 4 wide and the font height plus 6 high.
    m_delegate->m_groesse = QSize(m_renderer.Ausdehnung() + 4, fm.height() + 6);
    // At least 150, or the width of that label in the list font when it is wider.
    m_renderer.m_nInfoWert =
        std::max(150, fm.horizontalAdvance(QStringLiteral("Statistik erstellt am:   ")));
    // The model is reset only after the lines were replaced and the delegate got its size and
    // font.
    m_modell->Neu();

    {
        // The index is set silently and ZeigeRegister is called directly, so it runs exactly once
        // even when the index was already 0 and no signal would fire.
        const QSignalBlocker ruhe(m_register);
        m_register->setCurrentIndex(0);
    }
    ZeigeRegister();
}

int CTrendbaseView::GetRegister() const
{
    return m_register->currentIndex();
}

void CTrendbaseView::SetRegister(int index)
{
    m_register->setCurrentIndex(index);
}

void CTrendbaseView::ZeigeRegister()
{
    // Index 0, or -1 with no tab, shows the table; any other index shows the chart.
    m_bTabelle = m_register->currentIndex() <= 0;
    m_liste->setVisible(m_bTabelle);
    m_diagramm->setVisible(!m_bTabelle);
    Anordnen();
    if (!m_bTabelle)
        m_diagramm->update();
}

void CTrendbaseView::resizeEvent(QResizeEvent *event)
{
    CpmFormView::resizeEvent(event);
    Anordnen();
}

void CTrendbaseView::Anordnen()
{
    const int w = width();
    const int h = height();
    // The tabs take the height their font needs, 23 pixels at least.
    const int oben = std::max(23, m_register->sizeHint().height());
    m_register->setGeometry(0, 0, w, oben);
    // List and chart keep 3 pixels free at each side. The list ends 3 pixels above the bottom and
    // the chart 20. Sizes stop at 0 in a tiny window.
    m_liste->setGeometry(3, oben, std::max(0, w - 6), std::max(0, h - oben - 3));
    const int links = 3;
    m_diagramm->setGeometry(links, oben, std::max(0, w - 2 * links), std::max(0, h - oben - 20));
}

void CTrendbaseView::ZeichneDiagrammFeld(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, Qt::white);
    pf::PainterDc dc(painter);
    dc.setMapping(pf::Mapping::Metric);
    const double dpi = m_diagramm->logicalDpiX();
    // Metric units are 0.01 mm, so pixels convert by 2540/dpi: a 960-pixel-wide area at 96 dpi is
    // 25400 units wide. The chart is then placed with fixed offsets in those units.
    const int breite = int(rect.width() * 2540.0 / dpi);
    const int hoehe = int(rect.height() * 2540.0 / m_diagramm->logicalDpiY());
    ZeichneStatistikDiagramm(dc, m_doc->m_Statistik, m_anforderungen, 1200, -1850, breite - 200,
                             1050 - hoehe, nullptr);
}

std::string CTrendbaseView::BaueExportText() const
{
    // The global function of the same name builds the text, so copying and exporting give the same
    // text.
    return ::BaueExportText(GetTitel(), m_zeilen, m_renderer);
}

void CTrendbaseView::OnDatenKopieren()
{
    KopiereTextInZwischenablage(BaueExportText());
}

void CTrendbaseView::OnDatenExportieren()
{
    pf::FileRequest frage;
    frage.save = true;
    frage.filter = "Export (*.csv *.txt) |*.csv;*.txt||";
    frage.name = s_strLetzterExport;
    const std::vector<std::filesystem::path> wahl = pf::chooseFiles(frage, this);
    // A cancelled dialog leaves the remembered path as it was.
    if (wahl.empty())
        return;
    // The path is remembered before writing, so a failed write offers it again next time.
    s_strLetzterExport = wahl.front().string();
    if (!SchreibeExportDatei(s_strLetzterExport, BaueExportText()))
        pf::MessageBox("Datei kann nicht geschrieben werden: " + s_strLetzterExport, {},
                       pf::MbOk | pf::MbIconWarning, this);
}

namespace {

// The pages of a document for one print job or preview.
class CStatistikSeiten : public pf::PageSource
{
public:
    CStatistikSeiten(CTrendbaseDoc &doc, CMaterialAnforderungen &a) : m_druck(doc, a), m_doc(doc)
    {
        // The table is first laid out for an upright 300-dpi A4 sheet only to learn whether its
        // columns fit; the second call leaves it set up for a turned sheet.
        m_druck.Beginne(pf::DeviceCaps::a4(300, false));
        m_aufrechtPasst = m_druck.SpaltenPassen();
        m_druck.Beginne(pf::DeviceCaps::a4(300, true));
    }
    // The count is read from the document each time it is asked for.
    int pageCount() override { return m_doc.m_nSeiten; }
    // Each job lays the table out again for the real device before any page is drawn.
    void beginPrinting(pf::Dc &dc) override { m_druck.Beginne(dc.caps()); }
    void drawPage(pf::Dc &dc, int page) override { m_druck.DruckeSeite(dc, page); }
    // Columns follow the width of an A4 sheet either way up, rows per page do not follow the
    // height. A table too wide for an upright sheet is laid out on a turned one, which upright
    // paper gets shrunk, rather than run off the paper's edge.
    std::optional<pf::Sheet> layoutSheet() const override
    {
        pf::Sheet a4;
        a4.turnsWithPaper = m_aufrechtPasst;
        if (!m_aufrechtPasst)
            std::swap(a4.widthMm, a4.heightMm);
        return a4;
    }

private:
    CStatistikDruck m_druck;
    CTrendbaseDoc &m_doc;
    bool m_aufrechtPasst = true;
};

pf::PrintJob Auftrag(const CTrendbaseView &view)
{
    // Only the PDF route uses this job, and it asks for landscape whatever layoutSheet chose.
    pf::PrintJob job;
    job.title = view.GetTitel();
    job.orientation = pf::Orientation::Landscape;
    return job;
}

} // namespace

void CTrendbaseView::OnDrucken()
{
    // A fresh page source per call, so each print lays out the document as it is now.
    CStatistikSeiten seiten(*m_doc, m_anforderungen);
    pf::printWithDialog(seiten, GetTitel(), this);
}

void CTrendbaseView::OnSeitenansicht()
{
    CStatistikSeiten seiten(*m_doc, m_anforderungen);
    pf::printPreview(seiten, GetTitel(), this);
}

bool CTrendbaseView::DruckeNachPdf(const std::string &pfad)
{
    CStatistikSeiten seiten(*m_doc, m_anforderungen);
    return pf::printToPdf(seiten, Auftrag(*this), pfad);
}

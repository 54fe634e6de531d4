/*
 * Dialog that draws the sieve curve chart the material editor's current tower and requirements
 * would produce. The paint callback converts the area's pixels to 0.01 mm, and each paint reads
 * the editor's values afresh. The dialog's placement is restored through m_resize on init and
 * saved in done, which every way of closing passes.
 */
#include "MatVorschau.h"

#include "KurvenDiagramm.h"
#include "MaterialAnforderungen.h"
#include "MaterialDef.h"
#include "MaterialDefinitionDlg.h"
#include "SiebTurmTool.h"
#include "platform/ControlsLayout.h"
#include "platform/PainterDc.h"

#include <QPainter>

namespace lithspec {

namespace {

// The chart of a tower (sizes separated by blanks) and its requirement rows into an area of
// w x h in 0.01 mm.
void ZeichneVorschau(pf::Dc &dc, int w, int h, const std::string &turm,
                     const std::string &anforderungen, const std::string &materialText)
{
    dc.setPen(pf::Pen{pf::PenStyle::Solid, 1, pf::rgb(0, 0, 0)});
    dc.setBrush(pf::Brush::null());
    dc.rectangle({0, 0, w, -h});
    CMaterialDef def;
    // The requirement text is wrapped into a definition record, the form in which
    // CMaterialAnforderungen takes it.
    def.SetWert("SIEBANFORDERUNGEN", anforderungen);
    CMaterialAnforderungen anf;
    anf.SetDaten(materialText, def.GetDatensatz());
    CSiebTurmTool tool;
    tool.Zerlege(turm, " ");
    CKurvenDiagramm dia;
    for (const std::string &s : tool.GetSiebe())
        dia.m_strSiebe += (dia.m_strSiebe.empty() ? "" : ";") + s;
    // The chart rectangle lies inside the frame. For w = 20000, its right edge is 19500.
    dia.ZeichneSieblinie(dc, 1300, -500, w - 500, -h + 1000, true, anf);
}

} // namespace

CMatVorschau::CMatVorschau(const CMaterialDefinitionDlg &editor, QWidget *parent)
    : CpmDialog(IDD, "Vorschau Materialdefinition", parent), m_editor(editor)
{
    pf::PaintArea *bild = addPaintArea(IDC_BILD);
    bild->setPainter([this, bild](QPainter &p, const QRect &r) {
        p.fillRect(r, Qt::white);
        pf::PainterDc dc(p);
        dc.setMapping(pf::Mapping::Metric);
        // 2540 hundredths of a millimetre make an inch. For example, 960 px at 96 dpi gives 25400,
        // which is 254 mm.
        const int w = int(r.width() * 2540.0 / dc.caps().dpiX);
        const int h = int(r.height() * 2540.0 / dc.caps().dpiY);
        (void)bild;
        // The editor is read at paint time, so the chart shows its values as of the last repaint.
        ZeichneVorschau(dc, w, h, m_editor.GetTurm(), m_editor.GetAnforderungen(),
                        m_editor.m_werte.vorschauText);
    });
    setLayout(pf::vbox({bild, pf::buttonRow({addButton(pf::IdOk, "Schließen")})}));
    bild->setMinimumSize(fontMetrics().averageCharWidth() * 100, fontMetrics().lineSpacing() * 28);
    setSizeGripEnabled(true);
}

CMatVorschau::~CMatVorschau() = default;

bool CMatVorschau::OnInitDialog()
{
    CpmDialog::OnInitDialog();
    m_resize.Init(this, "MatVorschau", 0);
    return true;
}

void CMatVorschau::done(int result)
{
    // The position is saved before the base class closes the dialog, for both OK and reject.
    m_resize.SpeicherePosition(this);
    CpmDialog::done(result);
}

} // namespace lithspec

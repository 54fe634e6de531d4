#pragma once

#include "Austausch.h"
#include "KurvenDiagramm.h"
#include "platform/DialogSheet.h"

#include <string>
#include <vector>

class CMaterialAnforderungen;
class CVersuch;

namespace grado1 {

class CSiebung;

// What the graph page needs of the sieving pages: the active sieving, freshly computed, and
// the take-over of edited row masses into both pages.
class CSiebungsQuelle
{
public:
    virtual ~CSiebungsQuelle() = default;
    virtual CSiebung &AktiveSiebung() = 0;
    // Row 0 the largest sieve, the last row the pan or fines.
    virtual void UebernehmeMassen(const std::vector<std::string> &massen) = 0;
};

// "Grafik" (571): the grading chart of the record, and the door to the curve-point editor. Its
// texts are the chart's own, so the page is not translated.
class CPropPage2 : public pf::PropertyPage
{
public:
    static constexpr int IDD = 571;
    static constexpr int kKurve = 1027;

    CPropPage2(const CVersuch &versuch, CMaterialAnforderungen &anforderungen,
               const CLaufFlags &flags, const CPunktArray *schnittpunkte, CSiebungsQuelle &quelle,
               QWidget *parent = nullptr);

    void Initialisiere() { OnInitDialog(); }
    // The chart in an area of w x h (0.01 mm) whose top-left corner is (0, 0).
    void Zeichne(pf::Dc &dc, int w, int h);
    // A click on the chart; only Shift with Alt or Ctrl opens the editor (Alt+click often
    // moves windows on Linux desktops).
    void OnKurveGeklickt(Qt::KeyboardModifiers tasten);
    QWidget *Kurve() const { return m_pKurve; }

    bool m_bStetig = false;
    bool m_bKumulativ = false;

protected:
    bool OnInitDialog();

private:
    const CVersuch &m_versuch;
    CMaterialAnforderungen &m_anforderungen;
    const CPunktArray *m_pSchnittpunkte;
    CSiebungsQuelle &m_quelle;
    bool m_bGleisschotter;
    CKurvenDiagramm m_kurven;
    std::string m_strSiebe; // sizes of the record, largest first
    QWidget *m_pKurve = nullptr;
};

} // namespace grado1

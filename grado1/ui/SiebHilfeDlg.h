#pragma once

#include "pmDialog.h"

#include <initializer_list>
#include <string>

class QGridLayout;
class QHBoxLayout;
class QPainter;
class QRect;

namespace grado1 {

// Picture 201 of cumulative entry: three bars that each reach higher, with the stair of their
// tops. The sieving pages and the entry aids show it while masses are entered cumulatively.
void ZeichneKumulativ(QPainter &p, const QRect &r);

// Base of the entry aids of the sieving pages: what the page hands in and takes back, the
// column of sieve sizes and the headings of the grids.
class CSiebHilfeDlg : public CpmDialog
{
public:
    static constexpr int kSieb = 1600; // + row
    static constexpr int kKumulativBild = 1083;

    // In: state text, the page's sieve list, dry or wet, the page's entry mode. Out after OK:
    // state text and column.
    std::string m_strWerte;
    std::string m_strSiebliste;
    bool m_bTrocken = true;
    bool m_bKumulativ = false;
    std::string m_strSpalte;

protected:
    CSiebHilfeDlg(int idd, std::string_view titel, QWidget *pParent);

    // Headings from id on in row 0 of the grid, from column spalte on.
    void ErzeugeKoepfe(QGridLayout *raster, int id, int spalte,
                       std::initializer_list<const char *> koepfe);
    // The read-only sieve size of a row in column 0.
    void ErzeugeSiebFeld(QGridLayout *raster, int zeile, int r);
    // The picture of cumulative entry, then OK, named for the hand-over, and Cancel.
    QHBoxLayout *ErzeugeKnoepfe();
    // The picture shows when the page takes its masses cumulatively, as the aid's rows then are.
    void ZeigeEingabeart();
};

} // namespace grado1

#pragma once

#include "pmDialog.h"

#include <initializer_list>
#include <string>

class QGridLayout;
class QHBoxLayout;

namespace grado1 {

// Base of the entry aids of the sieving pages: what the page hands in and takes back, the
// column of sieve sizes and the headings of the grids.
class CSiebHilfeDlg : public CpmDialog
{
public:
    static constexpr int kSieb = 1600; // + row

    // In: state text, the page's sieve list, dry or wet. Out after OK: state text and column.
    std::string m_strWerte;
    std::string m_strSiebliste;
    bool m_bTrocken = true;
    std::string m_strSpalte;

protected:
    CSiebHilfeDlg(int idd, std::string_view titel, QWidget *pParent);

    // Headings from id on in row 0 of the grid, from column spalte on.
    void ErzeugeKoepfe(QGridLayout *raster, int id, int spalte,
                       std::initializer_list<const char *> koepfe);
    // The read-only sieve size of a row in column 0.
    void ErzeugeSiebFeld(QGridLayout *raster, int zeile, int r);
    // OK, named for the hand-over, and Cancel.
    QHBoxLayout *ErzeugeKnoepfe();
};

} // namespace grado1

#pragma once

#include "PersListCtrl.h"

#include <string>
#include <vector>

namespace lithspec {

// The requirement rows of the definition editor; each row keeps its entry text. Columns: sieve
// range, requirement, designation, line.
class CSiebAnfordListCtrl : public CPersListCtrl
{
public:
    explicit CSiebAnfordListCtrl(QWidget *parent = nullptr);

    void InitSpalten();
    void FuegeEin(int index, const std::string &eintrag, const std::string &linie);
    // Before the selected row, or at the end without a selection.
    void FuegeAn(const std::string &eintrag, const std::string &linie);
    // Index of the selected row, -1 for none.
    int GetAuswahl() const;
    std::string GetEintrag(int zeile) const;
    void AktualisiereZeile(int zeile, const std::string &eintrag, const std::string &linie);
    // The row at that index, else the one before, becomes selected.
    void Loesche(int zeile);
    void Verschiebe(int zeile, bool hoch);
    bool HatRueckstand() const;
    std::vector<std::string> GetEintraege() const;
    // Widens columns narrower than their header or content (stored widths are pixels of
    // another font size).
    void PasseSpaltenAn();

private:
    void SetzeZeile(QTreeWidgetItem *item, const std::string &eintrag, const std::string &linie);
    void WaehleZeile(int zeile);
};

} // namespace lithspec

#pragma once

#include "PersListCtrl.h"

#include <array>
#include <string>
#include <string_view>

class CMaterialDef;

// A list of material definitions with heading rows between them. Each row holds a pointer to
// its definition, which the list does not own (headings hold none); FindeEintrag alone deletes
// the definition it removes. A click on a column header sorts by that column, the first click
// descending, the next ascending.
class CMaterialListCtrl : public CPersListCtrl
{
public:
    static constexpr int kSpalten = 10;

    explicit CMaterialListCtrl(QWidget *parent = nullptr);

    void InitSpalten();
    void FuegeEin(int index, CMaterialDef *material);
    // Before the selected row, or at the end without a selection.
    void FuegeAn(CMaterialDef *material);
    void FuegeUeberschriftEin(int index, std::string_view text);
    void SetzeZeile(int zeile, CMaterialDef *material);
    void AktualisiereEintrag(CMaterialDef *material);
    CMaterialDef *GetAuswahl() const;
    // Removes the material's row and deletes the material; the row now in its place is
    // selected.
    void FindeEintrag(CMaterialDef *material);
    void Verschiebe(int zeile, bool hoch);

    CMaterialDef *GetMaterial(int zeile) const;
    int FindeZeile(const CMaterialDef *material) const;
    // Sorts as a click on the column header does.
    void OnColumnClick(int spalte);

    // Column 1 to 9 ascending, column + 100 descending; texts without regard to case.
    static int VergleicheEintraege(const CMaterialDef *a, const CMaterialDef *b, int sortierung);
    // The stored key of a column, empty for column 0 and beyond 9.
    static std::string_view SpaltenSchluessel(int spalte);

private:
    void WaehleZeile(int zeile);

    // Shared by every list of the run.
    static std::array<bool, kSpalten> s_abAbsteigend;
};

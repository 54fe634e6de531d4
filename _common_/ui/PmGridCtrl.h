#pragma once

#include <QTableWidget>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The program's grid: fixed rows (one unless header rows are set) and some fixed columns (grey,
// never edited) around cells that the user edits in place unless they are locked. Rows and
// columns count from the fixed ones. Calls on a cell that does not exist do nothing.
// To the window that holds it the grid sends: Ctrl+U as command 800; a cell the user changed
// as command IDC_GEAENDERT; under its own id SelChanged when the current cell changes and
// KillFocus when an edit in a cell has ended.
namespace pf {
enum class Notify;
}

class CPmGridCtrl : public QTableWidget
{
public:
    static constexpr int IDC_STRG_U = 800;
    static constexpr int IDC_GEAENDERT = 0x0400 + 1;
    // 0x00BBGGRR
    static constexpr std::uint32_t kFarbeEditierbar = 0xBEDCDC;  // RGB(220,220,190)
    static constexpr std::uint32_t kFarbeStandard = 0xE0FFFF;    // RGB(255,255,224)
    static constexpr std::uint32_t kFarbeHintergrund = 0xC0C0C0; // RGB(192,192,192)

    explicit CPmGridCtrl(QWidget *parent = nullptr);

    void InitGitter(int zeilen, int spalten, int festeSpalten);
    // Sets the text only when it differs; false for a cell that does not exist.
    bool SetZellText(int zeile, int spalte, std::string_view text);
    std::string GetZellText(int zeile, int spalte) const;
    // The number the user typed (',', ':' and ';' read as the decimal point), written back
    // with the decimals.
    double GetZellWert(int zeile, int spalte, int nachkommastellen);
    void SetZelleGesperrt(int zeile, int spalte, bool gesperrt,
                          std::optional<std::string_view> text = std::nullopt);
    bool IstZelleGesperrt(int zeile, int spalte) const;
    std::uint32_t GetZellFarbe(int zeile, int spalte) const;
    // Columns 0 to 2 of every row from the tab-separated fields of the string-table texts
    // (id 0: that column stays); row heights from the list, which ends with 0 and whose last
    // height repeats for the remaining rows.
    void FuelleSpalten(std::span<const int> zeilenHoehen, int idSpalte0, int idSpalte1 = 0,
                       int idSpalte2 = 0);

    // Header rows from the tab-separated string-table texts, one row per id, which become the
    // fixed rows; the column widths (in the original system font's pixels) as listed.
    void SetZeile(std::span<const int> spaltenBreiten, std::span<const int> kopfTextIds);
    // Cells of a read-only column keep their text from the user.
    void SetSpalteNurLesen(int spalte, bool nurLesen = true);
    // The cells of a column are typed into as a number field: only a number, no more digits
    // than a balance gives.
    void SetSpalteZahl(int spalte);
    // Alignment of a column's cells; texts stay on one line and end in "..." when cut.
    void SetSpaltenAusrichtung(int spalte, Qt::Alignment ausrichtung);

    // Cells the user changed since the last call of SetUnveraendert.
    bool IstGeaendert(int zeile, int spalte) const;
    void SetUnveraendert();

    int GetFesteZeilen() const { return m_nFesteZeilen; }
    int GetFesteSpalten() const { return m_nFesteSpalten; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Shift+Tab go from one cell the user types into to the next, over read-only and
    // fixed cells, as Tab passes over a dialog's read-only fields.
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;

private:
    QTableWidgetItem *Zelle(int zeile, int spalte) const;
    bool IstFest(int zeile, int spalte) const;
    void Melde(int id, pf::Notify code);
    int EigeneId() const;
    void ZelleGeaendert(QTableWidgetItem *zelle);

    std::set<int> m_zahlSpalten;
    // Set while the program itself changes cells: no change of the user's.
    int m_nProgramm = 0;

    int m_nFesteZeilen = 0;
    int m_nFesteSpalten = 0;
    std::set<std::pair<int, int>> m_geaendert;
};

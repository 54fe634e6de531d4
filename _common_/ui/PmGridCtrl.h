#pragma once

#include <QTableWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The program's grid: one fixed row and some fixed columns (grey, never edited) around cells
// that the user edits in place unless they are locked. Rows and columns count from the fixed
// ones. Ctrl+U sends the command 800 to the window that holds the grid. Calls on a cell that
// does not exist do nothing.
class CPmGridCtrl : public QTableWidget
{
public:
    static constexpr int IDC_STRG_U = 800;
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

    int GetFesteZeilen() const { return m_nFesteZeilen; }
    int GetFesteSpalten() const { return m_nFesteSpalten; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidgetItem *Zelle(int zeile, int spalte) const;
    bool IstFest(int zeile, int spalte) const;

    int m_nFesteZeilen = 0;
    int m_nFesteSpalten = 0;
};

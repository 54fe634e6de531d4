#pragma once

#include <QComboBox>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

// An editable combo box that offers recently used entries. Its owner stores the list of
// ErzeugeListe (entries joined with '|') in the profile section "comboeintraege" and fills the
// box from it with Fuelle when it opens. Ctrl+E opens the list for editing. A dialog registers
// it with addCustom; its text goes by id like an edit's.
class CRecentComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString text READ currentText WRITE setEditText)

public:
    static constexpr int kMaxEintraege = 15;

    explicit CRecentComboBox(QWidget *parent = nullptr);

    // The name is "COMBO_" followed by the text; the default list stands in for an empty one.
    void SetName(std::string_view text, std::string_view vorgabe = {});
    const std::string &GetName() const { return m_strName; }

    // The current text first, then up to 15 entries that differ from it.
    std::string ErzeugeListe() const;
    static std::string ErzeugeListe(const QComboBox &combo);
    static std::string ErzeugeListe(std::string_view text, const std::vector<std::string> &liste);
    void Fuelle(std::string_view liste);
    static void FuelleAusListe(QComboBox &combo, std::string_view liste);
    // The current text trimmed, with every '|' replaced by a blank.
    std::string GetBereinigterText() const;
    static std::string GetBereinigterText(const QComboBox &combo);

    // Opens the list for editing and fills the box from the result.
    void BearbeiteListe();
    // The edited lines as a list: CR LF becomes '|', blanks before '|' and empty entries go.
    static std::string BereinigeListe(std::string text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IstBearbeitenTaste(QEvent *event);

    std::string m_strName;
    std::string m_strVorgabe;
};

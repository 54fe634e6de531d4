#pragma once

#include "JAutoResize.h"
#include "pmDialog.h"

#include <filesystem>
#include <string>

class QTextEdit;

// A help text ("hlp/<topic>.rtf" in the program folder) in a read-only rich-text view. The
// main program keeps one open beside its window; other programs show it modally.
class CHilfeDlg : public CpmDialog
{
public:
    static constexpr int IDD = 512;
    static constexpr int IDC_TEXT = 1062;

    explicit CHilfeDlg(QWidget *pParent = nullptr);
    ~CHilfeDlg() override;

    // Shows the window without taking the focus from the main window, creating it the first
    // time, and loads the topic's file again.
    void ZeigeOhneAktivieren();
    // Loads the topic's file; false, with the text as it was, when there is none to show.
    bool LadeText();
    std::filesystem::path GetDatei() const;

    std::string m_strThema = "tipps_und_tricks";
    QTextEdit *m_text = nullptr;
    JAutoResize m_resize;

protected:
    bool OnInitDialog() override;
    void done(int result) override;

private:
    bool m_bErzeugt = false;
};

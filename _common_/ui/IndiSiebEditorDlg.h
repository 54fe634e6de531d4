#pragma once

#include "pmDialog.h"

#include <string>

// Edits the laboratory's own sieve sizes. In and out goes a selectable list
// ("[90.0;0][63.0;1]..."); the list box keeps the sizes largest first, and OK writes them back
// in that order, none selected.
class CIndiSiebEditorDlg : public CpmDialog
{
public:
    static constexpr int IDD = 527;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_NEU = 1001;
    static constexpr int IDC_LOESCHEN = 1002;

    explicit CIndiSiebEditorDlg(QWidget *pParent = nullptr);

    std::string m_strSiebListe;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;

private:
    void OnNeu();
    void OnLoeschen();
};

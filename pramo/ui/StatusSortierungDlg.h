#pragma once

#include "platform/Dialog.h"

// Asks by which status criterion the test list is to be sorted: method bars, statistics flag,
// user mark or remark.
class CStatusSortierungDlg : public pf::Dialog
{
public:
    explicit CStatusSortierungDlg(QWidget *parent = nullptr);

    static constexpr int kVorlage = 594;
    static constexpr int kErsteSchaltflaeche = 1066;

    // The chosen criterion 0..3; -1 until a button is pressed.
    int m_nAuswahl = -1;

protected:
    void onCommand(int id, pf::Notify code) override;
};

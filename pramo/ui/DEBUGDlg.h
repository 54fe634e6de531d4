#pragma once

#include "Rohdatensatz.h"
#include "pmDialog.h"

#include <functional>
#include <string>

// The raw text of all fields of one record, for the user to edit line by line.
class CDEBUGDlg : public CpmDialog
{
public:
    static constexpr int IDD = 586;
    static constexpr int IDC_TEXT = 1007;
    static constexpr int IDC_NUMMERN1 = 1008;
    static constexpr int IDC_NUMMERN2 = 1009;

    // "Speichern" refuses a test number or identifier that another test holds (the keys of all
    // tests are in the two sets, m_archiviert asks the archive files), an empty one or one with
    // blanks at its ends, and the edit stays open.
    CDEBUGDlg(const CSchluesselMenge &pruefnummern, const CSchluesselMenge &versuchIds,
              QWidget *pParent = nullptr);

    std::string m_strText;
    CRohSchluessel m_alt; // the record's keys before the edit
    std::function<bool(const std::string &)> m_archiviert;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onOk() override;

private:
    const CSchluesselMenge &m_pruefnummern;
    const CSchluesselMenge &m_versuchIds;
    // The record's text as handed in and as the edit field gives it back untouched.
    std::string m_strOriginal;
    std::string m_strGezeigt;
};

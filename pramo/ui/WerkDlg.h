#pragma once

#include "platform/Dialog.h"

#include <string>

// Asks for the plant and the operator the main program works for, once, when the settings
// lack their numbers.
class CWerkDlg : public pf::Dialog
{
public:
    explicit CWerkDlg(QWidget *parent = nullptr);

    std::string m_strBetreiberNr;
    std::string m_strBetreiberName;
    std::string m_strWerkNr;
    std::string m_strWerkName;

protected:
    bool exchange(bool save) override;
};

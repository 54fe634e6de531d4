#pragma once

#include "platform/Dialog.h"

#include <string>

// Tells who holds the data folder when the lock file refuses the start.
class CLockHinweisDlg : public pf::Dialog
{
public:
    explicit CLockHinweisDlg(QWidget *parent = nullptr);

    std::string m_strBenutzer;
    std::string m_strRechner;
    std::string m_strStartzeit;
    std::string m_strProgramm;
    std::string m_strDatei;

protected:
    bool onInit() override;
    bool exchange(bool save) override;
};

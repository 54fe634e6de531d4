#pragma once

#include "platform/CommonDialogs.h"

#include <utility>

namespace pmtest {

// Puts the process's printer set-up and the set-up dialog's driver back after a test.
class PrinterSetupGuard
{
public:
    PrinterSetupGuard() = default;
    explicit PrinterSetupGuard(pf::PrinterSetupDriver driver)
        : m_previous(pf::setPrinterSetupDriver(std::move(driver))), m_driverSet(true)
    {
    }
    ~PrinterSetupGuard()
    {
        pf::printerSetup() = m_saved;
        if (m_driverSet)
            pf::setPrinterSetupDriver(std::move(m_previous));
    }
    PrinterSetupGuard(const PrinterSetupGuard &) = delete;
    PrinterSetupGuard &operator=(const PrinterSetupGuard &) = delete;

private:
    pf::PrinterSetup m_saved = pf::printerSetup();
    pf::PrinterSetupDriver m_previous;
    bool m_driverSet = false;
};

} // namespace pmtest

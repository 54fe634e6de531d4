#pragma once

#include "platform/DialogSheet.h"

#include <string_view>

// Base of every property sheet: OK is disabled when the sheet opens while editing is not
// allowed. The sheet itself is not translated; its pages are.
class CpmPropertySheet : public pf::PropertySheet
{
public:
    explicit CpmPropertySheet(std::string_view caption = {}, QWidget *pParent = nullptr);

    int DoModal() { return doModal(); }

protected:
    // Derived sheets call it first.
    virtual bool OnInitDialog();
    bool onInit() final { return OnInitDialog(); }
};

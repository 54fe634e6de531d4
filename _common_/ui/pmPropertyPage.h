#pragma once

#include "platform/DialogSheet.h"

#include <QFont>
#include <optional>
#include <string_view>

// Base of every property page: translated through the language file by its template id when
// it first comes (before OnInitDialog); while editing is not allowed it cannot mark itself
// changed, so the sheet's Apply stays off.
class CpmPropertyPage : public pf::PropertyPage
{
public:
    explicit CpmPropertyPage(int nIDTemplate, std::string_view caption = {},
                             QWidget *pParent = nullptr);

    void SetGeaendert(bool geaendert = true);
    void SetCourierFont(int nId);

    int m_nDialogID;
    std::optional<QFont> m_fontCourier;

protected:
    // Runs after the translation; derived pages call it first.
    virtual bool OnInitDialog();
    bool onInit() final { return OnInitDialog(); }
};

#pragma once

#include "pmFormView.h"

#include <string>
#include <vector>

namespace veved {

class CVevedView;

// Form 549 "Kennwerte und Anforderungsauswertung": the characteristic values of the mix and
// the evaluation of the chosen requirement, rebuilt whenever the page is shown.
class CKennwertePPage : public CpmFormView
{
public:
    static constexpr int IDD = 549;
    static constexpr int IDC_AUSWERTUNG = 1022;
    static constexpr int IDC_KENNWERTE = 1023;

    explicit CKennwertePPage(CVevedView &view, QWidget *pParent = nullptr);

    void Aktualisiere();

private:
    CVevedView &m_view;
};

} // namespace veved

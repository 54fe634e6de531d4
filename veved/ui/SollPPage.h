#pragma once

#include "Anforderungsauswahl.h"
#include "pmFormView.h"

#include <vector>

namespace veved {

class CVevedView;

// Form 577 "Sollangaben": the list of requirements to choose from.
class CSollPPage : public CpmFormView
{
public:
    static constexpr int IDD = 577;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_VERSTECKT = 1015;
    static constexpr int IDC_FILTER = 1020;

    explicit CSollPPage(CVevedView &view, QWidget *pParent = nullptr);

    // Shows the label "Materialauswahl ist aktiv".
    void ZeigeFilterAktiv();
    // The entries with their index as item data; choosing one by program is no user's choice.
    void FuelleListe(const std::vector<CAnforderungsEintrag> &eintraege);
    void Selektiere(int zeile);

protected:
    void onCommand(int id, pf::Notify code) override;

private:
    CVevedView &m_view;
};

} // namespace veved

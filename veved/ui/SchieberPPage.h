#pragma once

#include "pmFormView.h"

class QSlider;

namespace veved {

class CVevedView;

// Form 570: ten slider rows of the components 10p to 10p + 9 (page p = 0 or 1) with share,
// fixed flag, base price, cost, colour, width and style of the curve, and the chart options.
class CSchieberPPage : public CpmFormView
{
public:
    static constexpr int IDD = 570;
    static constexpr int IDC_SCHIEBER = 999;
    static constexpr int IDC_NAME = 1020;
    static constexpr int IDC_FIX = 1030;
    static constexpr int IDC_ANTEIL = 1040;
    static constexpr int IDC_GRAF360 = 1050;
    static constexpr int IDC_OHNEMI = 1051;
    static constexpr int IDC_FARBKNOPF = 1066;
    static constexpr int IDC_NACHKOMMA = 1093;
    static constexpr int IDC_PREIS = 1100;
    static constexpr int IDC_GESAMT = 1111;
    static constexpr int IDC_KOSTEN = 1120;
    static constexpr int IDC_FARBE = 1537;
    static constexpr int kZeilen = 10;

    static int BreitenCombo(int r) { return r < 7 ? 1052 + 2 * r : 1076 + 2 * (r - 7); }
    static int StilCombo(int r) { return BreitenCombo(r) + 1; }

    CSchieberPPage(CVevedView &view, int seite, QWidget *pParent = nullptr);

    int GetSeite() const { return m_nSeite; }
    QSlider *GetSchieber(int r) const;
    // Moves a slider without it counting as the user's move.
    void SetzeSchieber(int r, int wert);
    // Names, prices, flags and curve styles from the view (first update).
    void Fuelle();
    // Slider positions, share and cost texts and the total from the view.
    void ZeigeAnteile(const std::string &gesamt);
    // The two chart options and the decimals from the view.
    void ZeigeOptionen();

protected:
    void onCommand(int id, pf::Notify code) override;

private:
    void SchieberBewegt(int r);
    void OptionenGeaendert();

    CVevedView &m_view;
    int m_nSeite = 0;
    int m_nSetze = 0; // set while the program moves sliders
};

} // namespace veved

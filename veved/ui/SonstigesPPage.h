#pragma once

#include "pmFormView.h"

#include <string>
#include <vector>

class CZeilenGrenze;

namespace veved {

class CVevedView;

// Form 550 "weitere Einstellungen": target tower, name, remark, header texts, print options.
class CSonstigesPPage : public CpmFormView
{
public:
    static constexpr int IDD = 550;
    static constexpr int IDC_AENDERN = 1001;
    static constexpr int IDC_KOPF_RECHTS = 1013;
    static constexpr int IDC_TURM = 1016;
    static constexpr int IDC_ALLEKURVEN = 1017;
    static constexpr int IDC_NAME = 1018;
    static constexpr int IDC_BEMERKUNG = 1019;
    static constexpr int IDC_KOPF_LINKS = 1021;
    static constexpr int IDC_TABELLE = 1026;
    static constexpr int IDC_DATEIPFAD = 1028;
    static constexpr int IDC_LOGO = 1580;

    explicit CSonstigesPPage(CVevedView &view, QWidget *pParent = nullptr);

    // All controls from the view's mix.
    void Fuelle();
    // The name field from the view's mix, as if filled with the page; left as it is (cursor
    // and all) when it already shows that name.
    void ZeigeBezeichnung();
    // Shows a field's text as the mix stores it (without '|', brackets as parentheses).
    void ZeigeGespeichert(int id, const std::string &gespeichert);
    // The tower as shown: sorted ascending, blanks between the sizes.
    static std::string TurmText(const std::string &zielturm);
    // The remark's first three lines, trimmed, as stored ("{{{CRLF}}}", always three parts).
    static std::string BemerkungAusText(const std::string &text);
    // The remark's lines as they print, trimmed, without the empty ones at its end.
    static std::vector<std::string> BemerkungsZeilen(const std::string &text);

protected:
    void onCommand(int id, pf::Notify code) override;

private:
    // Puts a text into the remark's box as the mix holds it, a longer one too.
    void SetzeBemerkung(const std::string &text);

    CVevedView &m_view;
    CZeilenGrenze *m_grenzeBemerkung = nullptr;
};

} // namespace veved

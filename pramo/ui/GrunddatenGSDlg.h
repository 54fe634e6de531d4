/*
 * Declarations for the railway-ballast base-data dialog, built on CGrundBase, whose public fields
 * hold its values as strings, flags and choice indices. The constexpr ids name the dialog and its
 * controls. Several ids stand for the first button of a group, and the trailing comments list the
 * group's other ids. The overrides cover setup, the exchange between controls and fields, the OK
 * handler and taking over a list of values. The private helpers work on the four choices in
 * m_aAuswahl.
 */
#pragma once

#include "GrundBase.h"

#include <array>

// The base data of a railway-ballast test, with the sampling circumstances.
class CGrunddatenGSDlg : public CGrundBase
{
public:
    static constexpr int IDD = 525;
    static constexpr int IDC_PRUEF_DATUM = 316;
    static constexpr int IDC_PRUEF_ZEIT = 319;
    static constexpr int IDC_ENTNAHME_DATUM = 317;
    static constexpr int IDC_ENTNAHME_ZEIT = 318;
    static constexpr int IDC_GEPRUEFT_DURCH = 1223;
    static constexpr int IDC_ENTNAHME_DURCH = 1224;
    static constexpr int IDC_PROTOKOLL = 1219;
    static constexpr int IDC_JAHR = 1220;
    static constexpr int IDC_IM_GLEIS = 1531;
    // The ids in the trailing comment are not consecutive (1210 is followed by 1021), so code that
    // walks this group cannot just add an offset to the first id.
    static constexpr int IDC_ORT = 1208; // 1208, 1209, 1210, 1021
    static constexpr int IDC_ORT_TEXT = 1211;
    static constexpr int IDC_REINIGUNG = 1212; // 1212, 1213
    static constexpr int IDC_LADER = 1214;     // 1214, 1025
    static constexpr int IDC_LADER_TEXT = 1215;
    // Here the five ids do run consecutively, from 1026 to 1030.
    static constexpr int IDC_QUELLE = 1026; // 1026 to 1030
    static constexpr int IDC_QUELLE_TEXT = 1216;
    static constexpr int IDC_WITTERUNG = 1217;
    static constexpr int IDC_SPRENGHAUFWERK = 1218;
    static constexpr int IDC_MAENGEL = 1179;

    // The customer map and the data folder are passed on to CGrundBase by this declaration's
    // caller.
    CGrunddatenGSDlg(const std::map<std::string, std::string> &kunden, std::string datenOrdner,
                     QWidget *pParent = nullptr);

    std::string m_strProtokoll;
    std::string m_strJahr;
    bool m_bImGleis = false;
    // Sampling place, cleaning, loader, source; -1 when no choice was made.
    std::array<int, 4> m_aAuswahl = {-1, -1, -1, -1};
    std::string m_strOrtText;
    std::string m_strLaderText;
    std::string m_strQuelleText;
    std::string m_strWitterung;
    std::string m_strSprenghaufwerk;
    // As with m_aAuswahl, -1 stands for no choice.
    int m_nMaengel = -1;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onOk() override;
    void UebernimmWerte(const std::vector<std::string> &werte) override;

private:
    bool IstNeu() const;
    // The texts that the four choices stand for.
    std::string OrtText() const;
    std::string ReinigungText() const;
    std::string LaderText() const;
    std::string QuelleText() const;
};

/*
 * Declares the base-data dialog of an ordinary aggregate test. Its own control ids are handed to
 * CGrundBase as Ids for the dates and names, and its members hold the Info captions, the Info
 * values and the sampling place between the record and the controls.
 */
#pragma once

#include "GrundBase.h"

// The base data of an ordinary aggregate test.
class CGrunddatenDlg : public CGrundBase
{
public:
    static constexpr int IDD = 524;
    static constexpr int IDC_INFO1_NAME = 1551;
    static constexpr int IDC_INFO1 = 1007;
    static constexpr int IDC_INFO2_NAME = 1550;
    static constexpr int IDC_INFO2 = 1013;
    static constexpr int IDC_ENTNAHMESTELLE = 1008;
    static constexpr int IDC_ENTNAHME_DATUM = 315;
    static constexpr int IDC_ENTNAHME_ZEIT = 313;
    static constexpr int IDC_ENTNAHME_DURCH = 1010;
    static constexpr int IDC_PRUEF_DATUM = 314;
    static constexpr int IDC_PRUEF_ZEIT = 312;
    static constexpr int IDC_GEPRUEFT_DURCH = 1012;

    CGrunddatenDlg(const std::map<std::string, std::string> &kunden, std::string datenOrdner,
                   QWidget *pParent = nullptr);

    std::string m_strInfo1Name;
    std::string m_strInfo1;
    std::string m_strInfo2Name;
    std::string m_strInfo2;
    std::string m_strEntnahmestelle;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onOk() override;
    void UebernimmWerte(const std::vector<std::string> &werte) override;

private:
    // Decides whether the Info lists are filled, enabled and stored.
    bool MitInfo() const;
};

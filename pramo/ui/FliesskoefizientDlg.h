/*
 * Declares the flow-coefficient dialog. The caller sets the public strings before showing it and
 * reads them afterwards. The control ids match the ids handed to SetBerechnungsFelder and
 * exchanged with the private model.
 */
#pragma once

#include "FliesskoeffizientModell.h"
#include "PruefmethodeDlg.h"

// Flow coefficient from up to five flow times and the reference flow time (field 13).
class CFliesskoefizientDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 518;
    static constexpr int IDC_EINZELWERT[5] = {1037, 1007, 1008, 1009, 1010};
    static constexpr int IDC_MITTELWERT = 1042;
    static constexpr int IDC_REFERENZ = 1039;
    static constexpr int IDC_FLIESSKOEFFIZIENT = 1043;
    static constexpr int IDC_SOLL = 1126;
    static constexpr int IDC_ROHDICHTE = 1038;
    static constexpr int IDC_FARBE = 1260;

    explicit CFliesskoefizientDlg(QWidget *pParent = nullptr);

    std::string m_strEinzelwert[5];
    std::string m_strFliesskoeffizient;
    std::string m_strAnforderung;
    std::string m_strRohdichte;
    std::string m_strReferenzFliesszeit;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    // Holds the working copy of every value while the dialog is open.
    CFliesskoeffizientModell m_modell;
    std::string m_strSollAnzeige;
};

/*
 * Declares the dialog for the crushed and broken surface test and the control ids it builds and
 * reads. Ids in a series come from a base plus the row, so IdAnteilTc(3) is 2313. Ids without a
 * series are listed per row in the kM1, kTc, kPc, kOp and kTr arrays. The model instance and the
 * prepared requirement texts are the only state beyond the base class.
 */
#pragma once

#include "BruchflaechigkeitModell.h"
#include "PruefmethodeDlg.h"

// Crushed and broken surfaces in three calculation modes; writes field 20 and (10,13) on OK.
class CGeo_b_BruchflaechigkeitDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 618;
    // The row count comes from the model. The per-row arrays list ten ids each, so the model must
    // have at least ten rows.
    static constexpr int kZeilen = CBruchflaechigkeitModell::kZeilen;
    static constexpr int IDC_MODUS = 1637;
    static constexpr int IDC_FRAKTION_WAHL = 2510;
    static constexpr int IDC_GEMITTELT = 1702;
    static constexpr int IDC_UEBERSCHREITUNG = 1701;
    // With ten rows the fraction ids run from 2500 to 2509, just below IDC_FRAKTION_WAHL. A longer
    // table would clash with that id.
    static constexpr int IdFraktion(int r) { return 2500 + r; }
    static constexpr int kM1[kZeilen] = {1040, 1047, 1054, 1061, 1068,
                                         1075, 2006, 1103, 1077, 2083};
    static constexpr int kTc[kZeilen] = {1041, 1048, 1055, 1062, 1069,
                                         1076, 1083, 1108, 1079, 1084};
    static constexpr int kPc[kZeilen] = {1042, 1050, 1057, 1064, 1071,
                                         1078, 1085, 1109, 1081, 1089};
    static constexpr int kOp[kZeilen] = {1043, 1052, 1059, 1066, 1073,
                                         1080, 1087, 1110, 1082, 1086};
    static constexpr int kTr[kZeilen] = {1091, 2040, 1112, 1115, 1118,
                                         1121, 1124, 1127, 1122, 1123};
    static constexpr int IdAnteilTc(int r) { return 2310 + r; }
    static constexpr int IdAnteilPc(int r) { return 2320 + r; }
    static constexpr int IdAnteilOp(int r) { return 2331 + r; }
    static constexpr int IdAnteilTr(int r) { return 2341 + r; }
    static constexpr int IdC10(int r) { return 2351 + r; }
    static constexpr int IdC50(int r) { return 2362 + r; }
    static constexpr int IdMxx(int r) { return 2100 + r; }
    static constexpr int IdEinwaage(int r) { return 2200 + r; }
    static constexpr int IdAbweichung(int r) { return 2300 + r; }
    // sums
    static constexpr int IDC_S_M1 = 1638, IDC_S_TC = 1703, IDC_S_PC = 1704, IDC_S_OP = 1705,
                         IDC_S_TR = 1706, IDC_S_MXX = 1707, IDC_S_EINWAAGE = 1708;
    // overall shares
    static constexpr int IDC_TC = 2400, IDC_PC = 2401, IDC_OP = 2402, IDC_TR = 2403, IDC_C10 = 2404,
                         IDC_C50 = 2405;
    // requirements and their colour labels
    static constexpr int IDC_SOLL_TC = 1284, IDC_SOLL_PC = 1287, IDC_SOLL_OP = 1290,
                         IDC_SOLL_TR = 1262, IDC_SOLL_C50 = 1265;
    static constexpr int IDC_ERF_TC = 1291, IDC_ERF_PC = 1288, IDC_ERF_OP = 1285, IDC_ERF_TR = 1268,
                         IDC_ERF_C50 = 1266;

    // pVersuch may be null. The model then loads from empty texts and Speichere writes nothing.
    CGeo_b_BruchflaechigkeitDlg(CVersuch *pVersuch, QWidget *pParent = nullptr);

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void Berechne() override;
    void Speichere() override;

private:
    // Titles, enabled and shown cells of the mode; with frage the change to mode 1 may be
    // refused by the user.
    bool RichteModusEin(int modus, bool frage);

    // Holds all entries and results as strings, which exchange mirrors into the controls.
    CBruchflaechigkeitModell m_modell;
    // Display form of each requirement, indexed by the model's judgement constants such as TC or
    // C50, and built in OnInitDialog.
    std::array<std::string, CBruchflaechigkeitModell::kUrteile> m_strSollAnzeige;
};

/*
 * Declares the per-fraction particle-shape dialog as a set of parallel id tables indexed by row.
 * Entry kZeilen is the sum row. The mark tables have no sum entry, and two functions compute ids
 * from the row number. The data and the material record are exchanged with the caller. The model
 * does the computing.
 */
#pragma once

#include "KornformSDMModell.h"
#include "PruefmethodeDlg.h"

// Particle shape index per size fraction (field 12).
class CKornformSDMDlg : public CPruefmethodeDlg
{
public:
    static constexpr int IDD = 529;
    // Taken from the model so that the dialog's tables and the model's rows stay the same length.
    static constexpr int kZeilen = CKornformSDMModell::kZeilen;
    // Per row, the last entry is the sum row.
    static constexpr int kRueckstand[kZeilen + 1] = {1243, 1616, 1214, 1216, 1218, 1220,
                                                     1222, 1224, 1226, 1228, 1230, 1232,
                                                     1234, 1236, 1238, 1239};
    static constexpr int kMindestmenge[kZeilen + 1] = {1213, 1215, 1217, 1219, 1221, 1223,
                                                       1225, 1227, 1229, 1231, 1233, 1235,
                                                       1237, 1240, 1241, 1242};
    static constexpr int kSchlecht[kZeilen + 1] = {1069, 1070, 1071, 1072, 1073, 1074, 1117, 1125,
                                                   1133, 1141, 1149, 1157, 1165, 1173, 1181, 1204};
    static constexpr int kGut[kZeilen + 1] = {1076, 1081, 1086, 1091, 1096, 1101, 1118, 1126,
                                              1134, 1142, 1150, 1158, 1166, 1174, 1182, 1205};
    static constexpr int kSumme[kZeilen + 1] = {1078, 1083, 1088, 1093, 1098, 1103, 1121, 1129,
                                                1137, 1145, 1153, 1161, 1169, 1177, 1185, 1208};
    static constexpr int kSI[kZeilen + 1] = {1075, 1080, 1085, 1090, 1095, 1100, 1119, 1127,
                                             1135, 1143, 1151, 1159, 1167, 1175, 1183, 1206};
    static constexpr int kVi[kZeilen + 1] = {1077, 1082, 1087, 1092, 1097, 1102, 1120, 1128,
                                             1136, 1144, 1152, 1160, 1168, 1176, 1184, 1207};
    static constexpr int kSoll[kZeilen + 1] = {1079, 1084, 1089, 1094, 1099, 1104, 1122, 1130,
                                               1138, 1146, 1154, 1162, 1170, 1178, 1186, 1209};
    // The mark tables have only kZeilen entries because the sum row has no per-row marks. The SI
    // marks use IDC_SI_GRUEN and IDC_SI_ROT.
    static constexpr int kGruen[kZeilen] = {1105, 1108, 1110, 1112, 1114, 1116, 1124, 1132,
                                            1140, 1148, 1156, 1164, 1172, 1180, 1188};
    static constexpr int kRot[kZeilen] = {1106, 1115, 1107, 1109, 1111, 1113, 1123, 1131,
                                          1139, 1147, 1155, 1163, 1171, 1179, 1187};
    // Row 0 maps to 1189 and row 14 to 1203. Only data rows call it, because the sum row shows a
    // label.
    static constexpr int IdFraktion(int r) { return 1189 + r; }
    // Row 0 maps to 1600, and the sum row, 15, maps to 1615.
    static constexpr int IdSiVi(int r) { return 1600 + r; } // r = 15: the sum
    static constexpr int IDC_SI = 1617;
    static constexpr int IDC_SI_GRUEN = 1212;
    static constexpr int IDC_SI_ROT = 1210;

    CKornformSDMDlg(CVersuch *pVersuch, QWidget *pParent = nullptr);

    // Loaded into the model by OnInitDialog, and replaced by Speichere with the model's data.
    std::string m_strDaten;
    std::string m_strMaterialDatensatz;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
    void Berechne() override;
    void Speichere() override;

private:
    CKornformSDMModell m_modell;
};

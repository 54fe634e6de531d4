#pragma once

#include "Austausch.h"
#include "pmPropertyPage.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class CLabel;
class QFormLayout;
class QGridLayout;
class CVersuch;

namespace grado1 {

class CFooApp;
class CPropPage4;
class CSiebHilfeDlg;
class CSiebSeite;
class CTrNaLogik;
struct CLaufFlags;

// Base of the dry and the wet sieving page: the grid of rows (label, mass entry, fineness
// marker and result columns), the notes, the picture of cumulative entry and the marks of the
// evaluation; the derived page names its columns and owns the logic.
//
// A page made with the application follows the application's flags (dry/wet, cumulative,
// smooth curve) and its evaluation page; a page made with the parts (tests, tools) keeps the
// flags it was given.
inline constexpr int kSeitenZeilen = 20;

class CPropPageTrNa : public CpmPropertyPage
{
public:
    static constexpr std::array<int, kSeitenZeilen> kSiebText = {
        1021, 1022, 1023, 1026, 1027, 1028, 1029, 1030, 1031, 1032,
        1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042};
    static constexpr int kEingabe = 1000; // + row
    static constexpr int kKzi = 1260;     // + row
    static constexpr std::array<int, kSeitenZeilen> kRueckstand = {
        1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052,
        1053, 1055, 1061, 1620, 1621, 1067, 1068, 1069, 1070, 1071};
    static constexpr std::array<int, kSeitenZeilen> kSpalte3 = {
        1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081,
        1082, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1091, 1093};
    static constexpr int kKziffer = 1306;
    static constexpr int kAlkali = 1092;
    static constexpr int kFehlendeSiebe = 1118;
    static constexpr int kKNichtBerechnet = 1119;
    static constexpr int kKumulativBild = 1083;
    static constexpr int kVierSpalten = 1310;
    static constexpr int kErfuellt = 1056;
    static constexpr int kNichtErfuellt = 1057;
    static constexpr int kMarkeErfuellt = 1058;
    static constexpr int kMarkeNichtErfuellt = 1062;
    static constexpr int kNichtErfuelltText = 1063;
    static constexpr int kSchneidet = 1066;

    // Opens the page once (translation, rows, entries from the record, computation).
    void Initialisiere();
    // The focus into the first mass entry, when the entries can be edited.
    bool SetzeStartfokus();
    virtual void AktualisiereEingabe() = 0;
    // After the curve editor wrote the entries: shows them and recomputes.
    void ZeigeEingabenUndBerechne();
    // The curve editor's take-over: row 0 the largest sieve, then down to the pan or fines.
    void SetzeZeilenmassen(const std::vector<std::string> &massen);
    void OnEingabe4Spalten();

protected:
    CPropPageTrNa(int vorlage, std::string_view titel, CFooApp *app, CPropPage4 *seite4,
                  QWidget *parent);

    virtual CTrNaLogik &Logik() = 0;
    virtual CSiebSeite &Zustand() = 0;
    // The page's entries from the record, computed, with the snapshot for the close.
    virtual void OeffneEintraege() = 0;

    // Flags of a page made with the parts.
    void SetzeLaufFlags(const CLaufFlags &flags);
    // Common opening: flags, the notes' look, the page's entries, editing, focus, registration.
    bool OnInitDialog() override;

    // The grid of 20 rows: label, mass, a free column, marker, retained, the column ids3
    // and, when given, the column ids4.
    QGridLayout *ErzeugeZeilen(const char *kopf3, const char *kopf4,
                               const std::array<int, kSeitenZeilen> *ids4);
    // What both pages show beside the grid: the page's own entries (oben), k, the notes, the
    // picture of cumulative entry, the four-column button and the counts of the evaluation.
    QLayout *ErzeugeRechteSpalte(QFormLayout *oben);
    // Flags and evaluation page from the application, when there is one.
    void UebernimmLaufFlags();
    // The notes of the logic (1092, 1118, 1119), the picture 1083 and the k.
    void ZeigeHinweise();
    void NurLesen(int id, bool nurLesen);
    // The four-column aid with its state text in (27,3); false when cancelled.
    bool VierSpalten();
    // An entry aid with its state text in (27,teil); false when cancelled.
    bool FuehreHilfeAus(CSiebHilfeDlg &dlg, int teil);
    // Labels, masses and markers of the rows.
    void ExchangeZeilen(bool save);
    // Evaluation through the evaluation page, which shows its counts on this page.
    void AuswertenAufSeite();
    void LeereAuswertung();
    // Registers the page for the close and the save once it is open.
    void Melde();

    void onCommand(int id, pf::Notify code) override;

    CFooApp *m_pApp;
    CPropPage4 *m_pSeite4;
    CLabel *m_lblAlkali = nullptr;
    QGridLayout *m_pRaster = nullptr;
    bool m_bInitialisiert = false;
};

} // namespace grado1

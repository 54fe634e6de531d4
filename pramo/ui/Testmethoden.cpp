// The dispatch of the test-method keys to their handlers, each with its method's dialog.

#include "AppEinstellungen.h"
#include "ButtonListbox.h"
#include "DialogBefehle.h"
#include "Form1View.h"
#include "PramoLauf.h"
#include "TestmethodenHandler.h"
#include "VersuchListModel.h"

#include <map>

#include "KornformSDMDlg.h"
using DlgKornformSDM = CKornformSDMDlg;
#include "KornformSDMEinfachDlg.h"
using DlgKornformSDMEinfach = CKornformSDMEinfachDlg;
#include "PlattigkeitDlg.h"
using DlgPlattigkeit = CPlattigkeitDlg;
#include "OrganUrsprungSDMDlg.h"
using DlgOrganUrsprung = COrganUrsprungSDMDlg;
#include "Geo_b_BruchflaechigkeitDlg.h"
using DlgBruchflaechigkeit = CGeo_b_BruchflaechigkeitDlg;
#include "PetrographieDlg.h"
using DlgPetrographie = CPetrographieDlg;
#include "ZusammRecycDlg.h"
using DlgZusammRecyc = CZusammRecycDlg;
#include "ZusammRecycDBKGDlg.h"
using DlgZusammRecycDBKG = CZusammRecycDBKGDlg;
#include "WassergehaltDlg.h"
using DlgWassergehalt = CWassergehaltDlg;
#include "DlgSandEq.h"
using DlgSandaequivalent = CDlgSandEq;
#include "FliesskoefizientDlg.h"
using DlgFliesskoeffizient = CFliesskoefizientDlg;
#include "AlkaliDlg.h"
using DlgAlkali = CAlkaliDlg;
#include "Rohdichte.h"
using DlgRohdichte = CRohdichte;
#include "WBSDlg01.h"
#include "WBSDlg02.h"
#include "WBSVerzweigungDlg.h"
using DlgWBSVerzweigung = CWBSVerzweigungDlg;
using DlgWBS01 = CWBSDlg01;
using DlgWBS02 = CWBSDlg02;
#include "Laenger100Dlg.h"
using DlgLaenger100 = CLaenger100Dlg;
#include "Laenger100GSDlg.h"
using DlgLaenger100GS = CLaenger100GSDlg;
#include "KornformGleisschotterDlg.h"
using DlgKornformGleisschotter = CKornformGleisschotterDlg;
#include "KornformDlg.h"
using DlgKornform = CKornformDlg;
#include "UmweltvertraeglichkeitDlg.h"
using DlgUmwelt = CUmweltvertraeglichkeitDlg;
#include "WasseraufnahmeDlg.h"
using DlgWasseraufnahme = CWasseraufnahmeDlg;
#include "KristallisationDlg.h"
using DlgKristallisation = CKristallisationDlg;
#include "PlattigkeitGleisschotterDlg.h"
using DlgPlattigkeitGleisschotter = CPlattigkeitGleisschotterDlg;
#include "ReinheitGSDlg.h"
using DlgReinheit = CReinheitGSDlg;

using namespace testmethoden;

// Dispatch turns item i of m_schaltflaechen into its key and alone decides whether the handler
// runs at all. FuehreTestmethodeAus therefore only maps the key to its handler.
void CForm1View::OnTestmethode(int i)
{
    Dispatch(*m_schaltflaechen, i, [this](const std::string &key) { FuehreTestmethodeAus(key); });
}

// Every entry is a captureless lambda or a template instantiation, so each converts to the plain
// function pointer Handler. A lambda that captured would not fit the map.
void CForm1View::FuehreTestmethodeAus(const std::string &key)
{
    using Handler = void (*)(CForm1View &);
    // Built once, on the first call, as a function-local static; a key not in the map does
    // nothing.
    static const std::map<std::string, Handler> handler = {
        {"VA_GRUND", [](CForm1View &a) { a.OnGrunddatenTestmethode(); }},
        {"VA_SIEBL", [](CForm1View &a) { a.StarteSiebprogramm(); }},
        {"VA_KORNF", &Kornform<DlgKornformSDM, DlgKornformSDMEinfach>},
        {"VA_PLATT", &Plattigkeit<DlgPlattigkeit>},
        {"VA_ORGAN", &Organisch<DlgOrganUrsprung>},
        {"VA_BRUCH",
         [](CForm1View &a) {
             // Refused like every other handler, but it acts on the focused row.
             if (a.GetLauf().IsKornsummenlinieAktiv())
                 return;
             // VA_BRUCH uses the focused row instead of GetAuswahl. The model returns null for an
             // out-of-range row, and then OeffneFuer opens nothing.
             const int zeile = a.GetFokusZeile();
             SelbstSpeichernderDialog<DlgBruchflaechigkeit>(a, "VA_BRUCH", 9204,
                                                            a.GetModell().GetVersuch(zeile), zeile);
         }},
        {"VA_PETRO", &Petrographie<DlgPetrographie>},
        {"VA_RCZUS", &Recycling<DlgZusammRecyc, DlgZusammRecycDBKG>},
        {"VA_WASSERG", &Wassergehalt<DlgWassergehalt>},
        {"VA_SANDEQ",
         [](CForm1View &a) {
             // GetAuswahl fills zeile. A null record makes SelbstSpeichernderDialog return without
             // opening, and icon 0 is passed.
             int zeile = -1;
             CVersuch *v = a.GetAuswahl(zeile);
             SelbstSpeichernderDialog<DlgSandaequivalent>(a, "VA_SANDEQ", 0, v, zeile);
         }},
        {"VA_FLIESSK", &Fliesskoeffizient<DlgFliesskoeffizient>},
        {"VA_ALKALI", &Alkali<DlgAlkali>},
        {"VA_ROHDI",
         [](CForm1View &a) {
             // The same pattern as VA_SANDEQ, here for the density dialog.
             int zeile = -1;
             CVersuch *v = a.GetAuswahl(zeile);
             SelbstSpeichernderDialog<DlgRohdichte>(a, "VA_ROHDI", 0, v, zeile);
         }},
        {"VA_WBS", &Wasserbausteine<DlgWBSVerzweigung, DlgWBS01, DlgWBS02>},
        {"VA_100MM", [](CForm1View &a) { FeldDialog<DlgLaenger100>(a, "VA_100MM", 16, 0); }},
        {"VA_GS_KORNFORM", &KornformGleisschotter<DlgKornformGleisschotter, DlgKornform>},
        {"VA_GS_UMWELT", [](CForm1View &a) { FeldDialog<DlgUmwelt>(a, "VA_GS_UMWELT", 22, 9209); }},
        {"VA_GS_WASSER",
         [](CForm1View &a) { FeldDialog<DlgWasseraufnahme>(a, "VA_GS_WASSER", 17, 0); }},
        {"VA_GS_KRISTALL",
         [](CForm1View &a) { FeldDialog<DlgKristallisation>(a, "VA_GS_KRISTALL", 13, 9205); }},
        {"VA_GS_PLATTIGKEIT",
         [](CForm1View &a) {
             // FeldDialog takes the key, the whole field number and the icon, e.g. VA_GS_UMWELT
             // reads and stores field 22 with icon 9209.
             FeldDialog<DlgPlattigkeitGleisschotter>(a, "VA_GS_PLATTIGKEIT", 23, 0);
         }},
        {"VA_GS_LAENGER100",
         [](CForm1View &a) { FeldDialog<DlgLaenger100GS>(a, "VA_GS_LAENGER100", 16, 9201); }},
        {"VA_GS_REINHEIT",
         [](CForm1View &a) { FeldDialog<DlgReinheit>(a, "VA_GS_REINHEIT", 14, 9207); }},
    };
    // find is used because the map is const, and a missing key must not be inserted.
    const auto h = handler.find(key);
    if (h != handler.end())
        h->second(*this);
}

// Opens the basic data of the selected record through ::OnGrunddaten with the run, the settings,
// this view as parent and icon 9212.
void CForm1View::OnGrunddatenTestmethode()
{
    // Without a selected record nothing opens. Only when ::OnGrunddaten returns true is the row
    // refreshed and every test saved.
    int zeile = -1;
    CVersuch *v = GetAuswahl(zeile);
    if (v && ::OnGrunddaten(*v, m_lauf, m_einstellungen, this, 9212))
        Abschliessen(*this, zeile);
}

// The dispatch of the test-method keys to their handlers. A method's dialog joins as soon as
// its header exists; until then its handler gets KeinDialog and opens nothing.

#include "AppEinstellungen.h"
#include "ButtonListbox.h"
#include "DialogBefehle.h"
#include "Form1View.h"
#include "PramoLauf.h"
#include "TestmethodenHandler.h"
#include "VersuchListModel.h"

#include <map>

#if __has_include("KornformSDMDlg.h")
#include "KornformSDMDlg.h"
using DlgKornformSDM = CKornformSDMDlg;
#else
using DlgKornformSDM = KeinDialog;
#endif
#if __has_include("KornformSDMEinfachDlg.h")
#include "KornformSDMEinfachDlg.h"
using DlgKornformSDMEinfach = CKornformSDMEinfachDlg;
#else
using DlgKornformSDMEinfach = KeinDialog;
#endif
#if __has_include("PlattigkeitDlg.h")
#include "PlattigkeitDlg.h"
using DlgPlattigkeit = CPlattigkeitDlg;
#else
using DlgPlattigkeit = KeinDialog;
#endif
#if __has_include("OrganUrsprungSDMDlg.h")
#include "OrganUrsprungSDMDlg.h"
using DlgOrganUrsprung = COrganUrsprungSDMDlg;
#else
using DlgOrganUrsprung = KeinDialog;
#endif
#if __has_include("Geo_b_BruchflaechigkeitDlg.h")
#include "Geo_b_BruchflaechigkeitDlg.h"
using DlgBruchflaechigkeit = CGeo_b_BruchflaechigkeitDlg;
#else
using DlgBruchflaechigkeit = KeinDialog;
#endif
#if __has_include("PetrographieDlg.h")
#include "PetrographieDlg.h"
using DlgPetrographie = CPetrographieDlg;
#else
using DlgPetrographie = KeinDialog;
#endif
#if __has_include("ZusammRecycDlg.h")
#include "ZusammRecycDlg.h"
using DlgZusammRecyc = CZusammRecycDlg;
#else
using DlgZusammRecyc = KeinDialog;
#endif
#if __has_include("ZusammRecycDBKGDlg.h")
#include "ZusammRecycDBKGDlg.h"
using DlgZusammRecycDBKG = CZusammRecycDBKGDlg;
#else
using DlgZusammRecycDBKG = KeinDialog;
#endif
#if __has_include("WassergehaltDlg.h")
#include "WassergehaltDlg.h"
using DlgWassergehalt = CWassergehaltDlg;
#else
using DlgWassergehalt = KeinDialog;
#endif
#if __has_include("DlgSandEq.h")
#include "DlgSandEq.h"
using DlgSandaequivalent = CDlgSandEq;
#else
using DlgSandaequivalent = KeinDialog;
#endif
#if __has_include("FliesskoefizientDlg.h")
#include "FliesskoefizientDlg.h"
using DlgFliesskoeffizient = CFliesskoefizientDlg;
#else
using DlgFliesskoeffizient = KeinDialog;
#endif
#if __has_include("AlkaliDlg.h")
#include "AlkaliDlg.h"
using DlgAlkali = CAlkaliDlg;
#else
using DlgAlkali = KeinDialog;
#endif
#if __has_include("Rohdichte.h")
#include "Rohdichte.h"
using DlgRohdichte = CRohdichte;
#else
using DlgRohdichte = KeinDialog;
#endif
#include "WBSDlg01.h"
#include "WBSDlg02.h"
#include "WBSVerzweigungDlg.h"
using DlgWBSVerzweigung = CWBSVerzweigungDlg;
using DlgWBS01 = CWBSDlg01;
using DlgWBS02 = CWBSDlg02;
#if __has_include("Laenger100Dlg.h")
#include "Laenger100Dlg.h"
using DlgLaenger100 = CLaenger100Dlg;
#else
using DlgLaenger100 = KeinDialog;
#endif
#if __has_include("Laenger100GSDlg.h")
#include "Laenger100GSDlg.h"
using DlgLaenger100GS = CLaenger100GSDlg;
#else
using DlgLaenger100GS = KeinDialog;
#endif
#if __has_include("KornformGleisschotterDlg.h")
#include "KornformGleisschotterDlg.h"
using DlgKornformGleisschotter = CKornformGleisschotterDlg;
#else
using DlgKornformGleisschotter = KeinDialog;
#endif
#if __has_include("KornformDlg.h")
#include "KornformDlg.h"
using DlgKornform = CKornformDlg;
#else
using DlgKornform = KeinDialog;
#endif
#if __has_include("UmweltvertraeglichkeitDlg.h")
#include "UmweltvertraeglichkeitDlg.h"
using DlgUmwelt = CUmweltvertraeglichkeitDlg;
#else
using DlgUmwelt = KeinDialog;
#endif
#if __has_include("WasseraufnahmeDlg.h")
#include "WasseraufnahmeDlg.h"
using DlgWasseraufnahme = CWasseraufnahmeDlg;
#else
using DlgWasseraufnahme = KeinDialog;
#endif
#if __has_include("KristallisationDlg.h")
#include "KristallisationDlg.h"
using DlgKristallisation = CKristallisationDlg;
#else
using DlgKristallisation = KeinDialog;
#endif
#if __has_include("PlattigkeitGleisschotterDlg.h")
#include "PlattigkeitGleisschotterDlg.h"
using DlgPlattigkeitGleisschotter = CPlattigkeitGleisschotterDlg;
#else
using DlgPlattigkeitGleisschotter = KeinDialog;
#endif
#if __has_include("ReinheitGSDlg.h")
#include "ReinheitGSDlg.h"
using DlgReinheit = CReinheitGSDlg;
#else
using DlgReinheit = KeinDialog;
#endif

using namespace testmethoden;

void CForm1View::OnTestmethode(int i)
{
    Dispatch(*m_schaltflaechen, i, [this](const std::string &key) { FuehreTestmethodeAus(key); });
}

void CForm1View::FuehreTestmethodeAus(const std::string &key)
{
    using Handler = void (*)(CForm1View &);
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
             const int zeile = a.GetFokusZeile();
             SelbstSpeichernderDialog<DlgBruchflaechigkeit>(a, "VA_BRUCH", 9204,
                                                            a.GetModell().GetVersuch(zeile), zeile);
         }},
        {"VA_PETRO", &Petrographie<DlgPetrographie>},
        {"VA_RCZUS", &Recycling<DlgZusammRecyc, DlgZusammRecycDBKG>},
        {"VA_WASSERG", &Wassergehalt<DlgWassergehalt>},
        {"VA_SANDEQ",
         [](CForm1View &a) {
             int zeile = -1;
             CVersuch *v = a.GetAuswahl(zeile);
             SelbstSpeichernderDialog<DlgSandaequivalent>(a, "VA_SANDEQ", 0, v, zeile);
         }},
        {"VA_FLIESSK", &Fliesskoeffizient<DlgFliesskoeffizient>},
        {"VA_ALKALI", &Alkali<DlgAlkali>},
        {"VA_ROHDI",
         [](CForm1View &a) {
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
             FeldDialog<DlgPlattigkeitGleisschotter>(a, "VA_GS_PLATTIGKEIT", 23, 0);
         }},
        {"VA_GS_LAENGER100",
         [](CForm1View &a) { FeldDialog<DlgLaenger100GS>(a, "VA_GS_LAENGER100", 16, 9201); }},
        {"VA_GS_REINHEIT",
         [](CForm1View &a) { FeldDialog<DlgReinheit>(a, "VA_GS_REINHEIT", 14, 9207); }},
    };
    const auto h = handler.find(key);
    if (h != handler.end())
        h->second(*this);
}

void CForm1View::OnGrunddatenTestmethode()
{
    int zeile = -1;
    CVersuch *v = GetAuswahl(zeile);
    if (v && ::OnGrunddaten(*v, m_lauf, m_einstellungen, this, 9212))
        Abschliessen(*this, zeile);
}

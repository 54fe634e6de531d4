/*
 * Each command builds a dialog, fills its public members, runs it modally and carries its result
 * into a test or the settings only on OK. New and duplicated tests get their identifier after OK,
 * from FreieVersuchId with the prefix, the time uhr gives and the belegt callback. The settings
 * dialogs store through SpeichereEinstellungen. Only the general settings are then also taken over
 * into the values in force.
 */
#include "DialogBefehle.h"

#include "AppEinstellungen.h"
#include "DEBUGDlg.h"
#include "DublizierenDlg.h"
#include "EinstellungenAllgDlg.h"
#include "EinstellungenDlg.h"
#include "EinstellungenSpeichern.h"
#include "EinstellungenStatistikenDlg.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "HilfeDlg.h"
#include "NeuDlg.h"
#include "NeuerVersuch.h"
#include "PramoDienste.h"
#include "PramoLauf.h"
#include "Rohdatensatz.h"
#include "VersionsUndSystemDatenDlg.h"
#include "Versuch.h"

std::unique_ptr<CVersuch> OnNeuePruefnummer(CPramoLauf &lauf, const CAppEinstellungen &einst,
                                            QWidget *view, const std::function<CZeitpunkt()> &uhr,
                                            const CIdBelegt &belegt)
{
    // The dialog writes straight into this record through m_pVersuch; on Cancel the unique_ptr
    // frees it and null is returned.
    auto versuch = std::make_unique<CVersuch>();
    CNeuDlg dlg(lauf, einst, view);
    dlg.m_pVersuch = versuch.get();
    dlg.m_nIconID = 1174;
    if (dlg.DoModal() != pf::IdOk)
        return nullptr;
    // Part 0 of field 0 receives the identifier, under the prefix the dialog left on the record.
    // uhr is read only now, so the time is that of the OK.
    versuch->SetFeldTeil(0, 0, FreieVersuchId(GetQuellPraefix(*versuch), uhr(), belegt));
    versuch->InitPruefarten();
    return versuch;
}

bool OnMaterialNeuZuordnen(CVersuch &versuch, CPramoLauf &lauf, const CAppEinstellungen &einst,
                           QWidget *view)
{
    CNeuDlg dlg(lauf, einst, view);
    dlg.m_pVersuch = &versuch;
    dlg.m_nIconID = 9216;
    return dlg.DoModal() == pf::IdOk;
}

std::unique_ptr<CVersuch> OnDuplizieren(const CVersuch &quelle,
                                        const CSchluesselMenge &pruefnummern, QWidget *view,
                                        const std::function<CZeitpunkt()> &uhr,
                                        const CIdBelegt &belegt)
{
    CDublizierenDlg dlg(pruefnummern, view);
    dlg.m_strPraefix = GetQuellPraefix(quelle);
    dlg.m_nIconID = 9213;
    if (dlg.DoModal() != pf::IdOk)
        return nullptr;
    auto kopie = std::make_unique<CVersuch>();
    // The copy takes the number under the prefix the dialog checked it against, with today's date.
    DupliziereVersuch(quelle, *kopie, dlg.m_strPraefix, dlg.m_strPruefnummer, GetHeuteDatum(), "");
    kopie->SetFeldTeil(0, 0, FreieVersuchId(dlg.m_strPraefix, uhr(), belegt));
    return kopie;
}

bool OnGrunddaten(CVersuch &versuch, CPramoLauf &lauf, const CAppEinstellungen &einst,
                  QWidget *view, int iconId)
{
    // Shared by both dialog kinds through their common base; the status is written only when the
    // dialog ends with OK.
    const auto lauf_ = [&](CGrundBase &dlg) {
        dlg.m_pVersuch = &versuch;
        dlg.m_nIconID = iconId;
        dlg.m_strRechner = GetRechnername();
        if (dlg.DoModal() != pf::IdOk)
            return false;
        versuch.SetPruefartErledigt("VA_GRUND", dlg.m_strStatus);
        return true;
    };
    if (versuch.IsGleisschotter()) {
        CGrunddatenGSDlg dlg(lauf.m_mapKunden, einst.m_strDatenOrdner, view);
        return lauf_(dlg);
    }
    CGrunddatenDlg dlg(lauf.m_mapKunden, einst.m_strDatenOrdner, view);
    return lauf_(dlg);
}

bool OnAllgemeineEinstellungen(CAppEinstellungen &einst, QWidget *view)
{
    // The values in force, not the file's: when storing failed earlier in the run, the file
    // holds older ones, and an OK would quietly bring them back.
    CEinstellungenAllgDlg dlg(view);
    dlg.m_einstellungen = einst;
    dlg.m_nIconID = 9011;
    if (dlg.DoModal() != pf::IdOk)
        return false;
    // Stored before the values in force take the edited copy, which holds the colours too, since
    // OnFarbe writes them into it at once.
    SpeichereEinstellungen([&] { dlg.m_einstellungen.Speichern(); }, true, view);
    einst.Uebernimm(dlg.m_einstellungen);
    return true;
}

void OnEinstellungenNeuePruefnummern(QWidget *view)
{
    CEinstellungenDlg dlg(view);
    // The settings come from the file before the dialog shows them.
    dlg.Laden();
    dlg.m_nIconID = 9012;
    if (dlg.DoModal() == pf::IdOk)
        SpeichereEinstellungen([&] { dlg.Speichern(); }, true, view);
}

void OnEinstellungenStatistiken(QWidget *view)
{
    CEinstellungenStatistikenDlg dlg(view);
    dlg.m_bImmerBearbeitbar = true;
    dlg.m_einstellungen.Laden();
    dlg.m_nIconID = 9013;
    // Only the statistics program uses these, and it reads them from the file: values that
    // could not be stored do not hold anywhere.
    if (dlg.DoModal() == pf::IdOk)
        SpeichereEinstellungen([&] { dlg.m_einstellungen.Speichern(); }, false, view);
}

void OnTippsUndTricks(std::unique_ptr<CHilfeDlg> &tippsDlg)
{
    // Created once and kept in the caller's pointer, so later calls show the same window.
    if (!tippsDlg)
        tippsDlg = std::make_unique<CHilfeDlg>();
    tippsDlg->ZeigeOhneAktivieren();
}

bool OnRohdatensatz(CVersuch &versuch, QWidget *view, const CSchluesselMenge &pruefnummern,
                    const CSchluesselMenge &versuchIds, const CIdBelegt &archiviert)
{
    CDEBUGDlg dlg(pruefnummern, versuchIds, view);
    dlg.m_archiviert = archiviert;
    dlg.m_strText = GetRohtext(versuch);
    // The keys before the edit let the dialog tell a changed key from an unchanged one.
    dlg.m_alt = GetRohSchluessel(versuch);
    if (dlg.DoModal() != pf::IdOk)
        return false;
    // The text is written back only on OK, as the dialog left it after merging and checking.
    SetzeRohtext(versuch, dlg.m_strText);
    return true;
}

void OnVersionsUndSystemdaten(const CAppEinstellungen &einst, QWidget *frame)
{
    CVersionsUndSystemDatenDlg dlg(einst.m_strProgrammOrdner, einst.m_strDatenOrdner, frame);
    dlg.DoModal();
}

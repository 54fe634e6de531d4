#pragma once

// The handlers of the test-method buttons, each a template over its dialog class: a handler
// reaches its dialog only through the constructor, DoModal, m_nIconID and the members it fills
// and reads, so any class with those members serves. Given KeinDialog, a handler opens
// nothing.

#include "ButtonListbox.h"
#include "Form1View.h"
#include "PlattigkeitModell.h"
#include "StringTool.h"
#include "Testmethoden.h"
#include "Versuch.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "pmDialog.h"

#include <string>
#include <type_traits>

struct KeinDialog
{
};

template <class Dlg> inline constexpr bool kHatDialog = !std::is_same_v<Dlg, KeinDialog>;

namespace testmethoden {

// A click on item i of the button list: a planned method opens editable, any other only with
// Alt held and then view-only. Editing is allowed again on every way out.
template <class Handler> void Dispatch(CButtonListbox &liste, int i, Handler &&handler)
{
    if (i < 0 || i >= liste.GetAnzahl())
        return;
    struct Wieder
    {
        ~Wieder() { SetBearbeitenErlaubt(true); }
    } wieder;
    const bool geplant = liste.IstGeplant(i);
    SetBearbeitenErlaubt(geplant);
    if (geplant || liste.IsAlt())
        handler(liste.GetSchluessel(i));
}

// After OK: the row shows the change and every test is saved at once.
inline void Abschliessen(CForm1View &ansicht, int zeile)
{
    ansicht.AktualisiereZeile(zeile);
    ansicht.SpeichereDaten();
}

// Runs Dlg for the record v of row zeile: constructed with the view as parent (and the record
// where its constructor takes one), given the test number and what fuelle adds; only after OK
// uebernimm stores its results, then the row is refreshed and every test saved.
template <class Dlg, class Fuelle, class Uebernimm>
void OeffneFuer(CForm1View &ansicht, CVersuch *v, int zeile, int icon, Fuelle &&fuelle,
                Uebernimm &&uebernimm)
{
    if (!v)
        return;
    const auto lauf = [&](Dlg &dlg) {
        dlg.m_nIconID = icon;
        if constexpr (requires { dlg.m_strPruefNr; })
            dlg.m_strPruefNr = v->GetFeldTeil(1, 0);
        fuelle(dlg, *v);
        if (dlg.DoModal() != pf::IdOk)
            return;
        uebernimm(dlg, *v);
        Abschliessen(ansicht, zeile);
    };
    if constexpr (std::is_constructible_v<Dlg, CVersuch *, QWidget *>) {
        Dlg dlg(v, &ansicht);
        lauf(dlg);
    } else {
        Dlg dlg(&ansicht);
        lauf(dlg);
    }
}

// The same for the record of the command (CForm1View::GetAuswahl).
template <class Dlg, class Fuelle, class Uebernimm>
void Oeffne(CForm1View &ansicht, int icon, Fuelle &&fuelle, Uebernimm &&uebernimm)
{
    int zeile = -1;
    CVersuch *v = ansicht.GetAuswahl(zeile);
    OeffneFuer<Dlg>(ansicht, v, zeile, icon, fuelle, uebernimm);
}

// Dialogs given the whole field of their method (and the record, the material text, the mass
// after sieving where they have those members), storing it back whole.
template <class Dlg> void FeldDialog(CForm1View &ansicht, const char *key, int feld, int icon)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, icon,
            [feld](Dlg &dlg, CVersuch &v) {
                dlg.m_strDaten = v.GetFeld(feld);
                if constexpr (requires { dlg.m_pVersuch; })
                    dlg.m_pVersuch = &v;
                if constexpr (requires { dlg.m_strMaterial; })
                    dlg.m_strMaterial = v.GetFeld(5);
                if constexpr (requires { dlg.m_strGesamtmasse; })
                    dlg.m_strGesamtmasse = v.GetFeldTeil(18, 2);
            },
            [key, feld](Dlg &dlg, CVersuch &v) {
                SpeichereFeld(v, key, feld, dlg.m_strDaten, dlg.m_strStatus);
            });
}

// Dialogs that write their own part of the record and hand back only the status.
template <class Dlg>
void SelbstSpeichernderDialog(CForm1View &ansicht, const char *key, int icon, CVersuch *v,
                              int zeile)
{
    if constexpr (kHatDialog<Dlg>)
        OeffneFuer<Dlg>(
            ansicht, v, zeile, icon,
            [](Dlg &dlg, CVersuch &v) {
                if constexpr (requires { dlg.m_pVersuch; })
                    dlg.m_pVersuch = &v;
            },
            [key](Dlg &dlg, CVersuch &v) { v.SetPruefartErledigt(key, dlg.m_strStatus); });
}

template <class Dlg> void Plattigkeit(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, 9215,
            [](Dlg &dlg, CVersuch &v) {
                dlg.m_strDaten = v.GetFeld(23);
                dlg.m_strAnforderung = GetMaterialEintragTeil(v, "VA_PLATT", 1);
                // Railway ballast's flakiness keeps its totals there.
                if (CPlattigkeitModell::IstEigeneDaten(v.GetFeld(23))) {
                    dlg.m_strRueckstand80 = v.GetFeldTeil(23, 11);
                    dlg.m_strDurchgang4 = v.GetFeldTeil(23, 12);
                }
                dlg.m_pVersuch = &v;
            },
            [](Dlg &dlg, CVersuch &v) {
                SpeicherePlattigkeit(v,
                                     {dlg.m_strDaten, dlg.m_strAnforderung, dlg.m_strRueckstand80,
                                      dlg.m_strDurchgang4, dlg.m_strPlattigkeit, dlg.m_strStatus});
            });
}

template <class Dlg> void Wassergehalt(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, 9203,
            [](Dlg &dlg, CVersuch &v) {
                // A field water absorption wrote opens as a new test.
                if (!IstWassergehaltFeld(v.GetFeld(17))) {
                    dlg.m_strAnforderung = GetMaterialEintragTeil(v, "VA_WASSERG", 1);
                    return;
                }
                dlg.m_strWassergehalt = v.GetFeldTeil(17, 0);
                dlg.m_strAnforderung = v.GetFeldTeil(17, 1);
                dlg.m_strNasseProbe = v.GetFeldTeil(17, 4);
                dlg.m_strTrockeneProbe = v.GetFeldTeil(17, 5);
            },
            [](Dlg &dlg, CVersuch &v) {
                SpeichereWassergehalt(v, {dlg.m_strWassergehalt, dlg.m_strAnforderung,
                                          dlg.m_strNasseProbe, dlg.m_strTrockeneProbe,
                                          dlg.m_strStatus});
            });
}

template <class Dlg> void Fliesskoeffizient(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, 0,
            [](Dlg &dlg, CVersuch &v) {
                if (v.GetFeld(13).empty()) {
                    dlg.m_strAnforderung = GetMaterialEintragTeil(v, "VA_FLIESSK", 1);
                    return;
                }
                for (int i = 0; i < 5; ++i)
                    dlg.m_strEinzelwert[i] = v.GetFeldTeil(13, i);
                dlg.m_strAnforderung = v.GetFeldTeil(13, 6);
                dlg.m_strRohdichte = v.GetFeldTeil(13, 9);
                dlg.m_strReferenzFliesszeit = FliesszeitReferenz(v);
            },
            [](Dlg &dlg, CVersuch &v) {
                CFliesskoeffizientErgebnis e;
                for (int i = 0; i < 5; ++i)
                    e.einzelwerte[static_cast<std::size_t>(i)] = dlg.m_strEinzelwert[i];
                e.fliesskoeffizient = dlg.m_strFliesskoeffizient;
                e.anforderung = dlg.m_strAnforderung;
                e.rohdichte = dlg.m_strRohdichte;
                e.referenz = dlg.m_strReferenzFliesszeit;
                e.status = dlg.m_strStatus;
                SpeichereFliesskoeffizient(v, e);
            });
}

template <class Dlg> void Organisch(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, 9208, [](Dlg &dlg, CVersuch &v) { dlg.m_strDaten = v.GetFeld(19); },
            [](Dlg &dlg, CVersuch &v) { SpeichereOrganisch(v, dlg.m_strDaten); });
}

template <class Dlg> void Petrographie(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, 9206, [](Dlg &dlg, CVersuch &v) { dlg.m_strDaten = v.GetFeld(21); },
            [](Dlg &dlg, CVersuch &v) {
                SpeicherePetrographie(v, dlg.m_strDaten, dlg.m_strStatus);
            });
}

template <class Allgemein, class Korngemisch> void Recycling(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Allgemein> || kHatDialog<Korngemisch>) {
        int zeile = -1;
        CVersuch *v = ansicht.GetAuswahl(zeile);
        if (!v)
            return;
        if (v->IsKorngemischMaterial()) {
            if constexpr (kHatDialog<Korngemisch>)
                OeffneFuer<Korngemisch>(
                    ansicht, v, zeile, 9202,
                    [](Korngemisch &dlg, CVersuch &v) {
                        dlg.m_strDaten = v.GetFeld(15);
                        dlg.m_nKorngemisch = 1;
                    },
                    [](Korngemisch &dlg, CVersuch &v) {
                        SpeichereRecycling(v, dlg.m_strDaten, dlg.m_strStatus, nullptr);
                    });
        } else if constexpr (kHatDialog<Allgemein>) {
            OeffneFuer<Allgemein>(
                ansicht, v, zeile, 9202,
                [](Allgemein &dlg, CVersuch &v) {
                    dlg.m_strDaten = v.GetFeld(15);
                    const CStringTool eintrag(v.GetNebenpruefungEintrag("VA_RCZUS"));
                    dlg.m_strBestandteile = eintrag.GetField('|', 1);
                    dlg.m_strSollwerte = eintrag.GetField('|', 2);
                },
                [](Allgemein &dlg, CVersuch &v) {
                    SpeichereRecycling(v, dlg.m_strDaten, dlg.m_strStatus, &dlg.m_strStatistik);
                });
        }
    }
}

template <class Dlg> void Alkali(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Dlg>)
        Oeffne<Dlg>(
            ansicht, 0,
            [](Dlg &dlg, CVersuch &v) {
                dlg.m_strDaten = v.GetFeld(24);
                dlg.m_strMassen = v.GetFeldTeil(27, 0);
                dlg.m_strAnforderungEintrag = v.GetNebenpruefungEintrag("VA_ALKALI");
            },
            [](Dlg &dlg, CVersuch &v) {
                SpeichereFeld(v, "VA_ALKALI", 24, dlg.m_strDaten, dlg.m_strStatus);
            });
}

// "VA_KORNF": the material's entry chooses the simple or the full dialog; without an entry the
// user is asked.
template <class Voll, class Einfach> void Kornform(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Voll> || kHatDialog<Einfach>) {
        int zeile = -1;
        CVersuch *v = ansicht.GetAuswahl(zeile);
        if (!v)
            return;
        std::string modus = GetMaterialEintragTeil(*v, "VA_KORNF", 2);
        if (!HatMaterialEintrag(*v, "VA_KORNF") &&
            pf::MessageBox("Einfachen Kornform Dialog testen (sonst Standard Dialog) ?\n", {},
                           pf::MbYesNo | pf::MbIconQuestion, &ansicht) == pf::Answer::Yes)
            modus = "0";
        const auto fuelle = [](auto &dlg, CVersuch &v) {
            dlg.m_strDaten = v.GetFeld(12);
            dlg.m_strMaterialDatensatz = v.GetFeld(25);
        };
        if (modus == "0") {
            if constexpr (kHatDialog<Einfach>)
                OeffneFuer<Einfach>(ansicht, v, zeile, 9214, fuelle, [](Einfach &dlg, CVersuch &v) {
                    SpeichereKornformEinfach(v, dlg.m_strDaten, dlg.m_strStatus);
                });
        } else if constexpr (kHatDialog<Voll>) {
            OeffneFuer<Voll>(ansicht, v, zeile, 9214, fuelle, [](Voll &dlg, CVersuch &v) {
                SpeichereKornform(v, dlg.m_strDaten, dlg.m_strStatus);
            });
        }
    }
}

// "VA_GS_KORNFORM": railway ballast or an aggregate mixture of the catalogue; other materials
// open nothing.
template <class Gleisschotter, class Gemisch> void KornformGleisschotter(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Gleisschotter> || kHatDialog<Gemisch>) {
        int zeile = -1;
        CVersuch *v = ansicht.GetAuswahl(zeile);
        if (!v)
            return;
        const auto fuelle = [](auto &dlg, CVersuch &v) {
            dlg.m_strMaterial = v.GetFeld(5);
            dlg.m_strDaten = v.GetFeld(12);
            dlg.m_pVersuch = &v;
        };
        if (v->IsGleisschotter()) {
            if constexpr (kHatDialog<Gleisschotter>)
                OeffneFuer<Gleisschotter>(
                    ansicht, v, zeile, 0, fuelle, [](Gleisschotter &dlg, CVersuch &v) {
                        SpeichereKornformGleisschotter(v, dlg.m_strDaten, dlg.m_strStatus);
                    });
        } else if (v->IsKorngemischMaterial()) {
            if constexpr (kHatDialog<Gemisch>)
                OeffneFuer<Gemisch>(ansicht, v, zeile, 0, fuelle, [](Gemisch &dlg, CVersuch &v) {
                    SpeichereKornformGemisch(v, dlg.m_strDaten, dlg.m_strStatus);
                });
        }
    }
}

// "VA_WBS": the chooser while the kind is open, then the sheet of the kind. What the user
// confirmed is stored: the sheet's text after OK, or the last Apply when the sheet was then
// cancelled; nothing from a view-only sheet.
template <class Auswahl, class Groesse, class Masse> void Wasserbausteine(CForm1View &ansicht)
{
    if constexpr (kHatDialog<Groesse> || kHatDialog<Masse>) {
        int zeile = -1;
        CVersuch *v = ansicht.GetAuswahl(zeile);
        if (!v)
            return;
        std::string art = v->GetFeldTeil(26, 0);
        if (art.empty()) {
            if constexpr (kHatDialog<Auswahl>) {
                Auswahl wahl(&ansicht);
                wahl.DoModal();
                if (wahl.m_nAuswahl == 1)
                    art = "1";
                else if (wahl.m_nAuswahl == 2)
                    art = "2";
                else
                    return;
            } else {
                return;
            }
        }
        const auto lauf = [&](auto &sheet) {
            sheet.m_page1.m_strPruefNr = v->GetFeldTeil(1, 0);
            sheet.m_page1.m_strDaten = v->GetFeld(26);
            const bool ok = sheet.DoModal() == pf::IdOk;
            if (!IstBearbeitenErlaubt())
                return;
            const auto &seite = sheet.m_page1;
            bool gespeichert = false;
            if (ok)
                gespeichert = SpeichereWasserbausteine(*v, seite.m_strDaten, seite.m_strStatus);
            else if (seite.m_bUebernommen)
                gespeichert = SpeichereWasserbausteine(*v, seite.m_strDatenUebernommen,
                                                       seite.m_strStatusUebernommen);
            if (gespeichert)
                Abschliessen(ansicht, zeile);
        };
        if (art == "1") {
            if constexpr (kHatDialog<Groesse>) {
                Groesse sheet(&ansicht);
                lauf(sheet);
            }
        } else if constexpr (kHatDialog<Masse>) {
            Masse sheet(&ansicht);
            lauf(sheet);
        }
    }
}

} // namespace testmethoden

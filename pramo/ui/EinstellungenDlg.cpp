/*
 * Edits four defaults for new tests and for the crushed-particles test. The constructor lays out
 * the three groups, Laden fills the members from the profile, exchange moves them between members
 * and controls, and Speichern writes them back under the same sections and keys. The profile
 * changes only when Speichern runs.
 */
#include "EinstellungenDlg.h"

#include "AppEinstellungen.h"
#include "platform/ControlsLayout.h"

CEinstellungenDlg::CEinstellungenDlg(QWidget *pParent)
    : CpmDialog(IDD, "Einstellungen für neue Prüfnummern", pParent)
{
    QGroupBox *siebung = addGroup(4401, "Siebung");
    QRadioButton *trocken =
        addRadio(1027, "Trockensiebung\nggf. mit Ausweisung eines Siebverlustes", true);
    QRadioButton *nass =
        addRadio(1026, "Nasssiebung\nmit Berechung der abschlämmbaren Bestandteile");
    QGroupBox *eingabe = addGroup(4402, "Art der Auswaageneingabe");
    QRadioButton *stetig = addRadio(1028, "stetig", true);
    QRadioButton *polygon = addRadio(1029, "als Polygonzug");
    QCheckBox *summe = addCheck(IDC_SUMMENMODUS, "erfolgt im Summenmodus");
    QGroupBox *bruch = addGroup(4403, "Bruchflächigkeit");
    QRadioButton *eine = addRadio(1030, "mit einer Kornklasse", true);
    QRadioButton *mehrere = addRadio(1031, "mit mehreren Kornklassen");
    setLayout(pf::vbox(
        {pf::boxed(siebung, pf::vbox({trocken, nass, pf::hbox({stetig, polygon, pf::stretch()})})),
         pf::boxed(eingabe, pf::vbox({summe})), pf::boxed(bruch, pf::vbox({eine, mehrere})),
         addOkCancel()}));
}

void CEinstellungenDlg::Laden()
{
    const CProfil &profil = GetProfil();
    // Missing keys give 0 for the three sieving values and 1 for the crushed-particles mode, so
    // the class defaults (-1, -1, 2) never survive a Laden.
    m_nKurvenverlauf = profil.GetProfileInt("Siebungen", "defaultKurvenverlauf", 0);
    m_nSiebung = profil.GetProfileInt("Siebungen", "defaultTrockenNass", 0);
    m_bSummenmodus = profil.GetProfileInt("Siebungen", "defaultSummenmodus", 0);
    m_nBruchflaechigkeit = profil.GetProfileInt("Bruchflaechigkeit", "BrechnungModus", 1);
}

void CEinstellungenDlg::Speichern() const
{
    CProfil &profil = GetProfil();
    profil.WriteProfileInt("Siebungen", "defaultKurvenverlauf", m_nKurvenverlauf);
    profil.WriteProfileInt("Siebungen", "defaultTrockenNass", m_nSiebung);
    profil.WriteProfileInt("Siebungen", "defaultSummenmodus", m_bSummenmodus);
    profil.WriteProfileInt("Bruchflaechigkeit", "BrechnungModus", m_nBruchflaechigkeit);
}

bool CEinstellungenDlg::exchange(bool save)
{
    // With save false the members set the controls, with save true the controls set the members;
    // nothing here can fail, so it always returns true.
    exchangeCheck(save, IDC_SUMMENMODUS, m_bSummenmodus);
    exchangeRadio(save, IDC_STETIG, m_nKurvenverlauf);
    exchangeRadio(save, IDC_TROCKEN, m_nSiebung);
    exchangeRadio(save, IDC_EINE_KLASSE, m_nBruchflaechigkeit);
    return true;
}

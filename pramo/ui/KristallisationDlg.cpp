/*
 * Implements the crystallisation test dialog. It has a 40–50 mm row and a 31.5–40 mm row, each
 * with entered start and end masses, plus a sum row with the passing portion in grams and percent.
 * Below the table come the total share against a fixed limit, a button that takes the start masses
 * from the sieve data, and a salt choice that is hidden. Every calculation runs through exchange
 * into CKristallisationModell, through Berechne, and then back out, after which ZeigeMarken shows
 * the result from the model's status.
 */
#include "KristallisationDlg.h"

#include "LangFile.h"
#include "Versuch.h"
#include "Zahlen.h"
#include "platform/ControlsLayout.h"
#include "platform/MessageBox.h"

CKristallisationDlg::CKristallisationDlg(QWidget *pParent)
    : CPruefmethodeDlg(IDD, "Kristallisation", pParent)
{
    const auto kopf = [this](int id, const char *text) {
        QLabel *l = addStatic(id, text);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        return l;
    };
    QLabel *einText = kopf(3000, "Einwaage\n\n[g]");
    QLabel *rueckText = kopf(3001, "Rückwaage\n\n[g]");
    QLabel *verlustText = kopf(3002, "Anteil < 22.4 mm\n\n[g]");
    QLabel *anteilText = kopf(3003, "Anteil < 22.4 mm\n\n[%]");
    const char *zeilen[3] = {"40 - 50 mm", "31.5 - 40 mm", "Summe"};
    QLabel *zeile[3];
    QWidget *zelle[3][4];
    for (int z = 0; z < 3; ++z)
        zeile[z] = addStatic(3004 + z, zeilen[z]);
    // Tab order: the entered masses first, row by row.
    for (int z = 0; z < 2; ++z) {
        zelle[z][0] = ErzeugeZahlenfeld(IDC_EINWAAGE[z], 9);
        zelle[z][1] = ErzeugeZahlenfeld(IDC_RUECKWAAGE[z], 9);
    }
    // In the sum row the masses are displays, because the model fills them in.
    zelle[2][0] = ErzeugeAnzeige(IDC_EINWAAGE[2], 9);
    zelle[2][1] = ErzeugeAnzeige(IDC_RUECKWAAGE[2], 9);
    for (int z = 0; z < 3; ++z) {
        zelle[z][2] = ErzeugeAnzeige(IDC_VERLUST[z], 9);
        zelle[z][3] = ErzeugeAnzeige(IDC_ANTEIL[z], 9);
    }
    QLabel *gesamtText = addStatic(3007, "Anteil < 22.4 mm:");
    QWidget *gesamt = ErzeugeAnzeige(IDC_GESAMTANTEIL, 9);
    QLabel *sollText = addStatic(3008, "Soll:");
    // The target is a plain label. Its text comes from m_strSoll through exchange.
    QLabel *soll = addStatic(IDC_SOLL, "");
    QWidget *marken = ErzeugeMarkenpaar();
    QPushButton *uebernehmen = addButton(IDC_UEBERNEHMEN, "Einwaagen aus der Siebung übernehmen");
    QLabel *salzText = addStatic(3009, "Salz:");
    QComboBox *salz = addCombo(IDC_SALZ);
    addItem(IDC_SALZ, "Natriumsulfat (Na)");
    addItem(IDC_SALZ, "Magnesiumsulfat (Mg)");
    // The third entry has empty text. Picking it gives an empty salt name, just as picking nothing
    // does.
    addItem(IDC_SALZ, "");
    // Hidden only. The combo still takes part in exchange, so the stored index and name keep being
    // read and written.
    salzText->hide();
    salz->hide();

    setLayout(pf::vbox({pf::grid({{nullptr, einText, rueckText, verlustText, anteilText},
                                  {zeile[0], zelle[0][0], zelle[0][1], zelle[0][2], zelle[0][3]},
                                  {zeile[1], zelle[1][0], zelle[1][1], zelle[1][2], zelle[1][3]},
                                  {zeile[2], zelle[2][0], zelle[2][1], zelle[2][2], zelle[2][3]}}),
                        pf::hbox({gesamtText, gesamt, pf::LayoutItem::gap(12), sollText, soll,
                                  marken, pf::stretch()}),
                        pf::hbox({uebernehmen, pf::stretch(), salzText, salz}), addOkCancel()}));
    SetTitel(5233, "Kristallisation   Prüf-Nr.: ");
    SetBerechnungsFelder({IDC_EINWAAGE[0], IDC_EINWAAGE[1], IDC_RUECKWAAGE[0], IDC_RUECKWAAGE[1]});
}

bool CKristallisationDlg::OnInitDialog()
{
    m_modell.Lade(m_strDaten);
    // Formatted with one decimal, so a limit of 5 would show as "<= 5.0".
    m_strSoll = "<= " + FormatFixed(CKristallisationModell::kGrenzwert, 1);
    CPruefmethodeDlg::OnInitDialog();
    Berechne();
    return true;
}

bool CKristallisationDlg::exchange(bool save)
{
    for (int z = 0; z < 3; ++z) {
        exchangeText(save, IDC_EINWAAGE[z], m_modell.m_strEinwaage[z]);
        exchangeText(save, IDC_RUECKWAAGE[z], m_modell.m_strRueckwaage[z]);
        exchangeText(save, IDC_VERLUST[z], m_modell.m_strVerlust[z]);
        exchangeText(save, IDC_ANTEIL[z], m_modell.m_strAnteil[z]);
    }
    // The total field always shows the sum row's share. On save its text goes into this copy and
    // is dropped, so the model is not changed by it.
    std::string gesamt = m_modell.m_strAnteil[2];
    exchangeText(save, IDC_GESAMTANTEIL, gesamt);
    exchangeText(save, IDC_SOLL, m_strSoll);
    exchangeIndex(save, IDC_SALZ, m_modell.m_nSalz);
    if (save)
        m_modell.m_strSalz = m_modell.m_nSalz >= 0 ? itemText(IDC_SALZ, m_modell.m_nSalz) : "";
    return true;
}

void CKristallisationDlg::onCommand(int id, pf::Notify code)
{
    if (id == IDC_UEBERNEHMEN && code == pf::Notify::Clicked)
        UebernimmEinwaagen();
    else
        CPruefmethodeDlg::onCommand(id, code);
}

void CKristallisationDlg::UebernimmEinwaagen()
{
    // Part 2 of field 27 goes to the 40–50 mm row and part 1 to the 31.5–40 mm row. Without a test
    // object both are empty.
    const std::string masse40 = m_pVersuch ? m_pVersuch->GetFeldTeil(27, 2) : "";
    const std::string masse31 = m_pVersuch ? m_pVersuch->GetFeldTeil(27, 1) : "";
    // If either part is missing, only the message is shown and no value changes.
    if (masse40.empty() || masse31.empty()) {
        pf::MessageBox(Uebersetzt(5234, "Es sind noch keine Siebungsdaten vorhanden!"),
                       Uebersetzt(5232, "Keine Daten vorhanden"), pf::MbIconExclamation, this);
        return;
    }
    // Reading the controls first keeps the end masses and the salt typed so far, because
    // exchange(false) then rewrites every control from the model.
    exchange(true);
    m_modell.m_strEinwaage[0] = masse40;
    m_modell.m_strEinwaage[1] = masse31;
    exchange(false);
    Berechne();
}

void CKristallisationDlg::Berechne()
{
    exchange(true);
    m_modell.Berechne();
    exchange(false);
    ZeigeMarken(m_modell.GetStatus());
}

void CKristallisationDlg::Speichere()
{
    // Recomputes from the model's current strings without reading the controls, so the stored data
    // and status always come from the same calculation.
    m_modell.Berechne();
    m_strDaten = m_modell.GetDaten();
    m_strStatus = m_modell.GetStatus();
}

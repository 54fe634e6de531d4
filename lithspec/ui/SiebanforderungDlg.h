#pragma once

#include "pmDialog.h"

#include <filesystem>
#include <string>

namespace pf {
class PaintArea;
}

namespace lithspec {

// The category field of a requirement, drawn with its markup, bold.
pf::PaintArea *ErzeugeKategorieFeld(pf::ControlHost &fenster, int id);

// Dialog 511: one grading requirement. In: the entry (empty for a new one), the tower (sizes
// separated by blanks) and the requirement lines; out after OK: entry and lines.
class CSiebanforderungDlg : public CpmDialog
{
public:
    static constexpr int IDD = 511;
    static constexpr int IDC_SIEB = 1082;
    static constexpr int IDC_SIEB_WAEHLEN = 1080;
    static constexpr int IDC_SIEB2 = 1083;
    static constexpr int IDC_SIEB2_WAEHLEN = 1084;
    static constexpr int IDC_UNTEN = 1027;
    static constexpr int IDC_UNTEN_EINHEIT = 1029;
    static constexpr int IDC_RELATION = 1025;
    static constexpr int IDC_WERT = 1026;
    static constexpr int IDC_DURCHGANG = 1075;
    static constexpr int IDC_RUECKSTAND = 1076;
    static constexpr int IDC_RUECKSTAND_TEXT = 1081;
    static constexpr int IDC_BEZUG_TEXT = 1050;
    static constexpr int IDC_BEZEICHNUNG = 1031;
    static constexpr int IDC_KATEGORIEN = 1078;
    static constexpr int IDC_KATEGORIEN_WAEHLEN = 1079;
    static constexpr int IDC_ZEICHNEN = 1028;
    static constexpr int IDC_AUSWERTEN = 1030;
    static constexpr int IDC_LINIE = 1099;
    static constexpr int IDC_LINIENNAME = 1100;
    static constexpr int IDC_HILFE = 1077;

    explicit CSiebanforderungDlg(std::filesystem::path datenOrdner, QWidget *parent = nullptr);

    std::string m_strEintrag, m_strTurm, m_strLinien;

    void OnRelationGeaendert();
    void AktualisiereBezugOptionen();
    void PruefeGrenzen();

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void WaehleSieb(int feld);
    void OnKategorien();
    void ZeigeLinienname();

    std::filesystem::path m_datenOrdner;
    int m_nLinie = 0;
    // The limits as the entry held them: leaving a field nobody edited keeps a text that is no
    // plain decimal as it stands.
    std::string m_strUntenGespeichert, m_strWertGespeichert;
};

// Dialog 582: a sieve of the tower or another one.
class CSiebDlg : public CpmDialog
{
public:
    static constexpr int IDD = 582;
    static constexpr int IDC_LISTE = 1586;
    static constexpr int IDC_ANDERES = 1083;
    static constexpr int IDC_ANDERES_TEXT = 1084;

    explicit CSiebDlg(QWidget *parent = nullptr);
    std::string m_strTurm, m_strSieb;

    void PruefeAuswahl();

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;
};

// Dialog 580: up to three categories of the catalogue "Kategorien.db".
class CKategorieDlg : public CpmDialog
{
public:
    static constexpr int IDD = 580;
    static constexpr int IDC_ALLE = 101;
    static constexpr int IDC_GEWAEHLT = 1009;

    explicit CKategorieDlg(QWidget *parent = nullptr);
    // False when the catalogue cannot be opened.
    bool LadeKategorien(const std::filesystem::path &datenOrdner);
    void OnAuswahlGeaendert();

    std::string m_strKategorien;
    std::vector<std::string> m_aKatalog;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    std::vector<int> m_aVorher;
};

} // namespace lithspec

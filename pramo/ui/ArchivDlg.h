#pragma once

#include "pmDialog.h"

#include <string>
#include <vector>

namespace pf {
class ListView;
}

// A list of years and months with check boxes that hang together: a year passes its mark to
// its months, and a year is marked exactly when all its listed months are.
class CMonatsauswahlDlg : public CpmDialog
{
public:
    static constexpr int IDC_ORDNER_TEXT = 3000;
    static constexpr int IDC_HINWEIS = 3001;
    static constexpr int IDC_LISTE = 101;
    static constexpr int kVerknuepfTimer = 33;

    // On OK: the six-character keys of the checked rows, in list order.
    std::vector<std::string> m_aGewaehlt;
    std::string m_strOrdner;

    // Row i's check mark (tests and pictures).
    bool IstMarkiert(int zeile) const;
    void SetMarkiert(int zeile, bool an);
    int Zeilen() const;
    std::string Schluessel(int zeile) const;

protected:
    CMonatsauswahlDlg(int idd, std::string_view titel, int ordnerEdit, std::string_view hinweis,
                      QWidget *pParent);
    // Appends a row: shown texts, then the hidden key.
    void NeueZeile(const std::vector<std::string> &texte, const std::string &schluessel);
    // The archive folder in its field, wide enough to be read whole.
    void ZeigeOrdner();
    void onTimer(int id) override;
    void onOk() override;

    pf::ListView *m_liste = nullptr;
    int m_nOrdnerEdit;

private:
    void Verknuepfe();
    int m_nGeaendert = -1;
    int m_nSchluesselSpalte = 0;
};

// Which months to archive: entries "key|count" (years and months) in, checked months out.
class CArchivierenDlg : public CMonatsauswahlDlg
{
public:
    static constexpr int IDD = 505;
    static constexpr int IDC_ORDNER = 8001;
    CArchivierenDlg(std::vector<std::string> eintraege, std::string ordner,
                    QWidget *pParent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::string> m_aEintraege;
};

// Which archive files to restore: month keys in (ascending), checked months out.
class CDearchivierenDlg : public CMonatsauswahlDlg
{
public:
    static constexpr int IDD = 508;
    static constexpr int IDC_ORDNER = 1007;
    CDearchivierenDlg(std::vector<std::string> monate, std::string ordner,
                      QWidget *pParent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    std::vector<std::string> m_aMonate;
};

// The log of an archive run or a restore in a fixed-pitch read-only field.
class CProtokollDlg : public CpmDialog
{
public:
    static constexpr int IDC_LOG = 1007;
    std::string m_strLog;

protected:
    CProtokollDlg(int idd, std::string_view titel, QWidget *pParent);
    bool OnInitDialog() override;
};

class CArchivierungsProtokollDlg : public CProtokollDlg
{
public:
    static constexpr int IDD = 506;
    static constexpr int IDC_FUSSNOTE = 1237;
    explicit CArchivierungsProtokollDlg(QWidget *pParent = nullptr);
    bool m_bFussnote = false;

protected:
    bool OnInitDialog() override;
};

class CDearchivierungsProtokollDlg : public CProtokollDlg
{
public:
    static constexpr int IDD = 509;
    static constexpr int IDC_HINWEIS = 3000;
    explicit CDearchivierungsProtokollDlg(QWidget *pParent = nullptr);
};

// The two counts of an import, and the tests not imported because an archive file holds them.
class CImportStatistikDlg : public CpmDialog
{
public:
    static constexpr int IDD = 526;
    static constexpr int IDC_IMPORTIERT = 1198;
    static constexpr int IDC_NICHT_IMPORTIERT = 1200;
    static constexpr int IDC_IM_ARCHIV = 1202;
    static constexpr int IDC_IM_ARCHIV_TEXT = 3005;
    explicit CImportStatistikDlg(QWidget *pParent = nullptr);
    int m_nImportiert = 0;
    int m_nNichtImportiert = 0;
    // Each as "number (identifier)"; the list is shown only when it has any.
    std::vector<std::string> m_aImArchiv;

protected:
    bool OnInitDialog() override;
};

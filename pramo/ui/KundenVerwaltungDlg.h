#pragma once

#include "pmDialog.h"

#include <filesystem>
#include <string>

// The customer management: creates, renames and deletes the customers of "kunden.dat".
class CKundenVerwaltungDlg : public CpmDialog
{
public:
    CKundenVerwaltungDlg(std::filesystem::path datenOrdner, std::string betreiberNr,
                         std::string werkNr, QWidget *parent = nullptr);

    static constexpr int kVorlage = 592;
    static constexpr int kListe = 101;

    // Fills the list from the file; writes all rows to it.
    void LeseKunden();
    bool SchreibeKunden();

    bool m_bGeaendert = false;

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCancel() override;
    void onCommand(int id, pf::Notify code) override;

private:
    void OnNeuerKunde();
    void OnNameAendern();
    void OnLoeschen();
    void Schliessen();

    std::filesystem::path m_datenOrdner;
    std::string m_strBetreiberNr;
    std::string m_strWerkNr;
    bool m_bDateiSchreibbar = true;
};

// Asks for a customer's name; the caller gives the title.
class CKundeNeuAendernDlg : public CpmDialog
{
public:
    CKundeNeuAendernDlg(std::string titel, std::string name, QWidget *parent = nullptr);

    static constexpr int kVorlage = 533;

    std::string m_strTitel;
    std::string m_strName;

protected:
    bool OnInitDialog() override;
    bool exchange(bool save) override;
};

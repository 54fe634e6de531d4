#pragma once

#include "Nebenpruefungen.h"
#include "pmDialog.h"

#include <map>
#include <memory>
#include <string>

namespace lithspec {

// Base of the details dialogs of the secondary tests: the editor hands in the details text
// (empty when there are none yet) and takes it back after OK.
class CNebenDlg : public CpmDialog
{
public:
    CNebenDlg(int idd, std::string_view titel, std::string code, QWidget *parent);
    std::string m_strDetails;
    const std::string m_strCode;

protected:
    // The limit fields' texts as the entry filled them. Leaving a field nobody edited keeps a
    // text that is no plain decimal ("nan", "1e999", "1e3" written elsewhere) as it stands;
    // a plain decimal and whatever a user types are normalised.
    void MerkeGespeichert(int id);
    bool BleibtWieGespeichert(int id) const;
    // OK stays disabled while a limit field holds a text that is no number; Cancel keeps the
    // entry as it was.
    void PruefeOk();
    void dispatch(int id, pf::Notify code) override;

private:
    std::map<int, std::string> m_gespeichert;
};

// The five value dialogs: one value (edit 8001) and its relation (list 1025).
class CNebenWertDlg : public CNebenDlg
{
public:
    static constexpr int IDC_WERT = 8001;
    static constexpr int IDC_RELATION = 1025;
    CNebenWertDlg(int idd, std::string_view titel, std::string code, int nachkomma,
                  std::string_view beschriftung, QWidget *parent);

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    int m_nNachkomma;
};

class CNeben100mmDlg : public CNebenWertDlg
{
public:
    explicit CNeben100mmDlg(QWidget *parent = nullptr);
};
class CNebenUWertDlg : public CNebenWertDlg
{
public:
    explicit CNebenUWertDlg(QWidget *parent = nullptr);
};
class CNebenWassergehaltDlg : public CNebenWertDlg
{
public:
    explicit CNebenWassergehaltDlg(QWidget *parent = nullptr);
};
class CNebenPlattigkeitDlg : public CNebenWertDlg
{
public:
    explicit CNebenPlattigkeitDlg(QWidget *parent = nullptr);
};
class CNebenFliesskoefizientDlg : public CNebenWertDlg
{
public:
    explicit CNebenFliesskoefizientDlg(QWidget *parent = nullptr);
};

// Dialog 590: the two alkali classes.
class CNebenAlkali : public CNebenDlg
{
public:
    static constexpr int IDC_O = 1077;  // radio group 1077, 1047, 1046, 1075
    static constexpr int IDC_OF = 1076; // radio group 1076, 1050, 1049, 1078
    CNebenAlkali(std::string code, QWidget *parent = nullptr);

protected:
    bool OnInitDialog() override;
    void onOk() override;
};

// Dialog 617: sand equivalent.
class CNebenSandeq : public CNebenDlg
{
public:
    static constexpr int IDC_RELATION = 1025;
    static constexpr int IDC_MITTEL = 1012;
    static constexpr int IDC_LETZTE = 1013;
    static constexpr int IDC_DATUM = 314;
    CNebenSandeq(std::string code, QWidget *parent = nullptr);

protected:
    bool OnInitDialog() override;
    void onCommand(int id, pf::Notify code) override;
    void onOk() override;
};

// Dialog 540: crushed surfaces, five rows and the fraction list.
class CNebenBruchflaechigkeit2Dlg : public CNebenDlg
{
public:
    static constexpr int IDD = 540;
    // Lower field, relation, value of the rows "> 50%", ">= 90%", ">= 50% .. < 90%",
    // ">= 10% .. < 50%", "< 10%".
    static constexpr int kZeilen[5][3] = {{1087, 1086, 1088},
                                          {1028, 1030, 1031},
                                          {1032, 1033, 1034},
                                          {1035, 1036, 1037},
                                          {1038, 1039, 1040}};
    static constexpr int IDC_FRAKTIONEN = 1090;
    static constexpr int IDC_AENDERN = 1175;
    explicit CNebenBruchflaechigkeit2Dlg(QWidget *parent = nullptr);

    void AktualisiereUntergrenzen();

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;
};

// Dialog 541: particle shape.
class CNebenKornformDlg : public CNebenDlg
{
public:
    static constexpr int IDD = 541;
    static constexpr int IDC_MAX = 1057;
    static constexpr int IDC_MODUS = 1046; // radio 1046 = 0, 1047 = 1
    static constexpr int IDC_UNTEN = 1048;
    static constexpr int IDC_OBEN = 1053;
    static constexpr int IDC_HINZU = 1049;
    static constexpr int IDC_LOESCHEN = 1058;
    static constexpr int IDC_LISTE = 101;
    static constexpr int IDC_PLATZHALTER = 1059;
    explicit CNebenKornformDlg(QWidget *parent = nullptr);

    void SetzeModus(int modus);

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;

private:
    std::vector<std::string> Fraktionen() const;
};

// Dialog 542: constituents, 12 names (1038 ...) and limits (1020 ...).
class CNebenStofflZusammensetzungDlg : public CNebenDlg
{
public:
    static constexpr int IDC_NAME0 = 1038;
    static constexpr int IDC_GRENZE0 = 1020;
    explicit CNebenStofflZusammensetzungDlg(QWidget *parent = nullptr);

protected:
    bool OnInitDialog() override;
    void onOk() override;
    void onCommand(int id, pf::Notify code) override;
};

// The details dialog of a test code; null for the tests without one.
std::unique_ptr<CNebenDlg> ErzeugeNebenDlg(const std::string &code, QWidget *parent);

} // namespace lithspec

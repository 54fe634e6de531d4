#pragma once

// A data folder with its profile, a main-program run and records for the test-list tests.

#include "AppEinstellungen.h"
#include "Datenbank.h"
#include "ExListCtrl.h"
#include "Form1View.h"
#include "LangFile.h"
#include "MainFrame.h"
#include "PramoDoc.h"
#include "PramoLauf.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "platform/UserStore.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace listetest {

namespace fs = std::filesystem;

class ListeLauf : public CPramoLauf
{
public:
    using CPramoLauf::CPramoLauf;

protected:
    bool ErzeugeHauptfenster() override { return true; }
    void ZeigeHauptfenster() override {}
};

// All fields of a record, to compare it whole before and after a dialog.
inline std::array<std::string, 33> Felder(const CVersuch &v)
{
    std::array<std::string, 33> f;
    for (int i = 0; i < 33; ++i)
        f[static_cast<std::size_t>(i)] = v.GetFeld(i);
    return f;
}

// A record of operator 7 and plant 12 with test number "7-12-<nr>", material "Kies 0/32" of
// the regulation "TL Gestein"; mehr adds to it before the display cache is built.
inline std::unique_ptr<CVersuch> Versuch(const std::string &nr,
                                         const std::function<void(CVersuch &)> &mehr = {})
{
    auto v = std::make_unique<CVersuch>();
    v->SetFeldTeil(0, 0, "7-12-24010112000" + nr);
    v->SetFeldTeil(1, 0, "7-12-" + nr);
    v->SetFeldTeil(1, 4, "1");
    v->SetFeldTeil(1, 15, "12");
    v->SetFeldTeil(1, 16, "7");
    v->SetFeldTeil(1, 19, "K1");
    v->SetFeldTeil(1, 20, "Kunde Eins");
    v->SetFeld(5, ";;Kies;;;;0/32;;");
    v->SetFeldTeil(6, 0, "0.063 2 8 16 32");
    v->SetFeld(25, "{0}{SDM-1|Kies 0/32|0.063 2 8 16 32}{}{Kies|TL Gestein|Erstprüfung||}");
    v->SetFeldTeil(29, 0, "[VA_GRUND:8][VA_SIEBL:0]");
    if (mehr)
        mehr(*v);
    v->AktualisiereAusMaterialDef();
    return v;
}

class ListeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(daten());
        pf::UserStore::setRoot(m_tmp / "benutzer");
        GetProfil().SetBenutzerSpeicher(std::make_unique<pf::UserStore>("Korvald GmbH", "pramo"));
        GetProfil().SetIniDatei(daten() / "pramo.ini");
        m_einst.m_strDatenOrdner = daten().string();
        m_lauf = std::make_unique<ListeLauf>(m_einst);
        m_lauf->m_strBetreiberNr = "7";
        m_lauf->m_strBetreiberName = "Muster";
        m_lauf->m_strWerkNr = "12";
        m_lauf->m_strWerkName = "Kieswerk Nord";
        m_lauf->m_pDoc = std::make_unique<CPramoDoc>(daten(), m_lauf->m_mapPruefnummern,
                                                     m_lauf->m_mapVersuchIds);
        g_nSortRichtung = 0;
        g_nBemerkungZeile = -1;
        g_strSprachCode.clear();
        g_bDruckDeutsch = false;
        CMainFrame::s_bErsteAktivierung = true;
    }
    void TearDown() override
    {
        m_lauf.reset();
        g_strSprachCode.clear();
        GetProfil().SetIniDatei({});
        GetProfil().SetBenutzerSpeicher(nullptr);
        pf::UserStore::setRoot({});
    }

    fs::path daten() const { return m_tmp / "daten"; }
    std::string Ini() const
    {
        return fs::exists(daten() / "pramo.ini") ? pmtest::readBytes(daten() / "pramo.ini") : "";
    }

    void LegeAn(std::unique_ptr<CVersuch> v)
    {
        m_lauf->m_pDoc->m_aVersuche.push_back(std::move(v));
    }
    void LegeAn(const std::vector<std::string> &nummern)
    {
        for (const std::string &nr : nummern)
            LegeAn(Versuch(nr));
    }

    std::unique_ptr<CForm1View> Ansicht()
    {
        auto ansicht = std::make_unique<CForm1View>(*m_lauf, m_einst);
        ansicht->resize(1100, 700);
        ansicht->initialUpdate();
        return ansicht;
    }

    // Forgets the store file and the listed numbers, adds a copy of v and gives the view with
    // its first row selected as the user selects it.
    std::unique_ptr<CForm1View> AnsichtMitGewaehltem(const CVersuch &v)
    {
        fs::remove(daten() / "data.db");
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
        LegeAn(std::make_unique<CVersuch>(v));
        auto ansicht = Ansicht();
        Waehle(*ansicht, {0}, 0);
        ansicht->fireTimer(CForm1View::kAuswahlTimer);
        return ansicht;
    }

    // Test numbers in row order, without the "7-12-" prefix.
    static std::vector<std::string> Nummern(const CForm1View &ansicht)
    {
        std::vector<std::string> nummern;
        const CVersuchListModel &m = ansicht.GetModell();
        for (int i = 0; i < m.GetAnz(); ++i)
            nummern.push_back(m.GetVersuch(i)->GetFeldTeil(1, 0).substr(5));
        return nummern;
    }

    // Selects the rows (nothing else) and puts the focus on a row, -1 for none.
    static void Waehle(CForm1View &ansicht, std::initializer_list<int> zeilen, int fokus)
    {
        QItemSelectionModel *auswahl = ansicht.GetListe().selectionModel();
        const CVersuchListModel &m = ansicht.GetModell();
        auswahl->clearSelection();
        for (int z : zeilen)
            auswahl->select(m.index(z, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auswahl->setCurrentIndex(fokus < 0 ? QModelIndex() : m.index(fokus, 0),
                                 QItemSelectionModel::NoUpdate);
    }

    CVersuch &Zeile(const CForm1View &ansicht, int z) const
    {
        return *ansicht.GetModell().GetVersuch(z);
    }

    pmtest::TempDir m_tmp;
    CAppEinstellungen m_einst;
    std::unique_ptr<ListeLauf> m_lauf;
};

} // namespace listetest

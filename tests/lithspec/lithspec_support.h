#pragma once

#include "AppEinstellungen.h"
#include "LithspecLauf.h"
#include "MainFrame.h"
#include "SiebanforderungDlg.h"
#include "TestSupport.h"
#include "platform/Dialog.h"
#include "platform/SingleInstance.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// A data folder with the shipped lithspec files and a definitions file of the given records.
class LithspecOrdner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::setInstanceLockFolder(m_dir.path() / "run");
        m_einst.m_strDatenOrdner = m_dir.path().string();
        std::filesystem::create_directories(m_dir.path() / "lithspec");
        std::filesystem::create_directories(m_dir.path() / "ausgabe");
        const auto quelle = pmtest::dataDir() / ".." / ".." / "data";
        for (const char *datei :
             {"lithspec/spezifizierungen.dat", "lithspec/lithspec_template.html", "Kategorien.db"})
            std::filesystem::copy_file(quelle / datei, m_dir.path() / datei);
        Definitionen({});
    }
    void TearDown() override
    {
        m_lauf.reset();
        pf::releaseInstanceLocks();
    }

    void Definitionen(const std::vector<std::string> &saetze)
    {
        std::string bytes = "VERSION=001\r\nDATA_START\r\n";
        for (const std::string &s : saetze)
            bytes += s + "\r\n";
        pmtest::writeBytes(Datei(), bytes + "DATA_STOP\r\n");
    }
    std::filesystem::path Datei() const { return m_dir.path() / "lithspec" / "material_def.dat"; }
    std::string DateiInhalt() const { return pmtest::readBytes(Datei()); }

    // Starts lithspec on the folder with a clock that counts milliseconds up from 2024-03-03
    // 08:05:09.007.
    bool Starte()
    {
        m_lauf = std::make_unique<lithspec::CLithspecLauf>(m_einst);
        m_lauf->m_uhr = [this] {
            lithspec::Zeitpunkt z{2024, 3, 3, 8, 5, 9, 7};
            z.ms += m_nTicks++;
            return z;
        };
        return m_lauf->StarteLithspec();
    }

    pmtest::TempDir m_dir;
    CAppEinstellungen m_einst;
    std::unique_ptr<lithspec::CLithspecLauf> m_lauf;
    int m_nTicks = 0;
};

// The grading-requirement dialog on one entry over a tower of 1 and 16 mm: what it hands back,
// or "(cancelled)".
class SiebAnforderungOrdner : public LithspecOrdner
{
protected:
    std::string Lauf(const std::string &eintrag, const std::function<void(pf::ModalDialog &)> &b)
    {
        lithspec::CSiebanforderungDlg d(m_dir.path());
        d.m_strTurm = "1.0 16.0";
        d.m_strEintrag = eintrag;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) { b(w); });
        return d.DoModal() == pf::IdOk ? d.m_strEintrag : std::string("(cancelled)");
    }
};

// The test folder's profile as the one the programs read and write, for the fixture's time.
template <class Basis> class MitProfil : public Basis
{
protected:
    void SetUp() override
    {
        Basis::SetUp();
        GetProfil().SetIniDatei(this->m_dir.path() / "pramo.ini");
    }
    void TearDown() override
    {
        Basis::TearDown();
        GetProfil().SetIniDatei({});
    }
};

// Answers the modal windows in the order they open, each with its own step.
class Drehbuch
{
public:
    using Schritt = std::function<void(pf::ModalDialog &)>;
    Drehbuch &dann(int templateId, Schritt s)
    {
        m_schritte.push_back({templateId, std::move(s)});
        return *this;
    }
    // Runs fn with the driver installed; every step must have been used.
    void spiele(const std::function<void()> &fn)
    {
        pf::ModalDriverScope scope([this](pf::ModalDialog &w) {
            if (m_schritte.empty()) {
                ADD_FAILURE() << "unexpected window " << w.templateId();
                return;
            }
            auto [id, schritt] = std::move(m_schritte.front());
            m_schritte.pop_front();
            EXPECT_EQ(w.templateId(), id);
            if (w.templateId() == id)
                schritt(w);
        });
        fn();
        EXPECT_TRUE(m_schritte.empty()) << m_schritte.size() << " steps left";
    }

private:
    std::deque<std::pair<int, Schritt>> m_schritte;
};

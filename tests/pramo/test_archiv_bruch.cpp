// The archive, transfer and raw-record commands pushed where a file written elsewhere, a limit
// or an odd spelling of an identifier meets them.

#include "Archiv.h"
#include "ArchivDlg.h"
#include "Pruefungsliste.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"

#include "test_liste.h"

#include <set>

namespace {

using namespace listetest;
using Satz = std::array<std::string, 33>;

class ArchivBruch : public ListeTest
{
protected:
    void SetUp() override
    {
        ListeTest::SetUp();
        m_alterTreiber = pf::setFileDriver([this](const pf::FileRequest &) {
            return m_datei.empty() ? std::vector<fs::path>{} : std::vector<fs::path>{m_datei};
        });
    }
    void TearDown() override
    {
        pf::setFileDriver(std::move(m_alterTreiber));
        setListenGrenze(0);
        ListeTest::TearDown();
    }
    fs::path archiv() const { return daten() / "archiv"; }

    // Tests 1 and 2 of March 2024, 3 of April.
    std::unique_ptr<CForm1View> Frisch(const std::string &id1 = "7-12-240101120001")
    {
        for (const auto &[nr, tag] : std::vector<std::pair<std::string, std::string>>{
                 {"1", "20240305"}, {"2", "20240311"}, {"3", "20240402"}})
            LegeAn(Versuch(nr, [&](CVersuch &v) {
                v.SetFeldTeil(1, 11, tag + "1000");
                if (nr == "1")
                    v.SetFeldTeil(0, 0, id1);
            }));
        auto ansicht = Ansicht();
        ansicht->m_uhr = [] { return CZeitpunkt{2024, 4, 2, 9, 15, 0}; };
        fs::create_directories(archiv());
        return ansicht;
    }

    // Checks the month in the selection dialog, OK everywhere; the protocol's log.
    static std::string Befehl(CForm1View &ansicht, int id, const std::string &monat)
    {
        std::string log;
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            if (auto *p = dynamic_cast<CProtokollDlg *>(&w))
                log = p->m_strLog;
            if (auto *d = dynamic_cast<CMonatsauswahlDlg *>(&w))
                for (int i = 0; i < d->Zeilen(); ++i)
                    if (d->Schluessel(i) == monat)
                        d->SetMarkiert(i, true);
            w.press(pf::IdOk);
        });
        ansicht.OnBefehl(id);
        return log;
    }

    static std::multiset<Satz> Saetze(const CForm1View &ansicht)
    {
        std::multiset<Satz> s;
        for (int i = 0; i < ansicht.GetModell().GetAnz(); ++i)
            s.insert(Felder(*ansicht.GetModell().GetVersuch(i)));
        return s;
    }

    // The list after a save, and every archive file.
    std::multiset<Satz> Bestand(CForm1View &ansicht)
    {
        std::multiset<Satz> b = Saetze(ansicht);
        for (const std::string &monat : SucheArchivDateien(archiv())) {
            std::vector<CPruefung> p;
            EXPECT_EQ(LesePruefungsliste(ArchivDatei(archiv(), monat), "PRAMO_ARCHIV", p),
                      ListenFehler::Keiner);
            for (const CPruefung &e : p)
                b.insert(Felder(*VersuchAusText(e.text)));
        }
        return b;
    }

    pf::FileDriver m_alterTreiber;
    fs::path m_datei;
};

std::string Kopf(const char *wurzel)
{
    return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<") + wurzel +
           " version=\"0.0.1\">\r\n<ERSTELLUNGSZEITPUNKT>240402091500</ERSTELLUNGSZEITPUNKT>\r\n"
           "<PRUEFUNGSLISTE>\r\n";
}

std::string Fuss(const char *wurzel)
{
    return std::string("</PRUEFUNGSLISTE>\r\n</") + wurzel + ">\r\n";
}

} // namespace

// The rest of a partial restore, written back with the escapes a foreign file spared, would be
// larger than a restore reads: nothing of that month comes back, the file stays whole.
TEST_F(ArchivBruch, TeilweiseDearchiviertUeberDerGrenze)
{
    auto ansicht = Frisch();
    // 7-12-240101120001 is listed with other fields: its entry stays; 9 would come back.
    const std::string fremd =
        Kopf("PRAMO_ARCHIV") +
        "<PRUEFUNG ID=\"7-12-240101120001\" NR=\"7-12-1\">\n00~7-12-240101120001\n01~7-12-1|-1\n"
        "14~" +
        std::string(40, '>') +
        "\n</PRUEFUNG>\n"
        "<PRUEFUNG ID=\"7-12-240101120009\" NR=\"7-12-9\">\n00~7-12-240101120009\n"
        "01~7-12-9|-1|||||||||||202403051000\n</PRUEFUNG>\n" +
        Fuss("PRAMO_ARCHIV");
    const fs::path datei = ArchivDatei(archiv(), "202403");
    pmtest::writeBytes(datei, fremd);
    setListenGrenze(fremd.size());
    const std::multiset<Satz> vorher = Bestand(*ansicht);
    pf::MessageScript boxen;
    Befehl(*ansicht, 9104, "202403");
    EXPECT_EQ(pmtest::readBytes(datei), fremd);
    EXPECT_EQ(Nummern(*ansicht), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Bestand(*ansicht), vorher);
    ASSERT_EQ(boxen.boxes().size(), 1u);
    EXPECT_NE(boxen.boxes()[0].text.find("wäre die Datei größer als " +
                                         std::to_string(fremd.size()) + " Bytes."),
              std::string::npos)
        << boxen.boxes()[0].text;
}

// A transfer file written elsewhere holds an archived test under another spelling of its
// identifier: blanks or a tab at an end are the same identifier, a no-break space or another
// case is another.
TEST_F(ArchivBruch, ImportEinerArchiviertenKennungInJederSchreibweise)
{
    struct Fall
    {
        const char *name;
        std::string attribut; // as written in the file
        std::string feld;     // field 0 as written in the file
        bool importiert;
    };
    const Fall faelle[] = {
        {"as archived", "7-12-240101120001", "7-12-240101120001", false},
        {"blank at the end", "7-12-240101120001 ", "7-12-240101120001 ", false},
        {"blank at the start", " 7-12-240101120001", " 7-12-240101120001", false},
        {"tab as reference", "7-12-240101120001&#9;", "7-12-240101120001\t", false},
        {"tab written raw", "7-12-240101120001\t", "7-12-240101120001", false},
        {"no-break space", "7-12-240101120001\xA0", "7-12-240101120001\xA0", true},
        {"other case", "7-12-LAB-A1", "7-12-LAB-A1", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_lauf->m_pDoc->m_aVersuche.clear();
        m_lauf->m_mapPruefnummern.clear();
        m_lauf->m_mapVersuchIds.clear();
        fs::remove_all(archiv());
        auto ansicht = Frisch(f.attribut == "7-12-LAB-A1" ? "7-12-lab-a1" : "7-12-240101120001");
        Befehl(*ansicht, 9101, "202403");
        ASSERT_TRUE(fs::exists(ArchivDatei(archiv(), "202403")));
        m_datei = m_tmp / "fremd.xml";
        pmtest::writeBytes(m_datei, Kopf("PRAMO_TRANSFER") + "<PRUEFUNG ID=\"" + f.attribut +
                                        "\" NR=\"7-12-1\">\r\n00~" + f.feld +
                                        "\r\n01~7-12-1|-1|||||||||||202403051000\r\n"
                                        "</PRUEFUNG>\r\n" +
                                        Fuss("PRAMO_TRANSFER"));
        std::pair<int, int> zahlen;
        {
            pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
                auto &d = w.as<CImportStatistikDlg>();
                zahlen = {d.m_nImportiert, d.m_nNichtImportiert};
                w.press(pf::IdOk);
            });
            ansicht->OnBefehl(9102);
        }
        EXPECT_EQ(zahlen, f.importiert ? std::pair(1, 0) : std::pair(0, 1));
        // Back from the archive: no identifier twice in the list.
        Befehl(*ansicht, 9104, "202403");
        std::set<std::string> ids;
        for (int i = 0; i < ansicht->GetModell().GetAnz(); ++i)
            EXPECT_TRUE(ids.insert(ansicht->GetModell().GetVersuch(i)->GetFeldTeil(0, 0)).second);
        EXPECT_EQ(ansicht->GetModell().GetAnz(), f.importiert ? 4 : 3);
    }
}


#include "TestSupport.h"
#include "_common_/AppEinstellungen.h"
#include "_common_/LangFile.h"
#include "_common_/ui/EinstellungenSpeichern.h"
#include "platform/Dc.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/RecorderDc.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "platform/UserStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A program folder, a data folder and a per-user folder of their own for every test.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_alterOrdner = fs::current_path();
        fs::create_directories(programm());
        fs::create_directories(daten());
        pf::setProgramFolder(programm());
        pf::UserStore::setRoot(m_tmp / "benutzer");
        GetProfil().SetBenutzerSpeicher(std::make_unique<pf::UserStore>("Korvald GmbH", "pramo"));
        GetProfil().SetIniDatei({});
    }
    void TearDown() override
    {
        fs::current_path(m_alterOrdner);
        pf::setProgramFolder({});
        pf::UserStore::setRoot({});
        GetProfil().SetBenutzerSpeicher(nullptr);
        GetProfil().SetIniDatei({});
        g_strSprachCode.clear();
        g_bDruckDeutsch = false;
    }

    fs::path programm() const { return m_tmp / "prog"; }
    fs::path daten() const { return m_tmp / "daten mit blank"; }
    fs::path ini() const { return daten() / "pramo.ini"; }
    fs::path benutzerIni() const { return m_tmp / "benutzer" / "Korvald GmbH" / "pramo.ini"; }

    pmtest::TempDir m_tmp;
    fs::path m_alterOrdner;
};

std::string fehlerText(const std::string &ordner, const std::string &datapfad)
{
    return "FEHLER: Auf den Ordner \n  '" + ordner +
           "'\nkann nicht zugegriffen werden!\n\nPrüfen Sie bitte, ob die Pfad-Angabe in der "
           "Datei\n  '" +
           datapfad +
           "'\nkorrekt ist und, wenn der Ordner auf einem anderen Rechner liegt,\ndieser z.Z. "
           "auch erreichbar ist.\n";
}

} // namespace

TEST_F(AppTest, DataFolderFromDatapfad)
{
    pmtest::writeBytes(programm() / "datapfad.dat", " \t" + daten().string() + "  \r\nzweite\r\n");
    pf::MessageScript boxen;
    CAppEinstellungen e;
    EXPECT_TRUE(e.Init());
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(e.m_strDatenOrdner, daten().string());
    EXPECT_EQ(e.m_strIniDatei, ini().string());
    EXPECT_EQ(e.m_strProgrammOrdner, programm().string());
    EXPECT_EQ(fs::current_path(), programm());
    // Loading wrote the archive folder into the shared ini file at once, as the name that goes
    // with the data folder.
    EXPECT_EQ(e.m_strArchivOrdner, "archiv");
    EXPECT_EQ(e.GetArchivOrdner(), (daten() / "archiv").string());
    EXPECT_EQ(pf::Profile(ini()).getString("Archivierung", "Ordner"), "archiv");
}

TEST_F(AppTest, ArchiveFolderGoesWithTheDataFolder)
{
    pmtest::writeBytes(programm() / "datapfad.dat", daten().string());
    const fs::path eigenes = daten() / "archiv";
    // The data folder this one was copied from, still in place.
    const fs::path original = m_tmp / "original";
    fs::create_directories(original);
    pmtest::writeBytes(original / "data.db", "[VERSION=3001]\r\n");
    const fs::path aussen = m_tmp / "server" / "archiv";
    fs::create_directories(aussen);
    const fs::path dbOrdner = m_tmp / "kein datenordner" / "archiv";
    fs::create_directories(dbOrdner);
    fs::create_directories(dbOrdner.parent_path() / "data.db");
    // The data folder as reached through a link, its archive not made yet.
    const fs::path verweis = m_tmp / "verweis";
    fs::create_directory_symlink(daten(), verweis);
    pmtest::writeBytes(daten() / "data.db", "[VERSION=3001]\r\n");
    struct Fall
    {
        std::string gespeichert, ordner, danach;
    };
    const std::vector<Fall> faelle = {
        {"", eigenes.string(), "archiv"},
        {"archiv", eigenes.string(), "archiv"},
        {eigenes.string(), eigenes.string(), "archiv"},
        {(daten() / "." / "archiv").string() + "/", eigenes.string(), "archiv"},
        // An old full path of the default that a copied data folder carries along.
        {(original / "archiv").string(), eigenes.string(), "archiv"},
        // Folders the user chose stay as chosen; a relative one counts from the data folder. A
        // missing one too, even beside a folder of the data folder's name: a share that is not
        // mounted looks just like that.
        {(m_tmp / "weg" / daten().filename() / "archiv").string(),
         (m_tmp / "weg" / daten().filename() / "archiv").string(),
         (m_tmp / "weg" / daten().filename() / "archiv").string()},
        {aussen.string(), aussen.string(), aussen.string()},
        {(m_tmp / "weg" / "anders" / "archiv").string(),
         (m_tmp / "weg" / "anders" / "archiv").string(),
         (m_tmp / "weg" / "anders" / "archiv").string()},
        {"sicherung/monate", (daten() / "sicherung/monate").string(), "sicherung/monate"},
        // Kept as given, so that every desk reads it against its own way to the data folder;
        // used and shown as the folder the system reaches.
        {"../anderswo/./monate/", (m_tmp / "anderswo" / "monate").string(),
         "../anderswo/./monate/"},
        {"../verweis/sicherung", (daten() / "sicherung").string(), "../verweis/sicherung"},
        // Relative, each as the full path it names.
        {"./archiv/", eigenes.string(), "archiv"},
        {"../" + daten().filename().string() + "/archiv", eigenes.string(), "archiv"},
        {"../original//archiv/", eigenes.string(), "archiv"},
        // No data folder's archive: a folder named data.db beside it.
        {dbOrdner.string(), dbOrdner.string(), dbOrdner.string()},
    };
    for (const Fall &f : faelle) {
        pmtest::writeBytes(ini(), "[Archivierung]\r\nOrdner=" + f.gespeichert + "\r\n");
        CAppEinstellungen e;
        ASSERT_TRUE(e.Init());
        EXPECT_EQ(e.m_strArchivOrdner, f.danach) << f.gespeichert;
        EXPECT_EQ(e.GetArchivOrdner(), f.ordner) << f.gespeichert;
        EXPECT_EQ(pf::Profile(ini()).getString("Archivierung", "Ordner"), f.danach)
            << f.gespeichert;
        // A save of any setting writes it back as it is.
        e.Speichern();
        EXPECT_EQ(pf::Profile(ini()).getString("Archivierung", "Ordner"), f.danach)
            << f.gespeichert;
    }

    // Storing: the own folder by its name, a chosen one as it is.
    CAppEinstellungen e;
    ASSERT_TRUE(e.Init());
    for (const auto &[ordner, gespeichert] : std::vector<std::pair<std::string, std::string>>{
             {eigenes.string(), "archiv"},
             {aussen.string(), aussen.string()},
             {"../anderswo/monate", "../anderswo/monate"}}) {
        e.m_strArchivOrdner = ordner;
        e.Speichern();
        EXPECT_EQ(pf::Profile(ini()).getString("Archivierung", "Ordner"), gespeichert);
    }

    // Chosen by the user, another data folder's "archiv" would become the own one: refused.
    for (const auto &[ordner, moeglich] : std::vector<std::pair<std::string, bool>>{
             {eigenes.string(), true},
             {aussen.string(), true},
             {(m_tmp / "weg" / daten().filename() / "archiv").string(), true},
             {"sicherung/monate", true},
             {(original / "archiv").string(), false},
             {(original / "archiv").string() + "/", false},
             {"../original/archiv", false},
             {"./..//original/./archiv/", false},
             {"../" + daten().filename().string() + "/archiv", true},
             {(verweis / "archiv").string(), true},
             {dbOrdner.string(), true}}) {
        std::string meldung;
        EXPECT_EQ(
            CAppEinstellungen::ArchivWahlMoeglich(daten().string(), ordner, "bisher", &meldung),
            moeglich)
            << ordner;
        if (moeglich)
            EXPECT_EQ(meldung, "") << ordner;
        else
            EXPECT_EQ(meldung, "Der Ordner\n[" + (original / "archiv").string() +
                                   "]\nist der Archivordner des Datenordners\n[" +
                                   original.string() +
                                   "].\n\nDer Archivordner eines anderen Datenordners kann nicht "
                                   "gewählt werden. Es gilt weiterhin:\n[bisher]")
                << ordner;
    }
    // pramo.ini's code page judges the value that would be stored; the message names the folder
    // as the full path it is.
    {
        std::string meldung;
        EXPECT_FALSE(CAppEinstellungen::ArchivWahlMoeglich(daten().string(), "../Archiwum \u0141",
                                                           "bisher", &meldung));
        EXPECT_EQ(meldung, "Der Ordner\n[" + (m_tmp / "Archiwum \u0141").string() +
                               "]\nenthält Zeichen, die die Einstellungsdatei nicht speichern "
                               "kann. Es gilt weiterhin:\n[bisher]");
    }
    // Reached through the link, the data folder's own archive is its own in every spelling.
    for (const fs::path &ordner : {daten() / "archiv", verweis / "archiv"}) {
        EXPECT_TRUE(CAppEinstellungen::ArchivWahlMoeglich(verweis.string(), ordner.string(), {}))
            << ordner;
        EXPECT_EQ(CAppEinstellungen::ArchivOrdnerZumSpeichern(verweis.string(), ordner.string()),
                  "archiv")
            << ordner;
    }
    // The folder in force is never refused, whatever has come to lie beside it since.
    EXPECT_TRUE(CAppEinstellungen::ArchivWahlMoeglich(daten().string(), "../original/archiv/",
                                                      (original / "archiv").string()));
}

// Another data folder's "archiv" is its archive whatever it is on the disk: here a link to a
// share, as a laboratory keeps its archive on a server, with the share mounted or not, also in
// spellings that end in ".". Chosen it is refused; stored by an earlier run, it is read as the
// own archive.
TEST_F(AppTest, AnotherDataFoldersArchivThatIsALinkToAShare)
{
    pmtest::writeBytes(programm() / "datapfad.dat", daten().string());
    pmtest::writeBytes(daten() / "data.db", "[VERSION=3001]\r\n");
    const fs::path eigenes = daten() / "archiv";
    const fs::path original = m_tmp / "original";
    fs::create_directories(original);
    pmtest::writeBytes(original / "data.db", "[VERSION=3001]\r\n");
    const fs::path freigabe = m_tmp / "nas" / "ablage";
    fs::create_directory_symlink(freigabe, original / "archiv");
    struct Fall
    {
        const char *name;
        bool eingehaengt;
    };
    for (const Fall f : {Fall{"the share not mounted", false}, Fall{"the share mounted", true}}) {
        SCOPED_TRACE(f.name);
        if (f.eingehaengt)
            fs::create_directories(freigabe);
        for (const std::string &ordner :
             {(original / "archiv").string(), std::string("../original/archiv"),
              (original / "archiv").string() + "/.", (original / "archiv").string() + "/./",
              std::string("../original/archiv/.")}) {
            std::string meldung;
            EXPECT_FALSE(CAppEinstellungen::ArchivWahlMoeglich(daten().string(), ordner,
                                                               eigenes.string(), &meldung))
                << ordner;
            EXPECT_NE(meldung.find("des Datenordners\n[" + original.string() + "]."),
                      std::string::npos)
                << ordner << ": " << meldung;
            EXPECT_EQ(CAppEinstellungen::ArchivOrdnerZumSpeichern(daten().string(), ordner),
                      "archiv")
                << ordner;
            EXPECT_EQ(CAppEinstellungen::ArchivOrdnerAus(daten().string(), ordner),
                      eigenes.string())
                << ordner;

            pmtest::writeBytes(ini(), "[Archivierung]\r\nOrdner=" + ordner + "\r\n");
            CAppEinstellungen e;
            ASSERT_TRUE(e.Init());
            EXPECT_EQ(e.GetArchivOrdner(), eigenes.string()) << ordner;
            EXPECT_EQ(pf::Profile(ini()).getString("Archivierung", "Ordner"), "archiv") << ordner;
        }
    }
}

// Only the data folder's own archive is ever created; a folder chosen elsewhere that is missing
// is told with its path, and nothing is made in its place.
TEST_F(AppTest, OnlyTheOwnArchiveFolderIsCreated)
{
    const fs::path eigenes = daten() / "archiv";
    const fs::path aussen = m_tmp / "server" / "archiv";
    // The mount point is there, the share is not mounted.
    const fs::path ungemountet = m_tmp / "mnt" / daten().filename() / "archiv";
    fs::create_directories(m_tmp / "mnt");
    fs::create_directories(aussen);
    struct Fall
    {
        std::string ordner;
        bool bereit;
        fs::path gemeint;
    };
    for (const Fall &f :
         {Fall{eigenes.string(), true, {}}, Fall{"archiv", true, {}},
          Fall{aussen.string(), true, {}}, Fall{ungemountet.string(), false, ungemountet},
          Fall{"sicherung", false, daten() / "sicherung"},
          Fall{"../weg/./monate/", false, m_tmp / "weg" / "monate"}}) {
        SCOPED_TRACE(f.ordner);
        std::string meldung;
        EXPECT_EQ(CAppEinstellungen::ArchivOrdnerBereit(daten().string(), f.ordner, &meldung),
                  f.bereit);
        if (f.bereit) {
            EXPECT_TRUE(meldung.empty());
            continue;
        }
        EXPECT_EQ(meldung, "ERROR 7293\n\n[" + f.gemeint.string() +
                               "] Der Archivordner ist nicht erreichbar.\nLiegt er auf einem "
                               "anderen Rechner, prüfen Sie bitte, ob dieser z.Z. erreichbar "
                               "ist.\nEs wurde nichts archiviert oder dearchiviert.");
        EXPECT_FALSE(fs::exists(f.gemeint));
    }
    EXPECT_TRUE(fs::is_directory(eigenes));
    EXPECT_TRUE(fs::is_empty(m_tmp / "mnt"));

    // The data folder named with ".." (datapfad.dat may name it so) or through a link: its own
    // archive is told as the folder the system reaches, and made when missing.
    const std::string umweg = (programm() / ".." / daten().filename()).string() + "/.";
    const fs::path verweis = m_tmp / "verweis";
    fs::create_directory_symlink(daten(), verweis);
    for (const std::string &datenOrdner : {umweg, verweis.string()}) {
        SCOPED_TRACE(datenOrdner);
        fs::remove(eigenes);
        pmtest::writeBytes(eigenes, "");
        std::string meldung;
        EXPECT_FALSE(CAppEinstellungen::ArchivOrdnerBereit(datenOrdner, "archiv", &meldung));
        fs::remove(eigenes);
        EXPECT_TRUE(CAppEinstellungen::ArchivOrdnerBereit(datenOrdner, "archiv"));
        EXPECT_TRUE(fs::is_directory(eigenes));
        if (datenOrdner == umweg) {
            EXPECT_TRUE(meldung.starts_with("ERROR 7293\n\n[" + eigenes.string() + "] "))
                << meldung;
            EXPECT_EQ(CAppEinstellungen::ArchivOrdnerAus(datenOrdner, "archiv"), eigenes.string());
        }
    }
}

TEST_F(AppTest, UnreachableOrMissingDataFolder)
{
    const std::string datapfad = (programm() / "datapfad.dat").string();
    for (const std::string &ordner : {(m_tmp / "fehlt").string(), std::string()}) {
        pmtest::writeBytes(datapfad, ordner + "\r\n");
        pf::MessageScript boxen;
        CAppEinstellungen e;
        EXPECT_FALSE(e.Init());
        ASSERT_EQ(boxen.boxes().size(), 1u);
        EXPECT_EQ(boxen.boxes()[0].text, fehlerText(ordner, datapfad));
        EXPECT_EQ(boxen.boxes()[0].style, unsigned(pf::MbOk));
        // The remaining steps still ran.
        EXPECT_EQ(e.m_strProgrammOrdner, programm().string());
        EXPECT_EQ(e.m_strIniDatei, (fs::path(ordner) / "pramo.ini").string());
    }

    fs::remove(datapfad);
    pf::MessageScript boxen;
    CAppEinstellungen e;
    EXPECT_TRUE(e.Init());
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(e.m_strDatenOrdner, (programm() / "data").string());
}

TEST_F(AppTest, LayoutEntriesReadAndWrittenBack)
{
    pmtest::writeBytes(programm() / "datapfad.dat", daten().string());
    pmtest::writeBytes(ini(), "[Layout]\r\ncolor5=255,0,0,3\r\ncolor2=1,2,3,4\r\n"
                              "color7=9,9,9,5,3,1\r\ncolor4= 10,+20,300,2,1,7\r\n"
                              "color6=1 ,2,3\r\ncolor8=abc\r\n[General]\r\nLangCode=english\r\n"
                              "PrintGerman=12\r\nNoDatasaveInfo=0\r\n");
    CAppEinstellungen e;
    EXPECT_EQ(e.m_bKeinSicherungsHinweis, 1);
    ASSERT_TRUE(e.Init());
    EXPECT_EQ(e.m_bKeinSicherungsHinweis, 0);
    EXPECT_EQ(g_strSprachCode, "en");
    EXPECT_TRUE(g_bDruckDeutsch);

    struct Erwartet
    {
        int i;
        std::uint32_t farbe;
        int breite, stil, wert4;
    };
    for (const Erwartet &x :
         {Erwartet{5, 0x0000FF, 3, 0, 0}, Erwartet{2, 0x030201, 4, 1, 0}, Erwartet{3, 0, 1, 4, 0},
          Erwartet{7, 0x090909, 0, 0, 1}, Erwartet{4, 0x2C140A, 2, 1, 7},
          Erwartet{6, 0x000001, 1, 0, 0}, Erwartet{8, 0, 1, 0, 0}, Erwartet{10, 0, 1, 2, 0}}) {
        EXPECT_EQ(e.m_aFarbe[x.i], x.farbe) << x.i;
        EXPECT_EQ(e.m_aBreite[x.i], x.breite) << x.i;
        EXPECT_EQ(e.m_aStil[x.i], x.stil) << x.i;
        EXPECT_EQ(e.m_aWert4[x.i], x.wert4) << x.i;
    }

    e.m_bKeinSicherungsHinweis = 1;
    e.Speichern();
    const pf::Profile p(ini());
    EXPECT_EQ(p.getString("Layout", "color5"), "255,0,0,3,0,0");
    EXPECT_EQ(p.getString("Layout", "color4"), "10,20,44,2,1,7");
    EXPECT_EQ(p.getString("Layout", "color16"), "0,0,0,1,0,0");
    EXPECT_EQ(p.getString("General", "NoDatasaveInfo"), "1");
    EXPECT_EQ(p.getString("General", "LangCode"), "english"); // not the settings' business

    CAppEinstellungen wieder;
    wieder.Init();
    EXPECT_EQ(wieder.m_aFarbe, e.m_aFarbe);
    EXPECT_EQ(wieder.m_aBreite, e.m_aBreite);
    EXPECT_EQ(wieder.m_aStil, e.m_aStil);
    EXPECT_EQ(wieder.m_aWert4, e.m_aWert4);
}

TEST_F(AppTest, WorkspaceAndSettingsStayWithTheUser)
{
    CProfil &p = GetProfil();
    // Before the data folder is known nothing reaches an ini file.
    EXPECT_EQ(p.GetProfileInt("General", "x", 7), 7);
    EXPECT_FALSE(p.WriteProfileString("General", "x", "1"));

    p.SetIniDatei(ini());
    EXPECT_TRUE(p.WriteProfileString("Settings", "Wert", "benutzer"));
    EXPECT_TRUE(p.WriteProfileString("settings", "Wert", "geteilt"));
    EXPECT_TRUE(p.WriteProfileInt("Workspace", "Zahl", -12));
    EXPECT_TRUE(p.WriteProfileInt("WORKSPACE", "Zahl", 34));
    EXPECT_EQ(p.GetProfileString("Settings", "Wert"), "benutzer");
    EXPECT_EQ(p.GetProfileString("settings", "Wert"), "geteilt");
    EXPECT_EQ(p.GetProfileInt("Workspace", "Zahl", 0), -12);
    EXPECT_EQ(p.GetProfileInt("WORKSPACE", "Zahl", 0), 34);
    EXPECT_EQ(p.GetProfileString("Settings", "Fehlt", "vorgabe"), "vorgabe");

    EXPECT_EQ(pf::Profile(benutzerIni()).getString("Settings", "Wert"), "benutzer");
    EXPECT_EQ(pf::Profile(ini()).getString("Settings", "Wert"), "geteilt");
    EXPECT_EQ(pf::Profile(ini()).sections(), (std::vector<std::string>{"settings", "WORKSPACE"}));

    EXPECT_EQ(p.GetProfileString("General", "Lang", std::string(5000, 'x')).size(), 4095u);
    // The limit counts characters of the ini file, not bytes in memory; the user's store has none.
    std::string umlaute;
    for (int i = 0; i < 3000; ++i)
        umlaute += "ä";
    ASSERT_TRUE(p.WriteProfileString("General", "Umlaute", umlaute));
    EXPECT_TRUE(p.GetProfileString("General", "Umlaute") == umlaute);
    ASSERT_TRUE(p.WriteProfileString("General", "Umlaute", umlaute + umlaute));
    EXPECT_TRUE(p.GetProfileString("General", "Umlaute") ==
                (umlaute + umlaute).substr(0, 2 * 4095));
    ASSERT_TRUE(p.WriteProfileString("Settings", "Lang", std::string(5000, 'x')));
    EXPECT_EQ(p.GetProfileString("Settings", "Lang").size(), 5000u);
}

// One OK writes many keys: a file that cannot be written is told once, with its reason, and
// the writes outside a settings OK (layouts, placements) stay silent.
TEST_F(AppTest, SettingsThatCannotBeStoredAreToldOnce)
{
    CProfil &p = GetProfil();
    p.SetIniDatei(ini());
    const std::string inhalt = "[Archivierung]\r\nOrdner=/srv/archiv\r\n[General]\r\n"
                               "NoDatasaveInfo=0\r\n";
    pmtest::writeBytes(ini(), inhalt);
    CAppEinstellungen e;
    e.Laden();
    e.m_bKeinSicherungsHinweis = 1;
    e.m_aBreite[4] = 3;
    const auto schreibe = [&] {
        e.Speichern();
        p.WriteProfileInt("Siebungen", "defaultSummenmodus", 1);
    };
    const std::string kopf =
        "Die Einstellungen konnten nicht gespeichert werden:\n\n[" + ini().string() + "] ";
    struct Fall
    {
        const char *name;
        std::function<void()> vorher;
        bool bleiben;
        std::string text;
    };
    const Fall faelle[] = {
        {"a read-only file", [&] { fs::permissions(ini(), fs::perms::owner_read); }, true,
         kopf + "Die Datei ist schreibgeschützt.\n\nSie gelten bis zum Ende des Programms; beim "
                "nächsten Start gelten wieder die bisher gespeicherten."},
        {"a full disk", [] { pf::setSaveFault(pf::SaveFault::Write, "pramo.ini"); }, false,
         "lässt sich nicht schreiben: kein Platz mehr auf dem Laufwerk\n\nEs gelten weiterhin "
         "die bisher gespeicherten Einstellungen."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        p.SetIniDatei(ini());
        f.vorher();
        pf::MessageScript boxen;
        EXPECT_FALSE(SpeichereEinstellungen(schreibe, f.bleiben));
        ASSERT_EQ(boxen.boxes().size(), 1u);
        const std::string &text = boxen.boxes()[0].text;
        EXPECT_EQ(text.rfind(kopf, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), f.text.size())), f.text);
        EXPECT_EQ(boxen.boxes()[0].style, pf::MbOk | pf::MbIconError);
        // Outside an OK nothing is said.
        EXPECT_FALSE(p.WriteProfileInt("Layout", "Spalte", 1));
        EXPECT_EQ(boxen.boxes().size(), 1u);
        pf::setSaveFault(pf::SaveFault::None);
        fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(pmtest::readBytes(ini()), inhalt);
        // What the message says is what every read of the profile gives for the rest of the
        // run: the new values, or the stored ones.
        EXPECT_EQ(p.GetProfileInt("general", "NODATASAVEINFO", -1), f.bleiben ? 1 : 0);
        EXPECT_EQ(p.GetProfileInt("Siebungen", "defaultSummenmodus", 0), f.bleiben ? 1 : 0);
        EXPECT_EQ(p.GetProfileString("Layout", "color4"), f.bleiben ? "0,0,0,3,0,0" : "");
        EXPECT_EQ(p.GetProfileInt("Layout", "Spalte", 0), 0);
    }
    // The held values belong to the file they could not go into.
    p.SetIniDatei(ini());
    EXPECT_EQ(p.GetProfileInt("General", "NoDatasaveInfo", -1), 0);

    pf::MessageScript boxen;
    EXPECT_TRUE(SpeichereEinstellungen(schreibe, true));
    EXPECT_TRUE(boxen.boxes().empty());
    EXPECT_EQ(p.GetProfileInt("General", "NoDatasaveInfo", 0), 1);
    EXPECT_EQ(p.GetProfileInt("Siebungen", "defaultSummenmodus", 0), 1);
}

TEST(AppEinstellungen, PensOfLayoutEntries)
{
    using pf::PenStyle;
    CAppEinstellungen e;
    e.m_aFarbe[5] = 0x123456;
    e.m_aStil[5] = 3;
    const pf::Color farbe = pf::rgb(0x56, 0x34, 0x12);
    struct Fall
    {
        int breite;
        pf::Pen stift;
    };
    for (const Fall &f :
         {Fall{0, {PenStyle::DashDot, 0, farbe}}, Fall{1, {PenStyle::DashDot, 0, farbe}},
          Fall{2, {PenStyle::Solid, 20, farbe}}, Fall{5, {PenStyle::Solid, 50, farbe}},
          Fall{-3, {PenStyle::DashDot, 0, farbe}}}) {
        e.m_aBreite[5] = f.breite;
        pf::Pen s;
        ASSERT_TRUE(e.ErzeugeStift(s, 5, 10));
        EXPECT_EQ(s, f.stift) << f.breite;
    }
    e.m_aBreite[5] = 0;
    e.m_aStil[5] = 7;
    pf::Pen s{PenStyle::Dot, 99, {}};
    ASSERT_TRUE(e.ErzeugeStift(s, 5, 10));
    EXPECT_EQ(s.style, PenStyle::Solid);

    // Entry 7 is thin and solid whatever the ini file says.
    e.m_aBreite[7] = 4;
    e.m_aStil[7] = 2;
    pmtest::TempDir tmp;
    GetProfil().SetIniDatei(tmp / "pramo.ini");
    e.Laden();
    GetProfil().SetIniDatei({});
    ASSERT_TRUE(e.ErzeugeStift(s, 7, 10));
    EXPECT_EQ(s, (pf::Pen{PenStyle::Solid, 0, {}}));

    const pf::Pen vorher{PenStyle::Dot, 99, pf::rgb(1, 2, 3)};
    s = vorher;
    EXPECT_FALSE(e.ErzeugeStift(s, 17, 10));
    EXPECT_FALSE(e.ErzeugeStift(s, -1, 10));
    EXPECT_EQ(s, vorher);
}

TEST(AppEinstellungen, PrintArea)
{
    CAppEinstellungen e;
    pf::DeviceCaps caps = pf::DeviceCaps::a4(600);
    caps.widthMm = 210;
    caps.heightMm = 297;
    caps.offsetX = caps.offsetY = 0;
    pf::RecorderDc dc(caps);
    pf::Rect r;
    e.GetDruckRect(dc, r);
    EXPECT_NEAR(e.m_dDruckBreite, 19.2, 1e-9);
    EXPECT_NEAR(e.m_dDruckHoehe, 28.4, 1e-9);
    EXPECT_EQ(r.left, 1700);
    EXPECT_EQ(r.top, -800);
    EXPECT_EQ(r.right, 1700 + static_cast<int>(1000 * e.m_dDruckBreite));
    EXPECT_EQ(r.bottom, -800 - static_cast<int>(1000 * e.m_dDruckHoehe));
    EXPECT_NEAR(r.right, 20900, 1);
    EXPECT_NEAR(r.bottom, -29200, 1);

    // The margins count from the paper's edge, not from the printable area.
    caps.offsetX = 100; // pixels at 600 dpi: 4.23 mm
    caps.offsetY = 120;
    e.GetDruckRect(caps, r);
    EXPECT_EQ(r.left, 1700 - 423);
    EXPECT_EQ(r.top, 508 - 800);
}

TEST(AppEinstellungen, LogoBox)
{
    using Kind = pf::DcRecord::Kind;
    CAppEinstellungen e;
    const pf::Rect r{1000, -500, 5000, -2500};
    pf::RecorderDc dc;
    dc.setMapping(pf::Mapping::Metric);
    const pf::Pen stift{pf::PenStyle::Dash, 3, pf::rgb(9, 9, 9)};
    dc.setPen(stift);
    dc.setFontColor(pf::rgb(1, 2, 3));
    const auto linien = [&] {
        std::vector<std::vector<pf::Point>> l;
        for (const auto &rec : dc.records()) {
            EXPECT_EQ(rec.pen, (pf::Pen{pf::PenStyle::Solid, 10, {}}));
            EXPECT_EQ(rec.background, pf::Background::Transparent);
            if (rec.kind != Kind::Image)
                l.push_back(rec.points);
        }
        return l;
    };
    using P = std::vector<pf::Point>;
    const P links{{1000, -500}, {1000, -2500}}, unten{{1000, -2500}, {5000, -2500}};

    e.ZeichneLogoFeld(dc, r, false);
    EXPECT_EQ(linien(), (std::vector<P>{links, unten}));
    EXPECT_EQ(dc.pen(), stift);
    EXPECT_EQ(dc.background(), pf::Background::Opaque);
    EXPECT_EQ(dc.fontColor(), pf::rgb(1, 2, 3));

    dc.clearRecords();
    e.ZeichneLogoFeld(dc, r, true);
    const std::vector<P> gekreuzt = {
        links,
        unten,
        {{1000, -500}, {5000, -500}, {5000, -2500}, {1000, -2500}, {1000, -500}},
        {{1000, -500}, {5000, -2500}},
        {{1000, -2500}, {5000, -500}}};
    EXPECT_EQ(linien(), gekreuzt);

    // A 1 x 1 logo fills the box less 0.4 mm on every side.
    std::string bmp = "BM";
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    u32(58), u32(0), u32(54), u32(40), u32(1), u32(1);
    bmp += std::string("\x01\x00\x18\x00", 4);
    u32(0), u32(4), u32(0), u32(0), u32(0), u32(0);
    bmp += std::string("\x10\x20\x30\x00", 4);
    ASSERT_GT(e.m_dibLogo.ReadBytes(bmp), 0u);
    dc.clearRecords();
    e.ZeichneLogoFeld(dc, r, true);
    ASSERT_EQ(dc.records().size(), 3u);
    EXPECT_EQ(dc.records()[2].kind, Kind::Image);
    EXPECT_EQ(dc.records()[2].points, (P{{1040, -540}, {4960, -2460}}));
    e.m_bLogoDrucken = 0;
    dc.clearRecords();
    e.ZeichneLogoFeld(dc, r, false);
    EXPECT_EQ(dc.records().size(), 2u);
}

TEST(AppEinstellungen, TestMethodKeys)
{
    EXPECT_EQ(g_aPruefartSchluessel.front(), "VA_KORNF");
    EXPECT_EQ(g_aPruefartSchluessel[13], "VA_SANDEQ");
    EXPECT_TRUE(g_aPruefartSchluessel.back().empty());
}

/*
 * Tests of the print job that turns the selected records into report pages, drives them page by
 * page and prints them to PDF. Auswahl owns the records and hands CDruckAuftrag a callable that
 * lists them, so the job reads the selection anew each time it asks. DriverGuard puts a test
 * driver in place of the print dialog and preview, which records the step and sends the output to
 * a PDF file. Mitschnitt wraps any page source, forwards every call and keeps the device caps seen
 * at beginPrinting. The tests either call beginPrinting, drawPage and endPrinting in that order on
 * a recording device, or print to PDF and read the text back with pdftotext, skipping when it is
 * not installed.
 */
#include "AppEinstellungen.h"
#include "DruckAuftrag.h"
#include "PdfWoerter.h"
#include "ReportFixture.h"

#include "platform/MessageBox.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// The callable from liste captures this, so an Auswahl must outlive any job built from it; records
// added or removed later show up on the job's next call.
struct Auswahl
{
    std::vector<CVersuch> versuche;
    // Each call builds a fresh list of pointers into versuche, so pointers from an earlier call
    // are not reused after the vector changes.
    CDruckAuftrag::Auswahl liste()
    {
        return [this] {
            std::vector<const CVersuch *> out;
            for (const CVersuch &v : versuche)
                out.push_back(&v);
            return out;
        };
    }
};

// The driver lives for the guard's scope; the destructor sets an empty driver so no later test
// calls a lambda whose captured locals are gone.
struct DriverGuard
{
    explicit DriverGuard(pf::PrintDriver d) { pf::setPrintDriver(std::move(d)); }
    ~DriverGuard() { pf::setPrintDriver({}); }
};

// Passes a job on and keeps the device it was printed on.
struct Mitschnitt : pf::PageSource
{
    // Held by reference: the wrapped source must outlive the Mitschnitt.
    pf::PageSource &auftrag;
    // Filled only in beginPrinting; read it after the job has run.
    pf::DeviceCaps caps;
    explicit Mitschnitt(pf::PageSource &a) : auftrag(a) {}
    int pageCount() override { return auftrag.pageCount(); }
    // The caps are taken before forwarding, so they are those of the device the job was started
    // on.
    void beginPrinting(pf::Dc &dc) override
    {
        caps = dc.caps();
        auftrag.beginPrinting(dc);
    }
    void drawPage(pf::Dc &dc, int seite) override { auftrag.drawPage(dc, seite); }
    void endPrinting() override { auftrag.endPrinting(); }
};

} // namespace

// With an empty selection, both printing and preview must refuse with one exclamation box and
// never reach the driver.
TEST(DruckAuftrag, NothingSelectedShowsTheMessageAndPrintsNothing)
{
    Auswahl auswahl;
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(auswahl.liste(), einstellungen);
    int dialoge = 0;
    DriverGuard guard([&](pf::PrintStep, QPrinter &) {
        ++dialoge;
        return true;
    });
    for (DruckArt art : {DruckArt::Drucken, DruckArt::Vorschau}) {
        // A fresh script on each pass, so the one-box check holds for each kind of print on its
        // own.
        pf::MessageScript script;
        EXPECT_FALSE(DruckeAuswahl(auftrag, art, nullptr));
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.boxes()[0].text, "Es muss mindestens ein Eintrag ausgewählt sein!");
        EXPECT_EQ(script.boxes()[0].caption, "Druck/Seitenansicht");
        EXPECT_EQ(script.boxes()[0].style, unsigned(pf::MbOk | pf::MbIconExclamation));
    }
    // Zero driver calls shows that neither pass opened a dialog or preview.
    EXPECT_EQ(dialoge, 0);
}

TEST(DruckAuftrag, JobBuildsDrawsAndDeletesThePages)
{
    Auswahl auswahl;
    auswahl.versuche = {FixtureVersuch(Trocken), FixtureVersuch(MitUnterschrift)};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(auswahl.liste(), einstellungen);
    // Two records give three pages in all; the third is the second record's page 'B'.
    EXPECT_EQ(auftrag.pageCount(), 3);
    ASSERT_EQ(auftrag.GetDruckSeiten().size(), 3u);
    EXPECT_EQ(auftrag.GetDruckSeiten()[2]->GetBuchstabe(), 'B');

    // The print rectangle comes from the printer's size and the settings' margins.
    pf::RecorderDc dc(pf::DeviceCaps::a4(600));
    dc.setMapping(pf::Mapping::Metric);
    // beginPrinting must come before drawPage: it derives the print rectangle from the device and
    // the settings' margins, here equal to kDruck for A4 at 600 dpi.
    auftrag.beginPrinting(dc);
    EXPECT_EQ(auftrag.GetDruckRechteck(), kDruck);
    auftrag.drawPage(dc, 1);
    EXPECT_TRUE(dc.findText("01-05-24/017"));
    dc.clearRecords();
    // Page numbers count from 1 across the whole job: page 3 is the second record's second page,
    // hence its counter "Seite 2 von 2".
    auftrag.drawPage(dc, 3);
    EXPECT_TRUE(dc.findText("Seite 2 von 2"));
    dc.clearRecords();
    // Page 4 and page 0 lie outside the three pages, and drawing them records nothing.
    auftrag.drawPage(dc, 4);
    auftrag.drawPage(dc, 0);
    EXPECT_TRUE(dc.records().empty());
    // endPrinting deletes the pages the job built.
    auftrag.endPrinting();
    EXPECT_TRUE(auftrag.GetDruckSeiten().empty());

    // Pages are made from the selection at the time of the job.
    auswahl.versuche.pop_back();
    // The count is taken from the selection as it is now: with only the dry record left, one page.
    EXPECT_EQ(auftrag.pageCount(), 1);
}

TEST(DruckAuftrag, FixtureRecordPrintedToPdf)
{
    pmtest::TempDir dir;
    Auswahl auswahl;
    auswahl.versuche = {FixtureVersuch(Trocken)};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(auswahl.liste(), einstellungen);
    const auto pdf = dir / "bericht_trocken.pdf";
    // printToPdf runs the whole job, so the pages are already deleted when it returns.
    ASSERT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
    EXPECT_TRUE(auftrag.GetDruckSeiten().empty()) << "pages deleted when printing ends";
    pmtest::BehaltePdf(pdf);
    const auto text = pmtest::pdfText(pdf);
    // An empty result means pdftotext is missing; the test is skipped rather than failed, after
    // the PDF was still made.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char *t : {"KORNSUMMENLINIE",
                          "Frostschutzkies 0/32",
                          "Prüf.-Nr.:",
                          "01-05-24/017",
                          "Betreiber:",
                          "Nordhang Baustoffe GmbH",
                          "Werk:",
                          "Kunde:",
                          "Straßenbau Huber KG",
                          "Prüfart:",
                          "Eigenüberwachung",
                          "Vorschrift:",
                          "geprüft am:",
                          "12.03.2024",
                          "Entnahme am:",
                          "11.03.2024",
                          "Siebgröße",
                          "Rückstand",
                          "Durchg.",
                          "Werktyp.",
                          "Summe:",
                          "4995.0",
                          "Bemerkung:",
                          "Probe bei Regen genommen.",
                          "Datum / Unterschrift",
                          "d60 [mm]:",
                          "Probe vor Siebung [g]:",
                          "Feinanteil"})
        EXPECT_NE(text->find(t), std::string::npos) << t;
    // Each sieve size is searched with a newline after it, so it must end a line of the text, not
    // just occur inside another value.
    for (const char *sieb : {"45", "31.5", "16", "8", "4", "2", "1", "0.5", "0.063"})
        EXPECT_NE(text->find(std::string(sieb) + "\n"), std::string::npos) << sieb;
    for (const char *durchgang :
         {"100.0", "96.4", "71.8", "52.3", "38.6", "29.0", "21.5", "14.2", "4.1"})
        EXPECT_NE(text->find(durchgang), std::string::npos) << durchgang;
    // A record of a single page prints no page counter at all.
    EXPECT_EQ(text->find("Seite 1 von 1"), std::string::npos);
    EXPECT_EQ(text->find("Seite"), std::string::npos);
}

TEST(DruckAuftrag, PrintAndPreviewThroughTheDialogsToPdf)
{
    pmtest::TempDir dir;
    Auswahl auswahl;
    CVersuch mit = FixtureVersuch(MitUnterschrift);
    // The signed record gets a signature bitmap from the test data.
    mit.SetFeldTeil(1, 25, (pmtest::dataDir() / "report" / "unterschrift.bmp").string());
    auswahl.versuche = {FixtureVersuch(Gewaschen), mit, FixtureVersuch(Gleisschotter)};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(auswahl.liste(), einstellungen);

    // Declared before the guard: the lambda captures it by reference, so the path set before each
    // call is the one the driver uses.
    std::filesystem::path ziel;
    std::vector<pf::PrintStep> schritte;
    std::vector<QPageLayout::Orientation> lagen;
    DriverGuard guard([&](pf::PrintStep schritt, QPrinter &printer) {
        schritte.push_back(schritt);
        lagen.push_back(printer.pageLayout().orientation());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(ziel.string()));
        return true;
    });
    ziel = dir / "bericht_druck.pdf";
    EXPECT_TRUE(DruckeAuswahl(auftrag, DruckArt::Drucken, nullptr));
    ziel = dir / "bericht_vorschau.pdf";
    EXPECT_TRUE(DruckeAuswahl(auftrag, DruckArt::Vorschau, nullptr));
    // Printing goes through the dialog step once and the preview through the preview step once,
    // both on portrait paper.
    EXPECT_EQ(schritte,
              (std::vector<pf::PrintStep>{pf::PrintStep::Dialog, pf::PrintStep::Preview}));
    EXPECT_EQ(lagen, (std::vector<QPageLayout::Orientation>{QPageLayout::Portrait,
                                                            QPageLayout::Portrait}));
    EXPECT_TRUE(auftrag.GetDruckSeiten().empty());
    pmtest::BehaltePdf(dir / "bericht_druck.pdf");

    for (const char *name : {"bericht_druck.pdf", "bericht_vorschau.pdf"}) {
        const auto text = pmtest::pdfText(dir / name);
        // The skip returns from the whole test on the first file.
        if (!text)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_NE(text->find("Seite 1 von 2"), std::string::npos) << name;
        EXPECT_NE(text->find("Seite 2 von 2"), std::string::npos) << name;
        EXPECT_NE(text->find("getr. Probe M1 vor dem Auswaschen [g]:"), std::string::npos);
        EXPECT_NE(text->find("Der Siebverlust ist >= 1 M.-%"), std::string::npos);
        EXPECT_NE(text->find("Gleisschotter"), std::string::npos);
        // find and rfind agree only when the text occurs at most once in the job.
        EXPECT_EQ(text->find("Datum / Unterschrift"), text->rfind("Datum / Unterschrift"))
            << "the signed record shows its signature instead of the line";
    }
}

namespace {

// The railway-ballast and armourstone tables on one sheet, as their pages will place them.
class Tabellenseite : public pf::PageSource
{
public:
    // One page whatever number is asked for; each draw builds its own railway-ballast record.
    int pageCount() override { return 1; }
    void drawPage(pf::Dc &dc, int) override
    {
        CVersuch v = FixtureVersuch(Gleisschotter);
        v.SetFeldTeil(18, 10, "1");
        // The title, the sieve tables, the washing section and the armourstone table are drawn one
        // after another on the same device.
        auto seite = Seite(v);
        seite->ZeichneTitel(dc, "KORNSUMMENLINIE");
        dc.setPen({pf::PenStyle::Solid, 10, pf::rgb(0, 0, 0)});
        seite->ZeichneSiebtabellen(dc);
        seite->ZeichneAuswaschen(dc, 0);
        seite->ZeichneWasserbausteinSiebtabelle(dc, 2200, -21000, "360@250.5@90.5@45@<22.4",
                                                "10.0@220.5@@5.0@12.5", "4.0@89.0@@2.0@5.0",
                                                "96@7@@5@0", "248.0", "0-5@@@@");
    }
};

} // namespace

TEST(DruckAuftrag, RailwayBallastAndArmourstoneTablesInPdf)
{
    pmtest::TempDir dir;
    Tabellenseite seite;
    const auto pdf = dir / "tabellen.pdf";
    // The page source is printed directly, without a CDruckAuftrag around it.
    ASSERT_TRUE(pf::printToPdf(seite, pf::PrintJob{"pramo"}, pdf));
    pmtest::BehaltePdf(pdf);
    const auto text = pmtest::pdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char *t : {"Siebfraktion", "Sieböffnung", "erfüllt?", "> 80", "63 -", "31.5-",
                          "≤ 1.0", "≥ 50", "97 − 99", "Ja", "**", "24956", "Probe vor Siebung [g]:",
                          "Die Körnung ist bedingungsgemäß.", "Anforderung", "Ri [M.-%]", "92.9"})
        EXPECT_NE(text->find(t), std::string::npos) << t;
}

TEST(DruckAuftrag, EveryPageKindPrintedToPdf)
{
    // pdftotext breaks lines where the page does; the checks read the text with its white space
    // folded to single blanks.
    const auto gefaltet = [](const std::string &text) {
        // Runs of blanks, newlines, carriage returns and form feeds become one blank and leading
        // ones are dropped: "a\n\n b" gives "a b".
        std::string out;
        for (char c : text) {
            const bool leer = c == ' ' || c == '\n' || c == '\r' || c == '\f';
            if (leer && (out.empty() || out.back() == ' '))
                continue;
            out += leer ? ' ' : c;
        }
        return out;
    };
    struct Fall
    {
        SeitenFixture fixture;
        const char *datei;
        std::vector<std::string> texte;
        // Texts that must not appear on that page kind.
        std::vector<std::string> fehlt;
    };
    const std::vector<Fall> faelle = {
        {Petrographie,
         "seite_b.pdf",
         {"Petrographie", "Summe unbedenkliche Bestandteile", "1850.0", "92.92", "porös, grau",
          "Deckschichten", "erfüllt", "NICHT", "ERFÜLLT", "01-05-24/101"},
         {"Seite 1 von"}},
        {Weitere,
         "seite_c.pdf",
         {"Bruchflächigkeit", "Gewichtete", "16/32", "Stoffliche Zusammensetzung", "Rc (Beton)",
          "2000.0", "Sandäquivalent SE", "Eignungsprüfung [%]", "Ja",
          "Bestimmung der Körner mit einer Länge > 100 mm", "Anforderung erfüllt: Ja"},
         {}},
        {Gemisch,
         "seite_c_gemisch.pdf",
         {"vollrundflächig", "22.4/31.5", "Altschotter", "Kunststoff", "5000.0", "Nein"},
         {}},
        {Alkali,
         "seite_d.pdf",
         {"Einstufung von Gesteinskörnung in Alkaliempfindlichkeitsklassen",
          "Korngrößenverteilung (Abschnitte A.4.2 und A.4.3)", "2450.0", "Flintrohdichte", "2550",
          "Die Korngruppe/Lieferkörnung", "E I-O - E II-OF", "einzustufen.", "Bemerkungen:"},
         {}},
        {WbsGroesse,
         "seite_ef_groesse.pdf",
         {"WASSERBAUSTEINE", "Kategorie:", "Siebtabelle", "Anforderungen an den Siebdurchgang",
          "Anz. gültige", "Tabelle der Steinform", "230", "Seite 2 von 2"},
         {}},
        {WbsMasse,
         "seite_ef_masse.pdf",
         {"Massenverteilung gemäß Kategorie:", "Leicht", "Bereich", "0.0 - 2.50 kg", "2.5 -",
          "Steinform [cm]", "Masse gesamte Probe [kg]:", "220", "Schlecht geformt in kg"},
         {}},
        {GsNeu,
         "seite_xy_neu.pdf",
         {"Baustellenüberw. / eingeb.Zust.", "Zusammenfassende Bewertung /",
          "Bestimmung der Körnung:", "Kenntnis- und Stellungnahme des Betriebsleiters",
          "Mängel wurden festgestellt/abgestellt am:",
          "** Der Unterkorn (GS) Anteil ist >= 0,5 M.-%. Die Probe ist zusätzlich abzuschlämmen "
          "und nach Abschnitt 5.1.4 der DBS 918 061 zu bewerten.",
          "Reinheit/Gesteinsbeschaffenheit", "Die Kornformkennzahl ist bedingungsgemäß.",
          "Die Wasseraufnahme ist bedingungsgemäß.",
          "Der Kristallisationsversuch ist "
          "bedingungsgemäß.",
          "FL = D/C*100 = 375.0/4500.0 = 8.3 M.-%"},
         {"Umweltverträglichkeit", "nicht bearbeitet"}},
        {GsAufbereitet,
         "seite_xy_aufbereitet.pdf",
         {"nicht bearbeitet", "Mängel:", "Ursachen:", "Umweltverträglichkeit", "keine",
          "Die Umweltverträglichkeit ist bedingungsgemäß.",
          "Die Kornformkennzahl ist "
          "nicht bedingungsgemäß."},
         {"Baustellenüberw.", "Die Wasseraufnahme ist", "Kristallisationsversuch", "Unterkorn"}},
    };
    pmtest::TempDir dir;
    // Each case has its own selection and job; all files go into one temporary directory.
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.datei);
        Auswahl auswahl;
        auswahl.versuche = {SeitenVersuch(fall.fixture)};
        CAppEinstellungen einstellungen;
        CDruckAuftrag auftrag(auswahl.liste(), einstellungen);
        const auto pdf = dir / fall.datei;
        ASSERT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
        pmtest::BehaltePdf(pdf);
        const auto text = pmtest::pdfText(pdf);
        if (!text)
            GTEST_SKIP() << "pdftotext is not installed";
        const std::string t = gefaltet(*text);
        for (const std::string &s : fall.texte)
            EXPECT_NE(t.find(s), std::string::npos) << s;
        for (const std::string &s : fall.fehlt)
            EXPECT_EQ(t.find(s), std::string::npos) << s;
    }
}

// A material that plans the sand equivalent without crushed particles, composition or grains
// over 100 mm: its result alone is page C.
TEST(DruckAuftrag, TheSandEquivalentAloneIsPrintedOnPageC)
{
    Auswahl auswahl;
    CVersuch v = SeitenVersuch(Weitere);
    // The planned secondary tests inside the material record are replaced by the sand-equivalent
    // entry alone, in brackets.
    const std::string neben = v.GetNebenpruefungen();
    const std::string sandeq = "[" + v.GetNebenpruefungEintrag("VA_SANDEQ") + "]";
    // An empty entry would give "[]", so this ensures the record plans the sand equivalent.
    ASSERT_NE(sandeq, "[]");
    std::string material = v.GetFeld(25);
    // The material record must contain the secondary-test text for this replace to apply.
    material.replace(material.find(neben), neben.size(), sandeq);
    v.SetMaterialDatensatz(material);
    ASSERT_FALSE(v.IsPruefartGeplant("VA_BRUCH"));
    // Only the basic, sieving and sand-equivalent tests are listed, which leaves page C as the
    // only page.
    v.SetPruefartenListe("[VA_GRUND:0][VA_SIEBL:0][VA_SANDEQ:8]");
    v.SetSandEqDaten("10.0|7.5|75||10.0|7.1|71||73|>= 60|80|Ja");
    ASSERT_EQ(GetSeitenFolge(v), "C");
    auswahl.versuche = {v};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(auswahl.liste(), einstellungen);
    pmtest::TempDir dir;
    const auto pdf = dir / "seite_c_sandaequivalent.pdf";
    ASSERT_TRUE(pf::printToPdf(auftrag, pf::PrintJob{"pramo"}, pdf));
    pmtest::BehaltePdf(pdf);
    const auto text = pmtest::pdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char *t : {"Sandäquivalent SE", "Einzelwerte [%]", "75", "71", "Mittelwert [%]",
                          "73", ">= 60", "Eignungsprüfung [%]", "80", "Anforderung erfüllt", "Ja"})
        EXPECT_NE(text->find(t), std::string::npos) << t;
    // The other sections of page C are absent when only the sand equivalent is planned.
    for (const char *t : {"Bruchflächigkeit", "Stoffliche Zusammensetzung", "100 mm"})
        EXPECT_EQ(text->find(t), std::string::npos) << t;
}

TEST(DruckAuftrag, PdfPageFrameSitsOnThePaper)
{
    pmtest::TempDir dir;
    Auswahl auswahl;
    auswahl.versuche = {FixtureVersuch(Trocken)};
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(auswahl.liste(), einstellungen);
    Mitschnitt mitschnitt(auftrag);
    const auto pdf = dir / "rahmen.pdf";
    // Printing through Mitschnitt keeps the caps of the PDF device the job really ran on.
    ASSERT_TRUE(pf::printToPdf(mitschnitt, pf::PrintJob{"pramo"}, pdf));
    pmtest::BehaltePdf(pdf);

    // A PDF has no unprintable border; it is given that of an office laser printer.
    const pf::DeviceCaps caps = mitschnitt.caps;
    // Offsets are in 0.01 mm: 423 is about 4.23 mm on each side.
    const int rand = caps.offsetXMetric();
    EXPECT_NEAR(rand, 423, 5);
    EXPECT_NEAR(caps.offsetYMetric(), 423, 5);

    // The lines of page 1 in 0.01 mm from the paper's left edge: the left margin of the
    // settings; the right end 1 mm inside the printable area (202 whole millimetres wide).
    pf::RecorderDc dc(caps);
    dc.setMapping(pf::Mapping::Metric);
    auftrag.beginPrinting(dc);
    auftrag.drawPage(dc, 1);
    auftrag.endPrinting();
    // Points of lines and rectangles are moved by the border into paper coordinates; the leftmost
    // and rightmost x are kept.
    int links = INT_MAX, rechts = INT_MIN;
    for (const pf::DcRecord &r : dc.records())
        if (r.kind == pf::DcRecord::Kind::Line || r.kind == pf::DcRecord::Kind::Rectangle)
            for (std::size_t i = 0; i < r.points.size(); ++i) {
                links = std::min(links, r.at(i).x + rand);
                rechts = std::max(rechts, r.at(i).x + rand);
            }
    const int papier = 21000;
    EXPECT_EQ(links, 1700);
    // A difference of about 900 puts the rightmost line near 20100, 9 mm inside the 210 mm paper.
    EXPECT_NEAR(papier - rechts, 900, 60);

    // The picture: nothing drawn outside the printable area, the frame where the recorder has it.
    const QString exe = QStandardPaths::findExecutable("pdftoppm");
    if (exe.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QProcess proc;
    const QString png = QString::fromStdString((dir / "rahmen").string());
    // Page 1 is rendered at 100 dpi into one PNG; with -singlefile pdftoppm appends only ".png" to
    // the given name.
    proc.start(exe, {"-r", "100", "-f", "1", "-l", "1", "-singlefile", "-png",
                     QString::fromStdString(pdf.string()), png});
    ASSERT_TRUE(proc.waitForFinished(20000));
    const QImage bild(png + ".png");
    ASSERT_FALSE(bild.isNull());
    // The box starts empty; any pixel darker than mid grey widens it, and x1 stays -1 if nothing
    // is dark.
    int x0 = bild.width(), x1 = -1, y0 = bild.height(), y1 = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // At 100 dpi one pixel is 0.254 mm, so 4.2 mm is about 16.5 pixels.
    const auto mm = [](int px) { return px * 25.4 / 100; };
    ASSERT_GE(x1, 0);
    EXPECT_GE(mm(x0), 4.2);
    EXPECT_GE(mm(y0), 4.2);
    // The ink's right margin, about 9 mm, matches the 900 found in the recorder above.
    EXPECT_NEAR(mm(bild.width() - 1 - x1), 9.0, 0.6);
    EXPECT_GE(mm(bild.height() - 1 - y1), 4.2);
}

/*
 * Prints every table kind in upright and landscape layouts and checks the drawn result for texts
 * that overflow or collide. The first test loads five generated statistics files and four shipped
 * ones. The print object lays out all pages, and each page is replayed into a recording device
 * context. Rectangles are collected as column lines and red or orange fills as markers, and each
 * text rectangle is then tested against both. The second test drives the main frame's print
 * command into a PDF for three paper sizes in both orientations and reads the words back with
 * pdftotext. It replaces the global settings, profile file and print driver first and resets them
 * in reverse order at the end.
 */
#include "AppEinstellungen.h"
#include "MainFrame.h"
#include "MaterialAnforderungen.h"
#include "PdfWoerter.h"
#include "PrinterSetupGuard.h"
#include "StaFixture.h"
#include "StatDruck.h"
#include "TestSupport.h"
#include "TrendbaseDoc.h"
#include "platform/Codec.h"
#include "platform/CommonDialogs.h"
#include "platform/RecorderDc.h"

#include <QPageSize>
#include <QPrinter>
#include <climits>
#include <gtest/gtest.h>

// Every table kind the suite writes, each column filled with its longest and widest values,
// printed page by page: every text stays inside the rectangle it was given, clear of every
// column line and of a cell's marker.

using namespace tbtest;

namespace {

// Thirty of the wide letter W, used wherever a field should push its column to the widest content.
const std::string kW(30, 'W');
// A long, many-word upper-case value with umlauts, used for the material, kind and customer fields
// so header and cells meet both length and non-ASCII letters.
const std::string kGross = "ÄUSSERST GROBKÖRNIGER ÜBERKORNREICHER WASCHKIES";

// Joins n copies of was with sep between them and none at either end: for was "ab", n = 3 and sep
// ';' the result is "ab;ab;ab", and n <= 0 gives an empty string.
std::string Mal(const std::string &was, int n, char sep)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? std::string(1, sep) : "") + was;
    return s;
}

// A file of the type with every optional column asked for and rows of wide values.
std::string Voll(const std::string &typ, bool tag)
{
    // Header keys of the file. The end date equals the start date when tag is set, otherwise it
    // lies four days later. The sieve tower has seventeen sizes, and the material, kind and
    // customer fields are long. The mean row carries seventeen sieve values and twelve secondary
    // values, and the test-count row carries seventeen sieve values and an empty secondary group.
    std::vector<std::string> z = {"TYP=" + typ,
                                  "DATUMVON=2026-12-14",
                                  std::string("DATUMBIS=2026-12-") + (tag ? "14" : "18"),
                                  "SIEBTURM=0.063;0.125;0.25;0.5;1;2;4;5.6;8;11.2;16;22.4;31.5;"
                                  "45;56;63;90",
                                  "MATERIAL=" + kGross,
                                  "MATERIALART=" + kGross,
                                  "VORSCHRIFT=TL Gestein-StB 04, DIN EN 12620, DIN EN 13242",
                                  "KUNDE_BEZEICHNUNG=" + kGross,
                                  "S_MITTELWERT={" + Mal("12345.678", 17, ';') + "}{" +
                                      Mal("WWWWWWWWWW", 12, ';') + "}",
                                  "S_PRUEFN={" + Mal("88888888", 17, ';') + "}{}"};
    // Each listed method is set explicitly to 1, so every optional column is asked for.
    for (const char *k : {"ALKALI", "KORNF", "PLATT", "FLIESSK", "BRUCH", "WASSERG", "ORGAN",
                          "ROHDI", "100MM", "PETRO", "RCZUS", "GS_KORNFORM", "GS_PLATTIGKEIT",
                          "GS_WASSER", "GS_KRISTALL", "GS_LAENGER100", "GS_REINHEIT", "GS_UMWELT"})
        z.push_back(std::string("IS_NOETIG_VA_") + k + "=1");
    // Twelve secondary values, one per secondary position, mixing long numbers, wide letters,
    // umlauts and a value with the _* suffix, which the table treats as a mark rather than as
    // text.
    const std::vector<std::string> neben = {"123456.78", "WWWWWWWW", "99.9_*", "ÄÖÜÄÖÜÄÖÜ",
                                            "12345",     "WWWWWWWW", "1",      "55",
                                            "123456.78", "1",        "2",      "WWWWWWWW"};
    // First test row: every fixed field is made as wide as possible, and the sieve values carry
    // the _* suffix. It has twelve @-separated values in each of the last two groups.
    z.push_back(Versuch(kW + ";16.12.2026;Trocken;" + kGross + ";" + kGross + ";1;" + kW,
                        Mal("WWWWWWWWWWWWWW_*", 17, ';'), neben, Mal("WWWWWWWW", 12, '@') + "@_*",
                        Mal("ÄÖÜÄÖÜÄÖÜ", 12, '@')));
    // Second row: an ordinary test number, sieve values carrying _#, and long numeric values in
    // the last two groups.
    z.push_back(Versuch("7-12-0902;17.12.2026;ÜBERKORNWWW;EN 12620;Sand 0/2;0;WWWWWWWWWWWW",
                        Mal("99.95_#", 17, ';'), neben, Mal("12345.678", 12, '@'),
                        Mal("8888888888", 12, '@')));
    // Third row: empty material fields and only a sieve group, so the layout must also cope with
    // rows that stop after the sieves.
    z.push_back(Versuch("7-12-0903;18.12.2026;Nass;;;1;", Mal("WWWWWWWWWWWW", 17, ';')));
    // Written as the suite writes it, in code page 1252.
    return pf::utf8ToCp1252(Sta(z));
}

// One print case: the name shown in the trace and the raw file bytes handed to the document.
struct Fall
{
    std::string name;
    std::string inhalt;
};

// Five generated files cover the Zeitraum, Tag and Material kinds and two Gleisschotter kinds.
// Four shipped sample files from the test data directory follow them.
std::vector<Fall> Faelle()
{
    std::vector<Fall> f = {{"Zeitraum", Voll("TsonderKD", false)},
                           {"Tag", Voll("TsonderKD", true)},
                           {"Material", Voll("MsonderKD", false)},
                           {"Gleisschotter Zeitraum", Voll("TDsonder", false)},
                           {"Gleisschotter Material", Voll("MDsonder", false)}};
    for (const char *datei :
         {"zeitraum.sta", "zeitraum_tag.sta", "material.sta", "material_eigen.sta"})
        f.push_back({datei, pmtest::readBytes(pmtest::dataDir() / "dateien" / datei)});
    return f;
}

// The recorder measures in its current font, so the font the text was drawn with is selected
// before measuring.
int TextBreite(pf::RecorderDc &dc, const pf::DcRecord &r)
{
    dc.setFont(r.font);
    return dc.measureText(r.text).cx;
}

} // namespace

TEST(SpaltenBruch, EveryTableKindKeepsEachTextInsideItsCell)
{
    // Each case is printed in landscape first, then upright.
    for (const Fall &fall : Faelle()) {
        for (const bool quer : {true, false}) {
            SCOPED_TRACE(fall.name + (quer ? " quer" : " hoch"));
            ASSERT_FALSE(fall.inhalt.empty());
            // A fresh document and print object for every case and orientation, so the page count
            // of one layout cannot carry into the next.
            CTrendbaseDoc doc;
            doc.Lade(fall.inhalt, "T20261218-090000.sta");
            CMaterialAnforderungen anforderungen;
            CStatistikDruck druck{doc, anforderungen};
            // Lays out the pages for an A4 device in this orientation and leaves the page count in
            // m_nSeiten, which bounds the page loop below.
            druck.Beginne(pf::DeviceCaps::a4(300, quer), CStatistikDruckEinstellungen{});
            ASSERT_GE(doc.m_nSeiten, 1);
            for (int seite = 1; seite <= doc.m_nSeiten; ++seite) {
                SCOPED_TRACE(seite);
                // Each page gets its own recorder, so the records examined below belong to that
                // page alone.
                pf::RecorderDc dc(pf::DeviceCaps::a4(300, quer));
                dc.setMapping(pf::Mapping::Metric);
                druck.DruckeSeite(dc, seite);
                // The column lines: the sides of the heading's cells. The table starts at
                // the top of the highest one.
                std::vector<int> linien;
                // Starts below any coordinate so the first rectangle sets it. On a page with no
                // rectangle it stays INT_MIN, every text counts as above the table, and only the
                // width check applies.
                int tabelleOben = INT_MIN;
                std::vector<pf::Rect> marker;
                for (const pf::DcRecord &r : dc.records()) {
                    // The code treats the larger y of a rectangle as its top. Both x sides of each
                    // rectangle are taken as column lines.
                    if (r.kind == pf::DcRecord::Kind::Rectangle) {
                        linien.push_back(r.at(0).x);
                        linien.push_back(r.at(1).x);
                        tabelleOben = std::max(tabelleOben, std::max(r.at(0).y, r.at(1).y));
                    }
                    // Red and orange fills are the cell markers that a text must keep clear of.
                    if (r.kind == pf::DcRecord::Kind::FillRect &&
                        (r.fill == pf::rgb(255, 0, 0) || r.fill == pf::rgb(255, 150, 0)))
                        marker.push_back({r.at(0).x, r.at(0).y, r.at(1).x, r.at(1).y});
                }
                for (const pf::DcRecord &r : dc.records()) {
                    // Only text drawn into a rectangle is checked. Empty texts occupy no width.
                    if (r.kind != pf::DcRecord::Kind::TextRect || r.text.empty())
                        continue;
                    SCOPED_TRACE(r.text);
                    // The header's customer line of the shipped file is longer than an upright
                    // page's room: it ends in the mark.
                    if (fall.name == "material.sta" && !quer && r.text.starts_with(" Sand & Kies"))
                        EXPECT_TRUE(r.text.ends_with("…"));
                    const int links = r.at(0).x, rechts = r.at(1).x;
                    const int breite = TextBreite(dc, r);
                    // This width check applies to every text, including those outside the table.
                    EXPECT_LE(breite, rechts - links) << "the text leaves its rectangle";
                    // The inked span follows the alignment. Right-aligned text ends at rechts,
                    // centred text splits the spare room, and anything else starts at links. For
                    // example, links 1000, rechts 2000 and a centred width of 400 give a = 1300
                    // and b = 1700.
                    const int a = (r.flags & pf::TextRight)    ? rechts - breite
                                  : (r.flags & pf::TextCenter) ? (links + rechts - breite) / 2
                                                               : links;
                    const int b = a + breite;
                    const int oben = std::max(r.at(0).y, r.at(1).y);
                    const int unten = std::min(r.at(0).y, r.at(1).y);
                    // Texts whose top lies above the top of the heading are outside the table and
                    // have no column lines to respect.
                    if (oben > tabelleOben)
                        continue;
                    for (int x : linien) {
                        // Only lines outside the rectangle or on its edges are checked; a line
                        // strictly inside is one the text may span.
                        if (x > links && x < rechts)
                            continue; // a cell over several columns
                        // A line must stand at least 40 units clear of the span a..b. With a =
                        // 1300 and b = 1700, a line at 1260 passes and one at 1270 fails.
                        EXPECT_TRUE(x <= a - 40 || x >= b + 40)
                            << "line at " << x << ", text " << a << " - " << b;
                    }
                    for (const pf::Rect &m : marker) {
                        // A marker shares the text's row when their vertical ranges overlap,
                        // whichever way round the marker's top and bottom were recorded. It must
                        // then end at or before a - 20, or start at or after b.
                        const bool zeile =
                            std::min(m.top, m.bottom) < oben && std::max(m.top, m.bottom) > unten;
                        EXPECT_FALSE(zeile && m.left < b && m.right > a - 20)
                            << "marker " << m.left << " - " << m.right << ", text " << a << " - "
                            << b;
                    }
                }
            }
        }
    }
}

// Printed on every paper the set-up offers, either way up, and read back: no word leaves the
// sheet or prints over another, and the header's long values end in the mark.
TEST(SpaltenBruch, EveryPaperPrintsTheTableWithoutOverprint)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    pmtest::TempDir tmp;
    namespace fs = std::filesystem;
    fs::create_directories(tmp / "data" / "stat");
    CAppEinstellungen einstellungen;
    einstellungen.m_strDatenOrdner = (tmp / "data").string();
    // The settings object is installed globally by address and must outlive every use; it is set
    // back to null at the end.
    SetAppEinstellungen(&einstellungen);
    // Profile reads and writes go to a file in the temporary directory.
    GetProfil().SetIniDatei(tmp / "data" / "pramo.ini");
    pmtest::PrinterSetupGuard einrichtung;
    const fs::path pdf = tmp / "spalten_papier.pdf";
    // Every print job is turned into a PDF at one fixed path, so each job replaces the file from
    // the job before.
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    struct Datei
    {
        std::string name, inhalt;
        // Set when the file's values are long enough that at least three printed words must be cut
        // and end in the ellipsis.
        bool gekuerzt;
    };
    // The shipped period file is printed too, but it is not expected to contain cut values.
    const Datei dateien[] = {
        {"voll", Voll("TsonderKD", false), true},
        {"material", Voll("MsonderKD", false), true},
        {"zeitraum", pmtest::readBytes(pmtest::dataDir() / "dateien" / "zeitraum.sta"), false},
        {"gleis", Voll("TDsonder", false), true}};
    for (const Datei &datei : dateien) {
        const fs::path sta = tmp / "data" / "stat" / (datei.name + ".sta");
        pmtest::writeBytes(sta, datei.inhalt);
        trendbase::CMainFrame frame;
        // One frame per file. The same open document is printed on every paper and orientation.
        ASSERT_TRUE(frame.OeffneDokument(sta.string()));
        for (const QPageSize::PageSizeId papier :
             {QPageSize::A4, QPageSize::A5, QPageSize::Letter}) {
            for (const pf::Orientation lage :
                 {pf::Orientation::Portrait, pf::Orientation::Landscape}) {
                const std::string name = datei.name + "_" + QPageSize::key(papier).toStdString() +
                                         (lage == pf::Orientation::Landscape ? "_quer" : "_hoch");
                SCOPED_TRACE(name);
                // The paper and orientation are set globally before each print, and the print
                // command reads them.
                pf::printerSetup() = pf::PrinterSetup{"", QPageSize::key(papier).toStdString(),
                                                      lage, pf::Duplex::None};
                ASSERT_TRUE(frame.OnBefehl(57607));
                const fs::path kopie = tmp / ("spalten_" + name + ".pdf");
                // The driver always writes to the same path, so each result is copied under its
                // own name before the next print overwrites it.
                fs::copy_file(pdf, kopie, fs::copy_options::overwrite_existing);
                pmtest::BehaltePdf(kopie);
                // Sheet size in points, transposed for landscape so that width and height match
                // the printed sheet.
                QSizeF blatt = QPageSize(papier).size(QPageSize::Point);
                if (lage == pf::Orientation::Landscape)
                    blatt.transpose();
                int marken = 0;
                // Pages are read one by one until PdfWoerter returns no words.
                for (int seite = 1;; ++seite) {
                    const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf, seite);
                    if (woerter.empty())
                        break;
                    // An empty list means no word lies off the sheet and none overlaps another.
                    EXPECT_EQ(pmtest::WoerterAusserhalbOderUebereinander(woerter, blatt.width(),
                                                                         blatt.height()),
                              std::vector<std::string>{})
                        << "page " << seite;
                    for (const pmtest::PdfWort &w : woerter)
                        marken += w.text.ends_with("…");
                }
                if (datei.gekuerzt)
                    EXPECT_GE(marken, 3) << "the cut values end in the mark";
            }
        }
        frame.OnBefehl(57648);
    }
    // The print driver, profile and settings are undone in the reverse order of their set-up.
    pf::setPrintDriver({});
    GetProfil().SetIniDatei({});
    SetAppEinstellungen(nullptr);
}

// Pages printed with the base data a lab fills in, the longest each field takes and random
// values: the contents stay clear of the foot area, and read back from the PDF no word leaves
// the paper or prints over another, on every paper the set-up offers, printed and previewed.

#include "AppEinstellungen.h"
#include "DruckAuftrag.h"
#include "PdfWoerter.h"
#include "PrinterSetupGuard.h"
#include "ReportFixture.h"

#include "platform/PrintBorder.h"

#include <QPageSize>
#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <gtest/gtest.h>
#include <random>

using namespace reporttest;

namespace {

std::string Wiederholt(const std::string &teil, std::size_t zeichen)
{
    QString s;
    while (s.size() < static_cast<qsizetype>(zeichen))
        s += QString::fromStdString(teil);
    return s.left(static_cast<qsizetype>(zeichen)).toStdString();
}

const std::string kZweiZeilen = "TL Gestein-StB 04, DIN EN 12620, DIN EN 13242 und TL SoB-StB 20";

struct Kopf
{
    const char *name;
    std::vector<std::pair<int, std::string>> feld1; // parts of field 1
    std::string vorschrift;
};

std::vector<Kopf> Koepfe()
{
    const std::vector<std::pair<int, std::string>> alltag = {{20, "Stadt Bayreuth, Tiefbauamt"},
                                                             {18, "Hartsteinwerke Nord GmbH"},
                                                             {17, "Werk Marktredwitz"},
                                                             {7, "B 303 Ausbau Los 2"},
                                                             {8, "Frostschutzschicht"},
                                                             {12, "Halde 3"},
                                                             {13, "M. Maier"},
                                                             {10, "K. Huber"}};
    auto eigene = alltag;
    eigene.insert(eigene.end(), {{23, "Baustelle / Bauvorhaben / Los"},
                                 {24, "Einbauschicht / Lage"},
                                 {12, Wiederholt("Halde 3 am Brecher Süd, Fuß ", 60)},
                                 {13, Wiederholt("M. Maier und K. Schmidt ", 40)}});
    const std::string lang = "Wendeschleife Nord, Baufeld 7, Achse 12 bis 19 ";
    return {
        {"alltag", alltag, "DIN EN 13383-1"},
        {"zwei Zeilen, eigene Labels", eigene, kZweiZeilen},
        {"das Längste",
         {{20, Wiederholt("Stadt Bayreuth, Tiefbauamt, Abteilung Straßenbau ", 170)},
          {18, Wiederholt("Hartsteinwerke Nord GmbH & Co. KG ", 68)},
          {17, Wiederholt("Werk Marktredwitz-Süd Steinbruch ", 68)},
          {23, Wiederholt("Baustelle / Bauvorhaben / Los / Abschnitt ", 60)},
          {7, Wiederholt(lang, 80)},
          {24, Wiederholt("Einbauschicht / Lage / Schichtfolge ", 60)},
          {8, Wiederholt(lang, 80)},
          {12, Wiederholt("Halde 3 am Brecher Süd, Entnahme aus dem Fuß ", 80)},
          {13, Wiederholt("M. Maier und K. Schmidt, Labor Nord ", 80)},
          {10, Wiederholt("K. Huber-Obermeier ", 35)}},
         kZweiZeilen + ", " + kZweiZeilen + ", " + kZweiZeilen},
    };
}

void Setze(CVersuch &v, const std::vector<std::pair<int, std::string>> &feld1,
           const std::string &vorschrift)
{
    for (const auto &[teil, wert] : feld1)
        v.SetFeldTeil(1, teil, wert);
    v.SetFeldTeil(1, 9, "20240410153000");
    v.SetFeldTeil(1, 11, "20240409080000");
    v.SetFeldTeil(30, 5, vorschrift);
    // Page X's regulation.
    v.SetFeldTeil(18, 1, vorschrift);
}

// One record of every page kind, the tests of grado1's dry and washed sieving among them.
std::vector<CVersuch> AlleSeitenarten()
{
    std::vector<CVersuch> out = {FixtureVersuch(Trocken), FixtureVersuch(Gewaschen),
                                 FixtureVersuch(MitUnterschrift)};
    for (int f = Petrographie; f <= GsAufbereitet; ++f)
        out.push_back(SeitenVersuch(static_cast<SeitenFixture>(f)));
    return out;
}

struct DriverGuard
{
    explicit DriverGuard(pf::PrintDriver d) { pf::setPrintDriver(std::move(d)); }
    ~DriverGuard() { pf::setPrintDriver({}); }
};

struct Papier
{
    QPageSize::PageSizeId groesse;
    pf::Orientation lage;
};

// The records printed as one job on the paper, by the print command or the preview; for every
// page of the job, the words that leave the paper or print over another.
std::vector<std::string> Fehler(const std::vector<CVersuch> &versuche, Papier papier, DruckArt art,
                                const std::string &name)
{
    pmtest::PrinterSetupGuard setupGuard;
    pf::printerSetup() = pf::PrinterSetup{};
    pf::printerSetup().paper = QPageSize::key(papier.groesse).toStdString();
    pf::printerSetup().orientation = papier.lage;
    pmtest::TempDir dir;
    const auto pdf = dir / (name + ".pdf");
    DriverGuard driver([&](pf::PrintStep, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    CAppEinstellungen einstellungen;
    CDruckAuftrag auftrag(
        [&] {
            std::vector<const CVersuch *> out;
            for (const CVersuch &v : versuche)
                out.push_back(&v);
            return out;
        },
        einstellungen);
    EXPECT_TRUE(DruckeAuswahl(auftrag, art, nullptr));
    pmtest::BehaltePdf(pdf);
    QSizeF blatt = QPageSize(papier.groesse).size(QPageSize::Point);
    if (papier.lage == pf::Orientation::Landscape)
        blatt.transpose();
    std::vector<std::string> fehler;
    int n = 0;
    for (const CVersuch &v : versuche)
        for (char c : GetSeitenFolge(v)) {
            const std::vector<pmtest::PdfWort> woerter = pmtest::PdfWoerter(pdf, ++n);
            if (woerter.empty())
                fehler.push_back(name + " page " + std::to_string(n) + " is empty");
            for (const std::string &f :
                 pmtest::WoerterAusserhalbOderUebereinander(woerter, blatt.width(), blatt.height()))
                fehler.push_back(name + " " + v.GetFeldTeil(1, 0) + " page " + c + ": " + f);
        }
    return fehler;
}

} // namespace

// A printer's A4 sheet leaves less room below the header than a sheet without border: a
// header that moves a page's contents down must not push them into the remark and signature
// of page 1 or off the print rectangle.
TEST(DruckBruch, ContentsBelowALongHeaderStayAboveTheFootArea)
{
    const pf::DeviceCaps a4 = pf::a4Printed(600);
    CAppEinstellungen einstellungen;
    pf::Rect druck;
    einstellungen.GetDruckRect(a4, druck);
    std::vector<CVersuch> versuche;
    for (SeitenFixture f : {Petrographie, Weitere, Gemisch, Alkali, WbsGroesse, WbsMasse})
        versuche.push_back(SeitenVersuch(f));
    for (const Kopf &kopf : Koepfe())
        for (CVersuch v : versuche) {
            Setze(v, kopf.feld1, kopf.vorschrift);
            const std::string folge = GetSeitenFolge(v);
            for (std::size_t s = 0; s < folge.size(); ++s) {
                SCOPED_TRACE(std::string(kopf.name) + ", page " + folge[s] + " of " + folge);
                CDruckSeite seite;
                seite.Init(std::make_shared<CVersuch>(v), int(s) + 1);
                pf::RecorderDc dc(a4);
                dc.setMapping(pf::Mapping::Metric);
                seite.Zeichnen(dc, druck);
                const int boden = s == 0 ? seite.m_rcFussbereich.top : druck.bottom;
                // The contents' lines that start above the floor end there; the frame is drawn as
                // a rectangle.
                for (const pf::DcRecord &r : dc.records()) {
                    if (r.kind != pf::DcRecord::Kind::Line)
                        continue;
                    const int oben = std::max(r.at(0).y, r.at(1).y);
                    const int unten = std::min(r.at(0).y, r.at(1).y);
                    if (oben > boden)
                        EXPECT_GE(unten, boden) << "line at x " << r.at(0).x;
                }
                const pf::DcRecord *label = dc.findText("Prüf.-Nr.:");
                ASSERT_TRUE(label);
                EXPECT_GE(label->font.height, kLesbarMindesthoehe);
            }
        }
}

// Every page kind with every header row filled, on every paper the set-up offers, upright and
// turned, by the print command and the preview.
TEST(DruckBruch, EveryPageKindWithFullBaseDataOnEveryPaper)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<Kopf> koepfe = Koepfe();
    // The papers smaller than A4 either way, A4 and a larger one, each with another header.
    const Papier papiere[] = {{QPageSize::A4, pf::Orientation::Portrait},
                              {QPageSize::A4, pf::Orientation::Landscape},
                              {QPageSize::Letter, pf::Orientation::Portrait},
                              {QPageSize::Letter, pf::Orientation::Landscape},
                              {QPageSize::A5, pf::Orientation::Portrait},
                              {QPageSize::B5, pf::Orientation::Landscape},
                              {QPageSize::Legal, pf::Orientation::Portrait}};
    int nr = 0;
    for (const Papier &papier : papiere) {
        const Kopf &kopf = koepfe[static_cast<std::size_t>(nr) % koepfe.size()];
        const DruckArt art = nr % 2 ? DruckArt::Vorschau : DruckArt::Drucken;
        ++nr;
        std::vector<CVersuch> versuche = AlleSeitenarten();
        for (CVersuch &v : versuche) {
            Setze(v, kopf.feld1, kopf.vorschrift);
            v.SetFeldTeil(18, 0, Wiederholt("Frostschutzgemisch FSS 0/32 nach TL SoB ", 70));
            v.SetFeldTeil(1, 14,
                          Wiederholt("Bemerkung WWW ", 60) + "#CRLF#" +
                              Wiederholt("Zweite Zeile ÄÖÜ ", 60));
        }
        const std::string name = "voll_" + QPageSize::key(papier.groesse).toStdString() +
                                 (papier.lage == pf::Orientation::Landscape ? "_quer" : "_hoch");
        SCOPED_TRACE(name + ", " + kopf.name);
        for (const std::string &f : Fehler(versuche, papier, art, name))
            ADD_FAILURE() << f;
    }
}

// Random header values, from nothing to the longest, of wide letters, capitals, umlauts and
// no-break spaces, through every page kind on a random paper: a fixed seed, a few jobs.
TEST(DruckBruch, RandomHeaderValuesPrintNoWordOverAnother)
{
    if (!pmtest::HatPdftotext())
        GTEST_SKIP() << "pdftotext is not installed";
    std::mt19937 zufall(81);
    const std::vector<std::string> stuecke = {"WWW",   "MÜHLE", "Straße", "ÄÖÜ",    "\u00A0",
                                              " ",     "Los",   "0/32",   "-",      "GmbH & Co. KG",
                                              "äöüß,", "M",     "ii",     "Halde 3"};
    const auto wert = [&](int hoechstens) {
        const int laenge = std::uniform_int_distribution<int>(0, hoechstens)(zufall);
        std::string s;
        while (QString::fromStdString(s).size() < laenge)
            s += stuecke[std::uniform_int_distribution<std::size_t>(0, stuecke.size() - 1)(zufall)];
        return QString::fromStdString(s).left(laenge).toStdString();
    };
    const QPageSize::PageSizeId papiere[] = {QPageSize::A4, QPageSize::A5, QPageSize::Letter,
                                             QPageSize::B5};
    for (int lauf = 0; lauf < 4; ++lauf) {
        std::vector<CVersuch> versuche = AlleSeitenarten();
        for (CVersuch &v : versuche) {
            Setze(v,
                  {{20, wert(170)},
                   {18, wert(68)},
                   {17, wert(68)},
                   {23, wert(60)},
                   {7, wert(80)},
                   {24, wert(60)},
                   {8, wert(80)},
                   {12, wert(80)},
                   {13, wert(80)},
                   {10, wert(35)},
                   {14, wert(60) + "#CRLF#" + wert(60)},
                   {34, wert(60)},
                   {36, wert(60)},
                   {39, wert(60)},
                   {42, wert(60)},
                   {43, wert(40)},
                   {44, wert(20)}},
                  wert(200));
            v.SetFeldTeil(18, 0, wert(70));
        }
        const Papier papier{papiere[std::uniform_int_distribution<int>(0, 3)(zufall)],
                            lauf % 2 ? pf::Orientation::Landscape : pf::Orientation::Portrait};
        const std::string name = "zufall_" + std::to_string(lauf);
        SCOPED_TRACE(name + " on " + QPageSize::key(papier.groesse).toStdString());
        for (const std::string &f : Fehler(versuche, papier, DruckArt::Drucken, name))
            ADD_FAILURE() << f;
    }
}

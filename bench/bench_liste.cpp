// The test list with 50 000 tests: filling the model, one sort by each column and by each status
// criterion, forming the texts of one screen of rows, and drawing one screen of rows.
//
// Every record carries the fields the list reads: its display cache, material copy, test-method
// tokens, marks, remark and sieving kind, with values that repeat as in a real laboratory.
#include "ExListCtrl.h"
#include "Versuch.h"
#include "VersuchListModel.h"
#include "VersuchListe.h"
#include "platform/PainterDc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

constexpr int kAnzahl = 50000;
constexpr int kBildschirmZeilen = 40;

// Left-pads n with zeros to stellen digits; a wider number is returned unchanged, e.g. Nummer(7,
// 2) gives "07" and Nummer(123, 2) gives "123".
std::string Nummer(int n, int stellen)
{
    std::string s = std::to_string(n);
    return std::string(s.size() < std::size_t(stellen) ? stellen - s.size() : 0, '0') + s;
}

// The fixed seed makes every run build the same records, so timings compare across runs. One
// random value r per record drives every field through different moduli, so values repeat with
// different periods.
CVersuchArray Versuche(int anzahl)
{
    static const char *const material[] = {"Kies",          "Sand",       "Splitt",
                                           "Schotter",      "Brechsand",  "Edelsplitt",
                                           "Gleisschotter", "Frostschutz"};
    static const char *const kunden[] = {"Straßenbau Meier KG", "Tiefbau Schäfer",
                                         "Bauhof Großenhain", "Kieswerk intern", "Müller & Söhne"};
    std::mt19937 rnd(4711);
    CVersuchArray a;
    a.reserve(static_cast<std::size_t>(anzahl));
    for (int k = 0; k < anzahl; ++k) {
        const int r = static_cast<int>(rnd() % 100000);
        // Year 2018 to 2024, month 1 to 12, day 1 to 28; e.g. r = 12345 gives 12345 % 7 = 4, 12345
        // % 12 = 9 and (12345 / 12) % 28 = 20, so "20221021".
        const std::string datum =
            "20" + Nummer(18 + r % 7, 2) + Nummer(1 + r % 12, 2) + Nummer(1 + (r / 12) % 28, 2);
        auto v = std::make_unique<CVersuch>();
        // The record number k keeps field 0 distinct even where the dates repeat.
        v->SetFeld(0, "0815-4711-" + datum + Nummer(k % 1000000, 6));
        v->SetFeld(1, "0815-4711-" + Nummer(k, 6) + "|0|1||" + (r % 9 ? "1" : "0") + "|" + datum +
                          "|" + datum + "|Lieferung " + std::to_string(r % 40) + "|Los " +
                          std::to_string(r % 97) + "|" + datum + "||" + datum + "|Förderband " +
                          std::to_string(r % 5) + "||||4711|0815|Kieswerk|K" +
                          std::to_string(r % 5) + "|" + kunden[r % 5] + "|" +
                          (r % 11 ? "" : "Rückstellprobe#CRLF#Regal 4"));
        v->SetFeld(5, std::string(";;") + material[r % 8] + ";;;;0/" +
                          std::to_string(2 + r % 6 * 8) + ";;" +
                          (r % 8 == 6 ? "[SDM-DBDBDB-GS-1]" : "[SDM-" + Nummer(r % 50, 4) + "]"));
        v->SetFeldTeil(6, 0, "0.063 0.25 1 2 4 8 16 31.5");
        v->SetFeldTeil(7, 2, r % 3 ? "1" : "0");
        v->SetFeld(18, "|||" + std::string(r % 13 ? "0" : "1") + "|" + std::to_string(r % 10) +
                           "|||" + std::to_string(r % 3));
        v->SetFeld(25, "{0}{SDM-" + Nummer(r % 50, 4) + "|" + material[r % 8] +
                           "|0.063 0.25 1 2 4 8 16 31.5|||}{1|0.063|63}{" + material[r % 8] +
                           "|TL Gestein-StB|Erstprüfung||}{}{[VA_KORNF|50_LE][VA_PLATT|20_LE]}{}");
        v->SetFeldTeil(29, 0,
                       std::string("[VA_GRUND:8][VA_SIEBL:") + "01789"[r % 5] +
                           "][VA_KORNF:" + "0189"[r % 4] + "][VA_PLATT:" + "089"[r % 3] + "]");
        // Runs after every field is set, so it works on the finished record.
        v->AktualisiereAusMaterialDef();
        a.push_back(std::move(v));
    }
    return a;
}

// Builds one shared model of kAnzahl records on first use. The sort, text and drawing benchmarks
// all use it, so each sort starts from whatever order the benchmark before it left.
CVersuchListModel &Modell()
{
    static CVersuchListModel modell;
    if (modell.GetAnz() == 0)
        modell.Fuelle(Versuche(kAnzahl));
    return modell;
}

// What filling the list does after loading: take the records, then the first sort.
void BM_Fuellen(benchmark::State &state)
{
    for (auto _ : state) {
        // Building the records and destroying the model are both kept out of the timing, so only
        // Fuelle and the first sort are measured.
        state.PauseTiming();
        auto modell = std::make_unique<CVersuchListModel>();
        CVersuchArray a = Versuche(kAnzahl);
        state.ResumeTiming();
        modell->Fuelle(std::move(a));
        modell->Sortiere(kSortSpalte, 0);
        benchmark::DoNotOptimize(modell->GetAnz());
        state.PauseTiming();
        modell.reset();
        state.ResumeTiming();
    }
}
// Three fixed iterations, because each one builds 50 000 records untimed, which dominates the wall
// time.
BENCHMARK(BM_Fuellen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortiereSpalte(benchmark::State &state)
{
    CVersuchListModel &modell = Modell();
    const int spalte = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Sorting ascending and then descending means each timed sort starts from an order other
        // than its target, never from an already sorted list.
        modell.Sortiere(kSortSpalte, spalte);
        modell.Sortiere(kSortSpalte, spalte + kAbsteigend);
    }
    state.SetLabel("ascending and descending");
}
BENCHMARK(BM_SortiereSpalte)->DenseRange(0, kAnzSpalten - 1)->Unit(benchmark::kMillisecond);

void BM_SortiereStatus(benchmark::State &state)
{
    CVersuchListModel &modell = Modell();
    for (auto _ : state)
        modell.Sortiere(kSortStatus, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SortiereStatus)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The texts of one screen of rows, as the view asks for them while scrolling.
void BM_BildschirmTexte(benchmark::State &state)
{
    CVersuchListModel &modell = Modell();
    int oben = 0;
    for (auto _ : state) {
        for (int z = oben; z < oben + kBildschirmZeilen; ++z)
            for (int s = 0; s < kAnzSpalten; ++s)
                benchmark::DoNotOptimize(modell.data(modell.index(z, s)));
        // Steps the top row by 997 modulo 49 960, so iterations hit scattered rows and the top row
        // plus 39 stays inside the model. After 50 steps oben is 49 850, and the next step wraps
        // it to 887.
        oben = (oben + 997) % (kAnzahl - kBildschirmZeilen);
    }
}
BENCHMARK(BM_BildschirmTexte)->Unit(benchmark::kMicrosecond);

// One screen of rows drawn cell by cell as the delegate draws them.
void BM_BildschirmZeichnen(benchmark::State &state)
{
    CVersuchListModel &modell = Modell();
    CExListCtrl liste;
    // The height is read after SetSchriftProzent, so the image height and the cell rectangles
    // follow that font size.
    liste.SetSchriftProzent(130, 130);
    const int hoehe = liste.GetZeilenHoehe();
    // The 17 widths add up to 1481 pixels, which fits inside the 1500-pixel image.
    const int breiten[kAnzSpalten] = {83, 147, 67, 76, 200, 96, 77, 77, 74,
                                      66, 69,  81, 68, 75,  75, 75, 75};
    QImage bild(1500, kBildschirmZeilen * hoehe, QImage::Format_ARGB32);
    int oben = 0;
    for (auto _ : state) {
        QPainter painter(&bild);
        for (int z = 0; z < kBildschirmZeilen; ++z) {
            const CVersuch &v = *modell.GetVersuch(oben + z);
            int x = 0;
            for (int s = 0; s < kAnzSpalten; ++s) {
                // A new PainterDc per cell, with the font and the transparent background set each
                // time, keeps this per-cell setup in the measured cost.
                pf::PainterDc dc(painter);
                liste.SelectSchrift(dc);
                dc.setBackground(pf::Background::Transparent);
                CExListCtrl::ZeichneZelle(dc, {x, z * hoehe, x + breiten[s], (z + 1) * hoehe}, s, v,
                                          z % 7 == 0);
                x += breiten[s];
            }
        }
        oben = (oben + 997) % (kAnzahl - kBildschirmZeilen);
    }
}
BENCHMARK(BM_BildschirmZeichnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller set one, so no display is needed.
    // QApplication has to exist before the widgets and painting above run.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

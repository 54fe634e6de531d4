/*
 * Times two catalog paths: appending the catalog list on its own, and reading a definition file
 * from a data folder and then parsing each record into a CMaterialDef. Before the timed loop,
 * DatenOrdner writes that folder with n generated records, and it deletes the folder when the
 * benchmark function returns. Each run of the second benchmark therefore reads the same file.
 */
#include "_common_/MaterialDef.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A data folder with a definition file of n self-defined records, removed again at the end.
class DatenOrdner
{
public:
    // The folder name carries the process id, so benchmark processes running at the same time
    // write to separate folders. Within one process, the Arg(0) and Arg(200) runs reuse one path,
    // and the ofstream below truncates any file left there.
    explicit DatenOrdner(int n)
        : m_pfad(std::filesystem::temp_directory_path() /
                 ("bench_katalog_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_pfad / "lithspec");
        std::ofstream f(m_pfad / "lithspec" / "material_def.dat", std::ios::binary);
        // CRLF line ends, with the records framed between the header and DATA_STOP; with n = 0 the
        // file holds only that frame.
        f << "VERSION=001\r\nDATA_START\r\n";
        // Records differ only in name and in the number appended to the id; e.g. i = 3 gives id
        // SDM-240315143010003 and name "Material 3".
        for (int i = 0; i < n; ++i)
            f << "{0}{SDM-2403151430" << 10000 + i << "|Material " << i
              << "|0.063 2 8 31.5|0.063 3@2 30|2024-03-15 14:30|}{1|0.063|45}{Kies|TL|EP||}"
                 "{0.063|5_LE||1||1||@2|15-35||1||1||}{[VA_KORNF|20_LE]}{}\r\n";
        f << "DATA_STOP\r\n";
    }
    ~DatenOrdner() { std::filesystem::remove_all(m_pfad); }
    const std::filesystem::path &pfad() const { return m_pfad; }

private:
    std::filesystem::path m_pfad;
};

void BM_KatalogAnhaengen(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<std::string> liste;
        HaengeKatalogAn(liste, true);
        benchmark::DoNotOptimize(liste.data());
    }
}
BENCHMARK(BM_KatalogAnhaengen);

// What the new-test dialog does: read the list and parse every record of it.
void BM_DefinitionenLesenUndZerlegen(benchmark::State &state)
{
    const DatenOrdner ordner(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> liste;
        std::string fehler;
        LeseMaterialDefinitionen(ordner.pfad(), liste, fehler, true);
        int mitName = 0;
        for (const std::string &zeile : liste) {
            // Empty lines and lines beginning with a space are skipped before parsing; counting
            // the named definitions gives DoNotOptimize a result that depends on every parse.
            if (zeile.empty() || zeile[0] == ' ')
                continue;
            CMaterialDef def;
            def.SetDatensatz(zeile);
            mitName += def.HatBezeichnung();
        }
        benchmark::DoNotOptimize(mitName);
    }
}
// Arg(0) times reading an empty file, and Arg(200) a file of 200 records.
BENCHMARK(BM_DefinitionenLesenUndZerlegen)->Arg(0)->Arg(200);

} // namespace

BENCHMARK_MAIN();

#pragma once

// Keeps the time per iteration of every run a benchmark program reports, for the ratios of two
// variants measured in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Sammler : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred && r.iterations > 0) {
                m_zeit[r.benchmark_name()] = r.GetAdjustedRealTime();
                m_zaehler[r.benchmark_name() + "/cpu"] = r.GetAdjustedCPUTime();
                for (const auto &[name, zaehler] : r.counters)
                    m_zaehler[r.benchmark_name() + "/" + name] = zaehler.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    double zeit(const std::string &name) const
    {
        const auto it = m_zeit.find(name);
        return it == m_zeit.end() ? 0 : it->second;
    }

    // The time, or a counter by its name ("cpu": the CPU time), of a run.
    double wert(const std::string &name, const std::string &was) const
    {
        if (was == "zeit")
            return zeit(name);
        const auto it = m_zaehler.find(name + "/" + was);
        return it == m_zaehler.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_zeit;
    std::map<std::string, double> m_zaehler;
};

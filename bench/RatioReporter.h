#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

// Keeps the fastest repetition of two benchmarks and prints both with their ratio at the end:
// "fastest: <label> x ms/frame, <label> y ms/frame, ratio x/y".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string measured, std::string measuredLabel, std::string reference, std::string referenceLabel)
        : m_measured(std::move(measured)),
          m_measuredLabel(std::move(measuredLabel)),
          m_reference(std::move(reference)),
          m_referenceLabel(std::move(referenceLabel)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const double ms = run.GetAdjustedRealTime();
            if (!m_best.count(name) || ms < m_best[name]) m_best[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_best.count(m_measured) && m_best.count(m_reference) && m_best[m_reference] > 0)
            std::printf("fastest: %s %.3f ms/frame, %s %.3f ms/frame, ratio %.3f\n", m_measuredLabel.c_str(),
                        m_best[m_measured], m_referenceLabel.c_str(), m_best[m_reference],
                        m_best[m_measured] / m_best[m_reference]);
    }

private:
    std::string m_measured, m_measuredLabel, m_reference, m_referenceLabel;
    std::map<std::string, double> m_best;
};

}  // namespace Bench

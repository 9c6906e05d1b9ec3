#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Bench {

// Keeps the fastest repetition of two benchmarks and prints both with their ratio at the end:
// "fastest: <label> x ms/frame, <label> y ms/frame, ratio x/y" (or another unit than "frame").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string measured, std::string measuredLabel, std::string reference,
                  std::string referenceLabel, std::string unit = "frame")
        : m_measured(std::move(measured)),
          m_measuredLabel(std::move(measuredLabel)),
          m_reference(std::move(reference)),
          m_referenceLabel(std::move(referenceLabel)),
          m_unit(std::move(unit)) {}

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
            std::printf("fastest: %s %.3f ms/%s, %s %.3f ms/%s, ratio %.3f\n", m_measuredLabel.c_str(),
                        m_best[m_measured], m_unit.c_str(), m_referenceLabel.c_str(), m_best[m_reference],
                        m_unit.c_str(), m_best[m_measured] / m_best[m_reference]);
    }

private:
    std::string m_measured, m_measuredLabel, m_reference, m_referenceLabel, m_unit;
    std::map<std::string, double> m_best;
};

// The main of a two-loop comparison: builds the scene headless, publishes it through `current` while
// the benchmarks run, and reports both loops' fastest repetitions with their ratio.
template <typename Scene>
int RunRatioBenchmarks(int argc, char** argv, const char* program, Scene*& current, RatioReporter reporter) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    auto scene = std::make_unique<Scene>();
    if (!scene->Build()) {
        std::fprintf(stderr, "%s: cannot build the scene (no GL context?)\n", program);
        return 1;
    }
    current = scene.get();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    current = nullptr;
    return 0;
}

}  // namespace Bench

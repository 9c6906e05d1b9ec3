// Opening a 10,000-line script (the already-read scan and reading every page into elements) against a
// bare loop that reads the same lines and runs the same two regular expressions; parsing one page;
// and the longest frame of the main thread while the worker reads the next page.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <boost/regex.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/RatioReporter.h"
#include "bench/ShortMode.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ElementParser.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScriptLines = 10000;

// A story-like script: speaker lines, text, tags with attributes, comments and a page every 5 lines.
std::string StoryScript(int lines, const std::string& pageEnd = "<pb>") {
    std::string text;
    for (int line = 0; line < lines; ++line) {
        switch (line % 5) {
            case 0:
                text += "<voice file=\"v_" + std::to_string(line) + "\" character=\"春香\">\n";
                break;
            case 1:
                text += "＠春香\n";
                break;
            case 2:
                text += "<set position=\"背景下\" object=\"bg01.png\" time=\"500\">  // 背景\n";
                break;
            case 3:
                text += "「表ソポの試験です。今日はいい天気ですね、%name%さん」\n";
                break;
            default:
                text += "そう言って彼女は笑った。" + pageEnd + "\n";
                break;
        }
    }
    return text;
}

// A game folder in the temporary folder with the script as Resource/Scenario/<name>.qm.
class ScriptFolder {
public:
    ScriptFolder() {
        std::string pattern = (fs::temp_directory_path() / "quelmar-script-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_root = pattern;
        fs::create_directories(m_root / "Module");
        fs::create_directories(m_root / "Resource" / "Scenario");
        std::ofstream(m_root / "Resource" / "Scenario" / "story.qm", std::ios::binary)
            << StoryScript(kScriptLines);
        // For the frame test: the same story waiting at each page, and pages of 600 lines that each take
        // the worker a while.
        std::ofstream(m_root / "Resource" / "Scenario" / "waits.qm", std::ios::binary)
            << StoryScript(kScriptLines, "<benchwait><pb>");
        std::string big;
        for (int page = 0; page < 12; ++page) {
            const std::string lines = StoryScript(600);
            big += lines.substr(0, lines.rfind("<pb>")) + "<benchwait><pb>\n";
        }
        std::ofstream(m_root / "Resource" / "Scenario" / "big.qm", std::ios::binary) << big;
        m_files = std::make_unique<IO::FileManager>((m_root / "Module" / "FennaFenna").string());
        m_settings = std::make_unique<Setting::SettingManager>();
    }
    ~ScriptFolder() {
        m_files.reset();
        fs::remove_all(m_root);
    }
    fs::path ScriptPath(const char* name) const {
        return m_root / "Resource" / "Scenario" / (std::string(name) + ".qm");
    }

private:
    fs::path m_root;
    std::unique_ptr<IO::FileManager> m_files;
    std::unique_ptr<Setting::SettingManager> m_settings;
};

ScriptFolder* g_folder = nullptr;

void OpenAndParse(benchmark::State& state) {
    Variable::PlayData play;
    for (auto _ : state) {
        Scenario::AlreadyReadTextManager marks;  // a fresh one scans the script again
        marks.SetTextLinePrefixes("voice");
        Scenario::ElementCollector queue;
        Scenario::ScenarioParser parser(&queue);
        if (!parser.Open("story")) state.SkipWithError("script not opened");
        while (parser.ParseNext() == 1) queue.Clear();
        benchmark::DoNotOptimize(queue.Count());
    }
}
BENCHMARK(OpenAndParse)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

// What the reader cannot do without: every line read once for the scan and once for the pages, and
// the two expressions run wherever a tag may start and over each tag's text.
void BareRegexLoop(benchmark::State& state) {
    boost::regex tag, attribute;
    tag.imbue(std::locale::classic());
    attribute.imbue(std::locale::classic());
    tag.assign(Scenario::ElementParser::kTagPattern, boost::regex::perl);
    attribute.assign(Scenario::ElementParser::kAttributePattern, boost::regex::perl);
    const fs::path path = g_folder->ScriptPath("story");
    for (auto _ : state) {
        size_t found = 0;
        for (int pass = 0; pass < 2; ++pass) {
            std::ifstream in(path, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                if (pass == 0) {
                    found += line.compare(0, 6, "<voice") == 0;
                    continue;
                }
                for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) {
                    boost::smatch match;
                    if (!boost::regex_search(line.cbegin() + static_cast<std::ptrdiff_t>(at), line.cend(),
                                             match, tag, boost::match_continuous))
                        continue;
                    const std::string text = match.str(0);
                    auto from = text.cbegin();
                    boost::smatch pair;
                    while (boost::regex_search(from, text.cend(), pair, attribute)) {
                        ++found;
                        from = pair[0].second;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BareRegexLoop)->Unit(benchmark::kMillisecond)->Repetitions(Bench::Repetitions(5));

void ParseOnePage(benchmark::State& state) {
    Variable::PlayData play;
    Scenario::ElementCollector queue;
    Scenario::ScenarioParser parser(&queue);
    parser.Open("story");
    for (auto _ : state) {
        if (parser.ParseNext() == 0) {
            state.PauseTiming();
            parser.Open("story");
            state.ResumeTiming();
        }
        queue.Clear();
    }
}
BENCHMARK(ParseOnePage)->Unit(benchmark::kMicrosecond);

// The page's wait of the frame test: waits for the loop's next click.
struct FrameWait : Scenario::ScriptCommand {
    int Execute(Scenes::Scene*, Scenario::Element*) override { return Scenario::StateTextWait; }
};
const Scenario::CommandRegistration<FrameWait> kWait("benchwait");

// The main thread's own processor time so far, in milliseconds: unlike the wall clock it does not grow
// while the thread waits for a processor on a busy machine.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Frames of 16 ms: each page is read ahead by the worker while the one before is on screen, and the
// player clicks every few frames (argument 0: the story's pages of five lines, a click every other
// frame; 1: pages of 600 lines, a click every 20 frames). The counters are the longest and the median
// conductor update of the main thread, by the wall clock and by the thread's processor time (the
// engine's own cost, without the time a busy machine keeps the thread waiting).
void FrameWhileParsingAhead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool big = state.range(0) == 1;
    const int clickEvery = big ? 20 : 2;
    Variable::PlayData play;
    Scenario::CommandManager commands;
    commands.Initialize();
    std::vector<double> ticks, cpuTicks;
    for (auto _ : state) {
        Scenes::ScenarioScene scene;
        scene.m_conductor.owner = &scene;
        scene.m_conductor.Start(big ? "big" : "waits");
        for (int frame = 0; frame < 240; ++frame) {
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            scene.m_conductor.Update();
            cpuTicks.push_back(ThreadCpuMs() - cpuStart);
            ticks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (frame % clickEvery == clickEvery - 1) scene.m_conductor.LButtonUp({1, 1});
            std::this_thread::sleep_until(start + std::chrono::milliseconds(16));
        }
        scene.m_conductor.Stop();
    }
    for (auto* values : {&ticks, &cpuTicks}) std::sort(values->begin(), values->end());
    state.counters["longest_tick_ms"] = ticks.empty() ? 0 : ticks.back();
    state.counters["median_tick_ms"] = ticks.empty() ? 0 : ticks[ticks.size() / 2];
    state.counters["longest_tick_cpu_ms"] = cpuTicks.empty() ? 0 : cpuTicks.back();
}
BENCHMARK(FrameWhileParsingAhead)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Bench::Iterations(1));

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ScriptFolder folder;
    g_folder = &folder;
    Bench::RatioReporter reporter("OpenAndParse", "open and parse", "BareRegexLoop", "bare regex loop",
                                  "script");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_folder = nullptr;
    return 0;
}

// Scenario scripts (.qm): every page of the script read through the script reader, the check a story
// makes before it runs a script, the bytes read back as the attribute text of a saved postponed
// command, and the script played for a few frames by a scenario scene's real conductor and executor,
// where each frame must come back however the script loops.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/io/FileManager.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptStage.h"

namespace {

// A game folder of its own for the run: <temp>/Module/FennaFenna beside <temp>/Resource/Scenario/.
class ScriptScratch {
public:
    ScriptScratch() {
        const char* temp = getenv("TMPDIR");
        std::string pattern =
            std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/script_fuzzXXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) abort();
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "Module");
        std::filesystem::create_directories(m_folder / "Resource" / "Scenario");
        m_files = new IO::FileManager((m_folder / "Module" / "FennaFenna").string());
    }
    ~ScriptScratch() {
        delete m_files;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The scratch folder's file manager is the one the reader asks, whatever else ran in the process.
    void WriteScript(const uint8_t* data, size_t size) const {
        IO::FileManager::instance = m_files;
        std::ofstream out(m_folder / "Resource" / "Scenario" / "fuzz.qm", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // The game tree's folder, ending with '/'.
    std::string Folder() const { return m_folder.string() + "/"; }

private:
    std::filesystem::path m_folder;
    IO::FileManager* m_files;
};

// Frames the story plays each input: a loop meets the executor's bound in the first and must run on in
// the second. The hand-set clock leaves only the count bound, so a looping frame runs all 1000 of its
// elements (each jump opens the script again); more frames would make such an input too slow to fuzz.
constexpr int kFrames = 2;

// The script played from its top. A frame whose run was cut off says so in one log line, with the
// elements it ran: never more than the bound (the hand-set clock stands still within a frame, so the
// count is what ends the run), and the story still playing for the next frame.
void Play(const ScriptScratch& scratch) {
    // Headless wherever it runs, as the test programs are.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const TestSupport::ScriptStage stage(scratch.Folder());
    if (!stage.IsReady()) {
        std::fprintf(stderr, "script_fuzz: no hidden window or drawing for the story\n");
        abort();
    }
    TestSupport::LogCapture log;
    stage.Conductor().Start("fuzz");
    for (int frame = 0; frame < kFrames && stage.Conductor().stateId != Scenario::StateStopped; ++frame) {
        log.Clear();
        stage.Conductor().GetExecutor().ResetRunOnReport();  // every cut-off frame says so
        stage.Frame();
        for (const std::string& line : log.Lines()) {
            int count = 0;
            if (std::sscanf(line.c_str(), "script runs on without waiting: %d elements", &count) != 1)
                continue;
            if (count != Scenario::ScenarioExecutor::kElementsPerRun) __builtin_trap();
            if (stage.Conductor().stateId == Scenario::StateStopped) __builtin_trap();
        }
    }
    stage.Conductor().Stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScriptScratch scratch;
    scratch.WriteScript(data, size);
    Scenario::ElementCollector queue;
    Scenario::ScenarioParser parser(&queue);
    if (!parser.Open("fuzz")) __builtin_trap();
    size_t pages = 0;
    while (parser.ParseNext() == 1) {
        if (++pages > size + 1) __builtin_trap();  // every page takes at least one line
        queue.Clear();
    }
    // The end is queued exactly once, last.
    size_t ends = 0;
    while (Scenario::Element* element = queue.Pop()) {
        ends += element->name == "scenarioend";
        const bool last = queue.IsEmpty();
        if (element->name == "scenarioend" && !last) __builtin_trap();
        delete element;
    }
    if (ends != 1 || parser.IsOpen()) __builtin_trap();

    // The check a story start and a resumed save make first: a script it passes gives an element.
    int lines = -1;
    const std::string fault = Scenario::ScenarioParser::CheckScript("fuzz", &lines);
    if (lines < 0 || (fault.empty() && size == 0)) __builtin_trap();

    Scenario::Element saved("se");
    saved.ParseAttributeText(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, value] : saved.attributes)
        if (name.empty() || value.empty()) __builtin_trap();

    Play(scratch);
    return 0;
}

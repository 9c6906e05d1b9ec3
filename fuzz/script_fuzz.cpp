// Scenario scripts (.qm): every page of the script read through the script reader, and the bytes read
// back as the attribute text of a saved postponed command.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/io/FileManager.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"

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

private:
    std::filesystem::path m_folder;
    IO::FileManager* m_files;
};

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

    Scenario::Element saved("se");
    saved.ParseAttributeText(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, value] : saved.attributes)
        if (name.empty() || value.empty()) __builtin_trap();
    return 0;
}

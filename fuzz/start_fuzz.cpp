// The game's start-up from its two outside files, as far as it runs without a window: the preference
// file (the bytes before the first NUL) read by the setting manager as the view's start does, then the
// start script it names (the bytes after the NUL) checked as a story's start checks it and read page
// by page. A start that cannot go on must give the player a reason; nothing may hang or crash.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& scratch = FuzzSupport::FuzzScratch::Instance();
    const auto* nul = size > 0 ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
    const size_t preferenceSize = nul != nullptr ? static_cast<size_t>(nul - data) : size;
    const uint8_t* script = nul != nullptr ? nul + 1 : nullptr;
    const size_t scriptSize = nul != nullptr ? size - preferenceSize - 1 : 0;

    // A game tree of the scratch folder's own: Module/Preference.xml beside Resource/Scenario/.
    Platform::FileSystem::RemoveFile(scratch.Folder() + "start/Module/pf.dat");
    scratch.Write("start/Module/Preference.xml", data, preferenceSize);
    IO::FileManager files(scratch.Folder() + "start/Module/FennaFenna");
    Setting::SettingManager settings;
    try {
        settings.Load();
    } catch (...) {
        // The view shows this text in its box: a failure with nothing to say is a fault.
        if (Setting::SettingManager::DescribeLoadFailure(std::current_exception()).empty()) __builtin_trap();
    }

    // The story's start script, under the name the preferences give when it is a name the game takes.
    const std::string& named = settings.System.StartScriptFile;
    bool usable = !named.empty() && named.size() < 64 && named.find_first_of("/\\:.") == std::string::npos;
    for (const char c : named)
        usable = usable && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
    const std::string name = usable ? named : "start";
    scratch.Write("start/Resource/Scenario/" + name + ".qm", script, scriptSize);
    int lines = -1;
    const std::string fault = Scenario::ScenarioParser::CheckScript(name, &lines);
    if (lines < 0) __builtin_trap();
    if (!fault.empty()) {
        Platform::FileSystem::RemoveFile(scratch.Folder() + "start/Resource/Scenario/" + name + ".qm");
        return 0;
    }
    // A script the check lets through is read to its end, a page at a time, each page no longer than
    // the script: the story's reader can never spin on it.
    Scenario::ElementCollector queue;
    Scenario::ScenarioParser parser(&queue);
    if (!parser.Open(name)) __builtin_trap();
    size_t pages = 0;
    bool ran = false;
    while (parser.ParseNext() == 1) {
        if (++pages > scriptSize + 1) __builtin_trap();
        ran = ran || !queue.IsEmpty();
        queue.Clear();
    }
    for (size_t i = 0; i < queue.Count(); ++i) ran = ran || queue.At(i)->name != "scenarioend";
    if (!ran) __builtin_trap();  // the check promised something to run
    Platform::FileSystem::RemoveFile(scratch.Folder() + "start/Resource/Scenario/" + name + ".qm");
    return 0;
}

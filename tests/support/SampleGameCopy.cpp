/*
 * Builds a playable game folder from the built sample and makes it possible to start the program
 * more than once in a process. CopySampleGame runs the preference text through ReplaceSetting once
 * per named setting, then writes the result into the copy. The target must not hold these files
 * yet, since copying a file or making a link over an existing one throws.
 */
#include "tests/support/SampleGameCopy.h"

#include <filesystem>

#include "engine/effects/EffectRegistrar.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenes/SceneRegistrar.h"

namespace TestSupport {

namespace fs = std::filesystem;

// The start tag must match exactly, so an element with attributes is not found. With "<W>640</W>"
// and the value "800", from is 0 and to is 6, so the 3 characters at index 3 are replaced. The
// value goes in as it stands, without escaping.
std::string ReplaceSetting(std::string text, const std::string& name, const std::string& value) {
    const std::string open = "<" + name + ">";
    const size_t from = text.find(open);
    if (from == std::string::npos) return text;
    const size_t to = text.find("</" + name + ">", from);
    if (to == std::string::npos) return text;
    return text.replace(from + open.size(), to - from - open.size(), value);
}

namespace {

template <typename Registry>
void AgainWhenTaken(Registry& registry) {
    // A kind's file is gone once a manager has taken it; one still waiting holds everything already.
    if (registry.FilePath().empty() && !registry.Names().empty()) registry.RegisterAgain();
}

}  // namespace

void RegisterAgainWhenTaken() {
    AgainWhenTaken(Scenes::SceneRegistry());
    AgainWhenTaken(Scenario::CommandRegistry());
    AgainWhenTaken(Effects::EffectRegistry());
}

void CopySampleGame(const TempDir& game, const std::vector<std::pair<std::string, std::string>>& settings) {
    const fs::path sample = fs::path(QUELMAR_BINARY_DIR) / "game";
    fs::create_directories(game.Path() / "Module");
    for (const fs::directory_entry& entry : fs::directory_iterator(sample / "Module"))
        if (entry.is_regular_file() && entry.path().filename() != "FennaFenna" &&
            entry.path().filename() != "Preference.xml")
            fs::copy_file(entry.path(), game.Path() / "Module" / entry.path().filename());
    std::string preference = ReadFile(sample / "Module" / "Preference.xml");
    for (const auto& [name, value] : settings) preference = ReplaceSetting(preference, name, value);
    game.Write("Module/Preference.xml", preference);
    game.Write("Module/FennaFenna", "");
    fs::create_directories(game.Path() / "Resource");
    for (const fs::directory_entry& entry : fs::directory_iterator(sample / "Resource")) {
        const fs::path target = game.Path() / "Resource" / entry.path().filename();
        // A file written below a linked folder would land in the built sample itself, which other
        // tests share.
        if (entry.is_directory() && entry.path().filename() == "Scenario")
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), target);
    }
}

}  // namespace TestSupport

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Scenario {
class IStory;
}
namespace Scenes {
class Scene;
}  // namespace Scenes

namespace Scenario {

class ScenarioConductor;

// When a command may run, by the display mode and the select-item flag.
enum class Guard {
    Always,
    // Jump mode runs only inside "selectitem" blocks, every other mode only outside them.
    JumpRule,
    // Nothing in jump mode.
    NotInJump,
    // Nothing in jump mode or inside a "selectitem" block.
    NotInJumpOrSelectItem,
};

// What the script commands share: the scene they act on, their guards and the way they read numbers,
// colours, name lists and variables.
class CommandSupport {
public:
    // The scenario scene, or null for any other scene.
    static Scenario::IStory* StoryScene(Scenes::Scene* scene);
    static bool Passes(const ScenarioConductor& conductor, Guard guard);
    // The scenario scene when the guard lets the command run there, else null.
    static Scenario::IStory* Guarded(Scenes::Scene* scene, Guard guard);

    // A decimal integer as "%d" reads it (leading blanks, a sign, digits); `fallback` when the text
    // does not start with a number. Values beyond the int range are clamped.
    static int ReadNumber(const std::string& text, int fallback);
    // True when the text starts with a number as "%d" reads it.
    static bool IsNumber(const std::string& text);
    // At most six hexadecimal digits, as "%06x" reads them (so the top byte is 0); `fallback` when
    // the text holds none.
    static uint32_t ReadColor(const std::string& text, uint32_t fallback);
    // The names of a list separated by blanks and commas (double-byte characters kept whole, empty
    // names dropped).
    static std::vector<std::string> SplitNames(const std::string& text);

    // A play variable of that name, else a system variable; false (value untouched) for neither.
    static bool FindVariable(const std::string& name, int& value);
    // Sets the play variable of that name, else the system variable; false for neither.
    static bool SetVariable(const std::string& name, int value);

    // One line to the debug log, as it is written.
    static void Report(const std::string& line);
};

}  // namespace Scenario

#pragma once

#include <functional>

namespace Scenario {
class IStory;
}
namespace Scenes {
class Scene;
}  // namespace Scenes

namespace Scenario {

// The road of the game commands that call a screen over the story: jump mode ends, the skip and auto
// buttons let go, and the screen registered under a name becomes current with the story as its parent.
class CalledScreen {
public:
    // Leaves jump mode; when the stop-at-choices preference is on, or the mode is still jump mode, the
    // mode becomes normal and the current box lets its skip and auto buttons go, and with `hideBox`
    // also hides at once and stays hidden while the screen runs.
    static void Prepare(Scenario::IStory& story, bool hideBox);
    // The screen of that name called with the story as parent; null (logged) when no screen has it.
    // `prepare` gets the new screen before it is called, while it can still take what it shows.
    static Scenes::Scene* Call(Scenario::IStory& story, const char* name,
                               const std::function<void(Scenes::Scene&)>& prepare = {});
};

}  // namespace Scenario

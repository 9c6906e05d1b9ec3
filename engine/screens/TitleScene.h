#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scenes/Scene.h"

namespace Controls {
class Control;
}

namespace Scenes {

// The game's title menu: the layout "title" with its five entries, each calling its screen over the
// title, a greeting system voice at every activation, the opening movie after two idle minutes, and the
// bonus entry held disabled until an ending has been seen. Making the title discards the temporary
// state of the last game (quick saves, backlog, play variables).
class TitleScene : public Scene {
public:
    struct MenuTarget {
        std::string sceneName;
        int voiceType = 0;
    };

    // The pointer resting this long on the title (unsigned milliseconds) starts the opening movie.
    static constexpr uint32_t kIdleMovieMs = 120000;
    static constexpr int kIdleBgmFadeMs = 2000;
    // System voice types: the greeting, and the farewell played by the game-end question.
    static constexpr int kGreetingVoice = 1;

    TitleScene() = default;
    ~TitleScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnActivate() override;

    void OnMenuButtonDecided(Controls::Control* sender);
    // Shows the highlight of the first enabled entry under the pointer.
    void UpdateHoverHighlights();
    // Reads the system voices once (while the list is empty).
    void LoadSystemVoices();
    // One voice of the type, chosen at random, played once; nothing when the type has none.
    void PlayRandomSystemVoice(int type);

    std::map<std::string, MenuTarget*> menuTargets;  // owned
    std::multimap<int, std::string> systemVoices;
    uint32_t activatedAt = 0;

private:
    void HideHoverHighlights();
    void DiscardLastGame();
};

// True when a system variable whose name is like "ED" has been set above 0 (an ending was seen).
bool HasSeenAnyEnding();

}  // namespace Scenes

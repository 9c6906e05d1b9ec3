#pragma once

#include <cstdint>
#include <string>

#include "engine/scenes/Scene.h"
#include "game/scenario/IMessageBoardScreen.h"

namespace Drawing {
class TextureBoard;
}

namespace Scenes {

// One whole picture over the frozen story (a notice, a letter, a note), with a sound effect if the
// script names one: it fades in, stays at least three seconds and until the sound has ended, fades out
// and returns to the story by itself. A key or a click while it stays starts the fade-out at once.
// Without a picture it has nothing to show and gives the story back at its first update.
class MessageBoardScene : public Scene, public IMessageBoardScreen {
public:
    enum Phase : int { NotPrepared = 0, FadingIn = 1, Holding = 2, FadingOut = 3 };
    static constexpr int kFadeStep = 5;
    static constexpr uint32_t kHoldMs = 3000;

    ~MessageBoardScene() override;

    // Before the screen is called: the picture "UI\" + `pictureName` + ".png" of the texture folder,
    // transparent, and the sound to play once shown (kept only when the picture could be made).
    void Setup(const std::string& soundName, const std::string& pictureName) override;

    // Nothing: the screen has no layout, and Setup has already set the camera.
    void Initialize() override {}
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnActivate() override;
    void OnKeyDown(int keyCode) override;
    void OnLeftButtonDown(const Input::Point& point) override;

    int phase = NotPrepared;
    Drawing::TextureBoard* picture = nullptr;
    uint32_t holdStartedAt = 0;
    std::string soundName;

private:
    void EndHold();
};

}  // namespace Scenes

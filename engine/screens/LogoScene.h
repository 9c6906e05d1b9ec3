#pragma once

#include "engine/objects/MovieBoard.h"
#include "engine/scenes/Scene.h"

namespace Scenes {

// The maker's logo movie, silent, at its own size at the top-left corner; at its end, or when the
// player releases the left button or Enter, the fiction note follows.
class LogoScene : public Scene {
public:
    static constexpr const char* kMovieName = "Torvane_logo";

    void Initialize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void Finalize() override;
    void OnKeyUp(int keyCode) override;
    void OnLeftButtonUp(const Input::Point& point) override;

    // Changes to a new "FictionScene" (which starts its BGM).
    void GoToFiction();

    Objects::MovieBoard m_movie;
};

}  // namespace Scenes

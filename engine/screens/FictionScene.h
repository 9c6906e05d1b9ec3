#pragma once

#include <cstdint>

#include "engine/scenes/Scene.h"

namespace Drawing {
class TextureBoard;
}

namespace Scenes {

// The disclaimer picture: it fades in, stays a little over two seconds and fades out, and then the
// opening movie plays, followed by the title screen. Releasing the left button or Enter fades it out
// at once.
class FictionScene : public Scene {
public:
    static constexpr const char* kPicture = "UI\\fiction.png";
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 576;
    static constexpr uint32_t kHoldMs = 2000;
    static constexpr const char* kNoMovieScene = "FictionScene: the movie scene could not be made.\n";

    ~FictionScene() override;

    void Initialize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void Finalize() override;
    void OnKeyUp(int keyCode) override;
    void OnLeftButtonUp(const Input::Point& point) override;

    // 0 fading in, 1 holding, 2 fading out.
    int m_phase = 0;
    uint32_t m_holdStart = 0;
    Drawing::TextureBoard* m_pBoard = nullptr;

private:
    void Skip();
    void StartOpeningMovie();

    bool m_reportedNoMovieScene = false;
};

}  // namespace Scenes

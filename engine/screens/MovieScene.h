#pragma once

#include <mutex>
#include <string>

#include "engine/media/drawing/MovieRenderer.h"
#include "engine/scenes/IMovieScreen.h"
#include "engine/scenes/Scene.h"

namespace Drawing {
class TextureBoard;
}

namespace Scenes {

// One movie over the whole game screen, with its sound at −12 dB. At its end, or when the player
// releases the left button or Enter, it changes to the scene named as its successor or, without one,
// returns to the scene that called it.
class MovieScene : public Scene, public IMovieScreen {
public:
    static constexpr int kVolume = -1200;

    // A scene deleted without its Finalize still stops its movie before the board goes.
    ~MovieScene() override;

    void Initialize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void Finalize() override;
    void OnKeyUp(int keyCode) override;
    void OnLeftButtonUp(const Input::Point& point) override;

    void FinishMovie();
    // The movie folder + name + ".dat".
    std::string MoviePath() const;
    void SetMovieName(const std::string& name) override { m_movieName = name; }

    // Set by the creator before the scene's Initialize: the file name without folder or extension,
    // and the scene to change to afterwards (empty: back to the calling scene).
    std::string m_movieName;
    std::string m_nextSceneName;
    Drawing::TextureBoard* m_pBoard = nullptr;
    std::mutex m_lock;
    Drawing::MovieRenderer m_renderer;

private:
    void MarkSeen() const;
};

}  // namespace Scenes

#pragma once

#include <mutex>
#include <string>

#include "engine/media/drawing/MovieRenderer.h"
#include "engine/objects/Object.h"

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// A movie shown through a texture board inside a layer: the logo, the script's movies and the effect
// that lays a movie with its own alpha over the game. It never plays the movie's sound.
class MovieBoard : public Object {
public:
    MovieBoard() = default;
    ~MovieBoard() override;

    int GetWidth() override;
    int GetHeight() override;
    void Finalize() override;
    // Rewinds a looping movie once it has reached its stop time.
    void Update() override;
    using Object::Draw;
    // Draws under the lock the decoder writes under, without any parent transform.
    void Draw() override;

    // Opens `path` + ".dat" (engine path) with or without the alpha layout and makes the board at the
    // object's position; the caller runs the movie (m_renderer.Run) and sets m_loop. An empty path
    // does nothing; a movie that cannot be opened leaves no board.
    void Open(const std::string& path, int alphaLayout);

    Drawing::TextureBoard* m_pBoard = nullptr;
    std::mutex m_lock;
    Drawing::MovieRenderer m_renderer;
    // 1: back to the start whenever the movie reaches its stop time.
    int m_loop = 0;
};

}  // namespace Objects

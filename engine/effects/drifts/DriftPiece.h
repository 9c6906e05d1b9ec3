#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// One picture of a drifting band: its board (null when the picture could not be read: it still
// moves, and nothing is drawn for it), its place and its drift per frame.
struct DriftPiece {
    Drawing::TextureBoard* board = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    float speed = 0.0f;
    int32_t alpha = 255;
};

// An effect made of a band of pictures drawn in order: fogs, sand clouds, dash lines.
class DriftEffect : public Effect {
public:
    // The texture-folder path of a picture of the effect's folder ("Effect\<folder>\<file>").
    static std::string PicturePath(const char* folder, const char* file);

    ~DriftEffect() override;

    void Finalize() override;
    void Draw() override;

    std::vector<DriftPiece> m_pieces;

protected:
    // A piece showing the picture on a board of width x height at (x, y) with that scale. The first
    // piece whose picture cannot be read writes one log line.
    DriftPiece& AddPiece(const std::string& path, int width, int height, int32_t x, int32_t y, float scale);
    // Moves every piece by its truncated speed and one pixel more; one that reaches 1536 goes back to
    // -1024, 2560 pixels round.
    void DriftRight();

private:
    bool m_missingLogged = false;
};

}  // namespace Effects

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}
namespace SQLite {
class Connection;
}

namespace Effects {

// "背景行灯": lights the lamps of the background the argument names, one additive flame picture per
// row of the game database's lamp table; the flickering ones pulse between two opacities. Stays until
// removed.
class BgLampEffect : public Effect {
public:
    static constexpr int32_t kDimming = 0;
    static constexpr int32_t kBrightening = 1;
    static constexpr int32_t kSteady = 2;

    struct Lamp {
        Drawing::TextureBoard* board = nullptr;
        int32_t kind = 0;
        int32_t state = kSteady;
    };

    // One row of the lamp table, as read.
    struct Row {
        int32_t picture = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t size = 0;
        int32_t flicker = 0;
        int32_t kind = 0;
        int32_t alpha = 0;
        int32_t red = 0;
        int32_t green = 0;
        int32_t blue = 0;
    };
    // The rows of a background in result order; none when the table cannot be read.
    static std::vector<Row> ReadRows(SQLite::Connection& connection, const std::string& background);
    // The corner colour of a row: each channel kept to its own byte.
    static uint32_t ColorOf(const Row& row);

    ~BgLampEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return 0; }
    int GetLayer() override;

    std::vector<Lamp> m_lamps;
};

}  // namespace Effects

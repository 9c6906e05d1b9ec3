#pragma once

#include <cstdint>

#include "engine/objects/Object.h"

namespace Objects {

// A board without picture in its own corner colours, fading 32 alpha a frame (the jump mode's black
// board). Its creator makes the board and sets the state.
class ColorBoard : public Object {
public:
    enum State : int32_t { Still = 0, FadingIn = 1, FadingOut = 2 };

    ColorBoard() = default;
    ~ColorBoard() override;

    void Finalize() override;
    void Update() override;
    using Object::Draw;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    // 2: fading out, then deleted.
    int32_t m_state = Still;
    Drawing::TextureBoard* m_pBoard = nullptr;
};

}  // namespace Objects

#pragma once

#include <string>

#include "engine/objects/controls/Control.h"

namespace Controls {

// The image button of every layout. Only what the scenes set is here so far; its picture, states and
// the zoom of its decide effect come with the button control.
class Button : public Control {
public:
    void Initialize() override {}
    void Finalize() override {}
    using Control::Draw;
    void Draw() override {}

    // The decide effect: "拡大" or empty.
    std::string m_decideEffect;
};

}  // namespace Controls

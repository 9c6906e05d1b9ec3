#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/Object.h"
#include "engine/objects/Text.h"

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// The caption that names the place of a scene, on the UI layer: a plate with the name, fading in,
// staying three seconds by the clock and fading out. Named "__place__".
class Place : public Object {
public:
    enum State : int { kIdle = 0, kHolding = 1, kFadingIn = 2, kFadingOut = 3 };

    static constexpr const char* kObjectName = "__place__";
    static constexpr int kFadeStep = 5;
    static constexpr uint32_t kHoldMs = 3000;

    Place() = default;
    ~Place() override;

    // Makes the plate from "UI\adv_00.png".
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    // Starts the caption of the place; nothing for an empty name.
    void Show(const std::string& placeName);

    int m_state = kIdle;
    Drawing::TextureBoard* m_pPlateBoard = nullptr;
    Text m_caption;
    uint32_t m_shownTime = 0;
    int m_alphaCounter = 0;

private:
    void SetCaptionAlpha(int alpha);
};

}  // namespace Objects

#pragma once

#include <cstdint>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "画面揺らぎ": the images of the layer the position names are cut into strips 5 pixels high that
// sway sideways on a sine wave, one after the other from the top; once every strip is opaque the last
// image is hidden and the strips stand in for it. "off" fades the running wave away in 50 frames and
// shows the image again.
class WaveEffect : public Effect {
public:
    static constexpr int kStripHeight = 5;

    ~WaveEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    ObjectRef m_target;
    uint8_t m_fadingOut = 0;
    std::vector<Drawing::TextureBoard*> m_strips;
    // One per strip: its wave counter; negative values wait.
    std::vector<int32_t> m_phases;
    // The wave hid its image, and shows it again when it goes.
    bool m_hidTarget = false;

private:
    void ShowTarget();
};

}  // namespace Effects

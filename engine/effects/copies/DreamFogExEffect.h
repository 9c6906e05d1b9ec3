#pragma once

#include "engine/effects/copies/BackgroundCopyEffect.h"

namespace Effects {

// "夢世界改": the images of the layer the position names blur into eight faint copies shifted by 2
// pixels every way, under the dream-fog picture, over 40 frames; they stay until "off", which finds
// the running one in the backmost layer whatever its own position, and fade away over 40 frames.
class DreamFogExEffect : public BackgroundCopyEffect {
public:
    static constexpr int kFrames = 40;

    ~DreamFogExEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;

    Drawing::TextureBoard* m_fogBoard = nullptr;
};

}  // namespace Effects

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// The state a copy effect is in.
enum CopyState : int32_t {
    kCopyNotStarted = 0,
    kCopyFadingIn = 1,
    kCopyRunning = 2,
    kCopyFadingOut = 3,
    kCopyFinished = 4,
};

// What the dream fog and the explosion share: eight copies of every image of the layer the position
// names, sharing the image's texture, drawn in that layer over the images.
class BackgroundCopyEffect : public Effect {
public:
    ~BackgroundCopyEffect() override;

    void Finalize() override;
    void Draw() override;
    int IsFinished() override { return m_copies.empty() ? 1 : m_done; }
    int GetLayer() override { return m_layerIndex; }

    ObjectRef m_target;
    int32_t m_counter = 0;
    uint8_t m_done = 0;
    int32_t m_layerIndex = 0;
    int32_t m_state = kCopyNotStarted;
    std::array<std::pair<int32_t, int32_t>, 8> m_shifts{};
    std::vector<Drawing::TextureBoard*> m_copies;

protected:
    // Notes the layer the position names and copies every image of it once for each shift, in layer
    // order; `place` sets each copy up with its shift. Nothing without an owner scene.
    void CopyLayerImages(const std::function<void(Drawing::TextureBoard*, int dx, int dy)>& place);
    // One frame of the fade-out: the copies at `alpha` while it is above 0 (true), else the final state
    // with the counter back at 0 (false).
    bool FadeCopies(int alpha);
};

}  // namespace Effects

#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"
#include "engine/objects/Layer.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "ぼかし": blurs the pictures of the layer its position names with eight faint copies of each, shifted
// two pixels towards each neighbour. The copies fade in to opacity 40 and stay until a second "ぼかし"
// with the argument "off" on the same layer fades them out again; that request makes no copies and
// ends at once.
class BlurEffect : public Effect {
public:
    enum State : int32_t {
        Idle = 0,
        FadingIn = 1,
        Blurred = 2,
        FadingOut = 3,
        FadedOut = 4,
    };
    static constexpr int kOpacity = 40;

    ~BlurEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override { return m_layer; }

    // Fading out or faded out: what is left of the blur is not worth keeping in a save.
    bool IsGoing() const { return m_state == FadingOut || m_state == FadedOut; }
    // Its state is its fade stage: 3 fading out, 4 gone.
    int GetFadeStage() const override { return m_state; }
    // Starts the fade-out: the copies go down from 39 whatever they showed.
    void FadeOut();

    // The last picture of the layer that was copied; never read.
    ObjectRef m_target;
    int32_t m_counter = 0;
    int32_t m_finished = 0;
    Objects::Layer m_layer = Objects::kNoLayer;
    int32_t m_state = Idle;
    std::array<std::pair<int32_t, int32_t>, 8> m_offsets{};
    std::vector<Drawing::TextureBoard*> m_copies;

private:
    void SetCopiesOpacity(int alpha);
};

}  // namespace Effects

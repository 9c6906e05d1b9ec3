#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"

namespace Effects {

// "浮遊": one object of the current scene drifts on two slow sine waves about its base until the
// effect is removed. The position names a layer (its last character, board or event picture, about the
// layer's anchor) or a character (about its own place); an object placed later is taken up then.
class FloatingEffect : public Effect {
public:
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override {}
    int IsFinished() override { return 0; }

    ObjectRef m_target;
    int32_t m_baseX = 0;
    int32_t m_baseY = 0;
    int32_t m_time = 0;
    int32_t m_amplitudeX = 15;
    int32_t m_amplitudeY = 7;

    // The place of the target at frame `time` about (baseX, baseY).
    static int32_t FloatX(int32_t time, int32_t amplitude, int32_t baseX);
    static int32_t FloatY(int32_t time, int32_t amplitude, int32_t baseY);

private:
    bool FindFloatingTarget();
};

}  // namespace Effects

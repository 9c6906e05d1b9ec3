#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"

namespace Effects {

// "キャラ振動": one picture of the current scene jolts left and right for 30 frames with a fading
// swing, then goes back. The position names a layer (its first character, board or event picture) or a
// character; it is put back only while the named layer still holds it.
class ShakeEffect : public Effect {
public:
    static constexpr int32_t kUpdates = 30;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override {}
    int IsFinished() override;

    // The swing of an update: -10, +9.67, -9.33, ... (`counter` updates done before it).
    static double Swing(int32_t counter);

    ObjectRef m_target;
    int32_t m_baseX = 0;
    int32_t m_baseY = 0;
    double m_offset = 0.0;
    int32_t m_counter = 0;
    int32_t m_gone = 0;

private:
    Objects::Object* TargetInItsLayer() const;
};

}  // namespace Effects

#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"

namespace Effects {

// "キャラ一回振動": one character or picture of the current scene jolts once sideways (-10, +9, back
// in place on the third frame). The position names a layer (its first character or board) or a
// character. "キャラ1回振動縦" is the same jolt up and down.
class OnceShakeEffect : public Effect {
public:
    static constexpr int32_t kUpdates = 3;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override {}
    int IsFinished() override;

    int32_t m_baseX = 0;
    int32_t m_baseY = 0;
    double m_offset = 0.0;
    int32_t m_counter = 0;
    int32_t m_stopped = 0;
    ObjectRef m_target;

protected:
    virtual bool Vertical() const { return false; }

private:
    Objects::Object* PresentTarget() const;
};

class OnceShakeVirticalEffect : public OnceShakeEffect {
protected:
    bool Vertical() const override { return true; }
};

}  // namespace Effects

#include "engine/effects/shakes/OnceShakeEffect.h"

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/shakes/ShakeEffect.h"
#include "engine/effects/shakes/ShakeTargets.h"

namespace Effects {
namespace {

const EffectRegistration<OnceShakeEffect> kHorizontal("キャラ一回振動");
const EffectRegistration<OnceShakeVirticalEffect> kVirtical("キャラ1回振動縦");

}  // namespace

void OnceShakeEffect::Initialize() {
    HoldTarget(m_target,
               FindShakeTarget(CurrentObjectManager(), GetPosition(), ShakeTargets::CharactersAndBoards),
               m_baseX, m_baseY);
    m_counter = 0;
    m_stopped = 0;
}

// Both directions look for the target in every layer: a character found by its name is not in the
// layer the position names, and the sideways jolt would otherwise never move it.
Objects::Object* OnceShakeEffect::PresentTarget() const {
    return m_target.In(CurrentObjectManager());
}

void OnceShakeEffect::Update() {
    if (!m_target.IsSet()) return;
    Objects::Object* target = PresentTarget();
    if (target == nullptr) {
        m_stopped = 1;
        return;
    }
    m_offset = ShakeEffect::Swing(m_counter);
    const int32_t shift = static_cast<int32_t>(m_offset);
    PutBack(target, Vertical() ? m_baseX : m_baseX + shift, Vertical() ? m_baseY + shift : m_baseY);
    ++m_counter;
}

int OnceShakeEffect::IsFinished() {
    if (!m_target.IsSet() || m_stopped == 1) return 1;
    if (m_counter < kUpdates) return 0;
    if (Objects::Object* target = PresentTarget()) PutBack(target, m_baseX, m_baseY);
    return 1;
}

void OnceShakeEffect::Finalize() {
    if (Objects::Object* target = PresentTarget()) PutBack(target, m_baseX, m_baseY);
}

}  // namespace Effects

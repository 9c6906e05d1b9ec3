/*
 * Shakes one object sideways around a base place noted at the start. Initialize finds and holds
 * the target, Update writes base plus swing, and IsFinished or Finalize puts it back. The target
 * is looked up again for every write instead of keeping a raw pointer, so an object that has gone
 * is not written to.
 */
#include "engine/effects/shakes/ShakeEffect.h"

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/shakes/ShakeTargets.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {
namespace {

const EffectRegistration<ShakeEffect> kRegistration("キャラ振動");

}  // namespace

double ShakeEffect::Swing(int32_t counter) {
    const double d = 10.0 - static_cast<double>(counter) * (1.0 / 3.0);
    // Even counters go left, odd ones right. Counter 1 gives +9.67, which Update truncates to 9;
    // counter 29 gives +0.33, which becomes 0.
    return counter % 2 == 0 ? -d : d;
}

void ShakeEffect::Initialize() {
    HoldTarget(
        m_target,
        FindShakeTarget(CurrentObjectManager(), GetPosition(), ShakeTargets::CharactersBoardsAndEventImages),
        m_baseX, m_baseY);
    m_counter = 0;
    m_gone = 0;
}

Objects::Object* ShakeEffect::TargetInItsLayer() const {
    return m_target.InLayer(CurrentObjectManager(),
                            Objects::ObjectManager::LayerIndexFromName(GetPosition()));
}

void ShakeEffect::Update() {
    if (!m_target.IsSet()) return;
    Objects::Object* target = TargetInItsLayer();
    if (target == nullptr) {
        m_gone = 1;
        return;
    }
    m_offset = Swing(m_counter);
    // Both coordinates are written from the base, not added to the current place, so the swings do
    // not pile up.
    target->m_x = static_cast<float>(m_baseX + static_cast<int32_t>(m_offset));
    target->m_y = static_cast<float>(m_baseY);
    ++m_counter;
}

int ShakeEffect::IsFinished() {
    if (!m_target.IsSet() || m_gone == 1) return 1;
    if (m_counter < kUpdates) return 0;
    // This query also moves the object: once 30 updates are done it restores the place, and a
    // later Finalize merely repeats that.
    if (Objects::Object* target = TargetInItsLayer()) PutBackAtRest(target, m_baseX, m_baseY);
    return 1;
}

void ShakeEffect::Finalize() {
    if (Objects::Object* target = TargetInItsLayer()) PutBackAtRest(target, m_baseX, m_baseY);
}

}  // namespace Effects

/*
 * Moves one object along two sine waves of different length around a fixed base point.
 * FindFloatingTarget picks the object and its base, from Initialize or, if nothing was there yet,
 * from each later Update until it succeeds. Update then computes the place from m_time and the
 * base, and Finalize puts the object back on that base.
 */
#include "engine/effects/shakes/FloatingEffect.h"

#include <cmath>

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/shakes/ShakeTargets.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {
namespace {

const EffectRegistration<FloatingEffect> kRegistration("浮遊");

}  // namespace

// Single precision throughout, as the waves were tuned.
int32_t FloatingEffect::FloatX(int32_t time, int32_t amplitude, int32_t baseX) {
    // One wave lasts about 251 updates, against about 107 for y. The cast cuts towards zero: base
    // 512 and amplitude 15 give 526 at time 63, not 527. Time 0 gives the base itself.
    return static_cast<int32_t>(std::sin(static_cast<float>(time) / 40.0f) * static_cast<float>(amplitude) +
                                static_cast<float>(baseX));
}

int32_t FloatingEffect::FloatY(int32_t time, int32_t amplitude, int32_t baseY) {
    return static_cast<int32_t>(std::sin(static_cast<float>(time) / 17.0f) * static_cast<float>(amplitude) +
                                static_cast<float>(baseY));
}

void FloatingEffect::Initialize() {
    m_time = 0;
    m_amplitudeX = 15;
    m_amplitudeY = 7;
    FindFloatingTarget();
}

bool FloatingEffect::FindFloatingTarget() {
    const Objects::ObjectManager* objects = CurrentObjectManager();
    const int layer = Objects::ObjectManager::LayerIndexFromName(GetPosition());
    Objects::Object* target =
        FindInShakeLayer(objects, GetPosition(), ShakeTargets::CharactersBoardsAndEventImages, true);
    Input::Point base{0, 0};
    if (target != nullptr) {
        if (layer >= 0 && layer < Objects::kLayerCount)
            base = Objects::ObjectManager::GetLayerPosition(layer);
    } else {
        // Only when the layer search finds nothing is the position read as a character's name. The
        // base is then the character's present place, taken once, so the waves do not add up.
        target = FindCharacter(objects, GetPosition());
        if (target == nullptr) return false;
        base = {static_cast<int>(target->m_x), static_cast<int>(target->m_y)};
    }
    m_target.Reset(target);
    m_baseX = base.x;
    m_baseY = base.y;
    return true;
}

void FloatingEffect::Update() {
    if (!m_target.IsSet() && !FindFloatingTarget()) return;
    Objects::Object* target = m_target.In(CurrentObjectManager());
    // The target is looked up anew each time. While it cannot be found the time stands still, and
    // the effect does not end.
    if (target == nullptr) return;
    target->m_x = static_cast<float>(FloatX(m_time, m_amplitudeX, m_baseX));
    target->m_y = static_cast<float>(FloatY(m_time, m_amplitudeY, m_baseY));
    ++m_time;
}

void FloatingEffect::Finalize() {
    if (Objects::Object* target = m_target.In(CurrentObjectManager())) PutBack(target, m_baseX, m_baseY);
}

}  // namespace Effects

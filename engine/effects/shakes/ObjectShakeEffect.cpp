/*
 * Moves one object through a table of offsets, one entry per update, and then restores it.
 * Initialize picks the table by speed and records the target with its base position; Update writes
 * base plus offset. IsFinished does more than report: once the table is used up it also puts the
 * object back. The derived classes supply the tables and the way of restoring.
 */
#include "engine/effects/shakes/ObjectShakeEffect.h"

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/shakes/ShakeTargets.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<HorizontalShakeEffect> kHorizontal("個別横揺れ");
const EffectRegistration<VirticalShakeEffect> kVirtical("個別縦揺れ");

ObjectShakeEffect::Offsets AlongX(std::initializer_list<float> values) {
    ObjectShakeEffect::Offsets offsets;
    for (float dx : values) offsets.emplace_back(dx, 0.0f);
    return offsets;
}

ObjectShakeEffect::Offsets AlongY(std::initializer_list<float> values) {
    ObjectShakeEffect::Offsets offsets;
    for (float dy : values) offsets.emplace_back(0.0f, dy);
    return offsets;
}

}  // namespace

void ObjectShakeEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    // The speed must be known before the table is asked for. Any kind other than Fast gets the
    // longer table of 15 entries; the fast ones have 11.
    m_kind = static_cast<int32_t>(ShakeSpeedFromArgument(GetArgument()));
    m_offsets = OffsetsOfKind(m_kind);
    HoldTarget(m_target,
               FindShakeTarget(&m_pOwnerScene->m_objectManager, GetPosition(),
                               ShakeTargets::CharactersBoardsAndEventImages),
               m_baseX, m_baseY);
    m_step = 0;
    m_over = 0;
}

Objects::Object* ObjectShakeEffect::AliveTarget() const {
    // The object is looked up in the owner scene on every use instead of keeping a pointer, and
    // callers must expect null.
    return m_pOwnerScene != nullptr ? m_target.In(&m_pOwnerScene->m_objectManager) : nullptr;
}

void ObjectShakeEffect::Update() {
    if (!m_target.IsSet()) return;
    Objects::Object* target = AliveTarget();
    if (target == nullptr || m_step >= static_cast<int32_t>(m_offsets.size())) {
        m_over = 1;
        return;
    }
    const auto [dx, dy] = m_offsets[m_step];
    // Offsets are added to the base, not to the current place: from base 100, entries -15 and -20
    // give 85 and then 80.
    target->m_x = static_cast<float>(static_cast<int32_t>(static_cast<float>(m_baseX) + dx));
    target->m_y = static_cast<float>(static_cast<int32_t>(static_cast<float>(m_baseY) + dy));
    ++m_step;
}

int ObjectShakeEffect::IsFinished() {
    if (!m_target.IsSet() || m_over == 1) return 1;
    if (m_step < static_cast<int32_t>(m_offsets.size())) return 0;
    // Needed above all for the fast tables, which end on -8 or 6 and would leave the object
    // displaced.
    if (Objects::Object* target = AliveTarget()) Restore(target);
    return 1;
}

void ObjectShakeEffect::Finalize() {
    // Covers an effect removed halfway through its table, when IsFinished has not restored the
    // object.
    if (Objects::Object* target = AliveTarget()) Restore(target);
    m_offsets.clear();
}

ObjectShakeEffect::Offsets HorizontalShakeEffect::OffsetsOfKind(int kind) const {
    // The values swing left first, then right, then left again.
    if (kind == static_cast<int>(ShakeSpeed::Fast)) return AlongX({-8, -10, -8, 0, 8, 10, 8, 0, -8, -10, -8});
    return AlongX({-15, -20, -20, -15, 0, 15, 20, 20, 15, 0, -15, -20, -20, -15, 0});
}

void HorizontalShakeEffect::Restore(Objects::Object* target) {
    PutBackAtRest(target, m_baseX, m_baseY);
}

ObjectShakeEffect::Offsets VirticalShakeEffect::OffsetsOfKind(int kind) const {
    // Positive values move the object down, so this shake starts downwards.
    if (kind == static_cast<int>(ShakeSpeed::Fast)) return AlongY({2, 8, 6, 0, -2, -8, -6, 0, 2, 8, 6});
    return AlongY({15, 20, 20, 15, 0, -15, -20, -20, -15, 0, 15, 20, 20, 15, 0});
}

void VirticalShakeEffect::Restore(Objects::Object* target) {
    PutBack(target, m_baseX, m_baseY);
}

}  // namespace Effects

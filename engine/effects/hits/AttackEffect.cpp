/*
 * Plays one stop-motion animation through at double size and reports the end once it has run out.
 * Initialize loads and places the animation and hands it to m_animations; Update advances it and
 * watches its mode, and Draw paints it. The finish test reads only the effect states that Update
 * writes, so Update must keep running for the effect to end. Both early returns in Initialize
 * leave the list empty, which counts as finished.
 */
#include "engine/effects/hits/AttackEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/Clock.h"

namespace Effects {
namespace {

const EffectRegistration<AttackEffect> kRegistration("攻撃ヒット殴る");

}  // namespace

// Defined here because the header only forward-declares StopMotionAnimation, while destroying the
// unique_ptr elements needs the complete type.
AttackEffect::AttackEffect() = default;
AttackEffect::~AttackEffect() = default;

void AttackEffect::Initialize() {
    if (GetPosition().empty()) return;
    auto animation = std::make_unique<Objects::StopMotionAnimation>();
    if (animation->Load(kAnimation) != 1) {
        Debug::Log("<effect>%s: animation not found, nothing shown: %s", m_name.c_str(), kAnimation);
        return;
    }
    // The 128 x 128 cell doubled about its centre: centred on the anchor x and on y 256. The place is
    // the sheet board's own, so that the doubling is about the cell's centre there; the animation
    // object stays at the origin and adds nothing.
    animation->m_effectX = LayerAnchorX(GetPosition()) - 64;
    // 192 plus 64, half the cell, puts the centre at y 256.
    animation->m_effectY = 192;
    animation->m_pBoard->m_x = animation->m_effectX;
    animation->m_pBoard->m_y = animation->m_effectY;
    animation->m_opacity = 200.0f;
    animation->m_pBoard->m_scale = 2.0f;
    SetOpacity(animation->m_pBoard, 200);
    animation->m_mode = 2;
    animation->m_frameIndex = 0;
    animation->m_lastTick = Platform::Clock::Now();
    animation->m_effectState = kPlaying;
    m_animations.push_back(std::move(animation));
}

void AttackEffect::Update() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& animation : m_animations) {
        if (animation->m_effectState != kPlaying) continue;
        animation->Update();
        // Initialize set the mode to 2, so a 0 here means the animation has stopped. Moving to
        // kDone also makes later updates skip it.
        if (animation->m_mode == 0) {
            animation->m_opacity = 0.0f;
            SetOpacity(animation->m_pBoard, 0);
            animation->m_effectState = kDone;
        }
    }
}

void AttackEffect::Draw() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& animation : m_animations) animation->Draw(nullptr);
}

int AttackEffect::IsFinished() {
    for (const std::unique_ptr<Objects::StopMotionAnimation>& animation : m_animations)
        if (animation->m_effectState != kDone) return 0;
    return 1;
}

void AttackEffect::Finalize() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& animation : m_animations) animation->Finalize();
    m_animations.clear();
}

int AttackEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects

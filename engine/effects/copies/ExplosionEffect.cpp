/*
 * Flares up copies of a layer's images, shakes one of the real images, then fades the copies.
 * Update goes through the states in order: 20 frames of flare, 15 of shake, 35 of fade and one
 * that sets m_done. The copies stay where Initialize put them; only the target is moved.
 */
#include "engine/effects/copies/ExplosionEffect.h"

#include "engine/core/utility/Random.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/copies/LayerImages.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Object.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<ExplosionEffect> kRegistration("爆発");

constexpr int kFlareStep = 5;
constexpr int kFlareAlpha = 100;
constexpr int kShakeEnd = 15;
constexpr int kFadeEnd = 50;

// -5 to 5 from the program's generator.
int ShakeOffset() {
    return Utility::Random::Next() % 11 - 5;
}

}  // namespace

void ExplosionEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    m_shifts = {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}};
    CopyLayerImages([](Drawing::TextureBoard* copy, int dx, int dy) {
        copy->m_blendMode = Drawing::kBlendAdd;
        SetOpacity(copy, 0);
        // The shift is the copy's position itself and is not added to the image's own.
        copy->m_x = dx;
        copy->m_y = dy;
    });
    m_state = kCopyFadingIn;
}

void ExplosionEffect::PlaceTarget(float x, float y) {
    // An image that has gone is left alone; the copies run on.
    if (m_pOwnerScene == nullptr) return;
    if (Objects::Object* target = m_target.In(&m_pOwnerScene->m_objectManager)) {
        target->m_x = x;
        target->m_y = y;
    }
}

void ExplosionEffect::Update() {
    switch (m_state) {
        case kCopyFadingIn:
            ++m_counter;
            // Frames 1 to 19 give 5 to 95, and frame 20 sets 100.
            if (kFlareStep * m_counter < kFlareAlpha) {
                SetOpacities(m_copies, kFlareStep * m_counter);
            } else {
                SetOpacities(m_copies, kFlareAlpha);
                m_counter = 0;
                m_state = kCopyRunning;
            }
            break;
        case kCopyRunning:
            ++m_counter;
            if (m_counter == kShakeEnd) {
                // The fade goes on counting from here.
                m_state = kCopyFadingOut;
            } else {
                // Two statements keep the order of the draws fixed, y before x.
                const int y = ShakeOffset();
                const int x = ShakeOffset();
                PlaceTarget(static_cast<float>(x), static_cast<float>(y));
            }
            break;
        case kCopyFadingOut: {
            ++m_counter;
            // The counter comes in at 15, so the first alpha is (50 - 16) * 2 = 68, and 50 gives
            // 0. On each frame before that the target is set to 0, 0, which clears the last shake
            // offset.
            const int alpha = (kFadeEnd - m_counter) * 2;
            if (FadeCopies(alpha)) PlaceTarget(0.0f, 0.0f);
            break;
        }
        case kCopyFinished:
            m_done = 1;
            break;
        default:
            break;
    }
}

}  // namespace Effects

/*
 * Drives a screen flash and a set of drifting glows that share nothing but the Update call.
 * UpdateFlash runs a three-state loop on m_flashState and m_flashCounter: switch on, show, wait
 * for a random time. Each glow alternates between waiting, counted down in its own m_counter, and
 * drifting until it passes the top, when it is reused instead of being destroyed. If one glow
 * cannot be loaded, Initialize drops those already made and the effect reports itself finished.
 */
#include "engine/effects/lights/PoltergeistEffect.h"

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/flashes/FlashEffects.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/weather/EffectAnimation.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/StopMotionAnimation.h"

namespace Effects {
namespace {

const EffectRegistration<PoltergeistEffect> kRegistration("ポルターガイスト");

constexpr uint32_t kFlashColor = 0xFFFF0000u;
constexpr int kFlashAlpha = 128;
constexpr int kFlashFrames = 10;
constexpr int kGlowHalf = 32;

// A glow's speed: 1 or 2 pixels to the right, 1 or 2 up, per update.
void DrawVelocity(Objects::StopMotionAnimation& glow) {
    // Draws of 0 and 1 both end as speed 1. The vertical speed must not be 0, or a glow would
    // never leave by the top and be reused.
    glow.m_velocityX = static_cast<float>(DrawBelow(3));
    if (glow.m_velocityX < 1.0f) glow.m_velocityX = 1.0f;
    glow.m_velocityY = -static_cast<float>(DrawBelow(3));
    if (glow.m_velocityY > -1.0f) glow.m_velocityY = -1.0f;
}

}  // namespace

PoltergeistEffect::PoltergeistEffect() = default;

PoltergeistEffect::~PoltergeistEffect() {
    PoltergeistEffect::Finalize();
}

void PoltergeistEffect::Initialize() {
    for (int i = 0; i < kGlowCount; ++i) {
        std::unique_ptr<Objects::StopMotionAnimation> glow = LoadEffectAnimation(m_name, kAnimation);
        if (glow == nullptr) {
            m_cannotShow = true;
            Finalize();
            return;
        }
        DrawVelocity(*glow);
        glow->m_effectX = DrawBelow(1024) - 128;
        glow->m_effectY = DrawBelow(300) + 288;
        glow->m_opacity = 0.0f;
        SetOpacity(glow->m_pBoard, 0);
        // Different waits spread the glows out in time. A draw of 0 or 1 starts the glow on the
        // first update.
        glow->m_counter = DrawBelow(90);
        glow->m_effectState = kWaiting;
        glow->m_pBoard->m_x = glow->m_effectX;
        glow->m_pBoard->m_y = glow->m_effectY;
        glow->m_pBoard->m_scale = 1.0f;
        m_glows.push_back(std::move(glow));
    }
    m_pFlashBoard = MakeScreenColorBoard(kFlashColor, 0);
    m_flashState = kFlashOn;
}

void PoltergeistEffect::UpdateFlash() {
    switch (m_flashState) {
        case kFlashOn:
            SetOpacity(m_pFlashBoard, kFlashAlpha);
            // The countdown ends below zero, so the red stays for 11 updates, counting this one.
            m_flashCounter = kFlashFrames;
            m_flashState = kShowing;
            break;
        case kShowing:
            if (--m_flashCounter < 0) {
                SetOpacity(m_pFlashBoard, 0);
                m_flashState = kClear;
                // Gives a counter of 10 to 109, hence 11 to 110 updates without red.
                m_flashCounter = DrawBelow(100) + 10;
            }
            break;
        case kClear:
            if (--m_flashCounter < 0) {
                // The sound starts on this update and the red follows on the next one, when
                // kFlashOn is handled. The first flash is silent because Initialize enters at
                // kFlashOn directly.
                m_flashState = kFlashOn;
                if (Audio::SoundManager* sound = Audio::SoundManager::instance;
                    sound != nullptr && sound->Load(kSound, Audio::SoundKindSe, false, true))
                    sound->Play(kSound, 0);
            }
            break;
        default:
            break;
    }
}

void PoltergeistEffect::Update() {
    UpdateFlash();
    for (std::unique_ptr<Objects::StopMotionAnimation>& glow : m_glows) {
        if (glow->m_effectState == kWaiting) {
            if (--glow->m_counter <= 0) {
                glow->m_opacity = 255.0f;
                SetOpacity(glow->m_pBoard, 255);
                PlayFromStart(*glow, 1);
                glow->m_effectState = kDrifting;
            }
            continue;
        }
        // Both speeds are whole numbers, so converting back to int loses nothing.
        glow->m_effectX = static_cast<int32_t>(static_cast<float>(glow->m_effectX) + glow->m_velocityX);
        glow->m_effectY = static_cast<int32_t>(static_cast<float>(glow->m_effectY) + glow->m_velocityY);
        glow->m_pBoard->m_x = glow->m_effectX - kGlowHalf;
        glow->m_pBoard->m_y = glow->m_effectY - kGlowHalf;
        glow->Update();
        // From y 300 at speed 2 this takes 151 updates, as y 0 still counts as on screen.
        if (glow->m_effectY < 0) {
            glow->m_effectX = DrawBelow(1024) - 256;
            glow->m_effectY = 576 - DrawBelow(300);
            SetOpacity(glow->m_pBoard, 0);
            // A reused glow always waits 60 updates, and it keeps its speed, since velocities are
            // drawn only in Initialize.
            glow->m_counter = 60;
            glow->m_effectState = kWaiting;
        }
    }
}

void PoltergeistEffect::Draw() {
    // The flash is drawn first, so the glows stay on top of the red.
    if (m_pFlashBoard != nullptr) m_pFlashBoard->Draw(nullptr);
    for (std::unique_ptr<Objects::StopMotionAnimation>& glow : m_glows) glow->Draw(nullptr);
}

void PoltergeistEffect::Finalize() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& glow : m_glows) glow->Finalize();
    // Emptying the list lets the destructor call Finalize again without finalizing an animation
    // twice.
    m_glows.clear();
    DestroyBoard(m_pFlashBoard);
}

int PoltergeistEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects

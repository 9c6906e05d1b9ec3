/*
 * Runs two independent timelines, each rising, holding and fading: one for the aura sprite and an
 * optional one for a dark board over the screen. Initialize sets up both, and Update advances each
 * by its own state and counter. The aura keeps its opacity in the animation and copies it to the
 * board, while the darkening reads its alpha back from its board. When faded, both stay in place
 * at opacity 0 until Finalize.
 */
#include "engine/effects/lights/OuraEffect.h"

#include <algorithm>

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/flashes/FlashEffects.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/effects/weather/EffectAnimation.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/StopMotionAnimation.h"

namespace Effects {
namespace {

const EffectRegistration<OuraEffect> kRegistration("オーラ");

// A cool blue glow, added onto the picture.
constexpr uint32_t kAuraColor = 0xCC222244u;
constexpr int kAuraHold = 60;
constexpr int kAuraStep = 10;
constexpr int kDarkHold = 70;
constexpr int kDarkStep = 5;
constexpr int kDarkMost = 128;

}  // namespace

OuraEffect::OuraEffect() = default;

OuraEffect::~OuraEffect() {
    OuraEffect::Finalize();
}

void OuraEffect::Initialize() {
    // Returning here leaves the sprite list empty and the dark board null, which Update and Draw
    // both accept.
    if (m_position.empty()) return;
    m_darken = m_argument == "暗転" ? 1 : 0;
    const int anchorX = LayerAnchorX(m_position);
    std::unique_ptr<Objects::StopMotionAnimation> aura = LoadEffectAnimation(m_name, kAnimation);
    if (aura == nullptr) {
        // The dark board is not made yet at this point, so a failed aura means no darkening
        // either.
        m_cannotShow = true;
        return;
    }
    aura->m_velocityX = aura->m_velocityY = 0.0f;
    aura->m_opacity = 0.0f;
    aura->m_counter = kAuraHold;
    aura->m_effectState = kRising;
    // The 256 x 256 cell, grown 2.5 times about its centre, centred on (anchor x, 320).
    Drawing::TextureBoard* board = aura->m_pBoard;
    board->m_x = anchorX - 128;
    board->m_y = 192;
    board->m_scale = 2.5f;
    board->m_blendMode = Drawing::kBlendAdd;
    board->SetCornerColors(kAuraColor, kAuraColor, kAuraColor, kAuraColor, 0);
    SetOpacity(board, 0);
    PlayFromStart(*aura, 1);
    m_auraSprites.push_back(std::move(aura));
    if (m_darken == 1) {
        m_pDarkBoard = MakeScreenColorBoard(0x00000000u, 0);
        m_darkState = kRising;
        m_darkCounter = kDarkHold;
    }
}

void OuraEffect::Update() {
    if (m_pDarkBoard != nullptr) {
        const int alpha = OpacityOf(m_pDarkBoard);
        if (m_darkState == kRising) {
            const int next = std::min(alpha + kDarkStep, 255);
            // Steps of 5 do not land on 128: after 125 comes 130, which is cut back to 128 on the
            // 26th update.
            if (next > kDarkMost) {
                SetOpacity(m_pDarkBoard, kDarkMost);
                m_darkState = kHolding;
            } else {
                SetOpacity(m_pDarkBoard, next);
            }
        } else if (m_darkState == kHolding) {
            // The test is below zero, so a counter of 70 holds for 71 updates.
            if (--m_darkCounter < 0) m_darkState = kFading;
        } else {
            // Fading has no state after it; the alpha simply rests at 0. Going 26 up, 71 held and
            // 26 down, the darkening takes 123 updates and outlasts the aura by 11.
            SetOpacity(m_pDarkBoard, std::max(alpha - kDarkStep, 0));
        }
    }
    for (std::unique_ptr<Objects::StopMotionAnimation>& aura : m_auraSprites) {
        switch (aura->m_effectState) {
            case kRising:
                // Reaches 260 on the 26th update and is cut to 255. The fade mirrors it: 5 after
                // 25 updates, then -5, cut to 0.
                aura->m_opacity += kAuraStep;
                if (aura->m_opacity >= 255.0f) {
                    aura->m_opacity = 255.0f;
                    aura->m_effectState = kHolding;
                }
                break;
            case kHolding:
                // Unlike the darkening this ends at zero, so a counter of 60 holds for exactly 60
                // updates.
                if (--aura->m_counter <= 0) aura->m_effectState = kFading;
                break;
            case kFading:
                aura->m_opacity -= kAuraStep;
                if (aura->m_opacity < 0.0f) {
                    aura->m_opacity = 0.0f;
                    aura->m_effectState = kGone;
                }
                break;
            default:
                break;
        }
        SetOpacity(aura->m_pBoard, static_cast<int>(aura->m_opacity));
        aura->Update();
    }
}

void OuraEffect::Draw() {
    // The dark board goes first so that the aura's light is added on top of it instead of being
    // dimmed by it.
    if (m_pDarkBoard != nullptr) m_pDarkBoard->Draw(nullptr);
    for (std::unique_ptr<Objects::StopMotionAnimation>& aura : m_auraSprites) aura->Draw(nullptr);
}

void OuraEffect::Finalize() {
    for (std::unique_ptr<Objects::StopMotionAnimation>& aura : m_auraSprites) aura->Finalize();
    m_auraSprites.clear();
    DestroyBoard(m_pDarkBoard);
}

int OuraEffect::GetLayer() {
    return Objects::Layers::EffectLower;
}

}  // namespace Effects

/*
 * Runs four full-screen effects that hide or tint the scene: a shade, a peep-hole mask, a poison
 * picture and a pair of eyelids. Initialize makes the boards, Update changes their opacity, scale
 * or position by one frame's step, and Draw only paints them. The shade and the mask stay until a
 * second effect of the same name with the argument "off" finds the running one through FindRunning
 * and changes its fields; the other two end by themselves. Timing is counted in updates, not in
 * elapsed time.
 */
#include "engine/effects/overlays/DarkeningEffects.h"

#include <cmath>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/overlays/PictureBoard.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<DimEffect> kDimRegistration("薄暗く");
const EffectRegistration<PeepingEffect> kPeepingRegistration("覗き");
const EffectRegistration<PoisonEffect> kPoisonRegistration("毒");
const EffectRegistration<OpeningEyeEffect> kOpeningEyeRegistration("目を開く");

constexpr const char* kOff = "off";

// The last effect of that name and class in the effect layer of the scene's objects, or null.
template <typename T>
T* FindRunning(Scenes::Scene* scene, const std::string& name) {
    if (scene == nullptr) return nullptr;
    // The layer searched must be the one GetLayer returns for T, or an "off" request would not
    // reach the running effect. A name match of another class gives null through the cast.
    return dynamic_cast<T*>(scene->m_objectManager.FindInLayer(Objects::Layers::EffectUpper, name));
}

}  // namespace

// ---- 薄暗く ----

DimEffect::~DimEffect() {
    DestroyBoard(m_pShadeBoard);
}

void DimEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    if (m_argument == kOff) {
        if (auto* running = FindRunning<DimEffect>(m_pOwnerScene, m_name)) {
            // kShown goes on counting, and the fade-out ends on an exact match with kFadeFrames. A
            // counter left at, say, 500 would never meet it.
            running->m_counter = 0;
            running->m_state = kFadingOut;
        }
        return;
    }
    if (Drawing::TextureBoardManager::instance != nullptr)
        m_pShadeBoard = Drawing::TextureBoardManager::instance->CreateBoard(kShadeWidth, kShadeHeight, 0);
    // The state stays kNotStarted, which Update ignores, and the null board makes IsFinished
    // return 1.
    if (m_pShadeBoard == nullptr) return;
    SetOpacity(m_pShadeBoard, 0);
    // Corners top-left, bottom-left, top-right, bottom-right.
    uint32_t tl = kDark, bl = kDark, tr = kDark, br = kDark;
    // The first character names the dark edge and the second the light one: "上下" is dark at the
    // top and light at the bottom. An argument not listed here leaves all four corners kDark, an
    // even shade.
    if (m_argument == "上下")
        bl = br = kLight;
    else if (m_argument == "下上")
        tl = tr = kLight;
    else if (m_argument == "左右")
        tr = br = kLight;
    else if (m_argument == "右左")
        tl = bl = kLight;
    m_pShadeBoard->SetCornerColors(tl, bl, tr, br, 1);
    m_state = kFadingIn;
}

void DimEffect::Update() {
    switch (m_state) {
        case kFadingIn:
            // On the 40th update the counter returns to 0, so no opacity is written and the shade
            // keeps that of the 39th, 39 * 200 / 40 = 195.
            if (++m_counter == kFadeFrames) {
                m_counter = 0;
                m_state = kShown;
            }
            // Multiplied before dividing: m_counter / kFadeFrames alone would be 0 in whole
            // numbers for the entire fade.
            if (m_counter != 0) SetOpacity(m_pShadeBoard, m_counter * kShownAlpha / kFadeFrames);
            break;
        case kShown:
            ++m_counter;
            break;
        case kFadingOut:
            if (++m_counter == kFadeFrames) {
                m_counter = 0;
                m_state = kEnded;
            }
            // Counts down from kShownAlpha whatever the shade showed: the first update gives 200 -
            // 5 = 195 and the 39th gives 5. The 40th ends the fade, and the next one sets m_done.
            if (m_counter != 0)
                SetOpacity(m_pShadeBoard, kShownAlpha - m_counter * kShownAlpha / kFadeFrames);
            break;
        case kEnded:
            m_done = 1;
            break;
        default:
            break;
    }
}

void DimEffect::Draw() {
    DrawBoard(m_pShadeBoard);
}

int DimEffect::IsFinished() {
    // An "off" request never makes a board, so it ends here at once, as does a shade whose board
    // could not be made.
    return m_pShadeBoard == nullptr ? 1 : m_done;
}

void DimEffect::Finalize() {
    DestroyBoard(m_pShadeBoard);
}

int DimEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// ---- 覗き ----

PeepingEffect::~PeepingEffect() {
    DestroyBoard(m_pMaskBoard);
}

void PeepingEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    if (m_argument == kOff) {
        // Only the flag is passed on; the running mask does the opening in its own Update. This
        // request has no mask and is finished at once.
        if (auto* running = FindRunning<PeepingEffect>(m_pOwnerScene, m_name)) running->m_opening = 1;
        return;
    }
    m_pMaskBoard = LoadPictureBoard(m_name, "Effect/覗き/", "nozoki.png");
    if (m_pMaskBoard != nullptr) m_pMaskBoard->m_blendMode = Drawing::kBlendAlpha;
}

void PeepingEffect::Update() {
    if (m_opening != 1 || m_pMaskBoard == nullptr) return;
    const int alpha = OpacityOf(m_pMaskBoard);
    // From 255 the mask reaches 5 after 25 updates and 0 on the 26th; the test stops it from going
    // below 0. IsFinished watches for that 0, so no separate end state is needed.
    SetOpacity(m_pMaskBoard, alpha > 10 ? alpha - 10 : 0);
    // Tested before the step, so the scale stops growing once it is past 1.5. A fade from 255 adds
    // about 0.26 in its 26 updates.
    if (!(m_pMaskBoard->m_scale > 1.5f)) m_pMaskBoard->m_scale += 0.01f;
}

void PeepingEffect::Draw() {
    DrawBoard(m_pMaskBoard);
}

int PeepingEffect::IsFinished() {
    return m_pMaskBoard == nullptr || OpacityOf(m_pMaskBoard) == 0 ? 1 : 0;
}

void PeepingEffect::Finalize() {
    DestroyBoard(m_pMaskBoard);
}

int PeepingEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

// ---- 毒 ----

PoisonEffect::~PoisonEffect() {
    DestroyBoard(m_pPoisonBoard);
}

void PoisonEffect::Initialize() {
    m_pPoisonBoard = LoadPictureBoard(m_name, "Effect\\", "毒\\poison.png");
    // Without its picture there is nothing to fade: the effect ends at once.
    m_state = m_pPoisonBoard != nullptr ? kRising : kEnded;
}

void PoisonEffect::Update() {
    if (m_pPoisonBoard == nullptr) return;
    int alpha = OpacityOf(m_pPoisonBoard);
    if (m_state == kRising) {
        // The limit keeps the sum in range, as 245 + 10 = 255. A freshly loaded board already has
        // alpha 255, so the first update goes straight to kFalling.
        if (alpha < 246) {
            alpha += 10;
        } else {
            alpha = 255;
            m_state = kFalling;
        }
    } else if (m_state == kFalling) {
        // From 255, 25 steps lead to 5; the next update writes 0 and ends the effect.
        if (alpha > 10) {
            alpha -= 10;
        } else {
            alpha = 0;
            m_state = kEnded;
        }
    }
    SetOpacity(m_pPoisonBoard, alpha);
}

void PoisonEffect::Draw() {
    DrawBoard(m_pPoisonBoard);
}

int PoisonEffect::IsFinished() {
    return m_state == kEnded ? 1 : 0;
}

void PoisonEffect::Finalize() {
    DestroyBoard(m_pPoisonBoard);
}

int PoisonEffect::GetLayer() {
    return Objects::Layers::Mostfront;
}

// ---- 目を開く ----

OpeningEyeEffect::~OpeningEyeEffect() {
    DestroyBoard(m_pUpperLid);
    DestroyBoard(m_pLowerLid);
}

void OpeningEyeEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    m_pUpperLid = LoadPictureBoard(m_name, "Effect/目を開く/", "mewohirakuTop.png");
    m_pLowerLid = LoadPictureBoard(m_name, "Effect/目を開く/", "mewohirakuBottom.png");
    // One lid alone would not read as an eye: without both the effect shows nothing and ends.
    if (m_pUpperLid == nullptr || m_pLowerLid == nullptr) {
        // Releases whichever lid did load.
        DestroyBoard(m_pUpperLid);
        DestroyBoard(m_pLowerLid);
        m_done = 1;
        return;
    }
    SetOpacity(m_pUpperLid, 0);
    SetOpacity(m_pLowerLid, 0);
    m_state = kFadingIn;
}

void OpeningEyeEffect::Update() {
    switch (m_state) {
        case kFadingIn:
            // As the counter is back at 0 on the 40th update, the lids keep the opacity of the
            // 39th, 39 * 255 / 40 = 248.
            if (++m_counter == 40) {
                m_counter = 0;
                m_state = kBlinking;
            }
            if (m_counter != 0) {
                SetOpacity(m_pUpperLid, m_counter * 255 / 40);
                SetOpacity(m_pLowerLid, m_counter * 255 / 40);
            }
            break;
        case kBlinking: {
            ++m_counter;
            const float t = static_cast<float>(m_counter);
            // The sine takes radians: near t = 94 it peaks at 1 and the lids stand 200 rows apart
            // from their start, at t = 180 sin(3) = 0.14 leaves them 28 rows away. They rest there
            // until update 211 starts the opening.
            if (t <= 180.0f) {
                const float swing = std::sin(t / 60.0f);
                if (m_pUpperLid != nullptr) m_pUpperLid->m_y = static_cast<int>(swing * -200.0f);
                if (m_pLowerLid != nullptr) m_pLowerLid->m_y = static_cast<int>(swing * 200.0f);
            } else if (t > 210.0f) {
                m_counter = 0;
                m_state = kOpening;
            }
            break;
        }
        case kOpening:
            if (++m_counter > 60) {
                m_counter = 0;
                m_state = kEnded;
            } else {
                // In floating point: the lids glide rather than jump.
                const float part = static_cast<float>(m_counter) / 60.0f;
                // The 60th update moves each lid by 576 rows, the full height of the screen; the
                // 61st only changes the state.
                if (m_pUpperLid != nullptr) m_pUpperLid->m_y = static_cast<int>(-part * 576.0f);
                if (m_pLowerLid != nullptr) m_pLowerLid->m_y = static_cast<int>(part * 576.0f);
            }
            break;
        case kEnded:
            m_done = 1;
            break;
        default:
            break;
    }
}

void OpeningEyeEffect::Draw() {
    DrawBoard(m_pUpperLid);
    DrawBoard(m_pLowerLid);
}

int OpeningEyeEffect::IsFinished() {
    // Covers a start without an owner scene, where no lid is loaded and m_done is still 0.
    return m_pUpperLid == nullptr ? 1 : m_done;
}

void OpeningEyeEffect::Finalize() {
    DestroyBoard(m_pUpperLid);
    DestroyBoard(m_pLowerLid);
}

int OpeningEyeEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects

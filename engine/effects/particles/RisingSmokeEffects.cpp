/*
 * Draws a still picture and, over it, a second one that climbs and fades in a loop driven by
 * m_counter alone. Initialize loads both boards through the picture names the derived classes
 * supply, which is why it cannot be done in the base constructor. Update then derives the second
 * board's place and opacity from the counter, and Draw shows whichever boards were loaded.
 */
#include "engine/effects/particles/RisingSmokeEffects.h"

#include <algorithm>

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/overlays/PictureBoard.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<CloudDustEffect> kCloudDustRegistration("土煙");
const EffectRegistration<KokuenEffect> kKokuenRegistration("黒煙");
const EffectRegistration<YugeEffect> kYugeRegistration("湯気");

}  // namespace

RisingSmokeEffect::~RisingSmokeEffect() {
    DestroyBoard(m_pBaseBoard);
    DestroyBoard(m_pRiseBoard);
}

void RisingSmokeEffect::Initialize() {
    m_pBaseBoard = LoadPictureBoard(m_name, Folder(), BasePicture());
    m_pRiseBoard = LoadPictureBoard(m_name, Folder(), RisePicture());
    SetOpacity(m_pBaseBoard, 255);
    m_counter = 0;
}

void RisingSmokeEffect::Update() {
    if (m_pRiseBoard != nullptr) {
        int y = kStartY - m_counter;
        // Count 600 still gives y -300; count 601 wraps. The counter is reset before the opacity
        // is worked out, so the picture is opaque again in the same frame in which it returns to
        // the bottom.
        if (y < -kStartY) {
            m_counter = 0;
            y = kStartY;
        }
        m_pRiseBoard->m_x = 0;
        m_pRiseBoard->m_y = y;
        // At count 250 the picture is at y 50 with opacity 255 - 127 = 128. From count 500 it is
        // invisible, and the limit keeps the value from going below 0 for the rest of the climb.
        SetOpacity(m_pRiseBoard, 255 - std::min(static_cast<int>(m_counter * 0.51), 255));
    }
    ++m_counter;
}

void RisingSmokeEffect::Draw() {
    if (m_pBaseBoard != nullptr) m_pBaseBoard->Draw(nullptr);
    if (m_pRiseBoard != nullptr) m_pRiseBoard->Draw(nullptr);
}

int RisingSmokeEffect::IsFinished() {
    // Loops until removed, unless neither picture could be read.
    return m_pBaseBoard == nullptr && m_pRiseBoard == nullptr ? 1 : 0;
}

void RisingSmokeEffect::Finalize() {
    DestroyBoard(m_pBaseBoard);
    DestroyBoard(m_pRiseBoard);
}

int RisingSmokeEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects

/*
 * Shows two pictures one after the other, driven by a single counter that Update raises by one per
 * call. Draw picks the picture from that counter: the splash up to 3, then the stain at the alpha
 * StainAlpha gives. m_finished is read together with the counter: set early, it means a picture
 * failed to load and nothing is drawn; set from kLastCounter on, it marks the normal end.
 */
#include "engine/effects/hits/BloodEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<BloodEffect> kRegistration("血痕");

constexpr const char* kFolder = "Effect\\血痕\\";

Drawing::TextureBoard* MakeBoard(const std::string& path, const std::string& effect) {
    Drawing::TextureBoard* board = Drawing::TextureBoardManager::instance != nullptr
                                       ? Drawing::TextureBoardManager::instance->CreateBoardFromImage(path)
                                       : nullptr;
    if (board == nullptr)
        Debug::Log("<effect>%s: picture not found, nothing shown: %s", effect.c_str(), path.c_str());
    SetOpacity(board, 255);
    return board;
}

}  // namespace

BloodEffect::~BloodEffect() {
    DestroyBoard(m_stainBoard);
    DestroyBoard(m_splashBoard);
}

void BloodEffect::Initialize() {
    m_stainBoard = MakeBoard(SpriteStepEffect::PicturePath(kFolder, "blood1.png"), m_name);
    // The splash is not tried once the stain has failed, so a missing pair logs one line instead
    // of two.
    if (m_stainBoard != nullptr)
        m_splashBoard = MakeBoard(SpriteStepEffect::PicturePath(kFolder, "blood2.png"), m_name);
    if (m_stainBoard == nullptr || m_splashBoard == nullptr) m_finished = 1;
}

int BloodEffect::StainAlpha(int32_t counter) {
    if (counter <= 6) return 200;
    if (counter <= 11) return 220;
    if (counter <= 15) return 240;
    if (counter <= 119) return 255;
    // Falls by 20 per count: 120 gives 240, 125 gives 140 and 130 gives 40, which the last return
    // keeps for 131.
    if (counter <= 130) return 240 - (counter - 120) * 20;
    return 40;
}

void BloodEffect::Update() {
    for (Drawing::TextureBoard* board : {m_stainBoard, m_splashBoard})
        if (board != nullptr) board->m_x = board->m_y = 0;
    ++m_counter;
    // Draw ends it on the last counter; a layer that is not drawn must not keep it for ever.
    if (m_counter > kLastCounter + 1) m_finished = 1;
}

void BloodEffect::Draw() {
    if (m_finished == 1 && m_counter < kLastCounter) return;  // a picture is missing
    if (m_counter <= 3) {
        if (m_splashBoard != nullptr) {
            SetOpacity(m_splashBoard, 255);
            m_splashBoard->Draw(nullptr);
        }
        return;
    }
    // This call still draws the stain after setting the flag, since the early return above applies
    // only below kLastCounter.
    if (m_counter >= kLastCounter) m_finished = 1;
    if (m_stainBoard == nullptr) return;
    SetOpacity(m_stainBoard, StainAlpha(m_counter));
    m_stainBoard->Draw(nullptr);
}

void BloodEffect::Finalize() {
    DestroyBoard(m_stainBoard);
    DestroyBoard(m_splashBoard);
}

int BloodEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects

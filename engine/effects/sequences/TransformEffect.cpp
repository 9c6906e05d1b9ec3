/*
 * Shows two growing pictures whose opacities each rise quickly and fall slowly, the second
 * starting later. Initialize loads both boards or sets m_cannotShow, and Update and Draw rely on
 * that flag before they use the pointers. Update moves scale and opacity on through Ramp, with
 * m_counter deciding when the second picture joins. The effect is over once both opacities are
 * back at 0.
 */
#include "engine/effects/sequences/TransformEffect.h"

#include <cstdio>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"

namespace Effects {
namespace {

const EffectRegistration<TransformEffect> kRegistration("変身");

constexpr char kFolder[] = "Effect\\変身\\";
constexpr char kPattern[] = "metamor%02d.png";

// One ramp: up by `rise` while rising until it passes 255, then down by 5 to 0.
void Ramp(float& alpha, int32_t& rising, float rise) {
    // With a rise of 50 the value is 250 after five calls, is cut to 255 on the sixth and needs 51
    // more to reach 0, 57 in all. A rise of 10 takes 26 + 51 = 77 calls. Once down it stays at 0,
    // as nothing sets `rising` again.
    if (rising != 0) {
        alpha += rise;
        if (alpha > 255.0f) {
            alpha = 255.0f;
            rising = 0;
        }
    } else {
        alpha -= 5.0f;
        if (alpha < 0.0f) alpha = 0.0f;
    }
}

}  // namespace

TransformEffect::~TransformEffect() {
    DestroyBoard(m_flashBoard);
    DestroyBoard(m_glowBoard);
}

void TransformEffect::Initialize() {
    // Centred on the anchor's x (0 for a position that is no layer) and on y 350.
    const int anchorX = LayerAnchorX(GetPosition());
    for (int number : {1, 2}) {
        char file[32];
        std::snprintf(file, sizeof file, kPattern, number);
        const std::string path = Objects::TextureFolder() + kFolder + file;
        Drawing::TextureBoard* board =
            Drawing::TextureBoardManager::instance != nullptr
                ? Drawing::TextureBoardManager::instance->CreateBoardFromImage(path)
                : nullptr;
        if (board == nullptr) {
            Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(), path.c_str());
            // If only the second picture is missing, the first board stays held, unseen, until
            // Finalize or the destructor destroys it.
            m_cannotShow = true;
            return;
        }
        board->m_scale = 1.0f;
        SetOpacity(board, 0);
        board->m_x = anchorX - board->GetWidth() / 2;
        board->m_y = 350 - board->GetHeight() / 2;
        (number == 1 ? m_flashBoard : m_glowBoard) = board;
    }
}

void TransformEffect::Update() {
    if (m_cannotShow) return;
    m_flashScale += 0.02f;
    m_flashBoard->m_scale = m_flashScale;
    Ramp(m_flashAlpha, m_flashRising, 50.0f);
    SetOpacity(m_flashBoard, static_cast<int>(m_flashAlpha));
    // The counter goes up at the end of the update, so the glow first changes on the 32nd one. Its
    // 77 steps then end on the 108th.
    if (m_counter > 30) {
        Ramp(m_glowAlpha, m_glowRising, 10.0f);
        m_glowScale += 0.005f;
        m_glowBoard->m_scale = m_glowScale;
        SetOpacity(m_glowBoard, static_cast<int>(m_glowAlpha));
    }
    // The flash is gone after 57 updates, but by then the glow is at full opacity, so the effect
    // goes on. Comparing floats with 0 is exact here because Ramp sets any negative value to 0.
    m_over = m_flashAlpha == 0.0f && m_glowAlpha == 0.0f && m_counter >= 1 ? 1 : 0;
    m_counter += 1;
}

void TransformEffect::Draw() {
    if (m_cannotShow) return;
    m_flashBoard->Draw(nullptr);
    // The first frame that passes this test still has the glow at opacity 0, so it does not pop
    // in.
    if (m_counter >= 31) m_glowBoard->Draw(nullptr);
}

int TransformEffect::IsFinished() {
    return m_cannotShow ? 1 : m_over;
}

void TransformEffect::Finalize() {
    DestroyBoard(m_flashBoard);
    DestroyBoard(m_glowBoard);
    // Stops Update and Draw from using the destroyed boards and makes IsFinished give 1.
    m_cannotShow = true;
}

int TransformEffect::GetLayer() {
    return Objects::Layers::EffectUpper;
}

}  // namespace Effects

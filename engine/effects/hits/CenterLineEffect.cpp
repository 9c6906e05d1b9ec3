/*
 * Cycles three pictures by opacity alone: Draw paints every loaded board, while Update gives at
 * most one of them a visible opacity and sets the others to 0. The choice follows m_counter, which
 * wraps within 0 to 11. Nothing shows before the first Update, because Initialize leaves the
 * boards at opacity 0.
 */
#include "engine/effects/hits/CenterLineEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {
namespace {

const EffectRegistration<CenterLineEffect> kRegistration("集中線");

constexpr const char* kFolder = "Effect\\集中線\\";
constexpr const char* kFiles[] = {"speed01.png", "speed02.png", "speed03.png"};

}  // namespace

CenterLineEffect::~CenterLineEffect() {
    for (Drawing::TextureBoard*& board : m_lineBoards) DestroyBoard(board);
}

void CenterLineEffect::Initialize() {
    for (size_t i = 0; i < m_lineBoards.size(); ++i) {
        const std::string path = SpriteStepEffect::PicturePath(kFolder, kFiles[i]);
        Drawing::TextureBoard* board =
            Drawing::TextureBoardManager::instance != nullptr
                ? Drawing::TextureBoardManager::instance->CreateBoardWithImage(512, 288, path)
                : nullptr;
        // A missing picture leaves a gap in the cycle; the others still show.
        if (board == nullptr) {
            Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
            continue;
        }
        // Doubling happens about the centre, here (256 + 256, 144 + 144) = (512, 288), so the 512
        // x 288 board covers 0 to 1024 across and 0 to 576 down.
        board->m_x = 256;
        board->m_y = 144;
        board->m_scale = 2.0f;
        SetOpacity(board, 0);
        m_lineBoards[i] = board;
    }
    m_counter = 0;
}

void CenterLineEffect::Update() {
    // Integer division gives each picture four counts: 0-3 the first, 4-7 the second, 8-11 the
    // third.
    for (size_t i = 0; i < m_lineBoards.size(); ++i)
        SetOpacity(m_lineBoards[i], m_counter / 4 == static_cast<int32_t>(i) ? kShownAlpha : 0);
    m_counter = (m_counter + 1) % kCycle;
}

void CenterLineEffect::Draw() {
    for (Drawing::TextureBoard* board : m_lineBoards)
        if (board != nullptr) board->Draw(nullptr);
}

void CenterLineEffect::Finalize() {
    for (Drawing::TextureBoard*& board : m_lineBoards) DestroyBoard(board);
}

}  // namespace Effects

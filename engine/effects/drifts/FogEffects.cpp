/*
 * Fills a ten-piece fog band that DriftEffect then moves and draws. FogEffect reuses the dream fog
 * with another picture and faster pieces, and adds a game-size shade board that it holds itself,
 * so it extends Draw, Finalize and the destructor to cover it.
 */
#include "engine/effects/drifts/FogEffects.h"

#include "engine/core/utility/Random.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {
namespace {

const EffectRegistration<DreamFogEffect> kDreamFog("夢世界");
const EffectRegistration<FogEffect> kFog("黒い霧");

constexpr int kPieces = 10;
constexpr int32_t kRows[] = {-288, 0, 72, 144, 288};
constexpr uint32_t kShade = 0x80000000u;

}  // namespace

void DreamFogEffect::AddFog(const char* folder, const char* file, int width, int height, float slowest) {
    const std::string path = PicturePath(folder, file);
    for (int i = 0; i < kPieces; ++i) {
        // With slowest 0.5 the speed is 0.5 or 1.5, which DriftRight turns into 1 or 2 pixels.
        const float speed = static_cast<float>(Utility::Random::Next() % 2) + slowest;
        const int32_t x = Utility::Random::Next() % 2048 - 1024;
        // Pieces 0 and 5 share row -288, 1 and 6 row 0, and so on.
        AddPiece(path, width, height, x, kRows[i % 5], 2.0f).speed = speed;
    }
}

void DreamFogEffect::Initialize() {
    AddFog("夢世界", "fog_w_s.png", 256, 256, 0.5f);
}

FogEffect::~FogEffect() {
    DestroyBoard(m_pShadeBoard);
}

void FogEffect::Initialize() {
    AddFog("黒い霧", "fog_s.png", 512, 256, 1.0f);
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    // The fog pieces are already added here, so the fog runs on without a shade.
    if (boards == nullptr || graphics == nullptr) return;
    m_pShadeBoard = boards->CreateBoard(graphics->m_gameWidth, graphics->m_gameHeight, 0);
    if (m_pShadeBoard == nullptr) return;
    m_pShadeBoard->SetCornerColors(kShade, kShade, kShade, kShade, 0);
    SetOpacity(m_pShadeBoard, 128);
}

void FogEffect::Draw() {
    // The shade goes first so that the fog is drawn over it.
    if (m_pShadeBoard != nullptr) m_pShadeBoard->Draw(nullptr);
    DreamFogEffect::Draw();
}

void FogEffect::Finalize() {
    DreamFogEffect::Finalize();
    DestroyBoard(m_pShadeBoard);
}

}  // namespace Effects

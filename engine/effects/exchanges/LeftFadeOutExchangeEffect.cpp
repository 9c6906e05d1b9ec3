/*
 * Wipes two stacked pictures away from left to right by rewriting the alpha in their textures:
 * first the snapshot, then the black image behind it. m_done steers Update: 0 wipes the snapshot,
 * 1 waits, and 2, set by the End variant, wipes the black image. Both passes go through Wipe and
 * share m_sweep as their position.
 */
#include "engine/effects/exchanges/LeftFadeOutExchangeEffect.h"

#include <algorithm>

#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"

namespace Effects {
namespace {

const EffectRegistration<LeftFadeOutExchangeEffect> kRegistration("フェード左からエフェクト");

Drawing::TextureBoard* BoardOf(const WeakRef<EffectBoard>& object) {
    EffectBoard* board = object.Get();
    return board != nullptr ? board->m_pBoard : nullptr;
}

}  // namespace

LeftFadeOutExchangeEffect::~LeftFadeOutExchangeEffect() {
    DiscardBoard(m_blackImage);
}

void LeftFadeOutExchangeEffect::Initialize() {
    ExchangeEffect::Initialize();
    if (Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance) {
        Drawing::TextureBoard* board =
            boards->CreateBoardFromImage(Objects::TextureFolder() + kBlackImagePath);
        if (board != nullptr) m_blackImage.Reset(new EffectBoard(board, kBlackImageName));
    }
    PlaceInFront(m_blackImage.Get());
    PlaceInFront(m_snapshot.Get());
    m_done = 0;
}

void LeftFadeOutExchangeEffect::Finalize() {
    ExchangeEffect::Finalize();
    DiscardBoard(m_blackImage);
}

void LeftFadeOutExchangeEffect::Update() {
    if (m_stopped == 1) return;
    if (m_done == 0) {
        if (Wipe(BoardOf(m_snapshot), m_sweep)) {
            m_done = 1;
            // The second wipe uses the same counter and has to start again at the left border.
            m_sweep = 0;
            ClearRunningExchange();
        }
    } else if (m_done == 2) {
        if (Wipe(BoardOf(m_blackImage), m_sweep)) {
            m_stopped = 1;
            m_ended = 1;
            m_done = 1;
            ClearRunningExchange();
        }
    }
}

// The alpha falls to 0 over kEdge pixels behind the sweep: at sweep 300, column 299 gives 253,
// column 250 gives 128, and column 200 and those left of it give 0.
int LeftFadeOutExchangeEffect::WipeAlpha(int sweep, int column) {
    if (column >= sweep) return -1;
    const int behind = sweep - column;
    return behind < kEdge ? 255 - static_cast<int>(behind / static_cast<double>(kEdge) * 255.0) : 0;
}

bool LeftFadeOutExchangeEffect::Wipe(Drawing::TextureBoard* board, int32_t& sweep) {
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    // A picture that could not be made has nothing to wipe: it must not keep the story waiting.
    if (board == nullptr || graphics == nullptr || boards == nullptr) return true;
    // The picture's texture is shared with every board of the same file: wipe a copy of our own.
    if (!boards->MakeTextureUnique(board)) return true;
    Platform::GpuTexture* texture = board->GetD3DTexture();
    uint8_t* pixels = texture != nullptr ? texture->Lock() : nullptr;
    if (pixels == nullptr) return true;
    const int width = std::min(graphics->m_gameWidth, texture->Width());
    const int height = std::min(graphics->m_gameHeight, texture->Height());
    const size_t pitch = static_cast<size_t>(texture->Width()) * 4;
    // Stopping below sweep means WipeAlpha cannot return -1 here, which the cast would turn into
    // 255. The first call, at sweep 0, writes nothing.
    for (int column = 0; column < std::min<int>(sweep, width); ++column) {
        const int alpha = WipeAlpha(sweep, column);
        for (int row = 0; row < height; ++row)
            pixels[row * pitch + column * 4 + 3] = static_cast<uint8_t>(alpha);
    }
    sweep += kEdge;
    // An opaque right column clears only once sweep is kEdge past it: a width of 1024 needs sweep
    // 1200, the thirteenth call.
    const bool complete =
        width <= 0 || height <= 0 || pixels[(height - 1) * pitch + (width - 1) * 4 + 3] == 0;
    texture->Unlock();
    return complete;
}

}  // namespace Effects

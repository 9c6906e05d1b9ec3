/*
 * Keeps a fixed set of raindrop boards falling in a loop. Initialize settles the layer from the
 * position and the kind from the argument, then makes one board per drop; Update moves the
 * centres, places the boards and restarts drops that have left the screen. The kind chosen at the
 * start is looked up again in each update, because its width and height turn a centre into the
 * board's corner.
 */
#include "engine/effects/weather/RainEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/weather/EffectAnimation.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {
namespace {

const EffectRegistration<RainEffect> kRegistration("雨");

constexpr RainEffect::Kind kKinds[] = {
    {"rain02.png", 16, 128, 0.0f, 35.0f},
    {"rain03.png", 64, 128, -12.0f, 35.0f},
};

constexpr int32_t kBottom = 576;
constexpr int kSpreadX = 1200;
constexpr int kSpreadY = 1152;
// A drop's corners: white, the alpha byte alone setting its opacity.
constexpr uint32_t kDropColor = 0x88FFFFFFu;
constexpr int kDropAlpha = 65;

}  // namespace

const RainEffect::Kind& RainEffect::KindOf(int32_t kind) {
    // Any value other than kSlanted gets the straight kind, so the reference is valid for every
    // input.
    return kind == kSlanted ? kKinds[1] : kKinds[0];
}

RainEffect::~RainEffect() {
    RainEffect::Finalize();
}

void RainEffect::Initialize() {
    m_rainKind = kStraight;
    m_rainLayer = Objects::Layers::EffectUpper;
    if (!m_position.empty()) {
        m_rainLayer = Objects::ObjectManager::LayerIndexFromName(m_position);
        if (m_rainLayer < 0 || m_rainLayer >= Objects::kLayerCount) {
            Debug::Log("<effect>%s: no layer named \"%s\"", m_name.c_str(), m_position.c_str());
            return;
        }
    }
    if (m_argument == "斜め") m_rainKind = kSlanted;
    const Kind& kind = KindOf(m_rainKind);
    const std::string path = Objects::TextureFolder() + "Effect/雨/" + kind.image;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    m_drops.reserve(kDropCount);
    for (int i = 0; i < kDropCount; ++i) {
        Drop drop;
        drop.x = DrawBelow(kSpreadX);
        // With a height of 128 the centres lie between -64 and -1215. The spread is twice the 576
        // of kBottom, so the rain thickens gradually and does not arrive as one sheet.
        drop.y = -DrawBelow(kSpreadY) - kind.height / 2;
        drop.velocityX = kind.velocityX;
        drop.velocityY = kind.velocityY;
        drop.board = boards != nullptr ? boards->CreateBoardFromImage(path) : nullptr;
        // Only drops with a board enter the list, which is why Update and Draw use it unchecked.
        // One failure gives up the whole effect and frees the boards made before it.
        if (drop.board == nullptr) {
            Debug::Log("<effect>%s: picture not found, nothing shown: %s", m_name.c_str(), path.c_str());
            m_cannotShow = true;
            Finalize();
            return;
        }
        drop.board->m_x = drop.x;
        drop.board->m_y = drop.y;
        drop.board->SetCornerColors(kDropColor, kDropColor, kDropColor, kDropColor, 0);
        SetOpacity(drop.board, kDropAlpha);
        m_drops.push_back(drop);
    }
}

void RainEffect::Update() {
    const Kind& kind = KindOf(m_rainKind);
    for (Drop& drop : m_drops) {
        drop.x = static_cast<int32_t>(static_cast<float>(drop.x) + drop.velocityX);
        drop.y = static_cast<int32_t>(static_cast<float>(drop.y) + drop.velocityY);
        drop.board->m_x = drop.x - kind.width / 2;
        drop.board->m_y = drop.y - kind.height / 2;
        // The limit is 576 - 64 = 512. A drop restarted at -64 passes it on its 17th update, and a
        // slanted one has then moved 17 * 12 = 204 to the left. The board was placed before this
        // test, so it takes up the new start only in the next update, one step on.
        if (drop.y > kBottom - kind.height / 2) {
            drop.x = DrawBelow(kSpreadX);
            drop.y = -kind.height / 2;
        }
    }
}

void RainEffect::Draw() {
    for (Drop& drop : m_drops) drop.board->Draw(nullptr);
}

void RainEffect::Finalize() {
    // Clearing the list after the boards are destroyed lets the destructor call this again without
    // effect.
    for (Drop& drop : m_drops) DestroyBoard(drop.board);
    m_drops.clear();
}

}  // namespace Effects

/*
 * Captures the last drawn frame at Initialize and shows it through one snapshot object until
 * Finalize discards it. The helpers serve the transitions built on this base: they make a colour
 * board, put boards on the frontmost layer or take them out, and clear the effect manager's
 * running exchange so that the script goes on. The base itself does not place its snapshot in a
 * layer; it updates and draws it directly.
 */
#include "engine/effects/exchanges/ExchangeEffect.h"

#include <cstdlib>

#include "engine/effects/EffectManager.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {
namespace {

const EffectRegistration<ExchangeEffect> kRegistration("場面転換");

}  // namespace

ExchangeEffect::~ExchangeEffect() {
    DiscardBoard(m_snapshot);
}

void ExchangeEffect::Initialize() {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    m_pCaptureBoard = boards != nullptr ? boards->CreateScreenCaptureBoard(1) : nullptr;
    // Without a capture there is nothing to show; the effect runs on without it.
    if (m_pCaptureBoard != nullptr) m_snapshot.Reset(new EffectBoard(m_pCaptureBoard, kSnapshotName));
}

void ExchangeEffect::Finalize() {
    DiscardBoard(m_snapshot);
    // The snapshot owned this board, so just the pointer is dropped.
    m_pCaptureBoard = nullptr;
}

void ExchangeEffect::Update() {
    if (EffectBoard* snapshot = m_snapshot.Get()) snapshot->Update();
}

void ExchangeEffect::Draw() {
    if (EffectBoard* snapshot = m_snapshot.Get()) snapshot->Draw();
}

int ExchangeEffect::GetLayer() {
    return Objects::Layers::Mostfront;
}

void ExchangeEffect::PlaceInFront(EffectBoard* board) {
    Objects::ObjectManager* objects = CurrentObjectManager();
    if (board != nullptr && objects != nullptr) objects->Add(board, Objects::Layers::Mostfront);
}

void ExchangeEffect::TakeOutOfFront(EffectBoard* board) {
    if (board == nullptr) return;
    // The board's own manager is asked, not the current scene's; a board without one is left
    // alone.
    if (Objects::ObjectManager* objects = board->GetManager())
        objects->Remove(board, Objects::Layers::Mostfront);
}

void ExchangeEffect::ClearRunningExchange() {
    if (EffectManager::instance != nullptr) EffectManager::instance->m_runningExchangeEffect = nullptr;
}

uint32_t ExchangeEffect::ParseColor(const std::string& text) {
    // strtoul reads as "%x" does: leading blanks, an optional "0x", digits up to the first other one.
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    // "ff8000" gives 0xFFFF8000, and "red", which starts with no hex digit, gives 0xFF000000. The
    // mask drops digits above the lowest six.
    return 0xFF000000u | (static_cast<uint32_t>(value) & 0x00FFFFFFu);
}

EffectBoard* ExchangeEffect::MakeColorBoard(uint32_t color, int32_t alpha, const char* name) {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (boards == nullptr || graphics == nullptr) return nullptr;
    Drawing::TextureBoard* board = boards->CreateBoard(graphics->m_gameWidth, graphics->m_gameHeight, 0);
    if (board == nullptr) return nullptr;
    // The caller gets a new object and has to discard it, as ColorCoverExchangeEffect does in
    // Finalize and its destructor.
    auto* object = new EffectBoard(board, name);
    object->SetColor(color);
    object->m_alpha = alpha;
    return object;
}

}  // namespace Effects

#pragma once

#include <cstdint>
#include <string>

#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// "場面転換": the last drawn frame frozen in front of everything until the clear command removes it.
// The base of every screen exchange: they all live on the frontmost layer and show the frozen frame
// through the same snapshot.
class ExchangeEffect : public Effect {
public:
    static constexpr const char* kSnapshotName = "BackBufferBoard";

    ExchangeEffect() = default;
    ~ExchangeEffect() override;

    // Captures the last drawn frame into the snapshot (not placed in a layer).
    void Initialize() override;
    // Takes the snapshot out of its layer when one holds it, and deletes it.
    void Finalize() override;
    void Update() override;
    using Effect::Draw;
    void Draw() override;
    int IsFinished() override { return 0; }
    int GetLayer() override;

    // 0 while the visible change runs, 1 once it is complete, 2 for the Start and End variants and the
    // slow blackout's second phase. The effect-wait state goes on at 1.
    int32_t m_done = 0;
    // The capture, shown one to one at (0, 0) by the snapshot, which owns it.
    Drawing::TextureBoard* m_pCaptureBoard = nullptr;
    WeakRef<EffectBoard> m_snapshot;

protected:
    // Appends the board to the frontmost layer of the current scene unless it is there already.
    static void PlaceInFront(EffectBoard* board);
    static void TakeOutOfFront(EffectBoard* board);
    // The story waits for the running exchange effect: clearing it lets the script go on.
    static void ClearRunningExchange();
    // The argument as 0xRRGGBB read like "%x" (no digit gives 0), opaque.
    static uint32_t ParseColor(const std::string& text);
    // An untextured board of the game's size in the colour (the object's alpha alone decides).
    static EffectBoard* MakeColorBoard(uint32_t color, int32_t alpha, const char* name);
};

}  // namespace Effects

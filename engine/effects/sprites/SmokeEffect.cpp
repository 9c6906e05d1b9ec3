/*
 * Builds a smoke screen from timed sprites in one shared list: eight puffs, a white sheet over the
 * whole screen and two drifting bands. Initialize gives each sprite a delay, a duration and a
 * waiting state. The state also tells the kinds apart, so Update uses it to choose the routine
 * that counts the sprite down and, for the sheet and bands, changes its alpha.
 */
#include "engine/effects/sprites/SmokeEffect.h"

#include <algorithm>

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {
namespace {

const EffectRegistration<SmokeEffect> kRegistration("煙");

constexpr const char* kFolder = "Effect\\煙\\";

struct PuffRow {
    int x;
    int y;
    int32_t delay;
    int32_t duration;
    float scale;
    float angle;  // radians as written
};

// Later puffs start higher up, larger and further turned, and last a shorter time except for the
// final row, so the smoke seems to climb and swell.
constexpr PuffRow kPuffs[] = {
    {450, 576, 0, 24, 1, 0},   {450, 576, 1, 21, 2, 30},  {450, 526, 3, 18, 3, 60},
    {450, 476, 5, 14, 4, 90},  {430, 426, 8, 10, 5, 120}, {450, 376, 10, 8, 6, 150},
    {420, 326, 12, 4, 7, 180}, {450, 276, 14, 5, 8, 210},
};

// Updates a band drifts at full strength before its duration starts to count.
constexpr int kBandHold = 400;

}  // namespace

void SmokeEffect::Initialize() {
    for (const PuffRow& row : kPuffs) {
        TimedSprite& puff = AddSprite(kFolder, "mog_01.png", row.x, row.y, row.scale, row.delay, row.duration,
                                      Drawing::kBlendAlpha);
        puff.state = PuffWaiting;
        if (puff.board != nullptr) puff.board->m_rotationZ = row.angle;
    }
    // Stays null without a manager or graphics; the sprite is still added below, and the alpha
    // steps go on without a board.
    Drawing::TextureBoard* white = nullptr;
    if (Drawing::TextureBoardManager::instance != nullptr && Drawing::DirectXGraphics::instance != nullptr) {
        const Drawing::DirectXGraphics& graphics = *Drawing::DirectXGraphics::instance;
        white = Drawing::TextureBoardManager::instance->CreateBoard(graphics.m_gameWidth,
                                                                    graphics.m_gameHeight, 0);
        if (white != nullptr) white->SetCornerColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
    }
    AddSpriteWithBoard(white, "white", 0, 0, 1.0f, 11, 60, Drawing::kBlendAlpha).state = WhiteWaiting;
    // The bands start 1024 pixels apart and move at the same pace, which keeps that spacing.
    AddSprite(kFolder, "mog_02.png", 256, 0, 2.0f, 29, 110, Drawing::kBlendAlpha).state = BandWaiting;
    AddSprite(kFolder, "mog_02.png", -768, 0, 2.0f, 29, 110, Drawing::kBlendAlpha).state = BandWaiting;
}

void SmokeEffect::UpdatePuff(TimedSprite& sprite) {
    if (sprite.state == PuffWaiting)
        CountDelay(sprite, PuffShown, 200);
    else
        CountDuration(sprite);
}

void SmokeEffect::UpdateWhite(TimedSprite& sprite) {
    if (sprite.state == WhiteWaiting) {
        // Matches the 0 passed to CountDelay, so the flash rises from nothing.
        if (CountDelay(sprite, WhiteShown, 0)) sprite.alpha = 0.0f;
        return;
    }
    // The duration starts at 60, and down to 50 the sheet brightens by 30 an update, the cap
    // turning 240 + 30 into 255. Below 50 it fades more slowly, by 5 an update.
    if (sprite.duration >= 50)
        sprite.alpha = std::min(sprite.alpha + 30.0f, 255.0f);
    else
        sprite.alpha = std::max(sprite.alpha - 5.0f, 0.0f);
    SetOpacity(sprite.board, static_cast<int>(sprite.alpha));
    CountDuration(sprite);
}

void SmokeEffect::UpdateBand(TimedSprite& sprite) {
    if (sprite.state == BandWaiting) {
        if (CountDelay(sprite, BandShown, 200)) {
            sprite.alpha = 200.0f;
            // The delay field is used a second time, now as the hold counted down below. It must
            // be set here, once the first delay has run out.
            sprite.delay = kBandHold;
        }
        return;
    }
    sprite.x += 1;
    // Keeps x at 1024 or less: 1025 becomes 1.
    if (sprite.x > 1024) sprite.x -= 1024;
    if (sprite.board != nullptr) {
        sprite.board->m_x = sprite.x;
        sprite.board->m_y = sprite.y;
    }
    if (sprite.delay > 0) {
        --sprite.delay;
        // Returning here keeps the duration untouched during the hold, though the drift above goes
        // on.
        return;
    }
    // Steps of 4 take the alpha from 200 to 0 in 50 updates, which is why the fade waits for the
    // last 50 of the duration.
    if (sprite.duration < 50) {
        sprite.alpha = std::max(sprite.alpha - 4.0f, 0.0f);
        SetOpacity(sprite.board, static_cast<int>(sprite.alpha));
    }
    CountDuration(sprite);
}

void SmokeEffect::Update() {
    for (TimedSprite& sprite : m_sprites) {
        // A sprite in any other state is left alone.
        if (sprite.state == PuffWaiting || sprite.state == PuffShown)
            UpdatePuff(sprite);
        else if (sprite.state == WhiteWaiting || sprite.state == WhiteShown)
            UpdateWhite(sprite);
        else if (sprite.state == BandWaiting || sprite.state == BandShown)
            UpdateBand(sprite);
    }
}

}  // namespace Effects

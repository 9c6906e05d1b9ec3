#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// One picture of a short sequence: it waits `delay` frames, then runs `duration` frames (-1: for ever)
// while its scale, turn and opacity move by fixed steps, and is drawn on exactly those frames.
struct SpriteStep {
    // Makes the board from the picture (null when it cannot be read) and sets it up as constructed.
    SpriteStep(const std::string& imagePath, int x, int y, float scaleStart, float scaleEnd, float angle,
               float angleStep, uint8_t alphaStart, uint8_t alphaEnd, int32_t delay, int32_t duration);

    enum State : int32_t { Running = 0, Finished = 3, Waiting = 2 };

    Drawing::TextureBoard* board = nullptr;
    std::string imagePath;
    int32_t x = 0;
    int32_t y = 0;
    float scale = 1.0f;
    float scaleEnd = 1.0f;
    float angle = 0.0f;
    float angleStep = 0.0f;
    uint8_t alphaStart = 0;
    uint8_t alphaEnd = 0;
    int32_t delay = 0;
    int32_t duration = 0;
    int32_t counter = 0;
    int32_t state = Waiting;
    float scaleStep = 0.0f;
    float alphaStep = 0.0f;
    float alpha = 0.0f;
};

// An ordered group of steps with settings for all of them: the blend mode, a mirror for the steps added
// while it is set, a drift of the whole group and a fade of every step. Insertion order is update and
// draw order; the list owns its steps.
struct SpriteStepList {
    int32_t blendMode = 0;
    std::vector<std::unique_ptr<SpriteStep>> steps;
    int32_t flipVertical = 0;
    int32_t flipHorizontal = 0;
    float moveX = 0.0f;
    float moveY = 0.0f;
    float fadeStep = 0.0f;
    uint32_t frame = 0;
};

void AddSpriteStep(std::unique_ptr<SpriteStep> step, SpriteStepList& list);
// One frame of every step.
void UpdateSpriteSteps(SpriteStepList& list);
// The running steps' boards, in list order.
void DrawSpriteSteps(SpriteStepList& list);
// Every step finished (an empty list is).
bool SpriteStepsFinished(const SpriteStepList& list);
// Destroys every step and its board; the list's settings stay.
void ClearSpriteSteps(SpriteStepList& list);

}  // namespace Effects

/*
 * Plays timed picture steps: each one goes from Waiting through Running to Finished as
 * UpdateSpriteSteps is called once per frame. The list's drift, fade and blend mode act on the
 * steps that have not finished, waiting ones included, and after that a running step moves its own
 * turn, scale and opacity. Drawing looks only at the state, so a step appears no earlier than its
 * first running update. A step does not free its board when destroyed; ClearSpriteSteps does that.
 */
#include "engine/effects/sprites/SpriteStep.h"

#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {

SpriteStep::SpriteStep(const std::string& imagePath, int x, int y, float scaleStart, float scaleEnd,
                       float angle, float angleStep, uint8_t alphaStart, uint8_t alphaEnd, int32_t delay,
                       int32_t duration)
    : imagePath(imagePath),
      x(x),
      y(y),
      scale(scaleStart),
      scaleEnd(scaleEnd),
      angle(angle),
      angleStep(angleStep),
      alphaStart(alphaStart),
      alphaEnd(alphaEnd),
      delay(delay),
      duration(duration),
      // Computed once; an endless step divides by -1, and one of no frames (no table has one) by 1.
      scaleStep((scaleEnd - scaleStart) / static_cast<float>(duration != 0 ? duration : 1)),
      alphaStep((static_cast<float>(alphaEnd) - static_cast<float>(alphaStart)) /
                static_cast<float>(duration != 0 ? duration : 1)),
      alpha(static_cast<float>(alphaStart)) {
    if (Drawing::TextureBoardManager::instance != nullptr)
        board = Drawing::TextureBoardManager::instance->CreateBoardFromImage(imagePath);
    if (board == nullptr) return;
    board->m_x = x;
    board->m_y = y;
    board->m_scale = scaleStart;
    board->m_rotationZ = angle;
    SetOpacity(board, alphaStart);
}

void AddSpriteStep(std::unique_ptr<SpriteStep> step, SpriteStepList& list) {
    // The mirrors are applied once, here, so they must be set on the list before its steps are
    // added. The blend mode is written again on each update and may change later.
    if (Drawing::TextureBoard* board = step->board) {
        board->m_blendMode = list.blendMode;
        if (list.flipVertical != 0) board->SetSourceRectFlippedVertically(0, 0);
        if (list.flipHorizontal != 0) board->SetSourceRectFlippedHorizontally(0, 0);
    }
    list.steps.push_back(std::move(step));
}

namespace {

int Truncated(float value) {
    return static_cast<int>(value);
}

void UpdateStep(SpriteStep& step, const SpriteStepList& list) {
    if (step.state == SpriteStep::Finished) return;
    Drawing::TextureBoard* board = step.board;
    if (list.moveX != 0.0f || list.moveY != 0.0f) {
        // The place is worked out from the frame count rather than added up, so truncation does
        // not accumulate: moveX 0.4 from x 10 gives 10, 10, 10, 11 on frames 0 to 3.
        const float frame = static_cast<float>(list.frame);
        if (board != nullptr) {
            board->m_x = Truncated(frame * list.moveX + static_cast<float>(step.x));
            board->m_y = Truncated(frame * list.moveY + static_cast<float>(step.y));
        }
    }
    // This comes before the delay is checked, so a waiting step fades too and may start running
    // from a value other than alphaStart.
    if (list.fadeStep != 0.0f) {
        step.alpha += list.fadeStep;
        SetOpacity(board, Truncated(step.alpha));
    }
    if (board != nullptr) board->m_blendMode = list.blendMode;
    if (step.state == SpriteStep::Waiting) {
        if (step.counter < step.delay) {
            ++step.counter;
            return;
        }
        // The same counter measures the duration next. There is no return here, so the first
        // running frame already moves one step: scale 1.1 to 1.0 over 5 frames is drawn first at
        // 1.08 and last at 1.0.
        step.counter = 0;
        step.state = SpriteStep::Running;
    }
    if (step.state != SpriteStep::Running) return;
    if (step.angleStep != 0.0f) {
        step.angle += step.angleStep;
        if (board != nullptr) board->m_rotationZ = step.angle;
    }
    if (step.scaleStep != 0.0f) {
        step.scale += step.scaleStep;
        if (board != nullptr) board->m_scale = step.scale;
    }
    if (step.alphaStep != 0.0f) {
        step.alpha += step.alphaStep;
        SetOpacity(board, Truncated(step.alpha));
    }
    // With duration 5 the fifth running update brings the counter to 5 and the sixth finishes the
    // step, so five frames are drawn.
    if (step.counter < step.duration || step.duration == -1) {
        ++step.counter;
    } else {
        step.state = SpriteStep::Finished;
        SetOpacity(board, 0);
    }
}

}  // namespace

void UpdateSpriteSteps(SpriteStepList& list) {
    for (std::unique_ptr<SpriteStep>& step : list.steps) UpdateStep(*step, list);
    // Counted after the steps, so the first update uses frame 0 and leaves them at their own x and
    // y.
    ++list.frame;
}

void DrawSpriteSteps(SpriteStepList& list) {
    for (std::unique_ptr<SpriteStep>& step : list.steps)
        if (step->state == SpriteStep::Running && step->board != nullptr) step->board->Draw(nullptr);
}

bool SpriteStepsFinished(const SpriteStepList& list) {
    for (const std::unique_ptr<SpriteStep>& step : list.steps)
        if (step->state != SpriteStep::Finished) return false;
    return true;
}

void ClearSpriteSteps(SpriteStepList& list) {
    for (std::unique_ptr<SpriteStep>& step : list.steps) DestroyBoard(step->board);
    list.steps.clear();
}

}  // namespace Effects

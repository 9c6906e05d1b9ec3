#pragma once

#include <cstdint>
#include <deque>

#include "engine/scenes/Scene.h"

namespace Drawing {
class TextureBoard;
}

namespace Scenes {

// The staff roll the story's ending command calls: the closing picture for three seconds, then the
// ending song and five staff-roll pages scrolling up from the bottom one after the other, at a speed
// taken from the song's length, while the closing picture fades. Four seconds after the last page has
// stopped the scene returns to its parent. A click or Enter starts the roll early, or returns at once.
class EndingScene : public Scene {
public:
    static constexpr const char* kSongName = "dotM20";
    static constexpr int kPageCount = 5;
    static constexpr int kPageSize = 1024;
    // The pages start just below the screen; the last one stops when its lower edge reaches the bottom.
    static constexpr int kScreenHeight = 576;
    static constexpr int kStopY = kScreenHeight - kPageSize;  // -448
    // The whole roll, 5 × 1024 + 448 pixels, takes 1.1 times the song.
    static constexpr float kRollPixels = 5568.0f;
    static constexpr uint32_t kWaitMs = 3000;
    static constexpr uint32_t kAfterRollMs = 4000;
    static constexpr int kFadeStep = 5;
    // A song that cannot be loaded or reports no length rolls as one of three minutes would.
    static constexpr float kDefaultSongMs = 180000.0f;

    struct Page {
        int m_index = 0;  // the page number minus one
        // Its place among the pages that could be loaded: decides when it scrolls, so that a missing
        // page leaves no gap and makes no page run twice.
        int m_slot = 0;
        Drawing::TextureBoard* m_pBoard = nullptr;
        int m_active = 0;
    };

    ~EndingScene() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void OnKeyDown(int keyCode) override;
    void OnLeftButtonDown(const Input::Point& point) override;

    // Index 0-4: the page "Ending\%02d.png" (index + 1) stretched to 1024 × 1024, waiting below the screen.
    void AddPage(int index);
    void StartRoll();

    // Pixels per millisecond for a song of `lengthMs`.
    static float RollSpeed(float lengthMs);
    // The milliseconds one page takes to scroll its own height.
    static uint32_t Period(float speed);
    // A page's y `elapsed` milliseconds into the roll.
    static int PageY(float speed, uint32_t elapsed, int slot);

    int m_phase = 0;
    Drawing::TextureBoard* m_pEndBoard = nullptr;
    std::deque<Page*> m_pages;
    float m_speed = 0.0f;
    int m_rolling = 1;
    uint32_t m_startTime = 0;
    uint32_t m_endTime = 0;

private:
    void PressOrClick();
    void DestroyPages();
};

}  // namespace Scenes

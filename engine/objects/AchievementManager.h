#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/core/utility/Singleton.h"

namespace Drawing {
class TextureBoard;
}

namespace GameData {

// The notice banners of things the player unlocked: each slides in from the right edge below the top,
// holds, fades out, and then the next queued one starts. Created at start-up and deleted at shut-down;
// only the story scene updates and draws it.
class AchievementManager : public Utility::Singleton<AchievementManager> {
public:
    // One banner: the picture "Adv\<name>.png" of the texture folder.
    class Achievement {
    public:
        enum Phase : int { kSlidingIn = 0, kHolding = 1, kFadingOut = 2 };

        explicit Achievement(const std::string& name);
        virtual ~Achievement();
        Achievement(const Achievement&) = delete;
        Achievement& operator=(const Achievement&) = delete;

        // One frame; true once the banner is done (at once without a picture).
        bool Update();

        int m_phase = kSlidingIn;
        Drawing::TextureBoard* m_pBoard = nullptr;
        Utility::IncrementCalculator m_slide;
        int m_counter = 0;
    };

    // Banners enter at the game's right edge, this far below the top.
    static constexpr int kTop = 64;
    static constexpr int kSlideFrames = 30;
    static constexpr int kHoldFrames = 60;
    static constexpr int kFadeStep = 20;

    AchievementManager() = default;
    ~AchievementManager() override;

    void Push(const std::string& name);
    // Moves the front banner; a finished one leaves the queue.
    void Update();
    void Draw();
    void Clear();

    // The width of the game picture, from the graphics object.
    static int GameWidth();

    std::deque<std::unique_ptr<Achievement>> m_banners;
};

}  // namespace GameData

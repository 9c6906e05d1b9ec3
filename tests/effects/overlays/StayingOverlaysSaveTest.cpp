// The overlays and particles that stay until removed are saved with a game and, made again from their
// saved name, position and argument as a load does, come back to the same picture after as many
// frames as they had run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utility/Random.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/effects/Effect.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"

namespace {

using Result = Effects::EffectManager::StartResult;

// A translucent picture with detail in every pixel, so that a scroll or a move shows.
std::string Patterned(int width, int height, int seed) {
    // Alpha runs from 96 to 223, so what lies beneath shows through each pixel. The seed shifts
    // alpha and red: at the top left corner, seed 1 gives alpha 97 and red 50, seed 2 gives 98 and
    // 100.
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           static_cast<uint32_t>(96 + (x + 2 * y + seed) % 128) << 24 |
                               static_cast<uint32_t>((x * 3 + seed * 50) & 0xFF) << 16 |
                               static_cast<uint32_t>((y * 5) & 0xFF) << 8 | static_cast<uint32_t>(seed * 60));
    return image.EncodePng();
}

class StayingOverlays : public TestSupport::EffectWorld {
protected:
    StayingOverlays() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        LoadSampleEffectTable();
        auto put = [&](const std::string& path, int width, int height, int seed) {
            m_resources->Put("Texture\\" + path, Patterned(width, height, seed));
        };
        put("Effect/覗き/nozoki.png", 1024, 576, 1);
        put("Effect/下火/sitabi.png", 1040, 576, 2);
        put("Effect/下火/hinokosita.png", 1040, 614, 3);
        for (int n = 1; n <= 3; ++n)
            put("Effect\\空光る\\" + Utility::AppendTwoDigits("shining", n) + ".png", 1024, 576, n);
        for (int n = 1; n <= 13; ++n)
            put("Effect\\光の柱\\" + Utility::AppendTwoDigits("light", n) + ".png", 512, 576, n);
        for (const char* name : {"土煙\\tyuge", "黒煙\\kyuge", "湯気\\yuge"}) {
            put(std::string("Effect\\") + name + "01.png", 1024, 576, 4);
            put(std::string("Effect\\") + name + "02.png", 1024, 576, 5);
        }
        // Two 64 x 64 cells of different colours, listed at 50 each, so a restored animation
        // standing on the wrong cell would differ in its pixels.
        Platform::Image sheet(128, 64, 0xFFFFA0C0u);
        for (int y = 0; y < 64; ++y)
            for (int x = 64; x < 128; ++x) sheet.SetPixel(x, y, 0xFF80C0FFu);
        m_resources->Put("Texture\\Animation\\LoveUp02.png", sheet.EncodePng());
        m_resources->Put("Texture\\Animation\\LoveUp02.frm",
                         TestSupport::FrameListBytes("LoveUp02.png", 128, 64, 64, 64, {{50, 0}, {50, 1}}));
    }

    // The clock moves before the frame is run, so the first update already sees 16 ms gone by.
    // Both runs must go through here to see the same times.
    void TimedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_clock.Advance(16);
            Frame();
        }
    }

    Platform::ManualClock m_clock{5000};
};

TEST_F(StayingOverlays, EachIsSavedAndComesBackPixelEqual) {
    struct Case {
        const char* name;
        const char* position;
        const char* argument;
        int frames;
    };
    // The counts reach well into each effect: 140 frames take the fire past its 51-frame fade-in
    // into 89 frames of scrolling, 20 take the pillar past its thirteenth picture, and 150 outlast
    // the motes' start delays, which stay below 90.
    const Case cases[] = {
        {"薄暗く", "", "右左", 70}, {"覗き", "", "", 10},   {"下火", "エフェクト下", "", 140},
        {"空光る", "", "", 230},    {"光の柱", "", "", 20}, {"土煙", "", "", 130},
        {"黒煙", "", "", 130},      {"湯気", "", "", 130},  {"常世", "", "", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_scene->SetBackground(0xFF808080u);
        // The clock runs on from case to case, so the second run has to be set back to this
        // reading and not to the fixture's 5000.
        const uint32_t clockAtStart = m_clock.Now();
        // Seeded before the start, because the motes already draw their speeds, places and delays
        // while being created.
        Utility::Random::Seed(7);
        ASSERT_EQ(StartAt(c.name, c.position, c.argument), Result::Started);
        TimedFrames(c.frames);
        Effects::Effect* shown = Running(c.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(m_effects->IsSaveEffect(shown), 1);
        const Platform::Image saved = Picture();
        // Held as strings of their own, since they are needed after RemoveAll has taken the effect
        // away.
        const std::string position = shown->GetPosition();
        const std::string argument = shown->GetArgument();
        m_effects->RemoveAll();
        // The bare scene, against which the effect's own contribution is counted below.
        const Platform::Image cleared = Picture();
        // The load: made by its saved name, position and argument and placed in its layer.
        m_clock.Set(clockAtStart);
        // The same seed again; otherwise the random draws would carry on from where the first run
        // left them and the pictures would part.
        Utility::Random::Seed(7);
        Effects::Effect* restored = m_effects->Create(c.name, position, argument, m_scene);
        ASSERT_NE(restored, nullptr);
        ASSERT_TRUE(m_effects->PlaceOrDiscard(restored));
        TimedFrames(c.frames);
        const Platform::Image loaded = Picture();
        // Every fourth pixel both ways is compared, 256 x 144 = 36864 points. Without the second
        // count, an effect that drew nothing in either run would pass as equal.
        int differing = 0, changed = 0;
        for (int y = 0; y < 576; y += 4)
            for (int x = 0; x < 1024; x += 4) {
                differing += loaded.Pixel(x, y) != saved.Pixel(x, y);
                changed += cleared.Pixel(x, y) != saved.Pixel(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(changed, 100);  // the effect showed something to compare
        m_effects->RemoveAll();
    }
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

}  // namespace

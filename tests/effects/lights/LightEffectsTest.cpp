// The aura, the poltergeist and the background lamps drawn for real on a 1024 x 576 game, frame by
// frame, with the poltergeist's knock heard in the mixer's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Random.h"
#include "engine/effects/lights/BgLampEffect.h"
#include "engine/effects/lights/PoltergeistEffect.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/StopMotionAnimation.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/SchemaDataBase.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::kGreen;
using TestSupport::kWhite;
using TestSupport::RgbNear;

constexpr uint32_t kGrey = 0xFF808080u;

// Each channel is clamped before it is shifted, so a sum past 255 saturates and a negative value
// cannot spill into the neighbouring channels. The top byte makes the result opaque.
uint32_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

class Lights : public TestSupport::EffectWorld {
protected:
    Lights() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        // The aura on 立ち絵中 is centred on this X, so its 640 pixels run from 512 - 320 = 192 to
        // 832.
        Setting::SettingManager::instance->Position.CharacterCenter.X = 512;
        m_scene->SetBackground(kBlack);
    }

    // A sheet animation of one cell of one colour.
    void PutAnimation(const std::string& name, int cell, uint32_t color) {
        // The frame list names the png, so both entries are built from the same name and must stay
        // a pair.
        m_resources->Put("Texture\\Animation\\" + name + ".png",
                         Platform::Image(cell, cell, color).EncodePng());
        m_resources->Put("Texture\\Animation\\" + name + ".frm",
                         TestSupport::FrameListBytes(name + ".png", cell, cell, cell, cell, {{100, 0}}));
    }

    void TimedFrame() {
        // The clock moves before the frame, so code that reads it during the update already sees
        // the 16 that passed.
        m_clock.Advance(16);
        Frame();
    }

    Platform::ManualClock m_clock{5000};
};

// --- オーラ ---

// The aura's opacity and the darkening's after `update` updates, by the steps of the effect.
int AuraAlpha(int update) {
    // The rise is 10 an update: 250 at update 25, then 255 where 260 would be too much. It holds
    // through update 86, gives 245 at 87 and 5 at 111, and the max keeps it at 0 from 112 on.
    if (update <= 25) return 10 * update;
    if (update <= 86) return 255;
    return std::max(255 - 10 * (update - 86), 0);
}
int DarkAlpha(int update) {
    // Half the aura's speed and a ceiling of 128: 125 at update 25, 128 from 26 to 97, 123 at 98,
    // 3 at 122, and 0 from 123 on. The darkening therefore outlasts the aura by 11 updates.
    if (update <= 25) return 5 * update;
    if (update <= 97) return 128;
    return std::max(128 - 5 * (update - 97), 0);
}

// The white cell tinted (34, 34, 68) and added; the darkening is black over the grey background.
TEST_F(Lights, TheAuraSwellsHoldsAndFadesWhileTheDarkeningPeaksAtHalf) {
    PutAnimation("aura", 256, kWhite);
    // Replaces the black of SetUp, on which a black darkening could not be seen.
    m_scene->SetBackground(kGrey);
    ASSERT_EQ(StartAt("オーラ", "立ち絵中", "暗転"), Result::Started);
    // 140 updates run past the end of both fades, at 112 and 123, so the last rounds check that
    // the plain grey has come back.
    for (int update = 1; update <= 140; ++update) {
        TimedFrame();
        const Platform::Image picture = Picture();
        const int a = AuraAlpha(update);
        // Black at opacity d leaves 255 - d parts of the grey's 128, and the 127 rounds to the
        // nearest level. At the peak, d = 128 gives (128 * 127 + 127) / 255 = 64.
        const int grey = (128 * (255 - DarkAlpha(update)) + 127) / 255;
        // Outside the aura (it spans 192..832 across, 0..640 down) only the darkening shows.
        ASSERT_TRUE(RgbNear(picture.Pixel(40, 300), Rgb(grey, grey, grey), 3)) << "update " << update;
        // The aura is added on top of the darkened grey and is not dimmed itself. At update 10 the
        // aura is at 100 and the darkening at 50: grey is 103, and the pixel is 103 + 13, 103 +
        // 13, 103 + 26.
        ASSERT_TRUE(RgbNear(picture.Pixel(512, 320),
                            Rgb(grey + 34 * a / 255, grey + 34 * a / 255, grey + 68 * a / 255), 3))
            << "update " << update;
        // A point close to the aura's top left corner must match its centre, which shows that the
        // 256 pixel cell is stretched over the whole 640 pixel square.
        ASSERT_TRUE(RgbNear(picture.Pixel(200, 20), picture.Pixel(512, 320), 3)) << "update " << update;
    }
    // It stays, invisible, until it is removed.
    ASSERT_NE(Running("オーラ"), nullptr);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Lights, TheAuraWithoutDarkeningLeavesTheScreenAloneAndStandsOnItsLayersAnchor) {
    PutAnimation("aura", 256, kWhite);
    Setting::SettingManager::instance->Position.CharacterLeft.X = 256;
    struct Case {
        const char* position;
        const char* argument;
        int inside;   // a point the aura covers
        int outside;  // a point it does not
    };
    // The inside and outside points follow from a half width of 320. With the left anchor at 256
    // the aura ends at 576, between 100 and 620. An unknown position name still draws, centred on
    // 0, so it ends at 320, between 300 and 330.
    const Case cases[] = {
        {"立ち絵左", "", 100, 620}, {"立ち絵左", "暗転する", 100, 620}, {"どこ", "", 300, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.argument);
        ASSERT_EQ(StartAt("オーラ", c.position, c.argument), Result::Started);
        // Full opacity comes at update 26, so after 30 the untouched tint (34, 34, 68) can be
        // expected.
        for (int i = 0; i < 30; ++i) TimedFrame();
        const Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(c.inside, 320), Rgb(34, 34, 68), 3));
        EXPECT_TRUE(RgbNear(picture.Pixel(c.outside, 320), kBlack));
        m_effects->RemoveAll();
    }
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Lights, TheAuraWithoutPositionShowsNothingAndWithoutItsAnimationEndsWithOneLine) {
    {
        TestSupport::LogCapture log;
        // Start reports success even though no animation exists yet. The failure shows only
        // afterwards: the effect is gone after one frame and has logged a line.
        ASSERT_EQ(StartAt("オーラ", "立ち絵中", "暗転"), Result::Started);
        TimedFrame();
        EXPECT_EQ(Running("オーラ"), nullptr);
        EXPECT_TRUE(log.Contains("<effect>オーラ"));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
    PutAnimation("aura", 256, kWhite);
    TestSupport::LogCapture log;
    // An empty position differs from an unknown one: the effect keeps running and logs nothing,
    // but places neither the aura nor the darkening that was asked for.
    ASSERT_EQ(StartAt("オーラ", "", "暗転"), Result::Started);
    for (int i = 0; i < 30; ++i) TimedFrame();
    EXPECT_NE(Running("オーラ"), nullptr);
    EXPECT_TRUE(RgbNear(Picture().Pixel(512, 320), kBlack));
    EXPECT_EQ(BoardsBesideBackground(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// --- ポルターガイスト ---

class Poltergeist : public Lights {
protected:
    void SetUp() override {
        Lights::SetUp();
        m_sound = std::make_unique<Audio::SoundManager>();
        m_sound->Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        TestSupport::OggTone tone;
        // At the mixer's 44100 a second this is a tenth of a second, about six calls of Heard. A
        // knock that starts on the last clear update is thus over before the 11 red ones end, and
        // the next clear stretch can be checked for silence.
        tone.frames = 4410;
        m_resources->Put("Sound\\SE\\se_03_011.ogg", TestSupport::EncodeOggTone(tone));
    }
    void TearDown() override {
        // The effects go first, so none of them outlives the sound manager, and the base fixture
        // is torn down last.
        m_effects->RemoveAll();
        m_sound.reset();
        Lights::TearDown();
    }
    // Whether the mixer's next sixtieth of a second holds any sound.
    bool Heard() {
        // 735 is 44100 / 60, doubled for two channels. Mixing moves the output on, so this has to
        // be called exactly once per update for the sound to stay in step with the picture.
        std::vector<int16_t> out(2 * 735);
        m_sound->Mixer()->Mix(out.data(), 735);
        return std::any_of(out.begin(), out.end(), [](int16_t s) { return s != 0; });
    }
    std::unique_ptr<Audio::SoundManager> m_sound;
};

// Red at 128 for 11 updates, clear for 12 to 111, the knock on the last clear update before each
// later flash; the first flash is silent.
TEST_F(Poltergeist, TheScreenFlashesRedAtRandomIntervalsEachLaterFlashAnnouncedByTheKnock) {
    PutAnimation("GlowCL00", 64, kGreen);
    const uint32_t red = TestSupport::OverBlack(0xFFFF0000u, 128);
    for (unsigned seed : {1u, 4242u}) {
        SCOPED_TRACE(seed);
        // Seeded before Start, because the effect may draw its first random values while it is
        // being set up.
        Utility::Random::Seed(seed);
        ASSERT_EQ(Start("ポルターガイスト"), Result::Started);
        std::vector<bool> reds;
        std::vector<bool> heard;
        // Even with the longest gap, the second flash ends at update 11 + 111 + 11 = 133, so 260
        // updates always hold the two full flashes required below.
        for (int update = 1; update <= 260; ++update) {
            TimedFrame();
            // The top-left corner, where no light drifts this early.
            reds.push_back(RgbNear(Picture().Pixel(2, 2), red, 3));
            heard.push_back(Heard());
        }
        ASSERT_TRUE(reds[0]);
        int flashes = 0;
        // In each round, at is the first red entry of a flash, on the first clear one after it,
        // and off the first red one of the next flash. The indexes count from 0 and updates from
        // 1, hence the + 1 in the messages.
        size_t at = 0;
        while (at < reds.size()) {
            size_t on = at;
            while (on < reds.size() && reds[on]) ++on;
            // A stretch cut short by the end of the recording has no known length, so it ends the
            // walk unchecked.
            if (on == reds.size()) break;
            ASSERT_EQ(on - at, 11u) << "flash from update " << at + 1;
            ++flashes;
            size_t off = on;
            while (off < reds.size() && !reds[off]) ++off;
            if (off == reds.size()) break;
            EXPECT_GE(off - on, 12u);
            EXPECT_LE(off - on, 111u);
            // Silent through the clear updates but the last, which starts the knock.
            for (size_t u = on; u + 1 < off; ++u) EXPECT_FALSE(heard[u]) << "update " << u + 1;
            EXPECT_TRUE(heard[off - 1]) << "knock before the flash at update " << off + 1;
            at = off;
        }
        EXPECT_GE(flashes, 2);
        for (size_t u = 0; u < 11; ++u) EXPECT_FALSE(heard[u]) << "update " << u + 1;
        m_effects->RemoveAll();
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// A light waits for its delay, then drifts up and to the right from where it was placed.
TEST_F(Poltergeist, TheLightsWaitThenDriftUpAndToTheRight) {
    PutAnimation("GlowCL00", 64, kGreen);
    Utility::Random::Seed(9);
    ASSERT_EQ(Start("ポルターガイスト"), Result::Started);
    auto* effect = dynamic_cast<Effects::PoltergeistEffect*>(Running("ポルターガイスト"));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_glows.size(), 5u);
    // The values are copied before the first frame because the lights change them as they run; at
    // this point m_counter still holds the whole delay.
    struct Start {
        int x, y, delay;
        float vx, vy;
    };
    std::vector<Start> starts;
    for (const auto& glow : effect->m_glows) {
        // The lights are placed over a width of 1024 that begins 128 left of the screen, and from
        // the middle of its height to 11 pixels below its last row.
        EXPECT_GE(glow->m_effectX, -128);
        EXPECT_LE(glow->m_effectX, 895);
        EXPECT_GE(glow->m_effectY, 288);
        EXPECT_LE(glow->m_effectY, 587);
        EXPECT_TRUE(glow->m_velocityX == 1.0f || glow->m_velocityX == 2.0f);
        EXPECT_TRUE(glow->m_velocityY == -1.0f || glow->m_velocityY == -2.0f);
        starts.push_back(
            {glow->m_effectX, glow->m_effectY, glow->m_counter, glow->m_velocityX, glow->m_velocityY});
    }
    for (int update = 1; update <= 120; ++update) {
        TimedFrame();
        for (size_t i = 0; i < starts.size(); ++i) {
            const Start& s = starts[i];
            const auto& glow = effect->m_glows[i];
            // Delays of 0 and 1 act alike, since the first update is the earliest at which a light
            // can show. With a delay of 5 it is invisible through update 4, appears in its place
            // on update 5 and moves first on update 6, where drifted is 1.
            const int waited = std::max(s.delay, 1);
            const int drifted = std::max(update - waited, 0);
            ASSERT_EQ(glow->m_effectX, s.x + static_cast<int>(s.vx) * drifted) << i << " " << update;
            ASSERT_EQ(glow->m_effectY, s.y + static_cast<int>(s.vy) * drifted) << i << " " << update;
            ASSERT_EQ(Effects::OpacityOf(glow->m_pBoard), update >= waited ? 255 : 0) << i << " " << update;
        }
    }
}

// --- 背景行灯 ---

class Lamps : public Lights {
protected:
    void SetUp() override {
        Lights::SetUp();
        m_databases = std::make_unique<IO::DataBaseManager>();
        TestSupport::OpenWithSchema(m_databases->gameDataBase, "gamedata");
    }
    void TearDown() override {
        // The effects are removed while the database manager still exists.
        m_effects->RemoveAll();
        m_databases.reset();
        Lights::TearDown();
    }
    void Rows(const std::string& sql) { TestSupport::ExecuteScript(m_databases->gameDataBase, sql); }
    std::unique_ptr<IO::DataBaseManager> m_databases;
};

// A lamp's opacity after each update, read from its board; and what the first lamp adds to black.
TEST_F(Lamps, FlickeringLampsPulseBetweenTheirBoundsAndSteadyOnesKeepFullOpacity) {
    PutPicture("Effect\\背景行灯\\fire01.png", 64, 64, kWhite);
    // The seventh value turns flickering on and the eighth picks its kind, so the first lamp is
    // steady despite its 2. The last three are the colour. The row for another background must not
    // be loaded, which the count of four checks.
    Rows(
        "INSERT INTO andon VALUES ('garden', 1, 100, 100, 280, 0, 0, 2, 255, 200, 100, 50);"
        "INSERT INTO andon VALUES ('garden', 1, 300, 100, 280, 0, 1, 0, 255, 255, 255, 255);"
        "INSERT INTO andon VALUES ('garden', 1, 500, 100, 280, 0, 1, 1, 255, 255, 255, 255);"
        "INSERT INTO andon VALUES ('garden', 1, 700, 100, 280, 0, 1, 2, 255, 255, 255, 255);"
        "INSERT INTO andon VALUES ('other', 1, 0, 0, 280, 0, 0, 0, 255, 255, 255, 255);");
    ASSERT_EQ(Start("背景行灯", "garden"), Result::Started);
    auto* effect = dynamic_cast<Effects::BgLampEffect*>(Running("背景行灯"));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_lamps.size(), 4u);
    std::vector<std::vector<int>> seen(4);
    for (int update = 1; update <= 400; ++update) {
        Frame();
        for (size_t i = 0; i < 4; ++i) seen[i].push_back(Effects::OpacityOf(effect->m_lamps[i].board));
    }
    // The steady lamp: its colour added at full opacity, at its place only.
    const Platform::Image picture = Picture();
    // A 64 pixel lamp at (100, 100) has its centre at (132, 132), and x = 96 lies just outside its
    // left edge.
    EXPECT_TRUE(RgbNear(picture.Pixel(132, 132), Rgb(200, 100, 50), 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(96, 132), kBlack));
    EXPECT_TRUE(std::all_of(seen[0].begin(), seen[0].end(), [](int a) { return a == 255; }));
    struct Kind {
        size_t lamp;
        int step;
        int firstTurn;  // the update of the first lowest opacity
        int lowest;
        int highest;  // once it has turned
    };
    // Lamps start at 255 and dim at once: 255 - 4 * 52 = 47, 255 - 2 * 103 = 49, 255 - 8 * 20 =
    // 95. The last two then turn back at 201 and 151 and never reach 255 again, so the highest
    // value is sought only after the first turn.
    for (const Kind& k : {Kind{1, 4, 52, 47, 255}, Kind{2, 2, 103, 49, 201}, Kind{3, 8, 20, 95, 151}}) {
        SCOPED_TRACE(k.lamp);
        const std::vector<int>& a = seen[k.lamp];
        EXPECT_EQ(a[0], 255 - k.step);
        EXPECT_EQ(a[k.firstTurn - 1], k.lowest);
        EXPECT_EQ(a[k.firstTurn], k.lowest + k.step);
        EXPECT_EQ(*std::min_element(a.begin(), a.end()), k.lowest);
        EXPECT_EQ(*std::max_element(a.begin() + k.firstTurn, a.end()), k.highest);
        // Opacity moves by exactly one step on every update, with no pause at either turn.
        for (size_t i = 1; i < a.size(); ++i) ASSERT_EQ(std::abs(a[i] - a[i - 1]), k.step) << i;
    }
    // White added to black gives a grey equal to the lamp's opacity: after 400 updates this lamp
    // is 36 steps up from its fourth low, at 47 + 36 * 4 = 191.
    EXPECT_TRUE(RgbNear(Picture().Pixel(332, 132), Rgb(seen[1].back(), seen[1].back(), seen[1].back()), 3));
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Lamps, UnknownKindsBurnSteadilyColoursStayInTheirBytesAndMissingPicturesAreLeftOut) {
    PutPicture("Effect\\背景行灯\\fire01.png", 64, 64, kWhite);
    // Colours are clamped, not wrapped: 300 becomes 255 where a cut to one byte would give 44, and
    // -20 becomes 0. The third row asks for picture 9, which does not exist, so only two lamps
    // remain.
    Rows(
        "INSERT INTO andon VALUES ('garden', 1, 100, 100, 280, 0, 1, 7, 255, 0, 300, 0);"
        "INSERT INTO andon VALUES ('garden', 1, 300, 100, 280, 0, 1, -1, 255, -20, 0, 999);"
        "INSERT INTO andon VALUES ('garden', 9, 500, 100, 280, 0, 1, 0, 255, 255, 255, 255);");
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("背景行灯", "garden"), Result::Started);
    auto* effect = dynamic_cast<Effects::BgLampEffect*>(Running("背景行灯"));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_lamps.size(), 2u);
    // The loader names the file; the effect says once what it left out.
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const std::string& line) { return line.find("<effect>") != std::string::npos; }),
        1);
    EXPECT_TRUE(log.Contains("<effect>背景行灯"));
    // After 60 updates each of the three flickering kinds would be below 255, so full opacity here
    // means that kinds 7 and -1 are treated as steady.
    Frames(60);
    const Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(132, 132), Rgb(0, 255, 0), 3));
    EXPECT_TRUE(RgbNear(picture.Pixel(332, 132), Rgb(0, 0, 255), 3));
    for (const auto& lamp : effect->m_lamps) EXPECT_EQ(Effects::OpacityOf(lamp.board), 255);
}

TEST_F(Lamps, ABackgroundWithoutLampsOrNoNameOrNoTablePlacesNothingButStays) {
    PutPicture("Effect\\背景行灯\\fire01.png", 64, 64, kWhite);
    for (const char* name : {"どこにもない", "", "' OR 1=1 --"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Start("背景行灯", name), Result::Started);
        Frames(3);
        EXPECT_NE(Running("背景行灯"), nullptr);
        EXPECT_EQ(BoardsBesideBackground(), 0u);
        m_effects->RemoveAll();
    }
    // With the database closed the rows cannot be read, yet the effect starts and stays just as it
    // does for a name without lamps.
    m_databases->gameDataBase.Close();
    TestSupport::LogCapture log;
    ASSERT_EQ(Start("背景行灯", "bg_room"), Result::Started);
    Frame();
    EXPECT_NE(Running("背景行灯"), nullptr);
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

// The sample game's rows for its room, read through the sample's own rows file.
TEST_F(Lamps, TheSampleRoomHasItsThreeLamps) {
    std::ifstream in(std::string(QUELMAR_SOURCE_DIR) + "/sample/database/gamedata_effect_weather.sql");
    std::stringstream rows;
    rows << in.rdbuf();
    // A file that cannot be opened leaves the text empty, so a wrong path stops the test here and
    // not at a puzzling lamp count later.
    ASSERT_FALSE(rows.str().empty());
    Rows(rows.str());
    // Both pictures are supplied because a lamp whose picture is missing is left out and would
    // lower the count.
    PutPicture("Effect\\背景行灯\\fire01.png", 256, 256, kWhite);
    PutPicture("Effect\\背景行灯\\fire02.png", 256, 256, kWhite);
    ASSERT_EQ(Start("背景行灯", "bg_room"), Result::Started);
    auto* effect = dynamic_cast<Effects::BgLampEffect*>(Running("背景行灯"));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_lamps.size(), 3u);
    // The states are read before any frame has run: flickering lamps begin by dimming, which
    // matches the fall from 255 seen above.
    const int states[] = {Effects::BgLampEffect::kDimming, Effects::BgLampEffect::kDimming,
                          Effects::BgLampEffect::kSteady};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(effect->m_lamps[i].state, states[i]) << i;
        EXPECT_EQ(effect->m_lamps[i].board->m_blendMode, Drawing::kBlendAdd) << i;
    }
    EXPECT_FLOAT_EQ(effect->m_lamps[0].board->m_scale, 200.0f / 280.0f);
}

}  // namespace

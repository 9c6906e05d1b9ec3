// The rain, the first rain, the cherry petals and the confetti drawn for real on a 1024 x 576 game,
// frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/utility/Random.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/weather/FallingEffects.h"
#include "engine/effects/weather/RainEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/Layer.h"
#include "engine/platform/Clock.h"
#include "tests/support/EffectWorld.h"
#include "tests/support/FrameListWriter.h"
#include "tests/support/LogCapture.h"

namespace {

using Result = Effects::EffectManager::StartResult;
using TestSupport::kBlack;
using TestSupport::kWhite;
using TestSupport::OverBlack;
using TestSupport::RgbNear;

// Starts the weather effects by name on a black 1024 x 576 scene and compares what they hold and
// draws with motion worked out from the frame before. A test puts generated pictures into the
// resources first, starts an effect, casts the running one to its class to read its pieces, and
// then steps frames. The rain tests step with plain frames, while the petals and the paper, which
// are sheet animations, step with the clock moved as well. Most tests end by checking that no
// board is left in the scene beside the background.
class Weather : public TestSupport::EffectWorld {
protected:
    Weather() : EffectWorld(1024, 576) {}

    void SetUp() override {
        EffectWorld::SetUp();
        // A black background means that any other colour in a captured picture comes from the
        // effect, which Lit and the count of stray points rely on.
        m_scene->SetBackground(kBlack);
    }
    // The two pictures differ in width, 16 against 64, so a board's width tells which one the rain
    // took. Both are 128 high, which puts a drop's centre 64 below the top of its board.
    void PutRainPictures() {
        PutPicture("Effect\\雨\\rain02.png", 16, 128, kWhite);
        PutPicture("Effect\\雨\\rain03.png", 64, 128, kWhite);
    }
    // A sheet animation of two cells of one colour, 100 ms each.
    void PutAnimation(const std::string& name, int cell, uint32_t color) {
        // The sheet is two cells wide and one high, in a single colour, so the pixel checks do not
        // depend on which cell is showing at the moment of capture.
        m_resources->Put("Texture\\Animation\\" + name + ".png",
                         Platform::Image(2 * cell, cell, color).EncodePng());
        m_resources->Put(
            "Texture\\Animation\\" + name + ".frm",
            TestSupport::FrameListBytes(name + ".png", 2 * cell, cell, cell, cell, {{100, 0}, {100, 1}}));
    }
    // The clock moves before the frame runs, so the frame already sees the later time. At 16 ms a
    // step, a cell of 100 ms lasts six to seven of these frames.
    void TimedFrame() {
        m_clock.Advance(16);
        Frame();
    }
    // How many of the picture's points, on a grid of 4, are not black.
    static int Lit(const Platform::Image& picture) {
        // Samples 256 x 144 points. A point within 3 of black on its channels still counts as
        // black, so rounding in the blending is not taken for a lit point.
        int lit = 0;
        for (int y = 0; y < 576; y += 4)
            for (int x = 0; x < 1024; x += 4)
                if (!RgbNear(picture.Pixel(x, y), kBlack, 3)) ++lit;
        return lit;
    }

    // Time stands still on this clock until it is advanced; in this fixture TimedFrame does that.
    Platform::ManualClock m_clock{5000};
};

// --- 雨 ---

TEST_F(Weather, RainFallsInThePositionsLayerWithThePictureOfItsKind) {
    PutRainPictures();
    struct Case {
        const char* position;
        const char* argument;
        int layer;
        int kind;
        int width;
        float vx;
    };
    // An empty position falls back to the upper effect layer. Of the arguments, 斜め gives kind 2
    // with the wide picture and a drift of -12, while ななめ, the same word in kana, is not
    // recognised and gives the ordinary straight rain.
    const Case cases[] = {
        {"", "", Objects::Layers::EffectUpper, 1, 16, 0.0f},
        {"背景上", "斜め", Objects::Layers::BackgroundUpper, 2, 64, -12.0f},
        {"立ち絵中", "ななめ", Objects::Layers::CharacterCenter, 1, 16, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.argument);
        ASSERT_EQ(StartAt("雨", c.position, c.argument), Result::Started);
        auto* rain = dynamic_cast<Effects::RainEffect*>(Running("雨"));
        ASSERT_NE(rain, nullptr);
        EXPECT_EQ(rain->GetLayer(), c.layer);
        // The effect must be the last name in its layer, so it was added after what the layer
        // already held.
        EXPECT_EQ(LayerNames(c.layer).back(), "雨");
        EXPECT_EQ(rain->m_rainKind, c.kind);
        ASSERT_EQ(rain->m_drops.size(), 300u);
        // A board is 128 high and centred on its drop, so a drop at y -64 has its lower edge
        // exactly at 0, just out of sight. The starts spread upwards from there over 1152 pixels,
        // two screen heights, and x runs to 1199, past the right edge at 1024.
        for (const auto& drop : rain->m_drops) {
            EXPECT_GE(drop.x, 0);
            EXPECT_LT(drop.x, 1200);
            EXPECT_LE(drop.y, -64);
            EXPECT_GT(drop.y, -1152 - 64);
            EXPECT_EQ(drop.board->GetWidth(), c.width);
            EXPECT_EQ(Effects::OpacityOf(drop.board), 65);
        }
        // Every drop steps by its speed, its board centred on it, until it passes the bottom.
        std::vector<Effects::RainEffect::Drop> before = rain->m_drops;
        // Sixty updates are enough for each drop to pass the bottom at least once: from the
        // highest start, y -1215, at 35 an update, the 50th update brings it to 535, beyond 512.
        for (int update = 1; update <= 60; ++update) {
            Frame();
            for (size_t i = 0; i < before.size(); ++i) {
                const auto& drop = rain->m_drops[i];
                const int x = static_cast<int>(static_cast<float>(before[i].x) + c.vx);
                const int y = before[i].y + 35;
                // The board is placed from the stepped position before the drop is sent back up. A
                // drop that reaches y 520 has its board drawn at 456 while its own y is already
                // -64; the next update puts the board at -93.
                ASSERT_EQ(drop.board->m_x, x - c.width / 2) << i;
                ASSERT_EQ(drop.board->m_y, y - 64) << i;
                // The limit is 512, where the board's lower edge touches the bottom of the screen.
                // The comparison is strict, so a drop at exactly 512 keeps its place for one more
                // update.
                if (y > 576 - 64) {
                    ASSERT_EQ(drop.y, -64) << i;
                    ASSERT_GE(drop.x, 0);
                    ASSERT_LT(drop.x, 1200);
                } else {
                    ASSERT_EQ(drop.x, x) << i;
                    ASSERT_EQ(drop.y, y) << i;
                }
            }
            // Takes a copy of the positions, because the next update is compared with these and
            // the effect changes its own drops in place.
            before = rain->m_drops;
        }
        // Clears the scene so that the next case finds neither a running rain nor old boards.
        m_effects->RemoveAll();
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// White at alpha 65 over black, over every drop's board and nowhere else.
TEST_F(Weather, RainDrawsEachDropFaintlyWhereItsBoardIs) {
    PutRainPictures();
    ASSERT_EQ(StartAt("雨", "", ""), Result::Started);
    auto* rain = dynamic_cast<Effects::RainEffect*>(Running("雨"));
    ASSERT_NE(rain, nullptr);
    // After 40 updates even a drop from the highest start has come 1400 pixels, from -1215 to 185,
    // so the whole rain has entered the screen.
    Frames(40);
    const Platform::Image picture = Picture();
    const uint32_t drop = OverBlack(kWhite, 65);
    int checked = 0;
    for (const auto& d : rain->m_drops) {
        // The sample point is the middle of the 16 x 128 board. It is taken from the board and not
        // from the drop's x and y, because a drop that has just been sent back is still drawn at
        // the bottom.
        const int x = d.board->m_x + 8;
        const int y = d.board->m_y + 64;
        if (x < 0 || x >= 1024 || y < 0 || y >= 576) continue;
        // Where drops overlap the colour builds up; only single ones are compared.
        const int overlapping =
            static_cast<int>(std::count_if(rain->m_drops.begin(), rain->m_drops.end(), [&](const auto& o) {
                return x >= o.board->m_x && x < o.board->m_x + 16 && y >= o.board->m_y &&
                       y < o.board->m_y + 128;
            }));
        // The count includes the drop itself, so 1 means that no other board covers this point.
        if (overlapping != 1) continue;
        EXPECT_TRUE(RgbNear(picture.Pixel(x, y), drop, 3)) << x << "," << y;
        ++checked;
    }
    // Without this the test could pass with nothing compared, since drops off the screen or
    // overlapping are skipped.
    EXPECT_GT(checked, 20);
    // Between the drops the screen stays black.
    int strayLit = 0;
    for (int y = 0; y < 576; y += 8)
        for (int x = 0; x < 1024; x += 8) {
            // A board covers its left and top edges but not its right and bottom ones, so a point
            // at m_x + 16 already counts as outside and has to be black.
            const bool covered = std::any_of(rain->m_drops.begin(), rain->m_drops.end(), [&](const auto& o) {
                return x >= o.board->m_x && x < o.board->m_x + 16 && y >= o.board->m_y &&
                       y < o.board->m_y + 128;
            });
            if (!covered && !RgbNear(picture.Pixel(x, y), kBlack, 3)) ++strayLit;
        }
    EXPECT_EQ(strayLit, 0);
}

TEST_F(Weather, RainOnAPositionThatIsNoLayerOrWithoutItsPictureIsNotLeftBehindSilently) {
    {
        // The pictures are there, so the position is the one thing that can keep the rain from
        // being placed.
        PutRainPictures();
        TestSupport::LogCapture log;
        EXPECT_EQ(StartAt("雨", "どこか", ""), Result::NotPlaced);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("<effect>雨"));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

TEST_F(Weather, RainAndTheFirstRainWithoutTheirPictureEndAtOnceWithOneLine) {
    for (const char* name : {"雨", "雨ふりはじめ"}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        // An argument of 2000 would keep the first rain going for 120 updates, so its being gone
        // after one frame comes from the picture that was never put there. The start itself still
        // reports success; the effect ends in its first update.
        ASSERT_EQ(StartAt(name, "", "2000"), Result::Started);
        Frame();
        EXPECT_EQ(Running(name), nullptr);
        EXPECT_TRUE(log.Contains(std::string("<effect>") + name));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// --- 雨ふりはじめ ---

TEST_F(Weather, TheFirstRainLastsItsWholeSecondsAndIsThenRemovedWithItsDrops) {
    PutRainPictures();
    struct Case {
        const char* argument;
        int frames;
    };
    // Whole seconds of the milliseconds as "%d" reads them; anything but a number is one second.
    const Case cases[] = {{"", 60},
                          {"1500", 60},
                          {"2000", 120},
                          {"999", 0},
                          {"-5", 0},
                          {"雨", 60},
                          {" 3000ms", 180},
                          {"99999999999999", 2147483 * 60},
                          {"-99999999999999", -2147483 * 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(Effects::RainStartEffect::FramesOf(c.argument), c.frames);
        // For the long durations the count alone is checked; playing them out frame by frame would
        // take too long. Negative counts do go on to be played.
        if (c.frames > 200) continue;
        ASSERT_EQ(StartAt("雨ふりはじめ", "", c.argument), Result::Started);
        // A count of zero or less still takes one update to end. With 60 frames the effect must be
        // there after update 59 and gone after update 60.
        const int ends = std::max(c.frames, 1);
        for (int update = 1; update < ends; ++update) {
            Frame();
            ASSERT_NE(Running("雨ふりはじめ"), nullptr) << update;
        }
        Frame();
        EXPECT_EQ(Running("雨ふりはじめ"), nullptr);
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

// Three streaks fall 35 pixels an update; one that passes y 512 waits 60 updates above the screen.
TEST_F(Weather, AFirstRainStreakThatPassesTheBottomWaitsAboveTheScreenBeforeItFallsAgain) {
    PutRainPictures();
    // 10000 ms make 600 updates, so the effect cannot end by itself during the 120 that are
    // watched.
    ASSERT_EQ(StartAt("雨ふりはじめ", "", "10000"), Result::Started);
    auto* rain = dynamic_cast<Effects::RainStartEffect*>(Running("雨ふりはじめ"));
    ASSERT_NE(rain, nullptr);
    ASSERT_EQ(rain->m_drops.size(), 3u);
    for (const auto& drop : rain->m_drops) {
        EXPECT_GE(drop.x, 256);
        EXPECT_LT(drop.x, 768);
        EXPECT_LE(drop.y, -64);
    }
    // waited counts the updates a streak spent waiting since it last passed the bottom, and
    // restarted tells that it has passed once, from when that count is complete. A streak starting
    // at -64 passes at update 17, waits 60, falls 17 more and passes again at update 94.
    std::vector<int> waited(3, 0);
    std::vector<bool> restarted(3, false);
    for (int update = 1; update <= 120; ++update) {
        std::vector<Effects::RainStartEffect::Drop> before = rain->m_drops;
        Frame();
        for (size_t i = 0; i < 3; ++i) {
            const auto& was = before[i];
            const auto& drop = rain->m_drops[i];
            // The state before the update decides. In the last waiting update the streak therefore
            // still has to stay at -64, and it moves for the first time in the one after.
            if (was.state == Effects::RainStartEffect::kWaiting) {
                ASSERT_EQ(drop.y, -64);
                ASSERT_LE(drop.board->m_y + 128, 0) << "a waiting streak is out of sight";
                ++waited[i];
                continue;
            }
            if (was.y + 35 > 512) {
                ASSERT_EQ(drop.state, Effects::RainStartEffect::kWaiting);
                ASSERT_EQ(drop.y, -64);
                ASSERT_EQ(drop.counter, 60);
                // The first pass has no full wait behind it, so the length of the wait is checked
                // from the second pass on.
                if (restarted[i]) {
                    EXPECT_EQ(waited[i], 60);
                }
                restarted[i] = true;
                waited[i] = 0;
            } else {
                ASSERT_EQ(drop.y, was.y + 35);
                ASSERT_EQ(drop.board->m_y, drop.y - 64);
                ASSERT_EQ(drop.board->m_x, drop.x - 8);
            }
        }
    }
    EXPECT_TRUE(std::any_of(restarted.begin(), restarted.end(), [](bool r) { return r; }));
}

// --- 桜 and 紙ふぶき ---

TEST_F(Weather, PetalsWaitTheirDelayThenFallUntilFarBelowTheScreen) {
    for (const char* name : {"sakura_eff_01", "sakura_eff_02", "sakura_eff_04"})
        PutAnimation(name, 160, kWhite);
    // A fixed seed makes the random delays, speeds and places the same in each run.
    Utility::Random::Seed(5);
    ASSERT_EQ(Start("桜"), Result::Started);
    auto* sakura = dynamic_cast<Effects::SakuraEffect*>(Running("桜"));
    ASSERT_NE(sakura, nullptr);
    ASSERT_EQ(sakura->m_pieces.size(), 30u);
    struct Was {
        int x0, delay;
    };
    std::vector<Was> was;
    for (const auto& petal : sakura->m_pieces) {
        // The board's scale is one over shrink, so the 160 pixel cell appears between 20 and 32
        // pixels wide.
        EXPECT_GE(petal->shrink, 5);
        EXPECT_LE(petal->shrink, 8);
        EXPECT_FLOAT_EQ(petal->m_pBoard->m_scale, 1.0f / petal->shrink);
        EXPECT_EQ(Effects::OpacityOf(petal->m_pBoard), 200);
        EXPECT_EQ(petal->m_pBoard->m_y, -100);
        // The sideways speed goes to the left, and its whole part is odd: 1, 3, 5, 7, 9 or 11.
        EXPECT_EQ(static_cast<int>(-petal->vx) % 2, 1);
        EXPECT_LE(petal->vx, -1.0f);
        EXPECT_GE(petal->vx, -11.0f);
        EXPECT_GE(petal->vy, 4.0f);
        EXPECT_LE(petal->vy, 11.0f);
        EXPECT_EQ(petal->m_mode, 1);
        // The delay is noted before the first update, because the loop below works out from the
        // starting value when each petal may begin to fall.
        was.push_back({petal->x, petal->delay});
    }
    bool restartedOne = false;
    for (int update = 1; update <= 1000; ++update) {
        std::vector<int> yBefore;
        for (const auto& petal : sakura->m_pieces) yBefore.push_back(petal->y);
        TimedFrame();
        for (size_t i = 0; i < 30; ++i) {
            const auto& petal = sakura->m_pieces[i];
            // Delays of 0 and 1 act alike: the petal stays put in update 1 and first falls in
            // update 2. With a delay of 10 the first fall comes in update 11.
            const int falls = std::max(update - std::max(was[i].delay, 1), 0);
            if (falls == 0) {
                ASSERT_EQ(petal->y, -100) << i;
                continue;
            }
            const int y = yBefore[i] + static_cast<int>(petal->vy);
            // The turning point grows with shrink: a petal with shrink 5 goes on until its y is
            // above 2880, far below the 576 of the screen. It then returns to -100 at a new x
            // between 200 and 1223.
            if (576 * petal->shrink < y) {
                ASSERT_EQ(petal->y, -100);
                ASSERT_GE(petal->x, 200);
                ASSERT_LT(petal->x, 1224);
                restartedOne = true;
            } else {
                ASSERT_EQ(petal->y, y) << i << " " << update;
                ASSERT_FLOAT_EQ(petal->m_y, static_cast<float>(y));
            }
        }
    }
    // One restart is enough here, since a slow petal with a high shrink may need more than the
    // 1000 updates: at 4 pixels each, the way from -100 to 4608 takes 1177.
    EXPECT_TRUE(restartedOne);
    // A falling petal is drawn at its board's place plus its own.
    const auto& petal = sakura->m_pieces[0];
    // Adding 80, half the cell, gives the petal's centre, which stays in place however much the
    // petal is shrunk. The -100 in the next line is the board's own y.
    const int cx = petal->m_pBoard->m_x + static_cast<int>(petal->m_x) + 80;
    const int cy = -100 + static_cast<int>(petal->m_y) + 80;
    const Platform::Image picture = Picture();
    if (cx >= 0 && cx < 1024 && cy >= 0 && cy < 576) {
        EXPECT_TRUE(RgbNear(picture.Pixel(cx, cy), OverBlack(kWhite, 200), 6));
    }
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Weather, PaperPiecesTakeTheirColoursAndStartFarRightAboveTheScreen) {
    // The cells are white so that a colour on a piece comes from its board's vertices and not from
    // the picture.
    for (const char* name : {"kami01", "kami02", "kami03"}) PutAnimation(name, 96, kWhite);
    Utility::Random::Seed(11);
    ASSERT_EQ(Start("紙ふぶき"), Result::Started);
    auto* confetti = dynamic_cast<Effects::ConfettiEffect*>(Running("紙ふぶき"));
    ASSERT_NE(confetti, nullptr);
    ASSERT_EQ(confetti->m_pieces.size(), 30u);
    const std::vector<uint32_t> colors(std::begin(Effects::ConfettiEffect::kColors),
                                       std::end(Effects::ConfettiEffect::kColors));
    for (size_t i = 0; i < 30; ++i) {
        const auto& piece = confetti->m_pieces[i];
        SCOPED_TRACE(i);
        EXPECT_GE(piece->shrink, 3);
        EXPECT_LE(piece->shrink, 6);
        EXPECT_GE(piece->x, 256);
        // The range of x widens with shrink: up to 3327 for a shrink of 3 and up to 6399 for 6.
        EXPECT_LT(piece->x, piece->shrink * 1024 + 256);
        EXPECT_EQ(piece->y % 20, 0);
        EXPECT_LE(piece->y, -420);
        EXPECT_GE(piece->y, -800);
        // Odd and even pieces draw their sideways speed from different ranges, the odd ones being
        // at least 6 to the left.
        if (i % 2 == 1) {
            EXPECT_GE(piece->vx, -10.0f);
            EXPECT_LE(piece->vx, -6.0f);
        } else {
            EXPECT_LE(piece->vx, -1.0f);
            EXPECT_GE(piece->vx, -9.0f);
        }
        EXPECT_GE(piece->vy, 6.0f);
        EXPECT_NE(std::find(colors.begin(), colors.end(), piece->m_pBoard->m_pVertex->m_colorTopLeft),
                  colors.end());
        // The board stays at the origin, so a piece's own m_x and m_y are its place on the screen
        // when the picture is read below.
        EXPECT_EQ(piece->m_pBoard->m_x, 0);
        EXPECT_EQ(piece->m_pBoard->m_y, 0);
    }
    bool restartedOne = false;
    // A piece with shrink 3 restarts within these updates even from the highest start at the
    // slowest fall: from -800 to beyond 1728 at 6 pixels takes 422. One with shrink 6 might need
    // 710.
    for (int update = 1; update <= 700; ++update) {
        std::vector<std::pair<int, int>> at;
        for (const auto& piece : confetti->m_pieces) at.push_back({piece->x, piece->y});
        TimedFrame();
        for (size_t i = 0; i < 30; ++i) {
            const auto& piece = confetti->m_pieces[i];
            // The axes round differently: x cuts the sum to a whole number, y cuts the speed
            // before adding it. From x 10 with a speed of -1.5 the result is 8, where cutting the
            // speed first would give 9.
            const int x = static_cast<int>(piece->vx + static_cast<float>(at[i].first));
            const int y = at[i].second + static_cast<int>(piece->vy);
            if (576 * piece->shrink < y) {
                ASSERT_GE(piece->y, -500);
                ASSERT_LE(piece->y, -405);
                // Restart heights lie in steps of 5 from -500 to -405, unlike the first heights,
                // which were steps of 20 from -800 to -420. For -410 the sum is -5, whose
                // remainder is 0.
                ASSERT_EQ((piece->y + 405) % 5, 0);
                restartedOne = true;
            } else {
                ASSERT_EQ(piece->x, x);
                ASSERT_EQ(piece->y, y);
            }
        }
    }
    EXPECT_TRUE(restartedOne);
    // Each piece on screen shows its colour, the cell shrunk about its centre.
    const Platform::Image picture = Picture();
    for (const auto& piece : confetti->m_pieces) {
        const int cx = static_cast<int>(piece->m_x) + 48;
        const int cy = static_cast<int>(piece->m_y) + 48;
        if (cx < 0 || cx >= 1024 || cy < 0 || cy >= 576) continue;
        const uint32_t pixel = picture.Pixel(cx, cy);
        // Pieces may overlap and blend, so the check asks for some colour other than black instead
        // of a particular one. The mask drops the alpha.
        EXPECT_NE(pixel & 0xFFFFFF, 0u);
    }
    // Pieces whose centre is off the screen were skipped above; this makes sure that something was
    // drawn at all.
    EXPECT_GT(Lit(picture), 0);
    m_effects->RemoveAll();
    EXPECT_EQ(BoardsBesideBackground(), 0u);
}

TEST_F(Weather, PetalsAndPaperWithoutTheirAnimationsEndAtOnceWithOneLine) {
    for (const char* name : {"桜", "紙ふぶき"}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        // No animation has been put into the resources, so the start succeeds but the first frame
        // has to end the effect and name it in the log.
        ASSERT_EQ(Start(name), Result::Started);
        Frame();
        EXPECT_EQ(Running(name), nullptr);
        EXPECT_TRUE(log.Contains(std::string("<effect>") + name));
        EXPECT_EQ(BoardsBesideBackground(), 0u);
    }
}

}  // namespace

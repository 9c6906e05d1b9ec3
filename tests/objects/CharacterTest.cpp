// Characters without a window: the pixel blend, lip sync, blinking, faces and cheeks, fades and moves.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Random.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/PixelSurface.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ResourceTree.h"

namespace {

using Pixel = std::array<uint8_t, 4>;  // blue, green, red, alpha

// BlendPixel takes the source first and changes the destination in place. The last case shows
// rounding at the low end: with f = 1/255, a colour of 255 adds 1, while the alpha of 1 adds 1/255
// and rounds to 0, so a pixel can gain colour and still have no alpha.
TEST(CharacterPixels, ABlendMixesColoursBySourceAlphaAndNeverLowersTheAlpha) {
    struct Case {
        const char* name;
        Pixel source;
        Pixel destination;
        Pixel expected;
    };
    const Case cases[] = {
        {"transparent source changes nothing", {255, 255, 255, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"opaque source replaces", {1, 2, 3, 255}, {10, 20, 30, 40}, {1, 2, 3, 255}},
        {"opaque over transparent", {200, 100, 50, 255}, {0, 0, 0, 0}, {200, 100, 50, 255}},
        // f = 128/255: 200f = 100.39 -> 100; the alpha mixes like a colour: 128f = 64.25 -> 64.
        {"half over transparent", {200, 100, 50, 128}, {0, 0, 0, 0}, {100, 50, 25, 64}},
        // Over opaque white: 200f + 255(1-f) = 227.4 -> 227; the alpha stays 255.
        {"half over opaque", {200, 100, 50, 128}, {255, 255, 255, 255}, {227, 177, 152, 255}},
        // Over alpha 200: 200(1-f) + 128f = 164.1 -> 164, raised to 200.
        {"half over half keeps the higher alpha", {0, 0, 0, 128}, {0, 0, 0, 200}, {0, 0, 0, 200}},
        {"faint over nothing", {255, 255, 255, 1}, {0, 0, 0, 0}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        // The cases are const and the blend overwrites its destination, so each one works on a
        // copy.
        Pixel destination = c.destination;
        Objects::PixelSurface::BlendPixel(c.source.data(), destination.data());
        EXPECT_EQ(destination, c.expected) << c.name;
    }
}

TEST(CharacterPixels, ACellIsClippedToBothSurfaces) {
    // A 4x4 opaque source whose pixels hold their own coordinates, blended onto a 3x3 picture.
    std::vector<uint8_t> sheet(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Pixels lie row by row, four bytes each, so (x, y) starts at byte (y * 4 + x) * 4.
            // Alpha 255 makes the blend a plain replacement, which lets a result be read back as
            // the sheet coordinates it came from.
            uint8_t* p = &sheet[(y * 4 + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 9;
            p[3] = 255;
        }
    // A surface is built from a bare pointer and a size, so the vector behind it must neither be
    // resized nor go away while the surface is in use.
    const Objects::PixelSurface source{sheet.data(), 4, 4};
    // Starting from zero, a pixel that clipping skips still reads {0, 0, 0, 0}.
    std::vector<uint8_t> pixels(3 * 3 * 4, 0);
    Objects::PixelSurface picture{pixels.data(), 3, 3};
    // The cell starts one left of the sheet and reaches past it; it goes one up and left of the picture.
    picture.BlendCell(source, -1, 2, 6, 6, -1, -1);
    auto at = [&](int x, int y) {
        return Pixel{pixels[(y * 3 + x) * 4], pixels[(y * 3 + x) * 4 + 1], pixels[(y * 3 + x) * 4 + 2],
                     pixels[(y * 3 + x) * 4 + 3]};
    };
    // Picture (x, y) shows cell (x + 1, y + 1), which is sheet (x, y + 3): only row 0 lies in the sheet.
    EXPECT_EQ(at(0, 0), (Pixel{0, 3, 9, 255}));
    EXPECT_EQ(at(2, 0), (Pixel{2, 3, 9, 255}));
    // One row down would need sheet row 4, and the sheet ends at row 3, so nothing may be written
    // here.
    EXPECT_EQ(at(0, 1), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(2, 2), (Pixel{0, 0, 0, 0}));
}

// A character read from a file made by the qmobj writer: two faces, three-cell eyes and mouths, two
// cheek variants.
class Characters : public testing::Test {
protected:
    void SetUp() override {
        m_tree.Put("Object\\Character\\hero.qmobj", TestSupport::ObjectFileBytes(R"({
          "type": "character", "name": "hero", "image": "hero.png", "hotSpot": [0, 0], "body": [0, 0, 16, 16],
          "faces":  [{"name": "f0", "position": [0, 0], "cells": [[48, 0, 2, 2]]},
                     {"name": "f1", "position": [0, 0], "cells": [[52, 0, 2, 2]]}],
          "eyes":   [{"name": "e0", "position": [4, 4], "cells": [[16, 0, 8, 2], [16, 2, 8, 2], [16, 4, 8, 2]]},
                     {"name": "e1", "position": [4, 4], "cells": [[24, 0, 8, 2], [24, 2, 8, 2], [24, 4, 8, 2]]}],
          "cheeks": [{"name": "blush", "position": [2, 8], "cells": [[32, 0, 2, 2]]},
                     {"name": "pale", "position": [2, 8], "cells": [[34, 0, 2, 2]]}],
          "mouths": [{"name": "m0", "position": [6, 10], "cells": [[16, 8, 4, 2], [20, 8, 4, 2], [24, 8, 4, 2]]},
                     {"name": "m1", "position": [6, 10], "cells": [[16, 12, 4, 2], [20, 12, 4, 2], [24, 12, 4, 2]]}],
          "front":  [{"name": "sweat", "position": [-10, 5], "frames": [{"duration": 0, "cell": [32, 16, 20, 4]}]}]
        })"));
        // The levels in the mouth test sit right at these two limits; changing them means changing
        // that table too.
        m_settings.Voice.MouseThresholdLow = 1000;
        m_settings.Voice.MouseThresholdHigh = 8000;
    }

    // Returns null when the file doesn't yield a character, so callers check before use. The check
    // in here is EXPECT because gtest's ASSERT macros return without a value and can't be used in
    // a function that returns one.
    std::unique_ptr<Objects::Character> Load() {
        Objects::ObjectLoader loader;
        Objects::Object* object =
            loader.Load(m_tree.Files().GetPath(IO::FileManager::Object) + "Character\\hero.qmobj");
        auto* character = dynamic_cast<Objects::Character*>(object);
        EXPECT_NE(character, nullptr);
        // After a failed cast the returned pointer is null and owns nothing, so an object of
        // another type has to be deleted here.
        if (character == nullptr) delete object;
        return std::unique_ptr<Objects::Character>(character);
    }

    Setting::SettingManager m_settings;
    TestSupport::ResourceTree m_tree{0};
};

// Both limits are exclusive: 1000 still leaves the mouth shut and 1001 half opens it, 8000 is
// still half and 8001 opens it fully. A position of -1 stands for the end of the voice and shuts
// the mouth even at level 30000. States 2 and 3 shut it whatever the level, while state 1 still
// follows the voice.
TEST_F(Characters, TheMouthFollowsTheVoiceLevelAndClosesWhenTheVoiceEndsOrTheCharacterLeaves) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    struct Case {
        int state;
        uint16_t level;
        int32_t position;
        int32_t cell;
    };
    const Case cases[] = {
        {0, 500, 10, 0},   {0, 1000, 10, 0}, {0, 1001, 10, 1}, {0, 8000, 10, 1}, {0, 8001, 10, 2},
        {0, 30000, -1, 0}, {1, 8001, 10, 2}, {2, 8001, 10, 0}, {3, 8001, 10, 0},
    };
    for (const Case& c : cases) {
        character->m_state = c.state;
        // Starting half open, a case that shuts the mouth and one that opens it both show up as a
        // change of cell.
        character->m_mouth.m_cellIndex = 1;
        character->m_mouth.m_dirty = 0;
        character->OnGain(c.level, c.position);
        EXPECT_EQ(character->m_mouth.m_cellIndex, c.cell)
            << c.level << " at " << c.position << " in " << c.state;
        // The dirty flag may rise only when the cell really changes: level 1001 picks cell 1 again
        // and must leave the flag at 0, or the picture would be composed again for nothing.
        EXPECT_EQ(character->m_mouth.m_dirty, c.cell != 1 ? 1 : 0) << c.level;
    }
}

// The eyes' cell after every update from the one that sets the timer on.
std::vector<int32_t> BlinkTrace(Objects::Character& character, int updates) {
    std::vector<int32_t> cells;
    for (int i = 0; i < updates; ++i) {
        character.Update();
        cells.push_back(character.m_eyes.m_cellIndex);
    }
    return cells;
}

TEST_F(Characters, TheEyesBlinkHalfClosedOpenWhenTheRandomTimerRunsOut) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    // The same seed is used twice: first to work out the two waits in advance with the formula the
    // eyes are expected to use, then to let the character draw the same numbers. Another draw from
    // this generator in between would shift the sequence and break the expected values.
    Utility::Random::Seed(7);
    const int timer = Utility::Random::Next() % 600 + 15;
    const int nextTimer = Utility::Random::Next() % 600 + 15;
    Utility::Random::Seed(7);
    character->ResetState();
    // Two updates beyond the timer: update 0 draws the first wait, and update timer + 1 finds it
    // used up and draws the next one, which the check below reads.
    const std::vector<int32_t> cells = BlinkTrace(*character, timer + 2);
    EXPECT_EQ(character->m_eyes.m_blinkTimer, nextTimer);  // the next wait began
    // Update 0 sets the timer; update k (k >= 1) runs with timer - k + 1 left.
    for (int k = 0; k <= timer; ++k) {
        // The eyes are half closed with 5 and 4 left, closed with 3 and 2, and open again with 1.
        // For a timer of 15 that means updates 11 and 12, then 13 and 14, then 15.
        const int expected = (k == timer - 4 || k == timer - 3)   ? 1
                             : (k == timer - 2 || k == timer - 1) ? 2
                                                                  : 0;
        EXPECT_EQ(cells[k], expected) << "update " << k << " of " << timer;
    }
}

TEST_F(Characters, TheEyesStayOpenWhileFadingInAndStartBlinkingOnceIn) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    character->m_state = Objects::Character::FadingIn;
    character->m_fadeStep = 100;
    character->m_eyes.m_blinking = 1;
    character->m_eyes.m_blinkTimer = 6;  // would blink within the next updates
    character->Update();
    character->Update();
    EXPECT_EQ(character->m_alpha, 200);
    EXPECT_EQ(character->m_eyes.m_cellIndex, 0);
    // The timer stands still during the fade; it isn't merely prevented from showing a blink.
    EXPECT_EQ(character->m_eyes.m_blinkTimer, 6);
    // 200 + 100 is cut to 255, which ends the fade. The same update restarts the eyes with a timer
    // of 0, so the old 6 is dropped and the next update draws a fresh wait.
    character->Update();
    EXPECT_EQ(character->m_alpha, 255);
    EXPECT_EQ(character->m_state, Objects::Character::Normal);
    EXPECT_EQ(character->m_eyes.m_blinking, 1);
    EXPECT_EQ(character->m_eyes.m_blinkTimer, 0);
}

TEST_F(Characters, AFaceOutOfRangeChangesNoPartButStillRestartsTheEyes) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    character->SetFace(1);
    EXPECT_EQ(character->m_faceParts.m_selected, 1);
    EXPECT_EQ(character->m_eyes.m_selected, 1);
    EXPECT_EQ(character->m_mouth.m_selected, 1);
    // Values a restart would change, so that the checks below can tell the eyes, which are reset,
    // from the mouth, which keeps its cell.
    character->m_eyes.m_cellIndex = 2;
    character->m_eyes.m_blinkTimer = 9;
    character->m_mouth.m_cellIndex = 2;
    character->SetFace(3);
    // m_faceIndex records the number asked for even when no such face exists, so it can differ
    // from the m_selected of the parts and isn't proof of a valid index.
    EXPECT_EQ(character->m_faceIndex, 3);
    EXPECT_EQ(character->m_faceParts.m_selected, 1);
    EXPECT_EQ(character->m_eyes.m_selected, 1);
    EXPECT_EQ(character->m_mouth.m_selected, 1);
    EXPECT_EQ(character->m_mouth.m_cellIndex, 2);
    EXPECT_EQ(character->m_eyes.m_cellIndex, 0);
    EXPECT_EQ(character->m_eyes.m_blinkTimer, 0);
    EXPECT_EQ(character->m_eyes.m_dirty, 1);
}

TEST_F(Characters, CheeksAreChosenByExactNameOrByIndex) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    // Cleared so that a failed lookup can be seen to leave the flag alone.
    character->m_cheeks.m_dirty = 0;
    EXPECT_EQ(character->SetCheekByName("Pale"), 0);
    EXPECT_EQ(character->SetCheekByName(""), 0);
    EXPECT_EQ(character->m_cheeks.m_selected, 0);
    EXPECT_EQ(character->m_cheeks.m_dirty, 0);
    // A match selects the cheek and returns 1 but doesn't show it; a miss returns 0 and changes
    // neither selection nor flag.
    EXPECT_EQ(character->SetCheekByName("pale"), 1);
    EXPECT_EQ(character->m_cheekIndex, 1);
    EXPECT_EQ(character->m_cheeks.m_selected, 1);
    EXPECT_EQ(character->m_cheeks.m_shown, 0);  // shown only by its caller
    // There are only cheeks 0 and 1. An index past them drops the whole call, including the
    // request to show.
    character->SetCheek(2, 1);
    EXPECT_EQ(character->m_cheekIndex, 1);
    EXPECT_EQ(character->m_cheeks.m_shown, 0);
    character->SetCheek(0, 1);
    EXPECT_EQ(character->m_cheekIndex, 0);
    EXPECT_EQ(character->m_cheeks.m_shown, 1);
}

TEST_F(Characters, AnimationsAreFoundByExactNameInTheirListAndStoppedTogether) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    // Borrowed from the character's list, so it is valid only while the character lives.
    Objects::Animation* sweat = character->m_frontAnimations.at(0).get();
    EXPECT_EQ(Objects::Character::FindAnimation("sweat", character->m_frontAnimations), sweat);
    EXPECT_EQ(Objects::Character::FindAnimation("sweat", character->m_backAnimations), nullptr);
    EXPECT_EQ(Objects::Character::FindAnimation("Sweat", character->m_frontAnimations), nullptr);
    sweat->m_mode = Objects::Animation::Looping;
    character->StopAnimations();
    EXPECT_EQ(sweat->m_mode, Objects::Animation::Stopped);
}

TEST_F(Characters, AFadeOutEndsInTheDeletionOfTheCharacter) {
    Objects::ObjectManager manager;
    auto character = Load();
    ASSERT_NE(character, nullptr);
    // The manager takes the character over, so the unique_ptr has to let go first or it would
    // delete the object a second time.
    Objects::Character* held = character.release();
    manager.Add(held, Objects::Layers::CharacterLeft);
    held->m_alpha = 100;
    held->m_eyes.m_blinking = 1;
    held->m_mouth.m_cellIndex = 2;
    held->FadeOut(1, 40);
    // Blinking stops and the mouth shuts inside FadeOut itself, before any update has run.
    EXPECT_EQ(held->m_eyes.m_blinking, 0);
    EXPECT_EQ(held->m_mouth.m_cellIndex, 0);
    std::vector<int32_t> alphas;
    for (int i = 0; i < 2; ++i) {
        manager.Update();
        alphas.push_back(held->m_alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int32_t>{60, 20}));
    held->FadeOut(1, 1);  // already leaving: no change of step
    // With the step still at 40, alpha 20 passes zero now and the character goes. Had the second
    // call set the step to 1, alpha would be 19 and the manager would still hold it.
    manager.Update();
    EXPECT_EQ(manager.Contains(held), 0);
}

TEST_F(Characters, AFadeWithoutAPositiveStepEndsAtOnceWithALogLine) {
    struct Case {
        int state;
        int step;
        int32_t alpha;
        int32_t endState;
    };
    const Case cases[] = {
        {Objects::Character::FadingIn, 0, 255, Objects::Character::Normal},
        {Objects::Character::FadingIn, -5, 255, Objects::Character::Normal},
        {Objects::Character::FadingOutKept, 0, 0, Objects::Character::FadingOutKept},
        {Objects::Character::FadingOut, -1, 0, Objects::Character::Normal},
    };
    for (const Case& c : cases) {
        auto character = Load();
        ASSERT_NE(character, nullptr);
        // Halfway between the ends, so a jump to 0 or to 255 can't be mistaken for the starting
        // value.
        character->m_alpha = 128;
        character->m_state = c.state;
        character->m_fadeStep = c.step;
        TestSupport::LogCapture log;
        // No manager holds this character, so it can still be read after FadingOut has ended; its
        // state is then Normal, while FadingOutKept stays as it is.
        character->Update();
        EXPECT_EQ(character->m_alpha, c.alpha) << c.state << " " << c.step;
        EXPECT_EQ(character->m_state, c.endState) << c.state << " " << c.step;
        EXPECT_TRUE(log.Contains("fade step")) << c.state << " " << c.step;
    }
    // Going at once is no such fade.
    auto character = Load();
    ASSERT_NE(character, nullptr);
    TestSupport::LogCapture log;
    character->m_alpha = 255;
    // Alpha drops to 0 within the call, without an update, and a step of 0 is accepted here
    // without a log line.
    character->FadeOut(0, 0);
    EXPECT_EQ(character->m_alpha, 0);
    EXPECT_FALSE(log.Contains("fade step"));
}

TEST_F(Characters, AMoveGoesOnWhileTheCharacterFadesIn) {
    auto character = Load();
    ASSERT_NE(character, nullptr);
    character->m_state = Objects::Character::FadingIn;
    character->m_fadeStep = 34;
    // The curve mode comes first here, unlike in Background::MoveTo, where it follows the target.
    // At 34 per update alpha is 170 after five updates and full at the eighth, so the move runs
    // both during the fade and past its end.
    character->MoveTo(0, 100, -50, 100);
    // The first update places it at the start (100 frames left), each further one a step on.
    for (int i = 0; i < 5; ++i) character->Update();
    EXPECT_EQ(character->m_state, Objects::Character::FadingIn);
    EXPECT_FLOAT_EQ(character->m_x, 4.0f);
    EXPECT_FLOAT_EQ(character->m_y, -2.0f);
    // 101 updates in all: one to place the character and 100 steps. The last one reaches the
    // target and also takes the count to -1.
    for (int i = 0; i < 96; ++i) character->Update();
    EXPECT_FLOAT_EQ(character->m_x, 100.0f);
    EXPECT_EQ(character->m_moveFrames, -1);
    // Below 0 frames nothing moves; 0 jumps at the next update.
    character->MoveTo(0, 7, 8, -1);
    character->Update();
    EXPECT_FLOAT_EQ(character->m_x, 100.0f);
    character->MoveTo(0, 7, 8, 0);
    character->Update();
    EXPECT_FLOAT_EQ(character->m_x, 7.0f);
    EXPECT_FLOAT_EQ(character->m_y, 8.0f);
}

TEST_F(Characters, APartCellBeyondThePictureRangeIsLeftOutWithALogLine) {
    std::vector<uint8_t> sheet(8 * 8 * 4, 255);
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    const Objects::PixelSurface source{sheet.data(), 8, 8};
    Objects::PixelSurface picture{pixels.data(), 8, 8};
    struct Case {
        int x, y, u, v;
        bool drawn;
    };
    // With cells 7 pixels wide and high, 2040 passes because the cell ends at 2047, and 2041 fails
    // because it would end at 2048. The limit holds for the place in the picture as well as in the
    // sheet.
    const Case cases[] = {
        {0, 0, 0, 0, true},     {2040, 0, 0, 0, true}, {2041, 0, 0, 0, false},
        {0, 0, 0, 2041, false}, {-9, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // All cases share one picture, so what an earlier case drew has to be wiped first.
        std::fill(pixels.begin(), pixels.end(), 0);
        Objects::CharacterBodyParts parts;
        auto part = std::make_unique<Objects::BodyParts>();
        part->m_x = c.x;
        part->m_y = c.y;
        auto cell = std::make_unique<Objects::Board>();
        cell->m_u = c.u;
        cell->m_v = c.v;
        cell->m_width = 7;
        cell->m_height = 7;
        part->m_cells.push_back(std::move(cell));
        parts.m_parts.push_back(std::move(part));
        TestSupport::LogCapture log;
        parts.Compose(source, picture);
        // Only a refused cell is logged. The one at x = 2040 is accepted and then clipped away
        // entirely, since the picture is 8 pixels wide, so it leaves neither a log line nor a
        // pixel.
        EXPECT_EQ(log.Contains("UVが不正です。"), !c.drawn) << c.x << " " << c.v;
        // Byte 3 is the alpha of the top-left pixel, which only a cell placed at x = 0 can reach.
        EXPECT_EQ(pixels[3], (c.drawn && c.x == 0) ? 255 : 0) << c.x << " " << c.v;
        // Leaving a cell out still counts as composed: the flag is 0 afterwards in refused cases
        // too.
        EXPECT_EQ(parts.m_dirty, 0);
    }
}

}  // namespace

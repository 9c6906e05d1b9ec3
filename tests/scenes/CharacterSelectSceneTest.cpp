// The character select screen over a waiting story: the highlight under the pointer and the cursor it
// asks for, the choice stored in the route variable with its sounds, and the closing fade that gives
// the story back, counted in updates.
#include <gtest/gtest.h>

#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/screens/CharacterSelectScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/RecordingSystemCursor.h"
#include "tests/support/ScreenWorld.h"

namespace {

using Scenes::CharacterSelectScene;
using TestSupport::RgbNear;

// The four colours differ clearly, so a single pixel tells which picture lies on top at that spot.
constexpr uint32_t kGround = 0xFF204060u;
constexpr uint32_t kOff = 0xFF606060u;
constexpr uint32_t kFenna = 0xFFE04030u;
constexpr uint32_t kMira = 0xFF3040E0u;

// Builds the JSON record of one board part of a layout. The cell is cut from the image's top left
// corner at the given size, so width and height are also the size of the part on the screen.
std::string Part(const std::string& name, const std::string& image, int x, int y, int width, int height) {
    return R"({"type": "board", "name": ")" + name + R"(", "image": ")" + image + R"(", "cell": [0, 0, )" +
           std::to_string(width) + ", " + std::to_string(height) + R"(], "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}";
}

// Fixture with a recording story as the current scene and the character screen called over it.
// Input goes in through the fake devices; results are read from the screen's fields, the route
// variable, the recorded cursor and the drawn picture.
class CharacterSelect : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Put("Texture\\UI\\cs_ground.png",
            TestSupport::MakeImage(640, 480, [](int, int) { return kGround; }).EncodePng());
        Put("Texture\\UI\\cs_off.png",
            TestSupport::MakeImage(100, 200, [](int, int) { return kOff; }).EncodePng());
        Put("Texture\\UI\\cs_fenna.png",
            TestSupport::MakeImage(100, 200, [](int, int) { return kFenna; }).EncodePng());
        Put("Texture\\UI\\cs_mira.png",
            TestSupport::MakeImage(100, 200, [](int, int) { return kMira; }).EncodePng());
        // Fully transparent, so that the areas and the second background can lie over the other
        // parts without changing a sampled pixel.
        Put("Texture\\UI\\cs_clear.png",
            TestSupport::MakeImage(100, 200, [](int, int) { return 0u; }).EncodePng());
        PutSound(Audio::SoundKindBgm, "BGM01", 441000);
        PutSound(Audio::SoundKindSe, "SYS_決定音", 4410);
        m_save->settings->System.RouteFlagName = "変数1";
        // The decorater owns the recording cursor, which writes into m_system; the tests read the
        // cursor last asked for from there.
        m_cursor = new Input::MouseDecorater(std::make_unique<TestSupport::RecordingSystemCursor>(&m_system));
        Register<CharacterSelectScene>("CharacterSelectScene");
        m_story = new TestSupport::RecordingScene("story", m_journal);
        m_scenes->m_pCurrentScene = m_story;
    }
    void TearDown() override {
        // The base is torn down first, so the cursor object is still there while that runs.
        ScreenWorld::TearDown();
        delete m_cursor;
    }

    // The whole screen: the ground, a dim row of both characters, their areas and highlights.
    void PutScreen(bool withFadingParts = true) {
        std::vector<std::string> records;
        // These are the parts that the closing fade works on. The dim picture covers only the
        // first character's place, so an unlit second character shows the bare ground; the
        // expected colours in the tests rest on this.
        if (withFadingParts) {
            records.push_back(Part("bg_00", "cs_ground.png", 0, 0, 640, 480));
            records.push_back(Part("character_off", "cs_off.png", 100, 100, 100, 200));
            records.push_back(Part("bg_01", "cs_clear.png", 0, 0, 100, 200));
        }
        records.push_back(Part("collision_01", "cs_clear.png", 100, 100, 100, 200));
        records.push_back(Part("collision_02", "cs_clear.png", 300, 100, 100, 200));
        records.push_back(Part("character_01", "cs_fenna.png", 100, 100, 100, 200));
        records.push_back(Part("character_02", "cs_mira.png", 300, 100, 100, 200));
        PutLayout("character_select", records);
    }
    CharacterSelectScene* CallScreen() {
        auto* screen = dynamic_cast<CharacterSelectScene*>(m_scenes->CreateScene("CharacterSelectScene"));
        EXPECT_NE(screen, nullptr);
        // The call alone is not enough for the tests: the frame after it is run before any of them
        // looks at the screen.
        m_scenes->CallScene(screen, m_story);
        Frame();
        return screen;
    }
    void PointAt(int x, int y) {
        m_devices->pointerX = x;
        m_devices->pointerY = y;
        Frame();
    }
    // Press and release where the pointer is; the release is the frame's last input.
    void Release(int x, int y) {
        PointAt(x, y);
        m_devices->buttons[0] = 0x80;
        Frame();
        m_devices->buttons[0] = 0;
        // Only the input is updated, not a whole frame. The release has thus been handled when
        // this returns, but the screen has had no update since, and a fade has not moved yet. A
        // call costs two full frames, one for pointing and one for the press.
        m_input->Update();
    }
    // Press and release get a frame each, so that the same key sent twice in a row counts as two
    // presses.
    void Key(int code) {
        m_devices->Press(code);
        Frame();
        m_devices->Release(code);
        Frame();
    }
    int Route() const {
        int value = -1;
        m_save->variables->Variables().GetValue("変数1", value);
        return value;
    }
    uint32_t At(int x, int y) { return Picture().Pixel(x, y); }

    TestSupport::RecordingSystemCursor::State m_system;
    Input::MouseDecorater* m_cursor = nullptr;
    std::vector<std::string> m_journal;
    TestSupport::RecordingScene* m_story = nullptr;
};

TEST_F(CharacterSelect, TheCharacterUnderThePointerLightsUpWithTheHandAndNoneOutside) {
    PutScreen();
    CharacterSelectScene* screen = CallScreen();
    ASSERT_EQ(Current(), screen);
    EXPECT_TRUE(IsPlaying("BGM01"));
    ASSERT_NE(screen->m_highlights[0], nullptr);
    ASSERT_NE(screen->m_highlights[1], nullptr);
    EXPECT_EQ(screen->m_highlights[2], nullptr);  // the layout has only two characters
    // The areas come from the layout: x 100 plus width 100 gives 200, and y 100 plus height 200
    // gives 300. Right and bottom edges no longer belong to the area.
    EXPECT_EQ(screen->m_areas[0].right, 200);
    EXPECT_EQ(screen->m_areas[1].bottom, 300);

    // The two spots are sampled inside each character's picture. The points test the edges:
    // 399,299 is the last pixel of the second area and 400 is already outside, while 100,100 is
    // the first pixel of the first area and y 300 is outside.
    const struct {
        const char* what;
        int x, y;
        uint32_t fennaSpot, miraSpot;
        int cursor;
    } steps[] = {
        {"nowhere: both dim, the arrow", 50, 50, kOff, kGround, Input::MouseDecorater::Arrow},
        {"on Fenna: her highlight, the hand", 150, 200, kFenna, kGround, Input::MouseDecorater::Hand},
        {"on to Mira: hers instead, still the hand", 399, 299, kOff, kMira, Input::MouseDecorater::Hand},
        {"Mira's right edge is outside", 400, 200, kOff, kGround, Input::MouseDecorater::Arrow},
        {"Fenna's top-left corner is inside", 100, 100, kFenna, kGround, Input::MouseDecorater::Hand},
        {"Fenna's bottom edge is outside", 150, 300, kOff, kGround, Input::MouseDecorater::Arrow},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        PointAt(step.x, step.y);
        Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(150, 150), step.fennaSpot)) << std::hex << picture.Pixel(150, 150);
        EXPECT_TRUE(RgbNear(picture.Pixel(350, 150), step.miraSpot)) << std::hex << picture.Pixel(350, 150);
        EXPECT_EQ(m_system.kind, step.cursor);
    }
    // Pointing alone chooses nothing, however often the highlight changes.
    EXPECT_EQ(screen->m_decided, 0);
}

TEST_F(CharacterSelect, AReleaseOutsideTheAreasChangesNothingAndOneInsideChoosesAndFadesBackIn43Updates) {
    PutScreen();
    CharacterSelectScene* screen = CallScreen();
    // The first point lies on the right edge of one area and the second on the bottom edge of the
    // other, both just outside; the third is far from either.
    for (const auto& [x, y] : {std::pair{200, 150}, {350, 300}, {20, 20}}) {
        Release(x, y);
        Frame();
        EXPECT_EQ(screen->m_decided, 0) << x << "," << y;
    }
    EXPECT_EQ(Route(), 1);  // as the game database declared it
    // The sound has not even been loaded by the releases that missed.
    EXPECT_FALSE(m_sound->IsLoaded("SYS_決定音"));

    Release(350, 150);
    EXPECT_EQ(screen->m_decided, 1);
    // The stored value counts the characters from 1, so the second one gives 2. The variable held
    // 1 before, which shows that it was really written.
    EXPECT_EQ(Route(), 2);
    EXPECT_TRUE(IsPlaying("SYS_決定音"));
    EXPECT_EQ(screen->m_fadeAlpha, 255);  // the fade starts with the next update
    // Mira's highlight stays lit while the ground fades.
    int updates = 0;
    const uint32_t before = At(20, 20);
    // The limit ends the loop if the screen never closes; the exact count is checked afterwards.
    while (Current() == screen && updates < 100) {
        Frame();
        ++updates;
        if (updates == 21) {
            // Each update takes 6 from the alpha, so 255 - 126 = 129 is left here, about half. The
            // ground's blue of 0x60 must therefore be darker than before but not yet gone.
            EXPECT_EQ(screen->m_fadeAlpha, 255 - 6 * 21);
            const uint32_t halfway = At(20, 20);
            EXPECT_LT(halfway & 0xFFu, before & 0xFFu);
            EXPECT_GT(halfway & 0xFFu, 0x10u);
            EXPECT_TRUE(RgbNear(At(350, 150), kMira));
        }
        if (updates == 42) {
            // 255 - 252 = 3 is still above zero, so the screen stays for this update. The next
            // step of 6 uses up the rest, which makes 43 updates in all.
            EXPECT_EQ(screen->m_fadeAlpha, 3);
        }
    }
    EXPECT_EQ(updates, 43);
    EXPECT_EQ(Current(), m_story);
    // The music faded out over a second of the mixer's timer.
    for (int tick = 0; tick < 30; ++tick) m_sound->TimerProc();
    EXPECT_FALSE(IsPlaying("BGM01"));
}

TEST_F(CharacterSelect, ASecondReleaseDuringTheFadeChangesTheChoiceButNotTheFade) {
    PutScreen();
    CharacterSelectScene* screen = CallScreen();
    Release(150, 150);
    EXPECT_EQ(Route(), 1);
    Frames(10);
    Release(350, 150);  // two frames of the fade go by with the press
    EXPECT_EQ(Route(), 2);
    // Ten frames and the two inside Release make 12 steps: 255 - 72 = 183. A fade begun again by
    // the second choice would stand at 255.
    EXPECT_EQ(screen->m_fadeAlpha, 255 - 6 * 12);
    int updates = 12;
    while (Current() == screen && updates < 100) {
        Frame();
        ++updates;
    }
    // The count started at 12, so 31 more updates close the screen, at the same total as with a
    // single choice.
    EXPECT_EQ(updates, 43);
}

TEST_F(CharacterSelect, WithoutFadingPartsTheScreenReturnsAtTheFirstUpdateAfterTheChoice) {
    PutScreen(false);
    CharacterSelectScene* screen = CallScreen();
    Release(150, 150);
    EXPECT_EQ(Route(), 1);
    // The choice itself does not switch scenes. That happens in the update that follows, which
    // with nothing to fade finds the fade already over.
    EXPECT_EQ(Current(), screen);
    Frame();
    EXPECT_EQ(Current(), m_story);
}

TEST_F(CharacterSelect, ARouteVariableThatDoesNotExistLosesTheChoiceButTheScreenStillCloses) {
    TestSupport::LogCapture log;
    PutScreen();
    m_save->settings->System.RouteFlagName = "ない変数";
    CharacterSelectScene* screen = CallScreen();
    Release(150, 150);
    EXPECT_EQ(screen->m_decided, 1);
    EXPECT_TRUE(log.Contains("ない変数"));
    // The failed write must not create the variable, and the value under the usual name stays as
    // it was.
    EXPECT_FALSE(m_save->variables->Variables().Exists("ない変数"));
    EXPECT_EQ(Route(), 1);
    Frames(43);
    EXPECT_EQ(Current(), m_story);
}

TEST_F(CharacterSelect, TheArrowKeysMoveAFocusOverTheCharactersTheLayoutHasAndEnterChooses) {
    PutScreen();
    CharacterSelectScene* screen = CallScreen();
    // Puts the pointer off both characters, so that the highlights below can come from the keys
    // alone.
    PointAt(20, 20);
    Key(Platform::Dik::Return);  // nothing has the focus yet
    EXPECT_EQ(screen->m_decided, 0);
    // Focus 0 means none, and characters count from 1. Right goes 1, 2 and back to 1, because the
    // empty third place is skipped; from there Left wraps round to 2. Up and Down move the focus
    // in the same way.
    const struct {
        int key;
        int focus;
    } steps[] = {{Platform::Dik::Right, 1}, {Platform::Dik::Right, 2}, {Platform::Dik::Right, 1},
                 {Platform::Dik::Left, 2},  {Platform::Dik::Up, 1},    {Platform::Dik::Down, 2}};
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(screen->m_keyFocus, step.focus);
        Platform::Image picture = Picture();
        EXPECT_TRUE(RgbNear(picture.Pixel(150, 150), step.focus == 1 ? kFenna : kOff));
        EXPECT_TRUE(RgbNear(picture.Pixel(350, 150), step.focus == 2 ? kMira : kGround));
        EXPECT_EQ(m_system.kind, Input::MouseDecorater::Arrow);  // the pointer is on no one
    }
    // Moving the mouse hands the highlight back to the pointer.
    PointAt(30, 30);
    EXPECT_EQ(screen->m_keyFocus, 0);
    EXPECT_TRUE(RgbNear(Picture().Pixel(350, 150), kGround));
    // With no focus and the pointer on no one, Left begins at the last character, so Enter stores
    // 2 below.
    Key(Platform::Dik::Left);
    Key(Platform::Dik::Return);
    EXPECT_EQ(screen->m_decided, 1);
    EXPECT_EQ(Route(), 2);
    Frames(43);
    EXPECT_EQ(Current(), m_story);
}

// The pointer resting on a character does not hold the light: a key moves it on from there, and Enter
// takes the one the key lit.
TEST_F(CharacterSelect, AKeyMovesTheLightAwayFromThePointerAndEnterTakesTheLitOne) {
    PutScreen();
    CharacterSelectScene* screen = CallScreen();
    PointAt(350, 150);  // on Mira
    EXPECT_TRUE(RgbNear(Picture().Pixel(350, 150), kMira));
    // The key starts from the character under the pointer: one step left of the second is the
    // first. Starting from no focus, Left would have lit the second again.
    Key(Platform::Dik::Left);
    Platform::Image picture = Picture();
    EXPECT_TRUE(RgbNear(picture.Pixel(150, 150), kFenna)) << std::hex << picture.Pixel(150, 150);
    EXPECT_TRUE(RgbNear(picture.Pixel(350, 150), kGround)) << std::hex << picture.Pixel(350, 150);
    EXPECT_EQ(m_system.kind, Input::MouseDecorater::Hand);  // the pointer is still on Mira
    Key(Platform::Dik::Return);
    EXPECT_EQ(screen->m_decided, 1);
    // The pointer still rests on the second character, so a 1 here shows that Enter follows the
    // light and not the pointer.
    EXPECT_EQ(Route(), 1);
}

}  // namespace

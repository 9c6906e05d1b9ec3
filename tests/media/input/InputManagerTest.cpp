#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/DirectInputKeys.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingListener.h"

namespace {

using Lines = std::vector<std::string>;
namespace Dik = Platform::Dik;

class InputManagerTest : public testing::Test {
protected:
    void SetUp() override {
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        fake = devices.get();
        ASSERT_TRUE(input.Initialize(std::move(devices)));
        Input::AddListener<Input::IKeyboardListener>(input.m_keyboardListeners, &listener);
        Input::AddListener<Input::IMouseListener>(input.m_mouseListeners, &listener);
    }

    // One frame: the events it produced.
    Lines Frame() {
        log.clear();
        input.Update();
        return log;
    }

    Input::InputManager input;
    TestSupport::FakeInputDevices* fake = nullptr;
    Lines log;
    TestSupport::RecordingListener listener{&log};
};

TEST_F(InputManagerTest, AHeldKeyGivesOneDownAndOneUpWithoutRepeat) {
    fake->Press(Dik::Return);
    EXPECT_EQ(Frame(), (Lines{"keydown 28"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), Lines{});
    fake->Release(Dik::Return);
    EXPECT_EQ(Frame(), (Lines{"keyup 28"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(InputManagerTest, APressReleasedBeforeThePollIsNeverSeen) {
    fake->Press(Dik::Space);
    fake->Release(Dik::Space);
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(InputManagerTest, KeyEdgesOfOneFrameComeInAscendingCodeOrder) {
    fake->Press(Dik::NumpadEnter);
    fake->Press(Dik::Escape);
    Frame();
    fake->Release(Dik::NumpadEnter);
    fake->Release(Dik::Escape);
    fake->Press(Dik::Up);
    fake->Press(Dik::Return);
    EXPECT_EQ(Frame(), (Lines{"keyup 1", "keydown 28", "keyup 156", "keydown 200"}));
}

TEST_F(InputManagerTest, MouseEdgesComeLeftRightMoveWheelAndTheMiddleButtonIsSilent) {
    fake->pointerX = 10;
    fake->pointerY = 20;
    EXPECT_EQ(Frame(), (Lines{"move 10,20"}));  // from the cleared position (0, 0)

    fake->buttons[0] = 0x80;
    fake->buttons[1] = 0x80;
    fake->buttons[2] = 0x80;
    fake->pointerX = 11;
    fake->wheel = -240;
    EXPECT_EQ(Frame(), (Lines{"leftdown 11,20", "rightdown 11,20", "move 11,20", "wheel -240"}));

    EXPECT_EQ(Frame(), Lines{});  // resting pointer, held buttons, wheel read once

    fake->buttons[0] = 0;
    fake->buttons[1] = 0;
    fake->buttons[2] = 0;
    EXPECT_EQ(Frame(), (Lines{"leftup 11,20", "rightup 11,20"}));
}

TEST_F(InputManagerTest, EveryListenerGetsEveryEventInListOrderAndADuplicateOnlyOnce) {
    TestSupport::RecordingListener second(&log, "second");
    Input::AddListener<Input::IKeyboardListener>(input.m_keyboardListeners, &second);
    Input::AddListener<Input::IKeyboardListener>(input.m_keyboardListeners, &listener);
    Input::AddListener<Input::IKeyboardListener>(input.m_keyboardListeners, &second);
    ASSERT_EQ(input.m_keyboardListeners.size(), 2u);

    fake->Press(Dik::F10);
    EXPECT_EQ(Frame(), (Lines{"keydown 68", "second:keydown 68"}));

    Input::RemoveListener<Input::IKeyboardListener>(input.m_keyboardListeners, &listener);
    fake->Release(Dik::F10);
    EXPECT_EQ(Frame(), (Lines{"second:keyup 68"}));
}

// While the window is in the background the devices cannot be read: the last good frame's edges,
// wheel and move must not be handed out again on every frame.
TEST_F(InputManagerTest, NothingRepeatsWhileTheWindowIsInTheBackground) {
    fake->pointerX = 5;
    fake->Press(Dik::LMenu);
    fake->buttons[0] = 0x80;
    fake->wheel = 120;
    EXPECT_EQ(Frame(), (Lines{"keydown 56", "leftdown 5,0", "move 5,0", "wheel 120"}));

    fake->focused = false;
    fake->Release(Dik::LMenu);
    fake->buttons[0] = 0;
    fake->pointerX = 300;
    fake->wheel = 360;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), Lines{}) << "frame " << frame;

    // Back in front: what changed meanwhile arrives once.
    fake->focused = true;
    fake->wheel = 0;
    EXPECT_EQ(Frame(), (Lines{"keyup 56", "leftup 300,0", "move 300,0"}));
    EXPECT_EQ(Frame(), Lines{});
}

struct DeviceFailureCase {
    const char* name;
    bool keyboardCreated;
    bool mouseCreated;
    const char* logLine;
    Lines events;  // of a frame with Enter and the left button pressed and the pointer moved
    bool keyboardRead;
    bool mouseRead;
};

// A device that could not be made is never read and gives no events; the mouse is made only after
// the keyboard.
TEST(InputManagerDevices, ADeviceThatCannotBeMadeIsLoggedAndGivesNoEvents) {
    const DeviceFailureCase cases[] = {
        {"no keyboard", false, true, "InputManager: create keyboard device failed.\n", {}, false, false},
        {"no mouse", true, false, "InputManager: create mouse device failed.\n", {"keydown 28"}, true, false},
    };
    for (const DeviceFailureCase& c : cases) {
        TestSupport::LogCapture logCapture;
        Input::InputManager input;
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        auto* fake = devices.get();
        fake->keyboardCreated = c.keyboardCreated;
        fake->mouseCreated = c.mouseCreated;
        EXPECT_FALSE(input.Initialize(std::move(devices))) << c.name;
        EXPECT_TRUE(logCapture.Contains(c.logLine)) << c.name;

        Lines log;
        TestSupport::RecordingListener listener(&log);
        Input::AddListener<Input::IKeyboardListener>(input.m_keyboardListeners, &listener);
        Input::AddListener<Input::IMouseListener>(input.m_mouseListeners, &listener);
        fake->Press(Dik::Return);
        fake->buttons[0] = 0x80;
        fake->pointerX = 40;
        input.Update();
        EXPECT_EQ(log, c.events) << c.name;
        EXPECT_EQ(fake->keyboardReads > 0, c.keyboardRead) << c.name;
        EXPECT_EQ(fake->mouseReads > 0, c.mouseRead) << c.name;
        // The pointer can still be read.
        EXPECT_EQ(input.GetCursorPosition(), (Input::Point{40, 0})) << c.name;
    }
}

TEST(InputManagerDevices, NoDevicesAtAllIsLoggedAndGivesNoEvents) {
    TestSupport::LogCapture logCapture;
    Input::InputManager input;
    EXPECT_FALSE(input.Initialize(std::unique_ptr<Platform::InputDevices>()));
    EXPECT_TRUE(logCapture.Contains("InputManager: create DirectInput8 failed.\n"));
    input.Update();
    EXPECT_EQ(input.GetCursorPosition(), (Input::Point{0, 0}));
}

TEST(InputManagerDevices, ConstructionPublishesTheInstanceWithInputOpen) {
    {
        Input::InputManager input;
        EXPECT_EQ(Input::InputManager::instance, &input);
        EXPECT_EQ(input.m_bAcceptInput, 1);
        EXPECT_TRUE(input.m_mouseListeners.empty());
        EXPECT_TRUE(input.m_keyboardListeners.empty());
    }
    EXPECT_EQ(Input::InputManager::instance, nullptr);
}

struct MappingCase {
    const char* name;
    Input::DisplayGeometry display;
    Input::Point screen;
    Input::Point game;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(PointerMapping, MapsTheBackBufferToTheGameAndBack) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(Input::BackBufferToGame(c.display, c.screen), c.game);
    EXPECT_EQ(Input::GameToBackBuffer(c.display, c.game), c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerMapping,
    testing::Values(
        MappingCase{"WindowedIsOneToOne", {true, 1024, 576, 1024, 576}, {300, 200}, {300, 200}},
        MappingCase{"WideScreenCentre", {false, 1920, 1080, 1024, 576}, {960, 540}, {512, 288}},
        MappingCase{"WideScreenCorner", {false, 1920, 1080, 1024, 576}, {0, 0}, {0, 0}},
        // 1280x720 of picture centred in 1024 lines: 152 lines of margin above.
        MappingCase{"TallScreenCentre", {false, 1280, 1024, 1024, 576}, {640, 512}, {512, 288}},
        MappingCase{"TallScreenTopOfPicture", {false, 1280, 1024, 1024, 576}, {0, 152}, {0, 0}},
        // 1920x1080 of picture centred in 2560 columns: 320 columns of margin on the left.
        MappingCase{"UltraWideScreenCentre", {false, 2560, 1080, 1024, 576}, {1280, 540}, {512, 288}},
        MappingCase{"UltraWideScreenLeftOfPicture", {false, 2560, 1080, 1024, 576}, {320, 0}, {0, 0}},
        // A window the window system made 1280x720 draws the picture scaled by 1.25.
        MappingCase{"ForcedWindowSize", {true, 1024, 576, 1024, 576, 1280, 720}, {640, 360}, {512, 288}},
        // 1100x700: scale 1100/1024, 618 lines centred with 41 above.
        MappingCase{"ForcedOddWindowSize", {true, 1024, 576, 1024, 576, 1100, 700}, {0, 41}, {0, 0}},
        MappingCase{
            "ForcedOddWindowSizeInside", {true, 1024, 576, 1024, 576, 1100, 700}, {550, 316}, {512, 256}},
        // The window manager's full screen of a 1920x1080 screen, with the parameters still a
        // window's.
        MappingCase{
            "WindowShownFullScreen", {true, 1024, 576, 1024, 576, 1920, 1080}, {960, 540}, {512, 288}},
        MappingCase{"WindowOfTheGameSize", {true, 1024, 576, 1024, 576, 1024, 576}, {300, 200}, {300, 200}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, TheCursorIsReadAndPlacedInGameCoordinatesInFullScreen) {
    Drawing::DirectXGraphics graphics;  // full screen on a 1920x1080 desktop
    graphics.m_presentParameters.Windowed = 0;
    graphics.m_backBufferWidth = 1920;
    graphics.m_backBufferHeight = 1080;
    graphics.m_gameWidth = 1024;
    graphics.m_gameHeight = 576;
    fake->pointerX = 960;
    fake->pointerY = 540;
    EXPECT_EQ(input.GetCursorPosition(), (Input::Point{512, 288}));
    input.SetCursorPosition({256, 144});
    EXPECT_EQ(fake->pointerX, 480);
    EXPECT_EQ(fake->pointerY, 270);
}

}  // namespace

namespace {

// The configuration screen switches to full screen and back: the pointer, which the window system
// leaves where it was on the screen, is put back on the game point it was on.
TEST_F(InputManagerTest, AfterASwitchOfModeThePointerIsOnTheSameGamePoint) {
    Drawing::DirectXGraphics graphics;
    graphics.m_gameWidth = 1024;
    graphics.m_gameHeight = 576;
    const auto show = [&graphics](bool windowed, int width, int height) {
        graphics.m_presentParameters.Windowed = windowed ? 1 : 0;
        graphics.m_backBufferWidth = width;
        graphics.m_backBufferHeight = height;
    };
    show(true, 1024, 576);
    fake->pointerX = 700;
    fake->pointerY = 500;
    Frame();
    ASSERT_EQ(input.GetCursorPosition(), (Input::Point{700, 500}));

    show(false, 1920, 1080);
    Frame();
    const Input::Point inFullScreen = input.GetCursorPosition();
    EXPECT_NEAR(inFullScreen.x, 700, 1);
    EXPECT_NEAR(inFullScreen.y, 500, 1);
    EXPECT_EQ(fake->pointerX, 1312);  // 700 x 1.875

    show(true, 1024, 576);
    Frame();
    EXPECT_NEAR(fake->pointerX, 700, 1);
    EXPECT_NEAR(fake->pointerY, 500, 1);

    // A pointer outside the picture is left where it is; so is one in a frame without a switch.
    fake->pointerX = 1500;
    fake->pointerY = 20;
    Frame();
    show(false, 1920, 1080);
    Frame();
    EXPECT_EQ(fake->pointerX, 1500);
    EXPECT_EQ(fake->pointerY, 20);
}

}  // namespace

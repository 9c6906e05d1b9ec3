#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/InputDevices.h"
#include "engine/platform/Window.h"

namespace {

void PushWheel(int y, uint32_t direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = direction;
    SDL_PushEvent(&event);
}

// SDL reports the wheel only as events; the devices add them up in DirectInput's units until read.
TEST(SdlInputDevices, WheelEventsAddUpIn120PerNotchUntilRead) {
    Platform::Window window;
    std::string error;
    ASSERT_TRUE(window.Create({.titleUtf8 = "input", .visible = false}, &error)) << error;
    auto devices = Platform::CreateSdlInputDevices(window);
    ASSERT_TRUE(devices);
    ASSERT_TRUE(devices->CreateKeyboard());
    ASSERT_TRUE(devices->CreateMouse());

    PushWheel(1, SDL_MOUSEWHEEL_NORMAL);
    PushWheel(2, SDL_MOUSEWHEEL_NORMAL);
    PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);  // natural scrolling: the turn is reported reversed
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    Platform::InputDevices::MouseState state;
    devices->ReadMouse(&state);
    EXPECT_EQ(state.wheel, 240);
    devices->ReadMouse(&state);
    EXPECT_EQ(state.wheel, 0);

    // A destroyed device no longer counts.
    devices.reset();
    PushWheel(1, SDL_MOUSEWHEEL_NORMAL);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace

namespace {

// A window without the input focus (here: never shown) is another window's turn: nothing is read,
// and wheel turns made meanwhile are not kept for later.
TEST(SdlInputDevices, AWindowWithoutFocusIsNotAcquiredAndDropsTheWheel) {
    Platform::Window window;
    std::string error;
    ASSERT_TRUE(window.Create({.titleUtf8 = "input", .visible = false}, &error)) << error;
    ASSERT_EQ(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_INPUT_FOCUS, 0u);
    auto devices = Platform::CreateSdlInputDevices(window);
    ASSERT_TRUE(devices);

    PushWheel(3, SDL_MOUSEWHEEL_NORMAL);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(devices->AcquireKeyboard());
    EXPECT_FALSE(devices->AcquireMouse());
    Platform::InputDevices::MouseState state;
    devices->ReadMouse(&state);
    EXPECT_EQ(state.wheel, 0);
}

}  // namespace

namespace {

void PushButton(uint32_t windowId, uint8_t button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushKey(uint32_t windowId, SDL_Scancode scancode, bool down, int repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.keysym.scancode = scancode;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = static_cast<uint8_t>(repeat);
    SDL_PushEvent(&event);
}

class SdlDevices : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.Create({.titleUtf8 = "input", .visible = false}, &error)) << error;
        devices = Platform::CreateSdlInputDevices(window);
        ASSERT_TRUE(devices);
    }
    void TearDown() override {
        devices.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The frame's events are handled, then the devices are read as the input manager reads them.
    bool ReadLeft() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Platform::InputDevices::MouseState state;
        devices->ReadMouse(&state);
        return state.buttons[0] == 0x80;
    }
    bool ReadReturn() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        uint8_t keys[256] = {};
        devices->ReadKeyboard(keys);
        return keys[28] == 0x80;  // DirectInput's Return
    }

    Platform::Window window;
    std::unique_ptr<Platform::InputDevices> devices;
};

// A tap-to-click or a quick key tap: press and release both arrive before the next frame. The state
// read once per frame still shows it, down for one frame and up in the next.
TEST_F(SdlDevices, APressAndAReleaseWithinOneFrameShowAsOneFrameDown) {
    PushButton(window.Id(), SDL_BUTTON_LEFT, true);
    PushButton(window.Id(), SDL_BUTTON_LEFT, false);
    EXPECT_TRUE(ReadLeft());
    EXPECT_FALSE(ReadLeft());
    EXPECT_FALSE(ReadLeft());

    PushKey(window.Id(), SDL_SCANCODE_RETURN, true);
    PushKey(window.Id(), SDL_SCANCODE_RETURN, false);
    EXPECT_TRUE(ReadReturn());
    EXPECT_FALSE(ReadReturn());

    // A held button and key stay down across frames; key repeats change nothing.
    PushButton(window.Id(), SDL_BUTTON_LEFT, true);
    PushKey(window.Id(), SDL_SCANCODE_RETURN, true);
    EXPECT_TRUE(ReadLeft());
    EXPECT_TRUE(ReadReturn());
    PushKey(window.Id(), SDL_SCANCODE_RETURN, true, 1);
    EXPECT_TRUE(ReadLeft());
    EXPECT_TRUE(ReadReturn());
    // Released and pressed again within one frame: the release shows for a frame too.
    PushButton(window.Id(), SDL_BUTTON_LEFT, false);
    PushButton(window.Id(), SDL_BUTTON_LEFT, true);
    EXPECT_FALSE(ReadLeft());
    EXPECT_TRUE(ReadLeft());
}

// Only presses that begin in the game's own window count (the window manager's frame and the debug
// window are other windows); a release counts wherever it ends, so no button stays down.
TEST_F(SdlDevices, PressesInOtherWindowsDoNotCountButTheirReleasesDo) {
    const uint32_t other = window.Id() + 1000;
    PushButton(other, SDL_BUTTON_LEFT, true);
    PushKey(other, SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(ReadLeft());
    EXPECT_FALSE(ReadReturn());

    PushButton(window.Id(), SDL_BUTTON_LEFT, true);
    EXPECT_TRUE(ReadLeft());
    PushButton(other, SDL_BUTTON_LEFT, false);
    EXPECT_FALSE(ReadLeft());
}

// What a frame shows of a burst of changes: each change one frame long, the oldest press and release
// dropped as a pair once more than four wait.
TEST(ButtonLatch, ShowsEachChangeForOneReadInTheOrderTheyCame) {
    struct Case {
        const char* what;
        std::string events;  // d press, u release
        std::string reads;   // what successive reads show: 1 down, 0 up
    };
    const Case cases[] = {
        {"nothing", "", "000"},
        {"a tap", "du", "100"},
        {"held", "d", "111"},
        {"a press repeated", "dd", "11"},
        {"a release without a press", "u", "00"},
        {"two taps", "dudu", "10100"},
        {"three taps: the first pair goes", "dududu", "10100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::ButtonLatch latch;
        for (char e : c.events) e == 'd' ? latch.Press() : latch.Release();
        std::string reads;
        for (size_t i = 0; i < c.reads.size(); ++i) reads += latch.Read() ? '1' : '0';
        EXPECT_EQ(reads, c.reads);
    }
}

}  // namespace

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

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

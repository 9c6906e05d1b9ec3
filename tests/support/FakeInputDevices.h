/*
 * Stands in for the real keyboard and mouse with plain public fields that a test writes and the
 * input manager reads through the device interface. Key and button states persist between reads
 * until changed, while wheel movement is used up by one read. The read counters let a test check
 * how often the devices were polled.
 */
#pragma once

#include <cstring>

#include "engine/platform/InputDevices.h"

namespace TestSupport {

// Keyboard and mouse whose state a test sets before each frame. The input manager owns it; keep a raw
// pointer to drive it.
class FakeInputDevices final : public Platform::InputDevices {
public:
    bool CreateKeyboard() override { return keyboardCreated; }
    bool CreateMouse() override { return mouseCreated; }
    // Clearing `focused` makes both acquire calls fail together, as when the window loses its
    // input.
    bool AcquireKeyboard() override { return focused; }
    bool AcquireMouse() override { return focused; }
    void ReadKeyboard(uint8_t state[256]) override {
        std::memcpy(state, keys, 256);
        ++keyboardReads;
    }
    void ReadMouse(MouseState* state) override {
        for (int i = 0; i < 4; ++i) state->buttons[i] = buttons[i];
        state->wheel = wheel;
        // The wheel is a movement, not a state: without this reset one turn would be reported
        // again on the next read.
        wheel = 0;
        ++mouseReads;
    }
    void GetPointer(int* x, int* y) override {
        *x = pointerX;
        *y = pointerY;
    }
    void SetPointer(int x, int y) override {
        pointerX = x;
        pointerY = y;
    }

    // `code` indexes the 256 keys directly, so it must be 0 to 255.
    void Press(int code) { keys[code] = 0x80; }
    void Release(int code) { keys[code] = 0; }

    bool keyboardCreated = true;
    bool mouseCreated = true;
    bool focused = true;
    uint8_t keys[256] = {};
    uint8_t buttons[4] = {};
    int wheel = 0;
    int pointerX = 0;
    int pointerY = 0;
    int keyboardReads = 0;
    int mouseReads = 0;
};

}  // namespace TestSupport

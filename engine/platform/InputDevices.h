#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class Window;

// The keyboard and mouse as the input manager reads them once per frame, in DirectInput's terms. The
// SDL implementation reads SDL's state after the event pump; tests drive a fake.
class InputDevices {
public:
    struct MouseState {
        uint8_t buttons[4] = {};  // 0 left, 1 right, 2 middle; 0x80 = down
        int32_t wheel = 0;        // relative wheel value since the last read, 120 per notch
    };

    virtual ~InputDevices() = default;

    // Whether each device could be made; a device that could not is never read.
    virtual bool CreateKeyboard() = 0;
    virtual bool CreateMouse() = 0;
    // True while the devices may be read: the main window has the input focus.
    virtual bool AcquireKeyboard() = 0;
    virtual bool AcquireMouse() = 0;
    // 256 bytes, one per DirectInput key code, 0x80 = down.
    virtual void ReadKeyboard(uint8_t state[256]) = 0;
    // Buttons now and the wheel moved since the last read (which the read resets).
    virtual void ReadMouse(MouseState* state) = 0;
    // The pointer in the main window's client coordinates (may lie outside the client area).
    virtual void GetPointer(int* x, int* y) = 0;
    // Moves the pointer to client coordinates of the main window.
    virtual void SetPointer(int x, int y) = 0;
};

// The devices of `mainWindow` through SDL, or null when SDL's event system cannot be started.
std::unique_ptr<InputDevices> CreateSdlInputDevices(Window& mainWindow);

}  // namespace Platform

#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class Window;

// One key or button as its press and release events leave it, read once per frame. A press and a
// release that both arrive between two reads (a tap, a touchpad's click) are not lost: the first read
// shows the button down and the next one up, so a once-per-frame look at the state sees every change.
class ButtonLatch {
public:
    void Press() { Change(true); }
    void Release() { Change(false); }
    // The state to show this frame: the oldest change not yet shown, else the state now.
    bool Read();
    // Forgets what is waiting and lets go of the button (a device that stops being read).
    void Clear();

private:
    void Change(bool down);

    bool m_down = false;     // as the last event left it
    bool m_shown = false;    // as the last read showed it
    bool m_pending[4] = {};  // changes not shown yet, oldest first
    int m_pendingCount = 0;
};

// The keyboard and mouse as the input manager reads them once per frame, in DirectInput's terms. The
// SDL implementation follows the main window's key and button events; tests drive a fake.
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
    // 256 bytes, one per DirectInput key code, 0x80 = down; every press and release since the last read
    // shows in one read (ButtonLatch).
    virtual void ReadKeyboard(uint8_t state[256]) = 0;
    // The buttons as ButtonLatch shows them, and the wheel moved since the last read (which the read
    // resets). Only presses made inside the main window's client area count: a press on the window
    // manager's title bar or frame is none of the game's.
    virtual void ReadMouse(MouseState* state) = 0;
    // The pointer in the main window's client coordinates (may lie outside the client area).
    virtual void GetPointer(int* x, int* y) = 0;
    // Moves the pointer to client coordinates of the main window.
    virtual void SetPointer(int x, int y) = 0;
};

// The devices of `mainWindow` through SDL, or null when SDL's event system cannot be started.
std::unique_ptr<InputDevices> CreateSdlInputDevices(Window& mainWindow);

}  // namespace Platform

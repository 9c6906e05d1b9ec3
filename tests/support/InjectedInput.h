#pragma once

#include <cstdint>

#include "engine/platform/InputDevices.h"

union SDL_Event;

namespace TestSupport {

// The keyboard and mouse of a player whose every action is an SDL event pushed to the queue: the
// devices keep the state those events leave (as SDL keeps it for the window system's own events),
// and the engine reads it once per frame as it reads the real devices. Text goes through
// TextEvents; this covers the pointer, the buttons, the wheel and the keys.
class InjectedInput final : public Platform::InputDevices {
public:
    explicit InjectedInput(uint32_t windowId);
    ~InjectedInput() override;
    InjectedInput(const InjectedInput&) = delete;
    InjectedInput& operator=(const InjectedInput&) = delete;

    bool CreateKeyboard() override { return true; }
    bool CreateMouse() override { return true; }
    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    void ReadKeyboard(uint8_t state[256]) override;
    void ReadMouse(MouseState* state) override;
    void GetPointer(int* x, int* y) override;
    void SetPointer(int x, int y) override;

    // Pushes the events; the state changes as each is queued.
    void PushMotion(int x, int y);
    void PushButton(uint8_t button, bool down);
    void PushWheel(int notches);
    // `scancode` is an SDL_Scancode.
    void PushKey(int scancode, bool down);

private:
    static int Watch(void* self, SDL_Event* event);
    void Take(const SDL_Event& event);

    uint32_t m_windowId;
    uint8_t m_keys[256] = {};
    uint8_t m_buttons[4] = {};
    int32_t m_wheel = 0;
    int m_x = 0;
    int m_y = 0;
};

}  // namespace TestSupport

#include "engine/platform/InputDevices.h"

#include <SDL2/SDL.h>

#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/Window.h"

namespace Platform {
namespace {

// Reads SDL's keyboard array and mouse state for one window. The wheel comes only as events, so an
// event watch adds them up between reads, in DirectInput's units of 120 per notch.
class SdlInputDevices final : public InputDevices {
public:
    SdlInputDevices(Window& window, bool ownsEvents) : m_window(window), m_ownsEvents(ownsEvents) {
        SDL_AddEventWatch(&SdlInputDevices::Watch, this);
    }
    ~SdlInputDevices() override {
        SDL_DelEventWatch(&SdlInputDevices::Watch, this);
        if (m_ownsEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    bool CreateKeyboard() override { return true; }
    bool CreateMouse() override { return true; }
    bool AcquireKeyboard() override { return HasFocus(); }
    bool AcquireMouse() override {
        if (HasFocus()) return true;
        m_wheel = 0;  // turns of the wheel over another window are not ours
        return false;
    }

    void ReadKeyboard(uint8_t state[256]) override {
        int count = 0;
        const uint8_t* keys = SDL_GetKeyboardState(&count);
        DikStateFromScancodes(keys, count, state);
    }

    void ReadMouse(MouseState* state) override {
        int x = 0, y = 0;
        // The global state, like DirectInput, sees the buttons also over the title bar.
        const uint32_t buttons = SDL_GetGlobalMouseState(&x, &y);
        *state = MouseState{};
        if (buttons & SDL_BUTTON_LMASK) state->buttons[0] = 0x80;
        if (buttons & SDL_BUTTON_RMASK) state->buttons[1] = 0x80;
        if (buttons & SDL_BUTTON_MMASK) state->buttons[2] = 0x80;
        state->wheel = m_wheel;
        m_wheel = 0;
    }

    void GetPointer(int* x, int* y) override {
        int gx = 0, gy = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        if (SDL_Window* window = m_window.Handle()) SDL_GetWindowPosition(window, &wx, &wy);
        *x = gx - wx;
        *y = gy - wy;
    }

    void SetPointer(int x, int y) override {
        if (SDL_Window* window = m_window.Handle()) SDL_WarpMouseInWindow(window, x, y);
    }

private:
    bool HasFocus() const {
        SDL_Window* window = m_window.Handle();
        return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    static int Watch(void* self, SDL_Event* event) {
        auto* devices = static_cast<SdlInputDevices*>(self);
        if (event->type == SDL_MOUSEWHEEL) {
            int notches = event->wheel.y;
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            devices->m_wheel += notches * 120;
        }
        return 0;
    }

    Window& m_window;
    bool m_ownsEvents;
    int32_t m_wheel = 0;
};

}  // namespace

std::unique_ptr<InputDevices> CreateSdlInputDevices(Window& mainWindow) {
    // Normally the window has started SDL's events already; otherwise start them for as long as we live.
    const bool ownsEvents = SDL_WasInit(SDL_INIT_EVENTS) == 0;
    if (ownsEvents && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return nullptr;
    return std::make_unique<SdlInputDevices>(mainWindow, ownsEvents);
}

}  // namespace Platform

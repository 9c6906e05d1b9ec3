#include "engine/platform/InputDevices.h"

#include <SDL2/SDL.h>

#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/Window.h"

namespace Platform {

void ButtonLatch::Change(bool down) {
    if (down == m_down) return;
    m_down = down;
    if (m_pendingCount == 4) {
        // A burst faster than the frames: the oldest press and release go unseen as a pair, so that
        // what waits still alternates from the state last shown.
        for (int i = 2; i < 4; ++i) m_pending[i - 2] = m_pending[i];
        m_pendingCount = 2;
    }
    m_pending[m_pendingCount++] = down;
}

bool ButtonLatch::Read() {
    if (m_pendingCount == 0) return m_shown = m_down;
    m_shown = m_pending[0];
    for (int i = 1; i < m_pendingCount; ++i) m_pending[i - 1] = m_pending[i];
    --m_pendingCount;
    return m_shown;
}

void ButtonLatch::Clear() {
    m_down = false;
    m_shown = false;
    m_pendingCount = 0;
}

namespace {

// Follows the key and button events of one window through an event watch, which sees each event as it
// is queued: SDL's own state arrays keep only the last state, so a tap between two reads would be
// lost, and its global mouse state sees the buttons also over the window manager's title bar. The
// wheel is added up between reads in DirectInput's units of 120 per notch.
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
        uint8_t keys[SDL_NUM_SCANCODES];
        for (int code = 0; code < SDL_NUM_SCANCODES; ++code) keys[code] = m_keys[code].Read() ? 1 : 0;
        DikStateFromScancodes(keys, SDL_NUM_SCANCODES, state);
    }

    void ReadMouse(MouseState* state) override {
        *state = MouseState{};
        for (int button = 0; button < kButtons; ++button)
            if (m_buttons[button].Read()) state->buttons[button] = 0x80;
        state->wheel = m_wheel;
        m_wheel = 0;
    }

    void GetPointer(int* x, int* y) override {
        SDL_Window* own = m_window.Handle();
        if (own != nullptr && SDL_GetMouseFocus() == own) {
            // Over the window SDL follows every motion event. Its global state is a cache that only the
            // input extension's raw motion refreshes, so a warped or synthetic pointer leaves it behind.
            SDL_GetMouseState(x, y);
            return;
        }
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
        static_cast<SdlInputDevices*>(self)->Take(*event);
        return 0;
    }

    bool IsMine(uint32_t windowId) const {
        SDL_Window* window = m_window.Handle();
        return window != nullptr && windowId == SDL_GetWindowID(window);
    }

    void Take(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEWHEEL: {
                int notches = event.wheel.y;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                m_wheel += notches * 120;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // X11 sends a press only to the window it began in, and the release to that window
                // wherever it ends: presses on the frame never arrive here.
                const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                   : event.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                              : -1;
                if (button < 0) break;
                if (event.type == SDL_MOUSEBUTTONUP)
                    m_buttons[button].Release();  // also when it ends over another window
                else if (IsMine(event.button.windowID))
                    m_buttons[button].Press();
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int code = event.key.keysym.scancode;
                if (code <= 0 || code >= SDL_NUM_SCANCODES) break;
                if (event.type == SDL_KEYUP)
                    m_keys[code].Release();
                else if (event.key.repeat == 0 && IsMine(event.key.windowID))
                    m_keys[code].Press();
                break;
            }
            default:
                break;
        }
    }

    static constexpr int kButtons = 3;
    Window& m_window;
    bool m_ownsEvents;
    int32_t m_wheel = 0;
    ButtonLatch m_buttons[kButtons];
    ButtonLatch m_keys[SDL_NUM_SCANCODES];
};

}  // namespace

std::unique_ptr<InputDevices> CreateSdlInputDevices(Window& mainWindow) {
    // Normally the window has started SDL's events already; otherwise start them for as long as we live.
    const bool ownsEvents = SDL_WasInit(SDL_INIT_EVENTS) == 0;
    if (ownsEvents && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return nullptr;
    return std::make_unique<SdlInputDevices>(mainWindow, ownsEvents);
}

}  // namespace Platform

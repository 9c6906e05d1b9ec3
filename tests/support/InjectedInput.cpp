/*
 * Turns pushed SDL events into the device state that the engine polls. Each Push method builds an
 * event and queues it; SDL calls the registered watch during that push, and Take folds the event
 * into the key, button, wheel and pointer fields. The Read methods then copy those fields out, so
 * state and event queue tell the same story.
 */
#include "tests/support/InjectedInput.h"

#include <SDL.h>

#include "engine/platform/DirectInputKeys.h"

namespace TestSupport {

InjectedInput::InjectedInput(uint32_t windowId) : m_windowId(windowId) {
    // SDL keeps the raw `this`, so the object must stay at one address while registered; the
    // destructor removes the watch with the same callback and pointer, the pair SDL matches on.
    SDL_AddEventWatch(&InjectedInput::Watch, this);
}

InjectedInput::~InjectedInput() {
    SDL_DelEventWatch(&InjectedInput::Watch, this);
}

int InjectedInput::Watch(void* self, SDL_Event* event) {
    static_cast<InjectedInput*>(self)->Take(*event);
    // SDL ignores what an event watch returns, so 0 does not drop the event.
    return 0;
}

void InjectedInput::Take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            m_x = event.motion.x;
            m_y = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int index = event.button.button == SDL_BUTTON_LEFT     ? 0
                              : event.button.button == SDL_BUTTON_RIGHT  ? 1
                              : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                         : -1;
            // Buttons other than left, right and middle have no slot and leave the states alone,
            // but their position is still taken below.
            if (index >= 0) m_buttons[index] = event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
            m_x = event.button.x;
            m_y = event.button.y;
            break;
        }
        case SDL_MOUSEWHEEL:
            // One notch counts as 120 units, and notches add up until ReadMouse: pushing 1 and
            // then 2 before a read gives 360.
            m_wheel += event.wheel.y * 120;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = Platform::DikFromScancode(event.key.keysym.scancode);
            // Scancodes whose code falls outside 1 to 255 are dropped, which also keeps the index
            // within `m_keys`.
            if (code > 0 && code < 256) m_keys[code] = event.type == SDL_KEYDOWN ? 0x80 : 0;
            break;
        }
        default:
            break;
    }
}

void InjectedInput::ReadKeyboard(uint8_t state[256]) {
    for (int i = 0; i < 256; ++i) state[i] = m_keys[i];
}

void InjectedInput::ReadMouse(MouseState* state) {
    *state = MouseState{};
    for (int i = 0; i < 4; ++i) state->buttons[i] = m_buttons[i];
    state->wheel = m_wheel;
    // Movement is handed out once; buttons keep their state for the next read.
    m_wheel = 0;
}

void InjectedInput::GetPointer(int* x, int* y) {
    *x = m_x;
    *y = m_y;
}

void InjectedInput::SetPointer(int x, int y) {
    // The fields are not set here: the pushed motion comes back through Take, so a pointer moved
    // by the engine also appears in the event queue.
    PushMotion(x, y);
}

void InjectedInput::PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = m_windowId;
    event.motion.x = x;
    event.motion.y = y;
    // Relative movement is measured from the old position, which Take replaces only during the
    // push below: from x 10 to x 25 gives 15.
    event.motion.xrel = x - m_x;
    event.motion.yrel = y - m_y;
    SDL_PushEvent(&event);
}

void InjectedInput::PushButton(uint8_t button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = m_windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // A click happens where the pointer last was, so a test moves the pointer first.
    event.button.x = m_x;
    event.button.y = m_y;
    SDL_PushEvent(&event);
}

void InjectedInput::PushWheel(int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = m_windowId;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void InjectedInput::PushKey(int scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = m_windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
}

}  // namespace TestSupport

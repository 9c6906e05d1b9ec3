#include "engine/platform/EventLoop.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/X11Window.h"

namespace Platform {
namespace {

std::vector<EventSink*>& Sinks() {
    static std::vector<EventSink*> sinks;
    return sinks;
}

TextMessageTranslator& Translator() {
    static TextMessageTranslator translator;
    return translator;
}

// The control character a key types, as a Windows window would report it.
int ControlCharacter(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

// Text input stays on while any entry wants it (a screen may show several).
int& TextInputUsers() {
    static int users = 0;
    return users;
}

}  // namespace

const TextComposition& CurrentTextComposition() {
    return Translator().State();
}

void CancelTextComposition() {
    Translator().Cancel();
    // SDL has no call to drop a composition; restarting text input makes the input method forget it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
        SDL_StartTextInput();
    }
}

void StartTextInput() {
    if (TextInputUsers()++ == 0 && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void StopTextInput() {
    if (TextInputUsers() == 0 || --TextInputUsers() != 0) return;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
    Translator().Cancel();
}

void SetTextInputRect(int x, int y, int width, int height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Rect rect{x, y, width, height};
    SDL_SetTextInputRect(&rect);
}

EventLoop::EventLoop(uint32_t mainWindowId) : m_mainWindowId(mainWindowId) {
    // Long compositions arrive whole rather than cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The game returns to a window itself when it loses the focus in full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

EventLoop::~EventLoop() = default;

void EventLoop::AddSink(EventSink* sink) {
    auto& sinks = Sinks();
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void EventLoop::RemoveSink(EventSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void EventLoop::Run(EventHandler& handler) {
    while (m_running) {
        RunOnce(handler);
        if (!m_running) break;
        const uint32_t wait = handler.IdleWaitMilliseconds();
        SDL_Event event;
        if (wait > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint32_t>(wait, 1000))) != 0) {
            Dispatch(event, handler);
        }
    }
}

void EventLoop::RunOnce(EventHandler& handler) {
    if (TakeEndSignal()) handler.OnEndRequest();
    SDL_Event event;
    while (m_running && SDL_PollEvent(&event) != 0) Dispatch(event, handler);
    FinishBatch(handler);
    if (m_running) handler.OnIdle();
}

void EventLoop::Send(const std::vector<RawMessage>& messages, EventHandler& handler) {
    for (const RawMessage& message : messages) handler.OnRawMessage(message);
}

void EventLoop::FinishBatch(EventHandler& handler) {
    Send(Translator().FinishBatch(), handler);
    // Focus moving between the program's own windows is no deactivation; only when none of them holds
    // the keyboard after the batch has the program lost the focus.
    if (X11Window::TakeLostNotice(SDL_GetWindowFromID(m_mainWindowId))) handler.OnWindowDestroyed();
    if (m_focusLostPending) {
        m_focusLostPending = false;
        if (SDL_GetKeyboardFocus() == nullptr) handler.OnDeactivateApp();
    }
}

void EventLoop::Dispatch(const SDL_Event& event, EventHandler& handler) {
    X11Window::TakeEvent(event);
    // The window manager may change the window's full screen without a size event SDL passes on first.
    if (X11Window::IsStateChange(event)) handler.OnWindowResized();
    bool taken = false;
    for (EventSink* sink : std::vector<EventSink*>(Sinks())) {
        if (sink->HandleEvent(event)) {
            taken = true;
            break;
        }
    }
    if (!taken) DispatchToMain(event, handler);
    // SDL hands the text of a long composition over to whoever receives the event.
    if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
}

void EventLoop::DispatchToMain(const SDL_Event& event, EventHandler& handler) {
    switch (event.type) {
        case SDL_QUIT:
            handler.OnCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != m_mainWindowId) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    handler.OnCloseRequest();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focusLostPending = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    handler.OnExposed();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    handler.OnWindowResized();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: {
                    m_focusLostPending = false;
                    SDL_Window* window = SDL_GetWindowFromID(m_mainWindowId);
                    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) == 0)
                        handler.OnActivate();
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.windowID == m_mainWindowId)
                Send(
                    Translator().OnKeyDown(ControlCharacter(event.key.keysym.sym), event.key.keysym.scancode),
                    handler);
            break;
        case SDL_TEXTINPUT:
            if (event.text.windowID == m_mainWindowId)
                Send(Translator().OnTextInput(event.text.text), handler);
            break;
        case SDL_TEXTEDITING:
            if (event.edit.windowID == m_mainWindowId)
                Send(Translator().OnTextEditing(event.edit.text, event.edit.start, event.edit.length),
                     handler);
            break;
        case SDL_TEXTEDITING_EXT:
            if (event.editExt.windowID == m_mainWindowId && event.editExt.text != nullptr)
                Send(
                    Translator().OnTextEditing(event.editExt.text, event.editExt.start, event.editExt.length),
                    handler);
            break;
        default:
            break;
    }
}

}  // namespace Platform

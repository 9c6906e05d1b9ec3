/*
 * Turns text and key input into SDL events for one window and passes the resulting raw messages to
 * the main frame. Type, Compose and Backspace only queue events; nothing reaches the frame until
 * Flush runs the loop with this object as its handler.
 */
#include "tests/support/TextEvents.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/TextCodec.h"

namespace TestSupport {

TextEvents::TextEvents(uint32_t windowId, CMainFrame& frame)
    : m_windowId(windowId), m_frame(frame), m_loop(windowId) {
    // Drops events left in the global queue, so the first Flush does not deliver input from before
    // this object.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TextEvents::~TextEvents() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void TextEvents::Type(const std::string& text) {
    const std::string utf8 = Platform::TextCodec::Cp932ToUtf8(text);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = m_windowId;
    // The zeroed event and the spared last byte keep the text terminated. SDL2's field has 32
    // bytes, so 31 are usable, enough for ten three-byte characters.
    std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

void TextEvents::Compose(const std::string& text, int start, int length) {
    const std::string utf8 = Platform::TextCodec::Cp932ToUtf8(text);
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    event.edit.windowID = m_windowId;
    std::strncpy(event.edit.text, utf8.c_str(), sizeof event.edit.text - 1);
    event.edit.start = start;
    event.edit.length = length;
    SDL_PushEvent(&event);
}

void TextEvents::Backspace() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = m_windowId;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    event.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&event);
}

void TextEvents::Flush() {
    m_loop.RunOnce(*this);
}

void TextEvents::OnRawMessage(const Platform::RawMessage& message) {
    m_frame.PreTranslateMessage(message.message, message.wParam, message.lParam);
}

}  // namespace TestSupport

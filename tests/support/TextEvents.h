#pragma once

#include <cstdint>
#include <string>

#include "engine/app/MainFrame.h"
#include "engine/platform/EventLoop.h"

namespace TestSupport {

// Text typed into a window the way the window system reports it: SDL events pushed to the queue and
// run through the program's event loop, whose character and input-method messages go to the main
// frame's listeners.
class TextEvents final : public Platform::EventHandler {
public:
    TextEvents(uint32_t windowId, CMainFrame& frame);
    ~TextEvents() override;

    // Committed or typed text (engine text, sent as UTF-8), as one text-input event.
    void Type(const std::string& text);
    // The input method's composition changed (an empty text ends it); start and length in characters.
    void Compose(const std::string& text, int start, int length);
    // The backspace key.
    void Backspace();
    // Runs the loop once over everything pushed so far (one batch of events).
    void Flush();

    void OnCloseRequest() override {}
    void OnEndRequest() override {}
    void OnDeactivateApp() override {}
    void OnActivate() override {}
    void OnExposed() override {}
    void OnRawMessage(const Platform::RawMessage& message) override;
    void OnIdle() override {}
    uint32_t IdleWaitMilliseconds() override { return 0; }

private:
    uint32_t m_windowId;
    CMainFrame& m_frame;
    Platform::EventLoop m_loop;
};

}  // namespace TestSupport

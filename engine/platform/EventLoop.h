#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/TextMessages.h"

union SDL_Event;

namespace Platform {

// What the game does with the events of its main window.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    // The close box, or the session asking the program to end.
    virtual void OnCloseRequest() = 0;
    // The system asks the program to end (a caught SIGTERM, SIGHUP or SIGINT): nobody is there to ask.
    virtual void OnEndRequest() = 0;
    // The program lost the keyboard focus to another program.
    virtual void OnDeactivateApp() = 0;
    // The main window got the focus and is not minimised.
    virtual void OnActivate() = 0;
    // Another program destroyed the main window: nothing can be drawn any more, and the game ends
    // through its shut-down without asking anyone.
    virtual void OnWindowDestroyed() {}
    // The window's size or its window-manager state changed: the window manager resized it or showed it
    // full screen (or back in a window).
    virtual void OnWindowResized() {}
    // The main window's pixels were lost (it was uncovered or restored): show the last frame again.
    virtual void OnExposed() = 0;
    // Characters and input-method messages, in the order they happened.
    virtual void OnRawMessage(const RawMessage& message) = 0;
    // No event is waiting: run the game's idle work (its frame tick).
    virtual void OnIdle() = 0;
    // How long the loop may sleep before the next idle call is useful (the time until the next frame).
    virtual uint32_t IdleWaitMilliseconds() = 0;
};

// Another window of the program (the debug window) that takes the events addressed to it.
class EventSink {
public:
    virtual ~EventSink() = default;
    // True when the event belonged to this sink's window and was taken.
    virtual bool HandleEvent(const SDL_Event& event) = 0;
};

// The program's message loop. Events are handled first; when none is waiting the idle work runs, and
// then the loop sleeps in the window system until an event arrives or the next frame is due, so an
// idle game does not keep a core busy.
class EventLoop {
public:
    explicit EventLoop(uint32_t mainWindowId);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Runs until Quit. Returns at once when Quit was called before.
    void Run(EventHandler& handler);
    // Handles every waiting event and runs the idle work once, without sleeping (tests).
    void RunOnce(EventHandler& handler);
    void Quit() { m_running = false; }
    bool IsRunning() const { return m_running; }

    // Sinks are tried in the order added before the main window sees an event.
    static void AddSink(EventSink* sink);
    static void RemoveSink(EventSink* sink);

private:
    void Dispatch(const SDL_Event& event, EventHandler& handler);
    void DispatchToMain(const SDL_Event& event, EventHandler& handler);
    void FinishBatch(EventHandler& handler);
    void Send(const std::vector<RawMessage>& messages, EventHandler& handler);

    uint32_t m_mainWindowId;
    bool m_running = true;
    bool m_focusLostPending = false;
};

}  // namespace Platform

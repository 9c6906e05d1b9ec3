/*
 * Drives the event loop with hand-made SDL events and real process signals, and checks which
 * handler callbacks come out. The fixture owns a hidden window whose id the loop is built with; a
 * test pushes events, runs one turn or the whole loop, then reads the counters of a recording
 * handler. Events carrying that id plus 100 stand for another window of the program. Event queue,
 * sinks, signal handling and text input belong to the whole process, so tests clear or undo what
 * they touch there.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/Window.h"

namespace {

// Counts the callbacks and keeps the raw messages in order of arrival. The loop pointer has to be
// set before a close request can arrive, because that callback goes through it.
struct RecordingHandler : Platform::EventHandler {
    Platform::EventLoop* loop = nullptr;
    int closes = 0;
    int ends = 0;
    int idles = 0;
    int activations = 0;
    int exposures = 0;
    std::vector<Platform::RawMessage> messages;
    uint32_t wait = 0;

    void OnCloseRequest() override {
        ++closes;
        // Quitting from inside the callback is what lets a test call Run and get control back.
        loop->Quit();
    }
    void OnEndRequest() override { ++ends; }
    void OnDeactivateApp() override {}
    void OnActivate() override { ++activations; }
    void OnExposed() override { ++exposures; }
    void OnRawMessage(const Platform::RawMessage& message) override { messages.push_back(message); }
    void OnIdle() override { ++idles; }
    uint32_t IdleWaitMilliseconds() override { return wait; }
};

class EventLoopTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_window.Create({.titleUtf8 = "loop", .visible = false}, &error)) << error;
        // Creating a window can queue events of its own, such as focus or exposure; left in the
        // queue, they would be counted along with the pushed ones.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void PushWindowEvent(uint32_t windowId, uint8_t kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }
    void PushText(uint32_t windowId, const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId;
        // The copy stops one byte short of the array, and the event starts zeroed, so the text
        // stays terminated even when it is cut.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }

    Platform::Window m_window;
};

TEST_F(EventLoopTest, EachCaughtEndSignalBecomesOneEndRequestAtTheNextTurn) {
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    // Takes away a signal that may still be pending from earlier, so the count for the first one
    // starts from nothing.
    Platform::TakeEndSignal();
    Platform::CatchEndSignals();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        handler.ends = 0;
        ASSERT_EQ(raise(signal), 0);  // still alive: the signal was caught
        loop.RunOnce(handler);
        EXPECT_EQ(handler.ends, 1);
        EXPECT_EQ(handler.closes, 0);
        // A second turn without a new signal shows that the first one used the request up, and
        // that an end request by itself leaves the loop running.
        loop.RunOnce(handler);
        EXPECT_EQ(handler.ends, 1);
        EXPECT_TRUE(loop.IsRunning());
    }
    // Each signal was caught once only: the next one would end the process.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction current {};
        // With no new action given, sigaction just reports the current one.
        sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(EventLoopTest, TheCloseBoxOfTheMainWindowIsACloseRequest) {
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    handler.wait = 5;
    PushWindowEvent(m_window.Id() + 100, SDL_WINDOWEVENT_CLOSE);  // another window's close box
    PushWindowEvent(m_window.Id(), SDL_WINDOWEVENT_CLOSE);
    // Run returns because the close callback quits the loop; the other window's event ahead in the
    // queue must add nothing to the count.
    loop.Run(handler);
    EXPECT_EQ(handler.closes, 1);
    EXPECT_FALSE(loop.IsRunning());
}

TEST_F(EventLoopTest, TheMainWindowGettingTheFocusIsAnActivationAndItsExposureAPaint) {
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    PushWindowEvent(m_window.Id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(m_window.Id() + 100, SDL_WINDOWEVENT_FOCUS_GAINED);  // another window of the program
    // Uncovered, the main window is painted again; another window's exposure is not the game's.
    PushWindowEvent(m_window.Id(), SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(m_window.Id() + 100, SDL_WINDOWEVENT_EXPOSED);
    loop.RunOnce(handler);
    EXPECT_EQ(handler.activations, 1);
    EXPECT_EQ(handler.exposures, 1);
}

TEST_F(EventLoopTest, AQuitEventIsACloseRequest) {
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop.RunOnce(handler);
    EXPECT_EQ(handler.closes, 1);
    EXPECT_EQ(handler.idles, 0);  // the loop ended before its idle work
}

TEST_F(EventLoopTest, IdleWorkRunsWhenNoEventIsWaiting) {
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    loop.RunOnce(handler);
    loop.RunOnce(handler);
    // Two turns over an empty queue give two idle calls, one per turn.
    EXPECT_EQ(handler.idles, 2);
    EXPECT_EQ(handler.closes, 0);
}

TEST_F(EventLoopTest, TypedTextReachesTheHandlerAsCharacterAndCommitMessages) {
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    // One SDL event mixes both kinds of text: 'a' becomes a single message and the three UTF-8
    // bytes of あ become four, which makes the five expected below. Text from the other window
    // would raise that number.
    PushText(m_window.Id(), "a\xE3\x81\x82");
    PushText(m_window.Id() + 100, "z");  // typed into another window
    loop.RunOnce(handler);
    namespace Wm = Platform::WindowMessage;
    // 'a' as a character; あ committed as an input method commits it.
    ASSERT_EQ(handler.messages.size(), 5u);
    EXPECT_EQ(handler.messages[0].message, Wm::Char);
    EXPECT_EQ(handler.messages[0].wParam, static_cast<uintptr_t>('a'));
    EXPECT_EQ(handler.messages[1].message, Wm::ImeStartComposition);
    EXPECT_EQ(handler.messages[3].message, Wm::ImeComposition);
    EXPECT_EQ(handler.messages[3].lParam, Wm::ResultString);
    EXPECT_EQ(handler.messages[4].message, Wm::ImeEndComposition);
    // The committed text is kept in CP932, where あ is the two bytes 0x82 0xA0.
    EXPECT_EQ(Platform::CurrentTextComposition().result, "\x82\xA0");
}

TEST_F(EventLoopTest, AnotherWindowTakesItsOwnEventsFirst) {
    struct Sink : Platform::EventSink {
        int taken = 0;
        // Returning true claims the event and keeps it from the handler; false lets it pass on.
        // This sink claims window events of any window, the main one included.
        bool HandleEvent(const SDL_Event& event) override {
            if (event.type != SDL_WINDOWEVENT) return false;
            ++taken;
            return true;
        }
    } sink;
    Platform::EventLoop::AddSink(&sink);
    // Registered twice on purpose: the single close event must still be delivered to the sink
    // once.
    Platform::EventLoop::AddSink(&sink);
    Platform::EventLoop loop(m_window.Id());
    RecordingHandler handler;
    handler.loop = &loop;
    PushWindowEvent(m_window.Id(), SDL_WINDOWEVENT_CLOSE);
    loop.RunOnce(handler);
    // The sink is a local object registered by address, so it is taken out before it goes out of
    // scope.
    Platform::EventLoop::RemoveSink(&sink);
    EXPECT_EQ(sink.taken, 1);
    EXPECT_EQ(handler.closes, 0);
}

TEST_F(EventLoopTest, SleepsUntilTheNextFrameInsteadOfSpinning) {
    Platform::EventLoop loop(m_window.Id());
    struct CountingHandler : RecordingHandler {
        // Set when the handler is constructed, just before Run, so the 100 ms cover the loop and
        // not the window's creation.
        uint32_t started = SDL_GetTicks();
        void OnIdle() override {
            ++idles;
            if (SDL_GetTicks() - started >= 100) loop->Quit();
        }
    } handler;
    handler.loop = &loop;
    handler.wait = 20;
    loop.Run(handler);
    // About five idle calls in 100 ms, not thousands.
    EXPECT_GE(handler.idles, 2);
    // A wait of 20 ms fits five times into 100 ms; the bounds of 2 and 15 leave room for a slow or
    // uneven scheduler and still catch a loop that spins.
    EXPECT_LE(handler.idles, 15);
}

TEST_F(EventLoopTest, TextInputStaysOnUntilTheLastEntryThatStartedItStops) {
    Platform::StartTextInput();
    Platform::StartTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Platform::StopTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the other entry still types";
    Platform::StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
    Platform::StopTextInput();  // one stop too many changes nothing
    // Were the surplus stop held against later starts, this one would merely cancel it and typing
    // would stay off.
    Platform::StartTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Platform::StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace

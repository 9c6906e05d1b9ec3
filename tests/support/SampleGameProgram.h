#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/QuelmarApp.h"
#include "engine/platform/EventLoop.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

// The real program started in this process on a copy of the built sample game (CopySampleGame), its
// message boxes answered silently and its input read from fake devices; the test turns its event loop
// one frame at a time on its own clock.
class SampleGameProgram {
public:
    // Starts the program from `game`'s Module folder with the pointer at (x, y); a fatal test failure
    // when it does not start.
    void Start(const TempDir& game, int pointerX = 0, int pointerY = 0);
    // The same with the input read from SDL events pushed to the window, as a player's mouse and keys
    // make them (`injected`), and the messages of its message boxes kept in `messages`.
    void StartWithInjectedInput(const TempDir& game);
    // Ends the program; nothing when it never started.
    void Stop();
    void RunOnce() { loop->RunOnce(app); }

    CQuelmarApp app;
    std::unique_ptr<Platform::EventLoop> loop;
    FakeInputDevices* input = nullptr;  // owned by the input manager
    InjectedInput* injected = nullptr;  // owned by the input manager
    std::vector<std::string> messages;

private:
    void Launch();
};

}  // namespace TestSupport

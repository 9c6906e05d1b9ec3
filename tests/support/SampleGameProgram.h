#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/QuelmarApp.h"
#include "engine/platform/EventLoop.h"
#include "tests/support/FakeInputDevices.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/ScopedEnvironment.h"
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
    // A left click at a point of the game picture: the pointer moves there, the button goes down and
    // comes up, with `frame` run after each step (the test's frame, which moves its clock).
    void Click(int x, int y, const std::function<void()>& frame);

    // Where a test copies the game (CopySampleGame), and the player's own folders: the save folder and
    // the instance lock live below `player` while the program lives.
    TempDir game;
    TempDir player;
    ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", player.Path().string()};
    ScopedEnvironment dataFolder{"XDG_DATA_HOME", player.Path().string()};
    CQuelmarApp app;
    std::unique_ptr<Platform::EventLoop> loop;
    FakeInputDevices* input = nullptr;  // owned by the input manager
    InjectedInput* injected = nullptr;  // owned by the input manager
    std::vector<std::string> messages;

private:
    void Launch();
};

}  // namespace TestSupport

/*
 * Runs the whole program inside a test process. Both start methods set the executable path, go
 * through Launch, and then give the input manager a fake device set; Stop undoes this and clears
 * the pointers to the devices.
 */
#include "tests/support/SampleGameProgram.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/MainFrame.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/MessageBox.h"
#include "tests/support/SampleGameCopy.h"

namespace TestSupport {

void SampleGameProgram::Launch() {
    // The handler captures this object, so Stop has to remove it before the object is destroyed.
    Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                          const std::string& text) { messages.push_back(text); });
    RegisterAgainWhenTaken();  // another program of this process may have taken them
    ASSERT_TRUE(app.InitInstance());
    loop = std::make_unique<Platform::EventLoop>(app.m_pMainWnd->GetWindow().Id());
    app.m_pMainWnd->SetEventLoop(loop.get());
}

void SampleGameProgram::StartWithInjectedInput(const TempDir& game) {
    app.m_executablePath = (game.Path() / "Module" / "FennaFenna").string();
    // A failed ASSERT inside Launch returns from Launch only; this wrapper ends the start here as
    // well.
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto devices = std::make_unique<InjectedInput>(app.m_pMainWnd->GetWindow().Id());
    // The plain pointer is taken before the move, which hands ownership to the input manager.
    injected = devices.get();
    ASSERT_TRUE(Input::InputManager::instance->Initialize(std::move(devices)));
    // Drops events queued during start-up, so that the test begins with only its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SampleGameProgram::Start(const TempDir& game, int pointerX, int pointerY) {
    app.m_executablePath = (game.Path() / "Module" / "FennaFenna").string();
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto devices = std::make_unique<FakeInputDevices>();
    input = devices.get();
    input->pointerX = pointerX;
    input->pointerY = pointerY;
    ASSERT_TRUE(Input::InputManager::instance->Initialize(std::move(devices)));
}

void SampleGameProgram::Click(int x, int y, const std::function<void()>& frame) {
    // Each step gets its own frame, so the program sees the move, the press and the release as
    // separate states.
    input->pointerX = x;
    input->pointerY = y;
    frame();
    input->buttons[0] = 0x80;
    frame();
    input->buttons[0] = 0;
    frame();
}

void SampleGameProgram::Stop() {
    if (app.m_pMainWnd != nullptr) app.m_pMainWnd->SetEventLoop(nullptr);
    app.ExitInstance();
    input = nullptr;
    injected = nullptr;
    Platform::SetMessageBoxHandler({});
}

}  // namespace TestSupport

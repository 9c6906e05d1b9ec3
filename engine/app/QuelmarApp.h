#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/EventLoop.h"
#include "engine/platform/SingleInstance.h"

class CMainFrame;

// The game program: one running copy per user, the main frame, the message loop whose idle work is the
// frame tick, and the exit.
class CQuelmarApp : public Platform::EventHandler {
public:
    // The program's title (caption search string of the single instance) and the fixed id in front of it.
    static const char* const kTitle;
    static const char* const kInstanceId;
    // The name the desktop knows the program by: the window class (WM_CLASS, res_name and res_class),
    // which a desktop entry names as its StartupWMClass.
    static const char* const kApplicationId;
    // The window icon, beside the program.
    static const char* const kIconFileName;
    // The sizes of the icon in the folder "icons" beside the program (icons/FennaFenna-<size>.png).
    static const int kIconSizes[7];

    CQuelmarApp();
    ~CQuelmarApp() override;

    // The start-up steps; false ends the program at once (a second copy, or no window system).
    bool InitInstance();
    // Gives the single-instance lock back and ends the window system; returns the exit code.
    int ExitInstance();
    // Runs the frame tick on the main frame's view; always asks for more idle time.
    bool OnIdle(long count);
    // InitInstance, the message loop, ExitInstance: the whole life of the program.
    int Run();

    CMainFrame* m_pMainWnd = nullptr;
    // The program's own path (UTF-8) when empty (tests start the game for a tree of their own).
    std::string m_executablePath;
    // How long a second start waits for the running copy's answer (tests shorten it).
    int m_instanceAnswerWaitMs = Platform::SingleInstance::kAnswerWaitMs;

    // Platform::EventHandler
    void OnCloseRequest() override;
    void OnEndRequest() override;
    void OnDeactivateApp() override;
    void OnActivate() override;
    void OnExposed() override;
    void OnWindowDestroyed() override;
    void OnWindowResized() override;
    void OnRawMessage(const Platform::RawMessage& message) override;
    void OnIdle() override;
    uint32_t IdleWaitMilliseconds() override;

private:
    Platform::SingleInstance m_singleInstance;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_videoStarted = false;
    // 1 when the game ends because its window could not be opened; 0 otherwise.
    int m_exitCode = 0;
};

#include "engine/app/QuelmarApp.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/MainFrame.h"
#include "engine/core/debug/DebugManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryPolicy.h"
#include "engine/platform/MessageBox.h"

const char* const CQuelmarApp::kTitle = "FENNA=FENNA";
const char* const CQuelmarApp::kInstanceId = "{8C3F1B2E-5A47-4D19-B6E0-7F2A9C4D13E5}";
const char* const CQuelmarApp::kApplicationId = "FennaFenna";
const char* const CQuelmarApp::kIconFileName = "FennaFenna.png";
const int CQuelmarApp::kIconSizes[7] = {16, 24, 32, 48, 64, 128, 256};

namespace {

// The start-failure box: this line, then the reason.
const char* const kStartFailed = "ゲームを開始できません。";

// Shown by a second start when the running copy does not answer (it may be showing a message).
const char* const kNoAnswer =
    "ゲームは既に起動していますが、応答がありません。表示中のメッセージを閉じるか、"
    "起動中のゲームを終了してから、もう一度起動してください。";

// Said on standard error, where a player who started the game from a terminal sees it, whenever the
// game ends because its window cannot be opened.
void ReportNoWindow(const std::string& reason) {
    std::fprintf(stderr, "%s: cannot open the game window: %s\n", CQuelmarApp::kTitle, reason.c_str());
}

void ShowStartFailure(const std::string& reason) {
    Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, CQuelmarApp::kTitle,
                             std::string(kStartFailed) + "\n" + reason);
}

}  // namespace

CQuelmarApp::CQuelmarApp() {
    Platform::SetApplicationId(kApplicationId);
}

CQuelmarApp::~CQuelmarApp() {
    m_frame.reset();
    m_singleInstance.Release();
}

bool CQuelmarApp::InitInstance() {
    // Before anything is loaded: the pictures, frames and sounds decoded on the way to the title must
    // not leave the heap holding their pages for good.
    Platform::ReturnLargeBlocksOnFree();
    // A second start asks the running copy to come to the front and ends without a window; when that
    // copy does not answer, the player hears why nothing opens.
    const Platform::SingleInstance::Result instance =
        m_singleInstance.Acquire(kInstanceId, kTitle, m_instanceAnswerWaitMs);
    if (instance == Platform::SingleInstance::Result::AlreadyRunning) return false;
    if (instance == Platform::SingleInstance::Result::NoAnswer) {
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Warning, kTitle, kNoAnswer);
        return false;
    }

    std::string error;
    if (!Platform::StartVideo(&error)) {
        ReportNoWindow(error);
        ShowStartFailure("画面を開けません。(" + error + ")");
        m_exitCode = 1;
        return false;
    }
    m_videoStarted = true;

    m_frame = std::make_unique<CMainFrame>();
    m_pMainWnd = m_frame.get();
    m_frame->GetView().m_executablePath = m_executablePath;
    // Creating the frame creates the view, and the view's creation starts the whole engine.
    if (!m_frame->Create(kTitle)) {
        ReportNoWindow("the window system refused it");
        m_exitCode = 1;
        m_frame.reset();
        m_pMainWnd = nullptr;
        return false;
    }
    // Started, but with nothing to show (no first scene): the player hears why and the game ends
    // through its normal shut-down.
    if (const std::string reason = m_frame->GetView().m_startFailure; !reason.empty()) {
        ShowStartFailure(reason);
        m_exitCode = 1;
        m_frame.reset();
        m_pMainWnd = nullptr;
        return false;
    }
    // The icon in every size the desktop may show; without them the single picture beside the
    // program, and without that the game still runs, with the desktop's default icon.
    if (IO::FileManager::instance != nullptr) {
        const std::string folder = IO::FileManager::instance->GetPath(IO::FileManager::Executable);
        std::vector<std::string> sizes;
        for (const int size : kIconSizes)
            sizes.push_back(folder + "icons\\FennaFenna-" + std::to_string(size) + ".png");
        if (m_frame->SetIconsFromFiles(sizes) == 0) m_frame->SetIconFromFile(folder + kIconFileName);
    }
    m_frame->ShowWindow();
    return true;
}

int CQuelmarApp::ExitInstance() {
    m_frame.reset();
    m_pMainWnd = nullptr;
    m_singleInstance.Release();
    if (m_videoStarted) {
        Platform::StopVideo();
        m_videoStarted = false;
    }
    return m_exitCode;
}

bool CQuelmarApp::OnIdle(long) {
    if (m_pMainWnd == nullptr || !m_pMainWnd->IsOpen() || m_pMainWnd->IsWindowLost()) return true;
    if (m_singleInstance.TakeRaiseRequest()) m_pMainWnd->GetWindow().Raise();
    m_pMainWnd->GetView().Tick();
    // The debug window is drawn and refreshed between frames, as a modeless dialog would be.
    if (Debug::DebugManager::instance != nullptr)
        Debug::DebugManager::instance->OnIdle(Platform::Clock::Now());
    return true;
}

int CQuelmarApp::Run() {
    // Caught before anything starts: a signal during start-up then ends the game once it is up.
    Platform::CatchEndSignals();
    if (!InitInstance()) return ExitInstance();
    if (m_pMainWnd != nullptr && m_pMainWnd->IsOpen()) {
        Platform::EventLoop loop(m_pMainWnd->GetWindow().Id());
        m_pMainWnd->SetEventLoop(&loop);
        loop.Run(*this);
        m_pMainWnd->SetEventLoop(nullptr);
    }
    return ExitInstance();
}

void CQuelmarApp::OnCloseRequest() {
    if (m_pMainWnd != nullptr) m_pMainWnd->OnClose();
}

void CQuelmarApp::OnEndRequest() {
    // Logout or shut-down: no question to the player, but the normal shut-down, which saves.
    if (m_pMainWnd != nullptr) m_pMainWnd->AllowCloseAndClose();
}

void CQuelmarApp::OnDeactivateApp() {
    if (m_pMainWnd != nullptr) m_pMainWnd->OnActivateApp(false);
}

void CQuelmarApp::OnActivate() {
    if (m_pMainWnd != nullptr) m_pMainWnd->OnActivate();
}

void CQuelmarApp::OnExposed() {
    if (m_pMainWnd != nullptr && m_pMainWnd->IsOpen() && !m_pMainWnd->IsWindowLost())
        m_pMainWnd->GetView().OnPaint();
}

void CQuelmarApp::OnWindowDestroyed() {
    if (m_pMainWnd != nullptr) m_pMainWnd->OnWindowDestroyed();
}

void CQuelmarApp::OnWindowResized() {
    if (m_pMainWnd != nullptr) m_pMainWnd->OnWindowResized();
}

void CQuelmarApp::OnRawMessage(const Platform::RawMessage& message) {
    if (m_pMainWnd != nullptr)
        m_pMainWnd->PreTranslateMessage(message.message, message.wParam, message.lParam);
}

void CQuelmarApp::OnIdle() {
    OnIdle(0);
}

uint32_t CQuelmarApp::IdleWaitMilliseconds() {
    if (m_pMainWnd == nullptr || !m_pMainWnd->IsOpen()) return 0;
    return m_pMainWnd->GetView().MillisecondsUntilNextFrame();
}

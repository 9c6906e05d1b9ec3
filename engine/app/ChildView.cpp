/*
 * Starts the engine's services, runs one frame of the game per due tick and takes the services
 * down again. StartEngine builds files, settings, graphics, input and scenes in that order,
 * because later steps read what earlier ones made, such as the window size and frame rate from the
 * settings. Tick then asks m_fpsManager whether a frame is due, and updates and draws through
 * m_pSceneManager. A start that cannot go on leaves its reason in m_startFailure instead of
 * throwing.
 */
#include "engine/app/ChildView.h"

#include "engine/app/MainFrame.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/shell/MainWindow.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureException.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBox.h"
#include "engine/scenes/SceneManager.h"

const char* const CChildView::kMessageBoxTitle = Shell::kMessageBoxTitle;

CChildView::CChildView() = default;

CChildView::~CChildView() {
    if (m_started) StopEngine();
}

void CChildView::OnCreate(CMainFrame* frame) {
    m_pFrame = frame;
    StartEngine();
}

void CChildView::OnDestroy() {
    StopEngine();
}

void CChildView::LoadSettings() {
    // Not deleted here even when Load throws: StartEngine reads the settings through the instance
    // straight afterwards, and StopEngine deletes it.
    auto* settings = new Setting::SettingManager();
    try {
        settings->Load();
    } catch (...) {
        // Start-up goes on with the records read before the fault; the others keep their defaults.
        Platform::ShowMessageBox(Platform::MessageBoxIcon::Error, kMessageBoxTitle,
                                 Setting::SettingManager::DescribeLoadFailure(std::current_exception()));
    }
}

void CChildView::StartEngine() {
    // Set before any service exists, so that a start cut short by an exception is still undone by
    // StopEngine from the destructor.
    m_started = true;
    // The timer resolution needs no raising here: the clock is in whole milliseconds already.
    if (m_executablePath.empty())
        new IO::FileManager();
    else
        new IO::FileManager(m_executablePath);
    LoadSettings();
    const Setting::SystemSetting& system = Setting::SettingManager::instance->System;
    if (m_pFrame != nullptr) m_pFrame->SetWindowText(system.Window.Title);

    auto* graphics = new Drawing::DirectXGraphics();
    // Read when called, not now: the preference object may not exist yet, and 0 stands in until it
    // does.
    graphics->m_fullscreenPreference = [] {
        return Variable::Preference::instance != nullptr ? Variable::Preference::instance->fullscreen : 0;
    };
    graphics->m_backgroundColor = system.BackgroundColor;
    const bool drawing = graphics->Initialize(m_pFrame != nullptr ? &m_pFrame->GetWindow() : nullptr,
                                              system.Window.Size.Width, system.Window.Size.Height);
    // Without the picture of the game size every frame is drawn into, the window stays black.
    if (drawing && (graphics->m_pScreen == nullptr || graphics->m_pScreen->m_pRenderTarget == nullptr))
        m_startFailure = "画面の大きさ " + std::to_string(system.Window.Size.Width) + "×" +
                         std::to_string(system.Window.Size.Height) +
                         " で描画できません。（設定ファイルの Window の Size）";

    auto* input = new Input::InputManager();
    if (m_pFrame != nullptr) input->Initialize(m_pFrame->GetWindow());

    m_pSceneManager = m_createSceneManager ? m_createSceneManager() : new Scenes::SceneManager();
    CMainFrame* frame = m_pFrame;
    m_pSceneManager->m_requestClose = [frame] {
        if (frame != nullptr) frame->AllowCloseAndClose();
    };
    m_pSceneManager->Initialize();
    // A drawing failure found above is kept; the scene manager's reason is taken only when there
    // is none.
    if (m_startFailure.empty()) m_startFailure = m_pSceneManager->m_startFailure;

    m_fpsManager.Start(system.GameFps, Platform::Clock::Now());
}

void CChildView::StopEngine() {
    // Makes a second call harmless, as when OnDestroy has run and the destructor follows.
    if (!m_started) return;
    m_started = false;
    // Scenes go first, while the services they were started on still exist.
    if (m_pSceneManager != nullptr) {
        m_pSceneManager->Terminate();
        delete m_pSceneManager;
        m_pSceneManager = nullptr;
    }
    delete Input::InputManager::instance;
    if (Drawing::DirectXGraphics::instance != nullptr) {
        Drawing::DirectXGraphics::instance->Release();
        delete Drawing::DirectXGraphics::instance;
    }
    delete Setting::SettingManager::instance;
    delete IO::FileManager::instance;
}

void CChildView::Tick() {
    try {
        if (m_fpsManager.Wait() == 0) return;
        if (Input::InputManager::instance != nullptr) Input::InputManager::instance->Update();
        m_fpsManager.ResetSecondIfElapsed(Platform::Clock::Now());
        if (m_pSceneManager != nullptr) {
            const uint64_t start = Platform::Clock::SteadyMicroseconds();
            m_pSceneManager->Update();
            // While the story skips, more updates run before the frame is drawn, each one a whole
            // frame of the game's rules, as long as they and the drawing fit in the frame's time.
            const uint64_t budget = static_cast<uint64_t>(m_fpsManager.m_period * 1000.0f * 0.8f);
            // `update` counts the updates already run, so the divisor is never zero and the total
            // stops at 16. With a budget of 16000, updates of 3000 and a last draw of 4000, the
            // sum is 10000, 13000, then 16000, which still passes; after the fourth update it is
            // 19000 and the loop ends.
            for (int update = 1; update < kMostUpdatesPerFrame && m_pSceneManager->UpdatesFast(); ++update) {
                const uint64_t now = Platform::Clock::SteadyMicroseconds();
                const uint64_t perUpdate = (now - start) / static_cast<uint64_t>(update);
                if (now - start + perUpdate + m_lastDrawMicroseconds > budget) break;
                m_pSceneManager->Update();
            }
            const uint64_t drawStart = Platform::Clock::SteadyMicroseconds();
            m_pSceneManager->Draw();
            // Kept as the next frame's estimate of drawing time; it is 0 before the first draw.
            m_lastDrawMicroseconds = Platform::Clock::SteadyMicroseconds() - drawStart;
        }
        m_fpsManager.CountFrame();
    } catch (Drawing::TextureException* error) {
        // This exception is thrown as a pointer, so the handler must free it; the catch-all below
        // could not.
        delete error;
    } catch (...) {
        // The rest of this frame is skipped; the next tick runs normally.
    }
}

void CChildView::OnPaint() {
    try {
        // Presents without updating, so repainting does not advance the game.
        if (m_pSceneManager != nullptr) m_pSceneManager->PresentLastFrame();
    } catch (...) {
        // The next frame paints the window anyway.
    }
}

uint32_t CChildView::MillisecondsUntilNextFrame() const {
    return m_fpsManager.MillisecondsUntilDue(Platform::Clock::Now());
}

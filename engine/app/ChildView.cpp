#include "engine/app/ChildView.h"

#include "engine/app/MainFrame.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureException.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBox.h"
#include "engine/scenes/SceneManager.h"

const char* const CChildView::kMessageBoxTitle = "FENNA=FENNA";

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
    graphics->m_fullscreenPreference = [] {
        return Variable::Preference::instance != nullptr ? Variable::Preference::instance->fullscreen : 0;
    };
    graphics->m_backgroundColor = system.BackgroundColor;
    graphics->Initialize(m_pFrame != nullptr ? &m_pFrame->GetWindow() : nullptr, system.Window.Size.Width,
                         system.Window.Size.Height);

    auto* input = new Input::InputManager();
    if (m_pFrame != nullptr) input->Initialize(m_pFrame->GetWindow());

    m_pSceneManager = m_createSceneManager ? m_createSceneManager() : new Scenes::SceneManager();
    CMainFrame* frame = m_pFrame;
    m_pSceneManager->m_requestClose = [frame] {
        if (frame != nullptr) frame->AllowCloseAndClose();
    };
    m_pSceneManager->Initialize();

    m_fpsManager.Start(system.GameFps, Platform::Clock::Now());
}

void CChildView::StopEngine() {
    if (!m_started) return;
    m_started = false;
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
            m_pSceneManager->Update();
            m_pSceneManager->Draw();
        }
        m_fpsManager.CountFrame();
    } catch (Drawing::TextureException* error) {
        delete error;
    } catch (...) {
        // The rest of this frame is skipped; the next tick runs normally.
    }
}

void CChildView::OnPaint() {
    try {
        if (m_pSceneManager != nullptr) m_pSceneManager->PresentLastFrame();
    } catch (...) {
        // The next frame paints the window anyway.
    }
}

uint32_t CChildView::MillisecondsUntilNextFrame() const {
    return m_fpsManager.MillisecondsUntilDue(Platform::Clock::Now());
}

#include "engine/app/MainFrame.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/ConfigScene.h"

namespace {

bool FullscreenPreferenceKnown() {
    return Variable::Preference::instance != nullptr && Drawing::DirectXGraphics::instance != nullptr;
}

}  // namespace

CMainFrame::CMainFrame() {
    Shell::IMainWindow::current = this;
}

CMainFrame::~CMainFrame() {
    DestroyWindow();
    if (Shell::IMainWindow::current == this) Shell::IMainWindow::current = nullptr;
}

bool CMainFrame::Create(const std::string& title) {
    // Not resizable, caption, close and minimise boxes, no menu; the client area is fixed whatever the
    // game size, and a differing game size brings the window to it on the first activation or reset.
    std::string error;
    if (!m_window.Create({.titleUtf8 = Platform::TextCodec::Cp932ToUtf8(title),
                          .clientWidth = kClientWidth,
                          .clientHeight = kClientHeight,
                          .visible = false,
                          .centred = true},
                         &error))
        return false;
    m_wndView.OnCreate(this);
    return true;
}

void CMainFrame::ShowWindow() {
    m_window.Show();
}

void CMainFrame::DestroyWindow() {
    if (m_wndView.IsStarted()) m_wndView.OnDestroy();
    m_window.Destroy();
    if (m_pLoop != nullptr) m_pLoop->Quit();
}

void CMainFrame::SetWindowText(const std::string& title) {
    m_window.SetTitleUtf8(Platform::TextCodec::Cp932ToUtf8(title));
}

bool CMainFrame::SetIconFromFile(const std::string& path) {
    Platform::Image icon;
    if (!Platform::Image::LoadFile(Platform::FileSystem::NativePath(path), &icon)) {
        Debug::Log("window icon not loaded (%s)", path.c_str());
        return false;
    }
    if (!m_window.SetIcon(icon)) {
        Debug::Log("window icon not set (%s)", path.c_str());
        return false;
    }
    return true;
}

int CMainFrame::SetIconsFromFiles(const std::vector<std::string>& paths) {
    std::vector<Platform::Image> icons;
    for (const std::string& path : paths) {
        Platform::Image icon;
        if (Platform::Image::LoadFile(Platform::FileSystem::NativePath(path), &icon))
            icons.push_back(std::move(icon));
    }
    if (icons.empty() || !m_window.SetIcons(icons)) return 0;
    return static_cast<int>(icons.size());
}

void CMainFrame::AddMessageListener(uint32_t message, IMessageListener* listener) {
    std::vector<IMessageListener*>& list = m_messageListeners[message];
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void CMainFrame::RemoveMessageListener(uint32_t message, IMessageListener* listener) {
    const auto found = m_messageListeners.find(message);
    if (found == m_messageListeners.end()) return;
    std::vector<IMessageListener*>& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) m_messageListeners.erase(found);
}

void CMainFrame::PreTranslateMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const auto found = m_messageListeners.find(message);
    if (found == m_messageListeners.end()) return;
    // A listener may take itself off while it is being told; work on a copy of the list.
    const std::vector<IMessageListener*> listeners = found->second;
    for (IMessageListener* listener : listeners) listener->OnMessage(this, message, wParam, lParam);
}

void CMainFrame::OnClose() {
    if (m_bCloseAllowed != 0) {
        DestroyWindow();
        return;
    }
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    if (scenes != nullptr && scenes->m_pCurrentScene != nullptr) {
        scenes->m_pCurrentScene->AskGameEnd();
        return;
    }
    // With no scene to ask (the start scene is not registered, or start-up failed) nothing could ever
    // allow the close: the player would have no way to end the game. Close at once.
    DestroyWindow();
}

void CMainFrame::AllowCloseAndClose() {
    m_bCloseAllowed = 1;
    // Posted rather than run here: this is called from inside the frame tick, which must finish
    // before the engine goes.
    if (m_window.IsOpen()) Platform::PostCloseRequest(m_window.Id());
}

void CMainFrame::OnActivateApp(bool active) {
    if (active || !FullscreenPreferenceKnown() || Variable::Preference::instance->fullscreen == 0) return;
    Drawing::DirectXGraphics::instance->SetWindowedParameters();
    if (m_bCloseAllowed != 0) return;
    Variable::Preference::instance->fullscreen = 0;
    // An open options screen shows the full-screen option off again.
    if (Scenes::SceneManager* scenes = Scenes::SceneManager::instance)
        if (auto* config = dynamic_cast<Scenes::ConfigScene*>(scenes->m_pCurrentScene))
            config->LoadFromPreference();
}

void CMainFrame::OnActivate() {
    if (!FullscreenPreferenceKnown() || Variable::Preference::instance->fullscreen == 1) return;
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    int width = 0;
    int height = 0;
    m_window.GetClientSize(&width, &height);
    if (width != graphics->m_gameWidth || height != graphics->m_gameHeight) graphics->SetWindowedParameters();
}

void CMainFrame::OnWindowDestroyed() {
    m_windowLost = true;
    AllowCloseAndClose();
}

void CMainFrame::OnWindowResized() {
    if (!m_window.IsOpen()) return;
    const bool byWindowManager = m_window.FullscreenByWindowManager();
    if (byWindowManager == m_fullscreenByWindowManager) return;
    m_fullscreenByWindowManager = byWindowManager;
    // The game's own switch (SDL's full-screen flag is what the last reset asked) arriving, or an
    // earlier notice that the window manager has now carried out.
    if (byWindowManager == m_window.IsFullscreen() || !FullscreenPreferenceKnown()) return;
    Variable::Preference* preference = Variable::Preference::instance;
    if ((preference->fullscreen != 0) == byWindowManager) return;
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (byWindowManager) {
        // Without a full-screen mode the preference stays off and the window is brought back.
        preference->fullscreen = graphics->SetFullScreenParameters() ? 1 : 0;
    } else {
        preference->fullscreen = 0;
        graphics->SetWindowedParameters();
    }
    // An open options screen shows the full-screen option as it now is.
    if (Scenes::SceneManager* scenes = Scenes::SceneManager::instance)
        if (auto* config = dynamic_cast<Scenes::ConfigScene*>(scenes->m_pCurrentScene))
            config->LoadFromPreference();
}

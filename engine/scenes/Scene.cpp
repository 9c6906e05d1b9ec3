/*
 * Supplies the default behaviour of a screen, mostly by passing work to its layout and to the
 * scene manager. The common buttons lead to the Ask methods, which only open the manager's dialog
 * and return. The answer comes back in a later manager update through OnDialogResult, which
 * changes the scene or asks for the program to close. Without a scene manager, the questions and
 * the return to the parent do nothing.
 */
#include "engine/scenes/Scene.h"

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/GameEndVoice.h"
#include "engine/scenes/SceneManager.h"

namespace Scenes {

Scene::Scene() {
    // Only registers the scene: Initialize is virtual and runs later from the manager, once the
    // derived constructor has finished and its override can be reached.
    if (SceneManager::instance != nullptr) SceneManager::instance->AddScene(this);
}

Scene::~Scene() = default;

void Scene::Initialize() {
    SetupCamera();
}

void Scene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
}

void Scene::Update() {
    m_layout.Update();
}

void Scene::BindCommonButtons() {
    using Handler = Utility::Delegate<Scene, Controls::Control>;
    for (Objects::Object* child : m_layout.m_children) {
        auto* button = dynamic_cast<Controls::Button*>(child);
        if (button == nullptr) continue;
        Handler::Method method = nullptr;
        if (button->m_name == "!_title")
            method = &Scene::OnTitleButton;
        else if (button->m_name == "!_quit")
            method = &Scene::OnQuitButton;
        else if (button->m_name == "!_back")
            method = &Scene::OnBackButton;
        // Buttons with other names are left as they are, for the screen itself to bind.
        if (method == nullptr) continue;
        button->m_decideEffect = "拡大";
        button->AddHandler(Controls::Decided, new Handler(this, method));
    }
}

void Scene::SetupCamera() {
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (graphics != nullptr) SetupCamera(graphics->m_gameWidth, graphics->m_gameHeight);
}

void Scene::SetupCamera(int width, int height) {
    m_camera.SetupFixed(width, height);
}

void Scene::ApplyCamera(Drawing::Camera& camera, Platform::GraphicsDevice* device) {
    camera.Apply(device);
}

void Scene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
}

void Scene::AskTitle() {
    if (SceneManager::instance == nullptr) return;
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    // Replaces a dialog that is already open. The name given here is what OnDialogResult later
    // compares.
    SceneManager::instance->ShowDialog("Title", settings != nullptr ? settings->Dialog.Messages.Title : "");
}

void Scene::AskGameEnd() {
    if (SceneManager::instance == nullptr) return;
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    SceneManager::instance->ShowDialog("GameEnd", settings != nullptr ? settings->Dialog.Messages.End : "");
}

void Scene::ReturnToParent() {
    if (SceneManager::instance != nullptr) SceneManager::instance->ReturnToParent(this);
}

const char* const Scene::kCannotGoOnDialog = "CannotGoOn";

void Scene::TellCannotGoOn(const std::string& reason) {
    Debug::Log("the game cannot go on: %s", reason.c_str());
    if (SceneManager::instance == nullptr) return;
    SceneManager::instance->ShowDialog(kCannotGoOnDialog,
                                       "ゲームを続けられません。<br>" + reason + "<br>タイトルに戻ります。");
}

void Scene::OnDialogResult(const std::string& dialogName, int result) {
    SceneManager* manager = SceneManager::instance;
    if (dialogName == kCannotGoOnDialog && result != 0) {
        // Any answer becomes a "yes" to "Title". The call is virtual, so a screen that overrides
        // OnDialogResult sees this second result too.
        OnDialogResult("Title", 2);
        return;
    }
    if (result != 2 || manager == nullptr) return;
    if (dialogName == "Title") {
        if (manager->m_sceneFactories.count("TitleScene") == 0) {
            // Closing the other scenes first would lose the game under way with nowhere to go.
            Debug::Log("Title: no scene is registered as TitleScene");
            return;
        }
        // Must run before CreateScene: it deletes all scenes but the current one, and a new title,
        // registered but not yet current, would go with them.
        manager->CloseOtherScenes();
        Scene* title = manager->CreateScene("TitleScene");
        // This scene is only queued for deletion here, so it is still alive while the handler
        // returns.
        if (title != nullptr) manager->ChangeScene(this, title);
    } else if (dialogName == "GameEnd") {
        // Blocks until the voice has ended or timed out, so the close request comes after it.
        PlayGameEndVoice();
        if (manager->m_requestClose) manager->m_requestClose();
    }
}

void Scene::PlayGameEndVoice() {
    GameEndVoice::Play();
}

void Scene::OnKeyDown(int keyCode) {
    m_layout.OnKeyDown(keyCode);
    // The manager sends a key to the open dialog and to the scene as well. Without this check, the
    // Enter that answers a question could also decide a button beneath it.
    if (SceneManager::instance == nullptr || SceneManager::instance->m_pDialog == nullptr)
        m_layout.HandleFocusKey(keyCode);
}

void Scene::OnRightButtonUp(const Input::Point& point) {
    m_layout.OnRightButtonUp(point);
    // A missing part gives a null cast, and a scene without a parent stays where it is.
    if (dynamic_cast<Controls::Button*>(m_layout.FindPart("!_back")) != nullptr) ReturnToParent();
}

// Goes through the virtual AskTitle, so a screen that overrides it changes what the button does.
void Scene::OnTitleButton(Controls::Control*) {
    AskTitle();
}
void Scene::OnQuitButton(Controls::Control*) {
    AskGameEnd();
}
void Scene::OnBackButton(Controls::Control*) {
    ReturnToParent();
}

}  // namespace Scenes

/*
 * Makes the story scene, switches to it and starts its conductor within a single Update, in the
 * order the conductor needs: change, clear the pending scenes, initialise, start.
 */
#include "engine/screens/TestScene.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ScenarioScene.h"

namespace Scenes {
namespace {

const SceneRegistration<TestScene> kRegistration("TestScene");

}  // namespace

void TestScene::Initialize() {
    SetupCamera();
}

void TestScene::Finalize() {
    m_objectManager.DeleteAll();
}

void TestScene::Update() {
    m_objectManager.Update();
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    auto* story = dynamic_cast<ScenarioScene*>(manager->CreateScene(ScreenNames::kFennaFennaScenarioScene));
    // Nothing has been switched yet at this point, so a failed creation leaves this scene running
    // and the next Update tries again.
    if (story == nullptr) return;
    manager->ChangeScene(this, story);
    // Initialised now, so that its conductor starts in this update.
    manager->ClearPendingScenes();
    story->Initialize();
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    // Without settings the conductor is started with an empty script name.
    story->m_conductor.Start(settings != nullptr ? settings->System.StartScriptFile : "");
}

void TestScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_objectManager.Draw();
}

}  // namespace Scenes

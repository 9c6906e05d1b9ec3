/*
 * Plays one movie through a MovieBoard and moves on to FictionScene. The end of the movie, seen in
 * Update, and the player's input both go through GoToFiction.
 */
#include "engine/screens/LogoScene.h"

#include "engine/objects/ImageResources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/screens/SkipKeys.h"

namespace Scenes {
namespace {
const SceneRegistration<LogoScene> kRegistration("LogoScene");
}  // namespace

void LogoScene::Initialize() {
    SetupCamera();
    m_movie.Open(Objects::MovieFolder() + kMovieName, 0);
    m_movie.m_visible = 1;
    if (m_movie.m_pBoard != nullptr) {
        m_movie.m_loop = 0;
        m_movie.m_renderer.Run();
    }
}

void LogoScene::Update() {
    m_layout.Update();
    m_movie.Update();
    // A finished state counts only while the renderer also reports control; otherwise just a click
    // or a skip key leaves the scene.
    if (m_movie.m_renderer.HasControl() == 1 && m_movie.m_renderer.HasFinished() == 1) GoToFiction();
}

void LogoScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_movie.Draw();
}

void LogoScene::Finalize() {
    Scene::Finalize();
    m_movie.Finalize();
}

void LogoScene::OnKeyUp(int keyCode) {
    if (IsSkipKey(keyCode)) GoToFiction();
}

void LogoScene::OnLeftButtonUp(const Input::Point&) {
    GoToFiction();
}

void LogoScene::GoToFiction() {
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    // If the scene cannot be made, this one stays, and Update tries again as long as the movie
    // reports its end.
    if (Scene* fiction = manager->CreateScene("FictionScene")) manager->ChangeScene(this, fiction);
}

}  // namespace Scenes

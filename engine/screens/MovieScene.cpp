/*
 * Plays a movie into a texture that a board stretches over the game screen. Initialize opens the
 * renderer, wraps its texture in the board and starts playback; Update watches for the end, and
 * FinishMovie picks the scene that follows. The renderer and Draw share m_lock. The movie and
 * successor names have to be set before Initialize, which builds the path from the first.
 */
#include "engine/screens/MovieScene.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/screens/SkipKeys.h"

namespace Scenes {
namespace {
const SceneRegistration<MovieScene> kRegistration("MovieScene");

// The game size, which the movie is stretched over whatever its own size.
void GameSize(int* width, int* height) {
    // With neither singleton present the outputs are left untouched, so the caller must set them
    // first.
    if (const Setting::SettingManager* settings = Setting::SettingManager::instance) {
        *width = settings->System.Window.Size.Width;
        *height = settings->System.Window.Size.Height;
    } else if (const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance) {
        *width = graphics->m_gameWidth;
        *height = graphics->m_gameHeight;
    }
}

}  // namespace

MovieScene::~MovieScene() {
    m_renderer.Close();
    Objects::ReleaseBoard(m_pBoard);
}

std::string MovieScene::MoviePath() const {
    return Objects::MovieFolder() + m_movieName + ".dat";
}

void MovieScene::Initialize() {
    Audio::SoundManager* sounds = Audio::SoundManager::instance;
    if (sounds != nullptr) sounds->ReleaseAll();
    SetupCamera();
    // The renderer gets the lock before Open, so that it has the mutex Draw uses from the start of
    // its work.
    m_renderer.m_pLock = &m_lock;
    m_renderer.Open(Drawing::DirectXGraphics::CurrentDevice(), MoviePath(), 0,
                    sounds != nullptr ? sounds->Mixer() : nullptr);
    if (m_renderer.GetMovieTexture() != nullptr && Drawing::TextureBoardManager::instance != nullptr) {
        int width = 0;
        int height = 0;
        GameSize(&width, &height);
        m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardFromD3DTexture(
            width, height, width, height, m_renderer.GetMovieTexture());
        if (m_pBoard != nullptr) {
            // The texture changes owner only once a board exists to take it. Without a board it
            // stays with the renderer, whose Close below disposes of it.
            m_renderer.HandOverTexture();
            m_pBoard->m_pVertex->m_width = width;
            m_pBoard->m_pVertex->m_height = height;
            m_pBoard->m_pVertex->m_alpha = 255;
        }
    }
    if (m_pBoard == nullptr) {
        // Nothing can show the movie: its texture goes now, and the scene waits for a click or Enter.
        m_renderer.Close();
    }
    MarkSeen();
    m_renderer.SetVolume(kVolume);
    m_renderer.Run();
}

void MovieScene::MarkSeen() const {
    Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
    if (variables == nullptr) return;
    // Runs when the movie starts, so a skipped one counts as well. A stored 2 is kept and any
    // other value becomes 1: 0 gives 1, 2 stays 2.
    if (variables->GetValue(m_movieName) != 2) variables->SetValue(m_movieName, 1);
}

void MovieScene::Update() {
    if (m_renderer.HasFinished() == 1) FinishMovie();
}

void MovieScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    if (m_pBoard == nullptr) return;
    std::lock_guard guard(m_lock);
    m_pBoard->Draw(nullptr);
}

void MovieScene::Finalize() {
    Scene::Finalize();
    // The renderer closes before the board goes, because the board holds the texture the movie is
    // drawn into.
    m_renderer.Close();
    Objects::ReleaseBoard(m_pBoard);
}

void MovieScene::FinishMovie() {
    if (m_nextSceneName.empty()) {
        ReturnToParent();
        return;
    }
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    // When the successor cannot be made the scene stays, and a finished movie leads to another try
    // at the next update.
    if (Scene* next = manager->CreateScene(m_nextSceneName)) manager->ChangeScene(this, next);
}

void MovieScene::OnKeyUp(int keyCode) {
    if (IsSkipKey(keyCode)) FinishMovie();
}

void MovieScene::OnLeftButtonUp(const Input::Point&) {
    FinishMovie();
}

}  // namespace Scenes

/*
 * Shows a still picture by stepping its board's alpha once per update, then swaps the scene for
 * the opening movie. Update drives this through m_phase; the key and mouse handlers only move the
 * phase on, so each way out ends in the same fade-out step. The board made in Initialize is held
 * until Finalize or the destructor releases it.
 */
#include "engine/screens/FictionScene.h"

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/Clock.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/screens/MovieScene.h"
#include "engine/screens/SkipKeys.h"

namespace Scenes {
namespace {
const SceneRegistration<FictionScene> kRegistration("FictionScene");
}  // namespace

FictionScene::~FictionScene() {
    // Covers a scene deleted without Finalize. Both may run for one scene, so ReleaseBoard has to
    // accept a pointer it has already dealt with.
    Objects::ReleaseBoard(m_pBoard);
}

void FictionScene::Initialize() {
    SetupCamera();
    if (Drawing::TextureBoardManager::instance != nullptr)
        m_pBoard =
            Drawing::TextureBoardManager::instance->CreateBoardFromImage(Objects::TextureFolder() + kPicture);
    if (m_pBoard != nullptr) {
        m_pBoard->m_pVertex->m_alpha = 0;
        m_pBoard->m_pVertex->m_width = kWidth;
        m_pBoard->m_pVertex->m_height = kHeight;
        m_pBoard->SetSourceRect(0, 0);
    }
    m_phase = 0;
}

void FictionScene::Update() {
    Scene::Update();
    switch (m_phase) {
        case 0: {
            // Without a picture there is nothing to fade: the scene waits for a click or Enter.
            if (m_pBoard == nullptr) break;
            int alpha = m_pBoard->m_pVertex->m_alpha;
            // From 0, 25 updates bring alpha to 250 and the 26th sets 255. The limit of 246 keeps
            // the sum at 255 or less, so the cast to uint8_t cannot wrap.
            if (alpha < 246) {
                alpha += 10;
            } else {
                m_phase = 1;
                m_holdStart = Platform::Clock::Now();
                alpha = 255;
            }
            m_pBoard->m_pVertex->m_alpha = static_cast<uint8_t>(alpha);
            break;
        }
        case 1:
            // The difference is taken modulo 2^32, so a hold across the clock's wrap still works:
            // start 4294967000 and now 1705 give 2001 ms, which ends the hold.
            if (static_cast<uint32_t>(Platform::Clock::Now() - m_holdStart) > kHoldMs) m_phase = 2;
            break;
        case 2: {
            int alpha = m_pBoard != nullptr ? m_pBoard->m_pVertex->m_alpha : 0;
            if (alpha > 9) {
                alpha -= 10;
            } else {
                alpha = 0;
                // Set before the change is tried: if no movie scene is made, the hold is measured
                // from the old m_holdStart and alpha is already 0, so the next try needs no new
                // fade.
                m_phase = 1;
                StartOpeningMovie();
            }
            if (m_pBoard != nullptr) m_pBoard->m_pVertex->m_alpha = static_cast<uint8_t>(alpha);
            break;
        }
        default:
            break;
    }
}

void FictionScene::StartOpeningMovie() {
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    auto* movie = dynamic_cast<MovieScene*>(manager->CreateScene("MovieScene"));
    if (movie == nullptr) {
        // The scene tries again two updates later, and so on; saying so once is enough.
        if (!m_reportedNoMovieScene) Debug::Log("%s", kNoMovieScene);
        m_reportedNoMovieScene = true;
        return;
    }
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    movie->m_movieName = settings != nullptr ? settings->System.OpeningMovieName : "";
    movie->m_nextSceneName = "TitleScene";
    manager->ChangeScene(this, movie);
}

void FictionScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    if (m_pBoard != nullptr) m_pBoard->Draw(nullptr);
}

void FictionScene::Finalize() {
    Scene::Finalize();
    Objects::ReleaseBoard(m_pBoard);
}

void FictionScene::Skip() {
    // The fade-out starts from the alpha reached so far: at 120, twelve updates bring it to 0 and
    // the thirteenth starts the movie.
    if (m_phase != 2) m_phase = 2;
}

void FictionScene::OnKeyUp(int keyCode) {
    if (IsSkipKey(keyCode)) Skip();
}

void FictionScene::OnLeftButtonUp(const Input::Point&) {
    Skip();
}

}  // namespace Scenes

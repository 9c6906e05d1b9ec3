/*
 * Runs one picture through a fade-in, a hold and a fade-out, then hands control back to the parent
 * scene. Setup makes the picture and enters the first phase, OnActivate starts the sound that
 * Setup stored, and Update advances the phase a step per call, so the speed of the fades follows
 * the rate of updates. Input can do no more than cut the hold short. The picture is owned here and
 * is released by a new Setup, by Finalize or by the destructor.
 */
#include "game/scenes/MessageBoardScene.h"

#include "engine/core/debug/Log.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/Clock.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

const SceneRegistration<MessageBoardScene> kRegistration(ScreenNames::kMessageBoardScene);

}  // namespace

MessageBoardScene::~MessageBoardScene() {
    Objects::ReleaseBoard(picture);
}

void MessageBoardScene::Setup(const std::string& sound, const std::string& pictureName) {
    SetupCamera();
    // The board of an earlier call has to go first, or it would be lost when the pointer is
    // overwritten.
    Objects::ReleaseBoard(picture);
    const std::string path = Objects::TextureFolder() + "UI\\" + pictureName + ".png";
    if (Drawing::TextureBoardManager::instance != nullptr)
        picture = Drawing::TextureBoardManager::instance->CreateBoardFromImage(path);
    phase = FadingIn;
    if (picture == nullptr) {
        // The screen gives the story back at its first update.
        Debug::Log("message board: no picture %s", path.c_str());
        return;
    }
    picture->m_pVertex->m_alpha = 0;
    if (!sound.empty()) soundName = sound;
}

void MessageBoardScene::OnActivate() {
    if (soundName.empty()) return;
    Audio::SoundManager* sounds = Audio::SoundManager::instance;
    if (sounds != nullptr && sounds->Load(soundName, Audio::SoundKindSe, false, true))
        sounds->Play(soundName, 0);
}

void MessageBoardScene::Update() {
    m_layout.Update();
    if (picture == nullptr) {
        // Nothing to show (the picture could not be made, or the screen was never prepared): the story
        // would otherwise wait for it for ever.
        ReturnToParent();
        return;
    }
    const int alpha = picture->m_pVertex->m_alpha;
    switch (phase) {
        case FadingIn:
            // From alpha 0 the fade takes 51 updates: at 250 the picture reaches 255 and the hold
            // starts in that same update.
            picture->m_pVertex->m_alpha =
                static_cast<uint8_t>(alpha + kFadeStep < 255 ? alpha + kFadeStep : 255);
            if (alpha >= 255 - kFadeStep) {
                phase = Holding;
                holdStartedAt = Platform::Clock::Now();
            }
            break;
        case Holding: {
            // A sound loaded to be released when it stops is no longer loaded once it has ended.
            const Audio::SoundManager* sounds = Audio::SoundManager::instance;
            const bool soundPlaying = !soundName.empty() && sounds != nullptr && sounds->IsLoaded(soundName);
            // The unsigned difference stays right when the 32-bit clock wraps: a start at
            // 0xFFFFFF00 and a time of 0x100 give 512 ms.
            if (static_cast<uint32_t>(Platform::Clock::Now() - holdStartedAt) > kHoldMs && !soundPlaying)
                phase = FadingOut;
            break;
        }
        case FadingOut:
            picture->m_pVertex->m_alpha = static_cast<uint8_t>(alpha > kFadeStep ? alpha - kFadeStep : 0);
            // Tests the alpha from before this step: at 5 the picture becomes 0 and the screen
            // returns in the same update.
            if (alpha <= kFadeStep) ReturnToParent();
            break;
        default:
            break;
    }
}

void MessageBoardScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    if (picture != nullptr) picture->Draw(nullptr);
}

void MessageBoardScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    Objects::ReleaseBoard(picture);
    // The board's sound ends with the screen.
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindSe);
}

// Input during the fade-in is dropped, not remembered, so the hold still starts and needs a new
// key or click to end early.
void MessageBoardScene::EndHold() {
    if (phase == Holding) phase = FadingOut;
}

void MessageBoardScene::OnKeyDown(int) {
    EndHold();
}

void MessageBoardScene::OnLeftButtonDown(const Input::Point&) {
    EndHold();
}

}  // namespace Scenes

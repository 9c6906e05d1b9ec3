/*
 * Lays faint shifted copies of a layer's images and a fog picture over it, and holds them until
 * another instance asks for the end. That request makes nothing itself: it finds the running
 * effect by name and switches its state, and the running effect's own Update then fades out. One
 * counter times both fades, so it is set back to 0 between them.
 */
#include "engine/effects/copies/DreamFogExEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/copies/LayerImages.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<DreamFogExEffect> kRegistration("夢世界改");

constexpr const char* kOff = "off";
constexpr const char* kFogPath = "Effect/夢世界改/yumesekai.png";
constexpr int kCopyAlpha = 40;

}  // namespace

DreamFogExEffect::~DreamFogExEffect() {
    DestroyBoard(m_fogBoard);
}

void DreamFogExEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    if (m_argument == kOff) {
        // Only a dream fog of the backmost layer hears the request, whatever the request's position; the
        // request itself has no copies and goes at once.
        Objects::Object* found =
            m_pOwnerScene->m_objectManager.FindInLayer(Objects::Layers::BackgroundLower, m_name);
        if (auto* running = dynamic_cast<DreamFogExEffect*>(found)) {
            // The request may come during the fade-in, with the counter partly up; from 0 the
            // fade-out has its full 40 frames.
            running->m_counter = 0;
            running->m_state = kCopyFadingOut;
        }
        return;
    }
    m_shifts = {{{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    CopyLayerImages([](Drawing::TextureBoard* copy, int dx, int dy) {
        copy->m_blendMode = Drawing::kBlendAlpha;
        SetOpacity(copy, 0);
        // The shift is made in the source rectangle, not in the board's position: (-1, 1) gives
        // (-2, 2).
        copy->SetSourceRect(2 * dx, 2 * dy);
    });
    // Without copies IsFinished already returns 1, so no fog is loaded.
    if (m_copies.empty()) return;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    const std::string fogPath = Objects::TextureFolder() + kFogPath;
    m_fogBoard = boards != nullptr ? boards->CreateBoardFromImage(fogPath) : nullptr;
    // Without its fog the copies still blur the image.
    if (m_fogBoard == nullptr)
        Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), fogPath.c_str());
    SetOpacity(m_fogBoard, 0);
    m_state = kCopyFadingIn;
}

void DreamFogExEffect::Update() {
    switch (m_state) {
        case kCopyFadingIn: {
            // Alpha equals the frame number from 1 to 39, and frame 40 sets the final 40. The
            // fog's last value is 39 * 255 / 40 = 248.
            int alpha = ++m_counter;
            if (m_counter >= kFrames) {
                alpha = kCopyAlpha;
                m_counter = 0;
                m_state = kCopyRunning;
            }
            SetOpacities(m_copies, alpha);
            // The fog stays where the last frame of the fade-in left it.
            if (m_counter != 0) SetOpacity(m_fogBoard, m_counter * 255 / kFrames);
            break;
        }
        case kCopyFadingOut: {
            ++m_counter;
            // Frame 1 gives 39, with the fog at 249, and frame 40 gives 0; m_done follows one
            // update later.
            const int alpha = kCopyAlpha - m_counter;
            if (FadeCopies(alpha)) SetOpacity(m_fogBoard, 255 - m_counter * 255 / kFrames);
            break;
        }
        case kCopyFinished:
            m_done = 1;
            break;
        default:
            break;
    }
}

void DreamFogExEffect::Draw() {
    BackgroundCopyEffect::Draw();
    if (m_fogBoard != nullptr) m_fogBoard->Draw(nullptr);
}

void DreamFogExEffect::Finalize() {
    BackgroundCopyEffect::Finalize();
    DestroyBoard(m_fogBoard);
}

}  // namespace Effects

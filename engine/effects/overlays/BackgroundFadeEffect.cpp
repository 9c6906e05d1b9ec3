/*
 * Holds two effects. BackgroundFadeEffect sets the starting alpha, step and state on the
 * backgrounds of one layer of the story's scene, then only watches them: it never moves an alpha
 * itself, and it ends when the watched fades are over or their objects are gone. MemoryEffect lays
 * two pictures over the screen and lets the frame picture pulse, keeping the current opacity in
 * the board.
 */
#include "engine/effects/overlays/BackgroundFadeEffect.h"

#include <string>

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/ITextBoxHold.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/Background.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<BackgroundFadeEffect> kBackgroundFade("背景フェード");
const EffectRegistration<MemoryEffect> kMemory("回想");

// The values written to a background to start its fade: first alpha, change per step, and fade
// state.
struct Fade {
    int alpha;
    int step;
    int state;
};

Fade FadeOf(const std::string& argument) {
    if (argument == "in") return {0, 5, Objects::Background::FadingIn};
    if (argument == "out") return {255, 5, Objects::Background::FadingOutKept};
    if (argument == "in_fast") return {0, 10, Objects::Background::FadingIn};
    // Takes every other argument, the empty one included, as the fast fade out.
    return {255, 10, Objects::Background::FadingOutKept};
}

}  // namespace

Objects::ObjectManager* BackgroundFadeEffect::StoryObjects() const {
    Scenes::Scene* scene = CurrentScene();
    if (scene == nullptr) return nullptr;
    // The story's scene is the one that holds the story's text box: the current scene, or the one
    // that called the screen shown now.
    if (dynamic_cast<ITextBoxHold*>(scene) != nullptr) return &scene->m_objectManager;
    // Only the direct parent is tried; a story scene further up the chain is not found, and the
    // effect then has nothing to fade.
    Scenes::Scene* parent = scene->m_pParent;
    return parent != nullptr && dynamic_cast<ITextBoxHold*>(parent) != nullptr ? &parent->m_objectManager
                                                                               : nullptr;
}

void BackgroundFadeEffect::Initialize() {
    m_backgrounds.clear();
    Objects::ObjectManager* objects = StoryObjects();
    // With the list just cleared, this and the layer check below leave it empty, so IsFinished
    // reports 1 at once.
    if (objects == nullptr) return;
    m_layer = Objects::ObjectManager::LayerIndexFromName(m_position);
    if (m_layer < 0 || m_layer >= Objects::kLayerCount) {
        Debug::Log("<effect>%s: no layer named \"%s\"", m_name.c_str(), m_position.c_str());
        return;
    }
    std::vector<Objects::Object*> inLayer;
    objects->GetLayerObjects(m_layer, inLayer);
    const Fade fade = FadeOf(m_argument);
    for (Objects::Object* object : inLayer) {
        auto* background = dynamic_cast<Objects::Background*>(object);
        if (background == nullptr) continue;
        // Overwrites a fade already under way: a background at alpha 120 jumps to 0 for a fade in
        // and to 255 for a fade out.
        background->m_alpha = fade.alpha;
        background->m_fadeStep = fade.step;
        background->m_fadeState = fade.state;
        m_backgrounds.emplace_back(background);
    }
}

void BackgroundFadeEffect::Update() {
    const Objects::ObjectManager* objects = CurrentObjectManager();
    std::vector<ObjectRef> kept;
    // Keeps only the references that still resolve, so objects deleted by others do not hold the
    // effect open.
    for (const ObjectRef& background : m_backgrounds)
        if (background.In(objects) != nullptr) kept.push_back(background);
    m_backgrounds = std::move(kept);
}

int BackgroundFadeEffect::IsFinished() {
    if (m_backgrounds.empty()) return 1;
    const Objects::ObjectManager* objects = CurrentObjectManager();
    for (const ObjectRef& ref : m_backgrounds) {
        auto* background = dynamic_cast<Objects::Background*>(ref.In(objects));
        // One deleted since the last update is dropped at the next.
        if (background == nullptr) continue;
        // FadingOutKept needs the alpha test because a background may still be in that state with
        // its alpha at 0. A fade in counts as done only when the state has become Still.
        const bool done =
            background->m_fadeState == Objects::Background::Still ||
            (background->m_fadeState == Objects::Background::FadingOutKept && background->m_alpha <= 0);
        if (!done) return 0;
    }
    // An empty list makes later calls answer 1 through the first check, without looking at the
    // objects again.
    m_backgrounds.clear();
    return 1;
}

// --- 回想 ---

MemoryEffect::~MemoryEffect() {
    DestroyBoard(m_pBaseBoard);
    DestroyBoard(m_pFrameBoard);
}

void MemoryEffect::Initialize() {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    // Points at the member to fill, so one loop can load both boards. A picture that fails leaves
    // its member null and the other still shows.
    struct Part {
        Drawing::TextureBoard** board;
        const char* file;
        float scale;
    };
    for (const Part& part :
         {Part{&m_pBaseBoard, "Kaisou_base.png", 8.0f}, Part{&m_pFrameBoard, "Kaisou_waku.png", 2.0f}}) {
        const std::string path = SpriteStepEffect::PicturePath("Effect\\回想\\", part.file);
        Drawing::TextureBoard* board =
            boards != nullptr ? boards->CreateBoardWithImage(512, 288, path) : nullptr;
        if (board == nullptr) {
            Debug::Log("<effect>%s: picture not found: %s", m_name.c_str(), path.c_str());
            continue;
        }
        // Both boards grow about the screen point (512, 288). At scale 2 the frame covers 1024 x
        // 576 exactly, while the base at scale 8 reaches far beyond that.
        board->m_x = 256;
        board->m_y = 144;
        board->m_scale = part.scale;
        SetOpacity(board, 128);
        *part.board = board;
    }
    // Must follow the loop, which sets both boards to 128. With this argument the base is
    // invisible and only the frame shows.
    if (m_argument == "夢") SetOpacity(m_pBaseBoard, 0);
    m_pulse = 0;
}

void MemoryEffect::Update() {
    if (m_pFrameBoard == nullptr) return;
    int alpha = OpacityOf(m_pFrameBoard);
    // A pulse of 0 means rising and 1 falling. From 128 the frame needs 127 updates to reach 255,
    // then falls by 1 per update to kLowest and turns again.
    if (m_pulse == 0) {
        if (++alpha >= 255) {
            alpha = 255;
            m_pulse = 1;
        }
    } else if (--alpha <= kLowest) {
        alpha = kLowest;
        m_pulse = 0;
    }
    SetOpacity(m_pFrameBoard, alpha);
}

void MemoryEffect::Draw() {
    // The order of the list puts the frame over the base.
    for (Drawing::TextureBoard* board : {m_pBaseBoard, m_pFrameBoard})
        if (board != nullptr) board->Draw(nullptr);
}

void MemoryEffect::Finalize() {
    DestroyBoard(m_pBaseBoard);
    DestroyBoard(m_pFrameBoard);
}

}  // namespace Effects

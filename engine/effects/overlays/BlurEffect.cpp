/*
 * Draws eight faint, shifted copies of each picture in a layer, which together read as a blur.
 * Initialize either makes the copies or, with the argument "off", finds the running effect and
 * calls its FadeOut. Update moves m_state on by counting frames in m_counter, and Draw paints the
 * copies at the opacity Update last set. The effect owns the copies; both Finalize and the
 * destructor destroy them.
 */
#include "engine/effects/overlays/BlurEffect.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<BlurEffect> kRegistration("ぼかし");

// The centre (0, 0) is left out because the picture itself stands there.
constexpr std::array<std::pair<int32_t, int32_t>, 8> kNeighbours = {
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// Frames of each fade.
constexpr int32_t kFadeFrames = 40;

}  // namespace

BlurEffect::~BlurEffect() {
    for (Drawing::TextureBoard*& copy : m_copies) DestroyBoard(copy);
}

void BlurEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    m_layer = Objects::ObjectManager::LayerIndexFromName(m_position);
    if (m_layer < 0 || m_layer >= Objects::kLayerCount) {
        Debug::Log("<effect>%s: no layer named \"%s\"", m_name.c_str(), m_position.c_str());
        m_layer = Objects::kNoLayer;
        return;
    }
    Objects::ObjectManager& objects = m_pOwnerScene->m_objectManager;
    if (m_argument == "off") {
        // The request makes no copies of its own, so IsFinished ends it at once; with no blur
        // running in the layer it changes nothing.
        if (auto* running = dynamic_cast<BlurEffect*>(objects.FindInLayer(m_layer, m_name)))
            running->FadeOut();
        return;
    }
    m_offsets = kNeighbours;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    std::vector<Objects::Object*> inLayer;
    objects.GetLayerObjects(m_layer, inLayer);
    for (Objects::Object* object : inLayer) {
        auto* picture = dynamic_cast<Objects::BoardObject*>(object);
        if (picture == nullptr) continue;
        m_target.Reset(picture);
        // A picture without a board of its own has nothing to copy.
        if (picture->m_pBoard == nullptr || boards == nullptr) continue;
        for (const auto& [dx, dy] : m_offsets) {
            Drawing::TextureBoard* copy = boards->CloneBoard(picture->m_pBoard);
            // A failed clone drops only the remaining copies of this picture; the next picture
            // still gets its turn.
            if (copy == nullptr) break;
            copy->m_blendMode = Drawing::kBlendAlpha;
            SetOpacity(copy, 0);
            copy->SetSourceRect(2 * dx, 2 * dy);
            m_copies.push_back(copy);
        }
    }
    m_state = FadingIn;
}

void BlurEffect::FadeOut() {
    m_counter = 0;
    m_state = FadingOut;
}

void BlurEffect::SetCopiesOpacity(int alpha) {
    for (Drawing::TextureBoard* copy : m_copies) SetOpacity(copy, alpha);
}

void BlurEffect::Update() {
    switch (m_state) {
        case FadingIn:
            // Updates 1 to 39 show opacity 1 to 39, and the 40th shows the full 40.
            if (++m_counter > kFadeFrames - 1) {
                m_counter = 0;
                m_state = Blurred;
                SetCopiesOpacity(kOpacity);
            } else {
                SetCopiesOpacity(m_counter);
            }
            break;
        case FadingOut:
            ++m_counter;
            // Update 1 gives 39 and update 39 gives 1; the 40th only changes the stage, and the
            // 41st sets m_finished.
            if (kOpacity - m_counter > 0) {
                SetCopiesOpacity(kOpacity - m_counter);
            } else {
                m_counter = 0;
                m_state = FadedOut;
            }
            break;
        case FadedOut:
            m_finished = 1;
            break;
        default:
            break;
    }
}

void BlurEffect::Draw() {
    for (Drawing::TextureBoard* copy : m_copies) copy->Draw(nullptr);
}

int BlurEffect::IsFinished() {
    // Without copies there is nothing to fade: this ends an "off" request, an unknown layer and a
    // layer with no picture to copy.
    return m_copies.empty() ? 1 : m_finished;
}

void BlurEffect::Finalize() {
    for (Drawing::TextureBoard*& copy : m_copies) DestroyBoard(copy);
    // Emptied so that the destructor does not go over the same pointers again.
    m_copies.clear();
}

}  // namespace Effects

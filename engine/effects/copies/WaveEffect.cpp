#include "engine/effects/copies/WaveEffect.h"

#include <cmath>

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/copies/LayerImages.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<WaveEffect> kRegistration("画面揺らぎ");

constexpr const char* kOff = "off";

}  // namespace

WaveEffect::~WaveEffect() {
    DestroyBoards(m_strips);
}

int WaveEffect::GetLayer() {
    return Objects::Layers::BackgroundUpper;
}

void WaveEffect::Initialize() {
    if (m_pOwnerScene == nullptr) return;
    Objects::ObjectManager& objects = m_pOwnerScene->m_objectManager;
    if (m_argument == kOff) {
        // The request only tells the running wave to fade; it has no strips and goes at once.
        if (auto* running = dynamic_cast<WaveEffect*>(objects.FindInLayer(GetLayer(), m_name)))
            running->m_fadingOut = 1;
        return;
    }
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    if (boards == nullptr) return;
    for (Objects::BoardObject* image : LayerImages(&objects, m_name, m_position, nullptr)) {
        Drawing::TextureBoard* source = image->m_pBoard;
        Platform::GpuTexture* texture = source->GetD3DTexture();
        if (texture == nullptr) continue;
        m_target.Reset(image);
        const int width = source->GetWidth();
        const int height = source->GetHeight();
        // The last rows below the whole strips get a lower strip of their own, so that no row of the
        // image is missing while the strips stand in for it.
        for (int top = 0, i = 0; top < height; top += kStripHeight, ++i) {
            const int rows = height - top < kStripHeight ? height - top : kStripHeight;
            Drawing::TextureBoard* strip =
                boards->CreateBoardFromD3DTexture(width, rows, texture->Width(), texture->Height(), texture);
            // A strip that cannot be made leaves its rows to the image.
            if (strip == nullptr) continue;
            SetOpacity(strip, 1);
            strip->m_x = 0;
            strip->m_y = top;
            strip->SetSourceRect(0, top);
            m_strips.push_back(strip);
            m_phases.push_back(-i);
        }
    }
}

void WaveEffect::Update() {
    if (m_fadingOut != 0) {
        ShowTarget();
        for (Drawing::TextureBoard* strip : m_strips) {
            const int alpha = OpacityOf(strip);
            SetOpacity(strip, alpha > 10 ? alpha - 5 : 0);
        }
        return;
    }
    bool raised = false;
    for (size_t i = 0; i < m_strips.size(); ++i) {
        const int32_t phase = ++m_phases[i];
        if (phase < 0) continue;
        Drawing::TextureBoard* strip = m_strips[i];
        strip->m_x = static_cast<int>(std::sin(static_cast<float>(phase) / 30.0f) * 25.0f);
        const int alpha = OpacityOf(strip);
        if (alpha > 249) {
            SetOpacity(strip, 255);
        } else {
            SetOpacity(strip, alpha + 5);
            raised = true;
        }
    }
    // Every strip is opaque: they now replace the image.
    if (!raised)
        if (Objects::Object* target = m_target.In(CurrentObjectManager())) {
            target->m_visible = 0;
            m_hidTarget = true;
        }
}

void WaveEffect::Draw() {
    for (Drawing::TextureBoard* strip : m_strips) strip->Draw(nullptr);
}

int WaveEffect::IsFinished() {
    for (Drawing::TextureBoard* strip : m_strips)
        if (OpacityOf(strip) != 0) return 0;
    return 1;
}

void WaveEffect::ShowTarget() {
    if (Objects::Object* target = m_target.In(CurrentObjectManager())) target->m_visible = 1;
}

void WaveEffect::Finalize() {
    // However the wave goes (faded out, cleared, all effects removed), the image it hid comes back.
    if (m_hidTarget) ShowTarget();
    DestroyBoards(m_strips);
    m_phases.clear();
}

}  // namespace Effects

/*
 * Zooms the story camera once and lets it return: the first counted update starts the glide, later
 * ones only advance the counter that ends the effect, and Finalize resets the view. The camera is
 * looked up anew on each call, so while the current scene has none, Update and Finalize do
 * nothing.
 */
#include "engine/effects/shakes/ScaleShakeEffect.h"

#include "engine/effects/EffectRegistrar.h"
#include "engine/effects/IStoryCamera.h"
#include "engine/effects/shakes/ShakeTargets.h"
#include "engine/media/drawing/MovableCamera.h"
#include "engine/scenes/Scene.h"

namespace Effects {
namespace {

const EffectRegistration<ScaleShakeEffect> kRegistration("前揺れ");

struct Zoom {
    float scale;
    int frames;
};

Zoom ZoomOfKind(int kind) {
    return kind == static_cast<int>(ShakeSpeed::Fast) ? Zoom{1.07f, 4} : Zoom{1.23f, 8};
}

}  // namespace

Drawing::MovableCamera* ScaleShakeEffect::StoryCamera() {
    auto* story = dynamic_cast<IStoryCamera*>(CurrentScene());
    return story != nullptr ? &story->StoryCamera() : nullptr;
}

void ScaleShakeEffect::Initialize() {
    m_kind = static_cast<int32_t>(ShakeSpeedFromArgument(GetArgument()));
    m_counter = 0;
}

void ScaleShakeEffect::Update() {
    Drawing::MovableCamera* camera = StoryCamera();
    if (camera == nullptr) return;
    ++m_counter;
    if (m_counter == 1) {
        const Zoom zoom = ZoomOfKind(m_kind);
        camera->ZoomTo(zoom.scale, zoom.frames);
    }
}

void ScaleShakeEffect::Finalize() {
    // The kind gives the way back the frame count of the zoom in: 4 for fast, 8 for slow.
    if (Drawing::MovableCamera* camera = StoryCamera()) camera->ResetView(ZoomOfKind(m_kind).frames);
}

}  // namespace Effects

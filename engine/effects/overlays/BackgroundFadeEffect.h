#pragma once

#include <cstdint>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"
#include "engine/objects/Layer.h"

namespace Effects {

// "背景フェード": fades the background pictures of the layer its position names in or out (the
// argument: in, out, in_fast, or anything else for a fast fade out) and ends once they have. The
// backgrounds fade themselves; the effect only sets them going and watches them, noticing any that
// another command deletes meanwhile.
class BackgroundFadeEffect : public Effect {
public:
    void Initialize() override;
    void Finalize() override { m_backgrounds.clear(); }
    void Update() override;
    void Draw() override {}
    int IsFinished() override;
    int GetLayer() override { return m_layer; }

    std::vector<ObjectRef> m_backgrounds;
    Objects::Layer m_layer = Objects::kNoLayer;

private:
    Objects::ObjectManager* StoryObjects() const;
};

// "回想": a pulsing frame over the scene while a recollection is shown, over a faint veil (left out
// with the argument 夢), until the clear command removes it.
class MemoryEffect : public Effect {
public:
    static constexpr int kLowest = 64;

    ~MemoryEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return 0; }
    int GetLayer() override { return Objects::Layers::EffectFace; }

    Drawing::TextureBoard* m_pBaseBoard = nullptr;
    Drawing::TextureBoard* m_pFrameBoard = nullptr;
    int32_t m_pulse = 0;
};

}  // namespace Effects

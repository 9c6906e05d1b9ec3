#pragma once

#include "engine/effects/drifts/DriftPiece.h"
#include "engine/objects/Layer.h"

namespace Effects {

// "夢世界": ten pieces of a light dream fog drifting right under the characters, one or two pixels a
// frame, until the clear command removes them.
class DreamFogEffect : public DriftEffect {
public:
    void Initialize() override;
    void Update() override { DriftRight(); }
    int IsFinished() override { return 0; }
    int GetLayer() override { return Objects::Layers::EffectLower; }

protected:
    // The ten pieces: a speed of `slowest` or one more, a random place in the 2560-pixel loop, and
    // five rows, two pieces each.
    void AddFog(const char* folder, const char* file, int width, int height, float slowest);
};

// "黒い霧": a dark fog drifting two or three pixels a frame over a half-transparent black shade.
class FogEffect : public DreamFogEffect {
public:
    ~FogEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Draw() override;

    Drawing::TextureBoard* m_pShadeBoard = nullptr;
};

}  // namespace Effects

#pragma once

#include <cstdint>

#include "engine/effects/Effect.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// A still picture of smoke with a second one rising over it one pixel a frame from y 300 to y -300
// while it fades, then starting again: a 601-frame loop, until removed. The registered effects below
// differ in their pictures only.
class RisingSmokeEffect : public Effect {
public:
    static constexpr int kStartY = 300;

    ~RisingSmokeEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override;
    int GetLayer() override;

    Drawing::TextureBoard* m_pBaseBoard = nullptr;
    Drawing::TextureBoard* m_pRiseBoard = nullptr;
    int32_t m_counter = 0;

protected:
    // The folder below the texture folder and the two pictures.
    virtual const char* Folder() const = 0;
    virtual const char* BasePicture() const = 0;
    virtual const char* RisePicture() const = 0;
};

// "土煙": clouds of dust.
class CloudDustEffect : public RisingSmokeEffect {
protected:
    const char* Folder() const override { return "Effect\\土煙\\"; }
    const char* BasePicture() const override { return "tyuge01.png"; }
    const char* RisePicture() const override { return "tyuge02.png"; }
};

// "黒煙": black smoke.
class KokuenEffect : public RisingSmokeEffect {
protected:
    const char* Folder() const override { return "Effect\\黒煙\\"; }
    const char* BasePicture() const override { return "kyuge01.png"; }
    const char* RisePicture() const override { return "kyuge02.png"; }
};

// "湯気": steam.
class YugeEffect : public RisingSmokeEffect {
protected:
    const char* Folder() const override { return "Effect\\湯気\\"; }
    const char* BasePicture() const override { return "yuge01.png"; }
    const char* RisePicture() const override { return "yuge02.png"; }
};

}  // namespace Effects

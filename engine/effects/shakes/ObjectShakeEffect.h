#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/effects/Effect.h"
#include "engine/effects/ObjectRef.h"

namespace Effects {

// One object of the owner scene moved along an offset table, one entry a frame, then put back: the
// shared body of "個別横揺れ" and "個別縦揺れ", also run as the children of "横揺れ" and "縦揺れ".
// The position names a layer (its first character, board or event picture) or a character.
class ObjectShakeEffect : public Effect {
public:
    using Offsets = std::vector<std::pair<float, float>>;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override {}
    int IsFinished() override;

    ObjectRef m_target;
    int32_t m_baseX = 0;
    int32_t m_baseY = 0;
    int32_t m_kind = 0;
    Offsets m_offsets;
    int32_t m_step = 0;
    int32_t m_over = 0;

protected:
    virtual Offsets OffsetsOfKind(int kind) const = 0;
    virtual void Restore(Objects::Object* target) = 0;

private:
    Objects::Object* AliveTarget() const;
};

// "個別横揺れ": left and right; a background or event picture comes to rest at the origin.
class HorizontalShakeEffect : public ObjectShakeEffect {
protected:
    Offsets OffsetsOfKind(int kind) const override;
    void Restore(Objects::Object* target) override;
};

// "個別縦揺れ": up and down; always back to where it started.
class VirticalShakeEffect : public ObjectShakeEffect {
protected:
    Offsets OffsetsOfKind(int kind) const override;
    void Restore(Objects::Object* target) override;
};

}  // namespace Effects

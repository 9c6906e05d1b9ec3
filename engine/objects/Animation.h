#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/AnimationParts.h"
#include "engine/objects/Object.h"

namespace Objects {

struct PixelSurface;

// A frame animation inside a character or an accessory: cells of one picture, each shown for its
// duration + 1 updates. The position is relative to the owner, which passes its transform as parent.
class Animation : public Object {
public:
    enum Mode : int32_t { Stopped = 0, Looping = 1, Once = 2, Finished = 3 };

    Animation() = default;
    // Gives the board back and deletes the frames.
    ~Animation() override;

    // The first frame's cell size; 0 without frames.
    int GetWidth() override;
    int GetHeight() override;
    void Initialize() override;
    void Update() override;
    using Object::Draw;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }
    // Blends the current frame's cell of `source` onto `destination` at the animation's position
    // (truncated); nothing while invisible or when the frame index is outside the frames.
    void CompositeInto(const PixelSurface& source, PixelSurface& destination) const;

    // The full path of the picture.
    std::string m_imageName;
    std::vector<std::unique_ptr<AnimationParts>> m_frames;
    Drawing::TextureBoard* m_pBoard = nullptr;
    int32_t m_mode = Stopped;
    int32_t m_frameIndex = 0;
    int32_t m_frameCounter = 0;
    // 1: the cell must be applied at the next draw.
    int32_t m_dirty = 1;
};

}  // namespace Objects

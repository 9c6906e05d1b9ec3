#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/Object.h"

namespace Drawing {
class TextureBoard;
}
namespace IO {
class FileLoader;
}

namespace Objects {

// One frame list as stored: the sheet picture's name (the bytes as they are, cut at the first zero),
// the four sizes and the frames.
struct FrameList {
    std::string image;
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    std::vector<int32_t> times;
    std::vector<int32_t> values;
};

// Reads a frame list from an open file. False for a file that ends early, a negative name length, a
// name or frame count larger than the bytes left, a sheet or cell size that is not positive, or a cell
// larger than the sheet.
bool ParseFrameList(IO::FileLoader& file, FrameList* list);

// A sheet animation for effects: cells of one picture shown in turn, each for its time in
// milliseconds, read from a frame list "Animation\<name>.frm" below the texture folder.
class StopMotionAnimation : public Object {
public:
    StopMotionAnimation() = default;
    ~StopMotionAnimation() override;

    // 1 when the frame list was read, both cell sizes are non-zero and the sheet picture gave a board;
    // 0 otherwise, a missing list or picture alike, from the archives or the disk. A second load
    // replaces the board of the first and appends its frames.
    int Load(const std::string& name);
    void Update() override;
    using Object::Draw;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }
    void ShowFrame(int index);
    // Gives the board back and clears every size, frame and state.
    void Reset();

    int32_t m_sheetWidth = 0;
    int32_t m_sheetHeight = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    std::vector<int32_t> m_frameTimes;
    std::vector<int32_t> m_frameValues;
    int32_t m_frameCount = 0;
    int32_t m_frameIndex = 0;
    // 0 stopped, 1 looping, 2 playing once.
    int32_t m_mode = 0;
    uint32_t m_lastTick = 0;
    int32_t m_flipVertical = 0;
    int32_t m_flipHorizontal = 0;
    Drawing::TextureBoard* m_pBoard = nullptr;

    // Kept for the effect that owns the animation; never read here.
    int32_t m_effectX = 0;
    int32_t m_effectY = 0;
    float m_velocityX = 0.0f;
    float m_velocityY = 0.0f;
    float m_opacity = 0.0f;
    int32_t m_delay = 0;
    int32_t m_counter = 0;
    int32_t m_effectState = 0;

private:
    // Reads the frame list of `name` from the archives or the loose file, as the Pack setting says,
    // appending its frames; `image` gets the sheet picture's full path.
    int ReadFrameList(const std::string& name, std::string* image);
};

}  // namespace Objects

#include "engine/objects/StopMotionAnimation.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/io/FileLoader.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/platform/Clock.h"

namespace Objects {
namespace {

const char kAnimationFolder[] = "Animation\\";

bool ReadInt(IO::FileLoader& file, int32_t* value) {
    unsigned char bytes[4];
    if (file.Read(bytes, 4) != 4) return false;
    *value = static_cast<int32_t>(IO::LittleEndian::ReadU32(bytes));
    return true;
}

uint64_t BytesLeft(const IO::FileLoader& file) {
    const uint64_t length = file.GetLength();
    const uint64_t position = file.GetPosition();
    return position < length ? length - position : 0;
}

}  // namespace

bool ParseFrameList(IO::FileLoader& file, FrameList* list) {
    int32_t length = 0;
    if (!ReadInt(file, &length) || length < 0 || static_cast<uint64_t>(length) > BytesLeft(file))
        return false;
    std::string image(static_cast<size_t>(length), '\0');
    if (file.Read(image.data(), image.size()) != image.size()) return false;
    image.resize(image.find('\0') == std::string::npos ? image.size() : image.find('\0'));

    FrameList read;
    read.image = std::move(image);
    int32_t count = 0;
    if (!ReadInt(file, &read.sheetWidth) || !ReadInt(file, &read.sheetHeight) ||
        !ReadInt(file, &read.cellWidth) || !ReadInt(file, &read.cellHeight) || !ReadInt(file, &count))
        return false;
    // Cells are cut from the sheet by division: a size that is not positive, or a cell larger than the
    // sheet, can show nothing (and INT_MIN / -1 traps), so such a list is damage.
    if (read.sheetWidth <= 0 || read.sheetHeight <= 0 || read.cellWidth <= 0 || read.cellHeight <= 0 ||
        read.cellWidth > read.sheetWidth || read.cellHeight > read.sheetHeight)
        return false;
    if (count >= 1) {
        // Eight bytes a frame: a count the file cannot hold is damage, not a reason to allocate.
        if (static_cast<uint64_t>(count) * 8 > BytesLeft(file)) return false;
        read.times.reserve(static_cast<size_t>(count));
        read.values.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            int32_t time = 0;
            int32_t value = 0;
            if (!ReadInt(file, &time) || !ReadInt(file, &value)) return false;
            read.times.push_back(time);
            read.values.push_back(value);
        }
    }
    *list = std::move(read);
    return true;
}

StopMotionAnimation::~StopMotionAnimation() {
    Reset();
}

int StopMotionAnimation::ReadFrameList(const std::string& name, std::string* image) {
    const std::string folder = TextureFolder() + kAnimationFolder;
    IO::FileLoader file;
    // A missing list fails the same way from the archives and from the disk.
    if (file.Open(folder + name + ".frm") == 0) return 0;
    FrameList list;
    if (!ParseFrameList(file, &list)) return 0;
    // The sheet's name comes from the file: one that could leave its folder shows no sheet (the
    // frames still count, as for a missing picture).
    *image = IO::IsSafeResourceName(list.image) ? folder + list.image : std::string();
    m_sheetWidth = list.sheetWidth;
    m_sheetHeight = list.sheetHeight;
    m_cellWidth = list.cellWidth;
    m_cellHeight = list.cellHeight;
    m_frameTimes.insert(m_frameTimes.end(), list.times.begin(), list.times.end());
    m_frameValues.insert(m_frameValues.end(), list.values.begin(), list.values.end());
    m_frameCount = static_cast<int32_t>(m_frameTimes.size());
    return 1;
}

int StopMotionAnimation::Load(const std::string& name) {
    if (name.empty()) return 0;
    std::string image;
    if (ReadFrameList(name, &image) == 0 || m_cellWidth == 0 || m_cellHeight == 0) return 0;
    // The board of an earlier load is given back, not left behind.
    ReleaseBoard(m_pBoard);
    if (Drawing::TextureBoardManager::instance != nullptr)
        m_pBoard =
            Drawing::TextureBoardManager::instance->CreateBoardWithImage(m_cellWidth, m_cellHeight, image);
    // A sheet that cannot be shown is a failed load, so that its effect can give up at once.
    return m_pBoard != nullptr ? 1 : 0;
}

void StopMotionAnimation::Update() {
    const int32_t count = std::min<int32_t>(m_frameCount, static_cast<int32_t>(m_frameTimes.size()));
    if (m_pBoard == nullptr || m_mode == 0 || count <= 0) return;
    const int32_t index = (m_frameIndex >= 0 && m_frameIndex < count) ? m_frameIndex : 0;
    const uint32_t now = Platform::Clock::Now();
    const uint32_t elapsed = now - m_lastTick;
    if (static_cast<int64_t>(elapsed) < static_cast<int64_t>(m_frameTimes[index])) return;
    m_lastTick = now;
    m_frameIndex = index + 1;
    if (m_frameIndex >= count) {
        m_frameIndex = 0;
        if (m_mode == 2) m_mode = 0;
    }
}

void StopMotionAnimation::ShowFrame(int index) {
    if (index < 0 || index >= m_frameCount || m_pBoard == nullptr || m_cellWidth <= 0 || m_cellHeight <= 0)
        return;
    const int perRow = m_sheetWidth / m_cellWidth;
    if (perRow <= 0) return;
    // Frames past the sheet's last row still step down by cells; a row beyond what an int can hold
    // shows nothing rather than overflow.
    const int64_t row = static_cast<int64_t>(m_cellHeight) * (index / perRow);
    if (row > INT32_MAX) return;
    const int u = m_cellWidth * (index % perRow);
    const int v = static_cast<int>(row);
    if (m_flipHorizontal != 0)
        m_pBoard->SetSourceRectFlippedHorizontally(u, v);
    else if (m_flipVertical != 0)
        m_pBoard->SetSourceRectFlippedVertically(u, v);
    else
        m_pBoard->SetSourceRect(u, v);
}

void StopMotionAnimation::Draw(const Drawing::Matrix* parent) {
    if (m_pBoard == nullptr) return;
    ShowFrame(m_frameIndex);
    const Drawing::Matrix transform = GetObjectTransform(parent);
    m_pBoard->Draw(&transform);
}

void StopMotionAnimation::Reset() {
    ReleaseBoard(m_pBoard);
    m_sheetWidth = m_sheetHeight = m_cellWidth = m_cellHeight = 0;
    m_frameTimes.clear();
    m_frameValues.clear();
    m_frameCount = m_frameIndex = m_mode = 0;
    m_lastTick = 0;
}

}  // namespace Objects

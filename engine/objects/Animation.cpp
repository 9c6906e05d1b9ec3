/*
 * Steps through the cells of one picture and shows the current one on a board of its own.
 * Initialize makes that board, Update picks the frame by counting calls, and Draw applies its
 * cell. CompositeInto needs no board: it blends the same cell between two pixel surfaces.
 */
#include "engine/objects/Animation.h"

#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/PixelSurface.h"

namespace Objects {

Animation::~Animation() {
    ReleaseBoard(m_pBoard);
}

int Animation::GetWidth() {
    return m_frames.empty() ? 0 : m_frames.front()->m_cell.m_width;
}

int Animation::GetHeight() {
    return m_frames.empty() ? 0 : m_frames.front()->m_cell.m_height;
}

void Animation::Initialize() {
    if (m_frames.empty() || m_imageName.empty()) return;
    // The board is made once, at the first frame's size; calling Initialize again keeps it.
    if (m_pBoard == nullptr && Drawing::TextureBoardManager::instance != nullptr) {
        const Board& first = m_frames.front()->m_cell;
        m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardWithImage(first.m_width, first.m_height,
                                                                                m_imageName);
    }
    m_dirty = 1;
}

void Animation::Update() {
    if (m_visible == 0 || m_mode == Stopped || m_frames.empty()) return;
    ++m_frameCounter;
    const int32_t count = static_cast<int32_t>(m_frames.size());
    // An owner may have set the index past the frames; such a frame has no duration of its own.
    const int32_t duration =
        (m_frameIndex >= 0 && m_frameIndex < count) ? m_frames[m_frameIndex]->m_duration : 0;
    // A duration of 3 holds the frame for three updates and leaves it on the fourth.
    if (m_frameCounter <= duration) return;
    m_dirty = 1;
    m_frameCounter = 0;
    ++m_frameIndex;
    // Brings an index past the end back as well: 5 with three frames becomes 0 when looping,
    // otherwise 2. Finished still counts and comes through here, staying on the last frame.
    if (m_frameIndex >= count) {
        if (m_mode == Looping) {
            m_frameIndex = 0;
        } else {
            m_frameIndex = count - 1;
            m_mode = Finished;
        }
    }
}

void Animation::Draw(const Drawing::Matrix* parent) {
    if (m_pBoard != nullptr) {
        const Drawing::Matrix transform = GetObjectTransform(parent);
        // With an index outside the frames the board is still drawn, with the source rectangle it
        // already had.
        if (m_frameIndex >= 0 && m_frameIndex < static_cast<int32_t>(m_frames.size())) {
            const Board& cell = m_frames[m_frameIndex]->m_cell;
            m_pBoard->SetSourceRect(cell.m_u, cell.m_v);
        }
        PaintBoard(m_pBoard);
        m_pBoard->Draw(&transform);
    }
    m_dirty = 0;
}

void Animation::CompositeInto(const PixelSurface& source, PixelSurface& destination) const {
    if (m_visible == 0 || m_frameIndex < 0 || m_frameIndex >= static_cast<int32_t>(m_frames.size())) return;
    const Board& cell = m_frames[m_frameIndex]->m_cell;
    destination.BlendCell(source, cell.m_u, cell.m_v, cell.m_width, cell.m_height, static_cast<int>(m_x),
                          static_cast<int>(m_y));
}

}  // namespace Objects

/*
 * Keeps which cell of which part is shown and blends it from the character's sheet onto the
 * composed picture. Show selects and marks dirty; Compose checks the selection and the coordinates
 * before it blends and clears the flag.
 */
#include "engine/objects/CharacterBodyParts.h"

#include "engine/core/debug/Log.h"
#include "engine/objects/PixelSurface.h"

namespace Objects {
namespace {

constexpr int64_t kMaxCoordinate = 2047;

bool InRange(int64_t value) {
    return value >= 0 && value <= kMaxCoordinate;
}

}  // namespace

void CharacterBodyParts::Show(int32_t part, int32_t cell) {
    m_selected = part;
    m_cellIndex = cell;
    m_dirty = 1;
}

int32_t CharacterBodyParts::CellCountOfSelected() const {
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_parts.size())) return 0;
    return static_cast<int32_t>(m_parts[m_selected]->m_cells.size());
}

void CharacterBodyParts::Compose(const PixelSurface& source, PixelSurface& destination) {
    // Covers a bad part index too, since the count is then 0.
    if (m_cellIndex < 0 || m_cellIndex >= CellCountOfSelected()) return;
    const BodyParts& part = *m_parts[m_selected];
    const Board& cell = *part.m_cells[m_cellIndex];
    // Widened to 64 bits so the sums below cannot overflow before they are tested: 2000 + 47
    // passes, 2000 + 48 is refused.
    const int64_t width = cell.m_width;
    const int64_t height = cell.m_height;
    if (InRange(part.m_x + width) && InRange(part.m_y + height) && InRange(cell.m_u + width) &&
        InRange(cell.m_v + height)) {
        destination.BlendCell(source, cell.m_u, cell.m_v, cell.m_width, cell.m_height, part.m_x, part.m_y);
    } else {
        Debug::Log("UVが不正です。");
    }
    m_dirty = 0;
}

}  // namespace Objects

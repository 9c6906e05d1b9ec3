#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/objects/BodyParts.h"

namespace Objects {

struct PixelSurface;

// One part list of a character (faces, eyes, cheeks or mouths): the parts, the one shown and which of
// its cells, and whether the character's picture must be composed again.
class CharacterBodyParts {
public:
    CharacterBodyParts() = default;
    virtual ~CharacterBodyParts() = default;
    CharacterBodyParts(const CharacterBodyParts&) = delete;
    CharacterBodyParts& operator=(const CharacterBodyParts&) = delete;

    virtual void Initialize() { m_dirty = 1; }
    virtual void Update() {}
    // Blends the shown cell of the shown part onto the picture at the part's position and clears the
    // dirty flag. A cell reaching past 2047 pixels in the picture or the sheet is refused with
    // "UVが不正です。" in the debug log.
    virtual void Compose(const PixelSurface& source, PixelSurface& destination);

    // Shows cell `cell` of part `part` and marks the picture dirty.
    void Show(int32_t part, int32_t cell);
    // The cell count of the shown part; 0 when none is shown.
    int32_t CellCountOfSelected() const;

    std::vector<std::unique_ptr<BodyParts>> m_parts;
    int32_t m_selected = 0;
    int32_t m_cellIndex = 0;
    int32_t m_dirty = 1;
};

}  // namespace Objects

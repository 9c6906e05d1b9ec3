/*
 * Reads a scrollbar from an object file, initialises it once every field is in place, and passes
 * ownership to the caller.
 */
#include "engine/objects/ScrollbarLoader.h"

#include <memory>

#include "engine/objects/ObjectLoader.h"
#include "engine/objects/controls/Scrollbar.h"

namespace Objects {

Object* ScrollbarLoader::Load(ObjectLoader& loader) {
    auto bar = std::make_unique<Controls::Scrollbar>();
    int32_t vertical = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    // The reads follow the order of the file and stop at the first failure; the unique_ptr then
    // frees the half-filled bar.
    if (loader.ReadString(bar->m_name) == 0 || loader.ReadResourceName(bar->m_image) == 0 ||
        loader.ReadInt(vertical) == 0 || loader.ReadInt(minimum) == 0 || loader.ReadInt(maximum) == 0 ||
        loader.ReadBoard(bar->m_trackCell) == 0 || loader.ReadBoard(bar->m_knobCell) == 0 ||
        loader.ReadBoard(bar->m_knobPressedCell) == 0)
        return nullptr;
    bar->m_vertical = vertical;
    bar->m_minimum = minimum;
    bar->m_maximum = maximum;
    bar->Initialize();
    return bar.release();
}

}  // namespace Objects

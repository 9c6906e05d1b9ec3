/*
 * Builds a button by reading its fields in file order, initialises it and hands it to the caller.
 */
#include "engine/objects/ButtonLoader.h"

#include <memory>

#include "engine/objects/ObjectLoader.h"
#include "engine/objects/controls/Button.h"

namespace Objects {

Object* ButtonLoader::Load(ObjectLoader& loader) {
    auto button = std::make_unique<Controls::Button>();
    // The chain stops at the first read that returns 0; the unique_ptr then deletes the
    // half-filled button and the caller gets null.
    if (loader.ReadString(button->m_name) == 0 || loader.ReadResourceName(button->m_image) == 0 ||
        loader.ReadResourceName(button->m_decideSound) == 0 || loader.ReadBoard(button->m_normalCell) == 0 ||
        loader.ReadBoard(button->m_hoverCell) == 0 || loader.ReadBoard(button->m_decidedCell) == 0 ||
        loader.ReadBoard(button->m_disabledCell) == 0)
        return nullptr;
    // The two trailing texts are optional: the file may end before either.
    if (loader.ReadString(button->m_decideEffect) != 0) loader.ReadString(button->m_spareText);
    button->Initialize();
    // From here the caller owns the button.
    return button.release();
}

}  // namespace Objects

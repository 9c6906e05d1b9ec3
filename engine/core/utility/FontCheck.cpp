/*
 * Converts the face name from CP932 to UTF-8 and looks for an installed family containing it.
 */
#include "engine/core/utility/FontCheck.h"

#include "engine/platform/FontCatalog.h"
#include "engine/platform/TextCodec.h"

namespace Utility {

int IsFontInstalled(const std::string& faceName) {
    return Platform::FontCatalog::HasFamilyContaining(Platform::TextCodec::Cp932ToUtf8(faceName)) ? 1 : 0;
}

}  // namespace Utility

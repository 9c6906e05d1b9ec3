/*
 * Tells whether an installed font has a family name containing a given text, by asking fontconfig
 * for a list of fonts reduced to their family names and searching those names in turn. The
 * fontconfig objects sit in owners with matching deleters, so each early return frees them.
 */
#include "engine/platform/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Platform::FontCatalog {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

bool HasFamilyContaining(const std::string& name) {
    // An empty pattern sets no condition, so the list takes in all fonts of the current
    // configuration.
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects) return false;
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return false;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // `n` walks the names of one font until fontconfig has no more.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
            // UTF-8 never matches in the middle of a character, so a byte search is a character search.
            if (std::string(reinterpret_cast<const char*>(family)).find(name) != std::string::npos)
                return true;
        }
    }
    return false;
}

}  // namespace Platform::FontCatalog

/*
 * Finds out through fontconfig whether the wanted face is installed, and words the question for
 * when it is not. The names are collected first and searched afterwards, with no state shared
 * between the functions. When fontconfig fails the list is empty, which reads the same as a
 * missing font.
 */
#include "launcher/FontCheck.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Launcher {

bool FamiliesHoldFace(const std::vector<std::string>& families, std::string_view face) {
    if (face.empty()) return true;  // nothing is sought, so nothing is missing
    for (const std::string& family : families)
        if (family.find(face) != std::string::npos) return true;
    return false;
}

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> families;
    // The caller owns this configuration; the holder below destroys it on every later return.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return families;
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configHolder(config, FcConfigDestroy);
    // An empty pattern matches every font, and the object set limits what is listed to the family
    // names.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects) return families;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(config, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts) return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        // Will point into the font's pattern, which keeps owning the string, so each name is
        // copied before the font set is destroyed.
        FcChar8* family = nullptr;
        // A font names its family once per language it knows; each name counts.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    return families;
}

std::string MissingFontQuestion(std::string_view face) {
    const std::string name(face);
    return "「" + name + "フォント」がないため\n文字が簡易表示となります。\n" +
           "ゲームは問題なく遊べますが正しい見栄えにするために\n「" + name +
           "」のインストールサイトを開きますか？";
}

}  // namespace Launcher

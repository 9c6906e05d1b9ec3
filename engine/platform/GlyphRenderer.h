#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Platform {

// How a letter is painted: colours as ARGB, the soft shadow and the thin outline switches.
struct GlyphStyle {
    uint32_t foreColor = 0xFFFFFFFFu;
    uint32_t shadowColor = 0xFF000000u;
    uint32_t lineColor = 0xFF000000u;
    bool withShadow = false;
    bool withLine = false;
    bool vertical = false;
};

// Letters through FreeType, fonts found by fontconfig. The faces the game names are Windows faces;
// a family that fontconfig does not have (it answers with some unrelated font) and the Windows UI
// faces are replaced by an installed font for Japanese, asked for by language. Faces are opened once.
// Main thread only.
class GlyphRenderer {
public:
    static GlyphRenderer& Instance();
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // The family used for `familyUtf8` (fontconfig's name of the font file chosen); empty when no
    // font at all is found.
    std::string ResolveFamily(const std::string& familyUtf8);

    // The text extent Windows reports for `text` in a font of `points` points on a 96-dpi screen: the
    // advance width and the cell height (ascent plus descent of the font's Windows metrics).
    bool MeasureText(const std::string& familyUtf8, int points, const std::u16string& text, int* width,
                     int* height);

    // Paints `text` as a bold string of em size `pixels` laid out from (0, 0): the shadow (a tenth
    // of the size down and right), the outline, then the fill, each blended over the
    // pixels already there (B, G, R, A rows from the top, straight alpha).
    bool DrawText(const std::string& familyUtf8, int pixels, const std::u16string& text,
                  const GlyphStyle& style, uint8_t* bgra, int width, int height);

private:
    struct Font {
        void* face = nullptr;
        std::string family;
    };
    GlyphRenderer();
    const Font* FindFont(const std::string& familyUtf8);
    const Font* OpenFont(const std::string& file, int index, const std::string& family);

    void* m_library = nullptr;
    std::map<std::string, Font> m_byRequest;
    std::map<std::string, Font> m_byFile;
};

}  // namespace Platform

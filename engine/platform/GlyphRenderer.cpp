/*
 * Measures and paints text with FreeType, in faces that fontconfig picks. FindFont turns a family
 * name into an open face: it looks among the requests answered before, then asks fontconfig by
 * name or by language, and OpenFont opens the file if no earlier request did. The faces are shared
 * between calls and remember the last size set, so MeasureText and DrawText each set their own
 * size first. DrawText gathers shadow, line and fill of the whole string in three coverage buffers
 * and blends them onto the caller's pixels at the very end.
 */
#include "engine/platform/GlyphRenderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {
namespace {

// The Windows UI faces the game names, which no Linux system has; the monospaced one asks for a
// monospaced Japanese font.
struct WindowsFace {
    const char8_t* name;
    bool monospaced;
};
const WindowsFace kWindowsFaces[] = {
    {u8"メイリオ", false},        {u8"Meiryo", false},     {u8"ＭＳ ゴシック", true}, {u8"MS Gothic", true},
    {u8"ＭＳ Ｐゴシック", false}, {u8"MS PGothic", false}, {u8"MS UI Gothic", false},
};

// Compares byte for byte, so "meiryo" in small letters is not found here and goes to fontconfig by
// name.
const WindowsFace* FindWindowsFace(const std::string& family) {
    for (const WindowsFace& face : kWindowsFaces)
        if (family == reinterpret_cast<const char*>(face.name)) return &face;
    return nullptr;
}

// Joins surrogate pairs into single code points. A surrogate without its partner is passed on
// unchanged.
std::u32string CodePoints(const std::u16string& text) {
    std::u32string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            result.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half is used up, so the loop must step over it.
            ++i;
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

// ASCII and half-width katakana: the letters vertical text lays on their side.
bool IsHalfWidth(char32_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

struct Match {
    std::string file;
    int index = 0;
    std::string family;
};

// Writes `out` only on success. The caller picks the test: a family name, or a language when
// `wantLang` is given; with neither the answer is false. The caller still owns `pattern`, which
// the substitutions change.
bool MatchPattern(FcPattern* pattern, Match* out, const std::string& wantFamily, const char* wantLang) {
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and the defaults after them.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    if (font == nullptr) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        if (!wantFamily.empty()) {
            // fontconfig always answers; the answer counts only when it is the family asked for.
            FcChar8* family = nullptr;
            for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
                if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(wantFamily.c_str())) == 0)
                    ok = true;
        }
        if (wantLang != nullptr) {
            FcLangSet* langs = nullptr;
            // FcLangEqual asks for the language itself; a font that has it for another territory
            // only gives a different result and is refused.
            ok = FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
                 FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(wantLang)) == FcLangEqual;
        }
    }
    if (ok) {
        out->file = reinterpret_cast<const char*>(file);
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        out->index = index;
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
            out->family = reinterpret_cast<const char*>(family);
    }
    // The strings read above point into `font`, so they had to be copied into `out` before this.
    FcPatternDestroy(font);
    return ok;
}

bool FindFamily(const std::string& family, Match* out) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const bool ok = MatchPattern(pattern, out, family, nullptr);
    FcPatternDestroy(pattern);
    return ok;
}

// The generic family name only steers the choice. What is checked is the language, so a
// proportional font is taken for "monospace" when fontconfig offers nothing better that has
// Japanese.
bool FindJapanese(bool monospaced, Match* out) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(monospaced ? "monospace" : "sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    const bool ok = MatchPattern(pattern, out, "", "ja");
    FcPatternDestroy(pattern);
    return ok;
}

// Windows' cell metrics of the face at `ppem` pixels: ascent and descent.
void CellMetrics(FT_Face face, double ppem, double* ascent, double* descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The fallback of 1000 keeps the divisions below defined for a face that gives no units per
    // em.
    const double units = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    // usWinDescent counts downwards as a positive number while FreeType's descender is negative
    // below the baseline, hence the changed sign in the other branch. With 1000 units, usWinAscent
    // 880 and 16 pixels the ascent is 14.08.
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        *ascent = os2->usWinAscent * ppem / units;
        *descent = os2->usWinDescent * ppem / units;
    } else {
        *ascent = face->ascender * ppem / units;
        *descent = -face->descender * ppem / units;
    }
}

// Anti-aliased coverage of an outline moved by (dx, dy) (26.6, y up) into a w × h buffer whose first
// row is the top.
void Rasterize(FT_Library library, FT_Outline* outline, FT_Pos dx, FT_Pos dy, std::vector<uint8_t>* coverage,
               int w, int h) {
    // The move is undone at the end, because DrawText renders the same outline again for the next
    // layer.
    FT_Outline_Translate(outline, dx, dy);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    bitmap.rows = static_cast<unsigned>(h);
    bitmap.width = static_cast<unsigned>(w);
    // A positive pitch means that the first row in memory is the top one, though the outline's y
    // axis points up.
    bitmap.pitch = w;
    bitmap.buffer = coverage->data();
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    // FreeType draws into the buffer without clearing it, so the letters of a string gather in one
    // layer.
    FT_Outline_Get_Bitmap(library, outline, &bitmap);
    FT_Outline_Translate(outline, -dx, -dy);
}

// Blends colour `argb` at coverage × its alpha over straight-alpha B, G, R, A pixels.
void Over(const std::vector<uint8_t>& coverage, uint32_t argb, uint8_t* bgra, size_t pixels) {
    const double color[3] = {static_cast<double>(argb & 0xFF), static_cast<double>((argb >> 8) & 0xFF),
                             static_cast<double>((argb >> 16) & 0xFF)};
    const double alpha = ((argb >> 24) & 0xFF) / 255.0;
    for (size_t i = 0; i < pixels; ++i) {
        if (coverage[i] == 0) continue;
        uint8_t* p = bgra + i * 4;
        // Black at full coverage with alpha 0x40 has sa = 0.251; over an opaque pixel of value 200
        // it leaves 200 × 0.749, rounded to 150, and the pixel stays opaque.
        const double sa = coverage[i] / 255.0 * alpha;
        const double da = p[3] / 255.0;
        const double oa = sa + da * (1.0 - sa);
        // Nothing over a transparent pixel would divide by zero below.
        if (oa <= 0.0) continue;
        // The colours are stored without alpha multiplied in, so the weighted sum is divided by
        // the new alpha. p[3] is written last, after its old value has served as da.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::lround((color[c] * sa + p[c] * da * (1.0 - sa)) / oa));
        p[3] = static_cast<uint8_t>(std::lround(oa * 255.0));
    }
}

}  // namespace

GlyphRenderer& GlyphRenderer::Instance() {
    static GlyphRenderer renderer;
    return renderer;
}

// After a failed start m_library stays null, OpenFont refuses each file, and measuring and drawing
// return false.
GlyphRenderer::GlyphRenderer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) m_library = library;
}

// m_byRequest holds copies of the same face pointers, so only m_byFile releases them; freeing
// through both would release a face twice. The faces go before the library they belong to.
GlyphRenderer::~GlyphRenderer() {
    for (auto& [file, font] : m_byFile) FT_Done_Face(static_cast<FT_Face>(font.face));
    if (m_library != nullptr) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

const GlyphRenderer::Font* GlyphRenderer::OpenFont(const std::string& file, int index,
                                                   const std::string& family) {
    // One font file can hold several faces, so the index is part of the key.
    const std::string key = file + "#" + std::to_string(index);
    auto found = m_byFile.find(key);
    if (found != m_byFile.end()) return &found->second;
    FT_Face face = nullptr;
    if (m_library == nullptr ||
        FT_New_Face(static_cast<FT_Library>(m_library), file.c_str(), index, &face) != 0)
        return nullptr;
    // A std::map does not move its entries when it grows, so the pointer handed out stays good.
    return &m_byFile.emplace(key, Font{face, family}).first->second;
}

// Different requests that lead to the same file share one face. A failed search is not remembered
// and runs again at the next call.
const GlyphRenderer::Font* GlyphRenderer::FindFont(const std::string& familyUtf8) {
    auto cached = m_byRequest.find(familyUtf8);
    if (cached != m_byRequest.end()) return &cached->second;
    Match match;
    const WindowsFace* windows = FindWindowsFace(familyUtf8);
    // For a Windows UI face the name is not even asked for: the search goes straight to a Japanese
    // font.
    bool found = windows == nullptr && FindFamily(familyUtf8, &match);
    if (!found) found = FindJapanese(windows != nullptr && windows->monospaced, &match);
    const Font* font = found ? OpenFont(match.file, match.index, match.family) : nullptr;
    if (font == nullptr) return nullptr;
    return &m_byRequest.emplace(familyUtf8, *font).first->second;
}

std::string GlyphRenderer::ResolveFamily(const std::string& familyUtf8) {
    const Font* font = FindFont(familyUtf8);
    return font != nullptr ? font->family : std::string();
}

// Writes the results only on success. Empty text has width 0 but the full cell height, which
// depends on the face and not on the letters.
bool GlyphRenderer::MeasureText(const std::string& familyUtf8, int points, const std::u16string& text,
                                int* width, int* height) {
    const Font* font = FindFont(familyUtf8);
    if (font == nullptr || points <= 0) return false;
    FT_Face face = static_cast<FT_Face>(font->face);
    // A point font on a 96-dpi screen, rounded to whole pixels as Windows does.
    const int ppem = (points * 96 + 36) / 72;
    // 10 points give (960 + 36) / 72 = 13 pixels, 9 points give 900 / 72 = 12.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return false;
    // Each advance is rounded to whole pixels before it is added: 480 units of 1/64 are 7.5 pixels
    // and count as (480 + 32) >> 6 = 8. A character that does not load adds nothing.
    long advance = 0;
    for (char32_t c : CodePoints(text))
        if (FT_Load_Char(face, c, FT_LOAD_NO_BITMAP) == 0) advance += (face->glyph->advance.x + 32) >> 6;
    double ascent = 0;
    double descent = 0;
    CellMetrics(face, ppem, &ascent, &descent);
    *width = static_cast<int>(advance);
    *height = static_cast<int>(std::lround(ascent) + std::lround(descent));
    return true;
}

// When this returns false the picture is untouched, since the blending comes after the last check.
// A character without an outline is skipped and does not move the pen.
bool GlyphRenderer::DrawText(const std::string& familyUtf8, int pixels, const std::u16string& text,
                             const GlyphStyle& style, uint8_t* bgra, int width, int height) {
    const Font* font = FindFont(familyUtf8);
    if (font == nullptr || pixels <= 0 || width <= 0 || height <= 0 || bgra == nullptr) return false;
    FT_Library library = static_cast<FT_Library>(m_library);
    FT_Face face = static_cast<FT_Face>(font->face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
    double ascent = 0;
    double descent = 0;
    CellMetrics(face, pixels, &ascent, &descent);
    const size_t count = static_cast<size_t>(width) * height;
    // One buffer per layer for the whole string, so that the shadow of a later letter cannot fall
    // on the fill of an earlier one.
    std::vector<uint8_t> shadow(count, 0);
    std::vector<uint8_t> line(count, 0);
    std::vector<uint8_t> fill(count, 0);

    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return false;
    // The pen is centred on the outline: half its width lies outside.
    const double pen = style.withLine ? 0.3 : 0.2;
    // FreeType takes the pen's radius in 1/64 pixel: 0.3 / 2 × 64 = 9.6 becomes 10, and 0.2
    // becomes 6.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(pen / 2 * 64)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);

    // Laid out as a default string format does: a sixth of the em before the text, the baseline at the
    // cell ascent; upright letters of vertical text are centred across the line.
    double penX = pixels / 6.0;
    const std::u32string codePoints = CodePoints(text);
    // Whole pixels only: size 25 gives 2, and below size 10 the shadow lies right under the
    // letter.
    const int shadowOffset = pixels / 10;
    for (char32_t c : codePoints) {
        if (FT_Load_Char(face, c, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        // This points into the face's glyph slot, which the next FT_Load_Char overwrites, so all
        // layers of a letter are made in one round. At 24 pixels the thickening below is 24 × 64 /
        // 24 = 64 units, one pixel.
        FT_Outline* outline = &face->glyph->outline;
        // Bold: the faces have no bold style, so the outline is thickened as a synthetic bold.
        FT_Outline_Embolden(outline, pixels * 64 / 24);
        double x = penX;
        double y = height - ascent;  // the baseline, counted from the bottom
        if (style.vertical && IsHalfWidth(c)) {
            // Vertical text turns half-width letters a quarter clockwise; they hang from the top of
            // the line, centred across it.
            FT_Matrix quarterTurn = {0, 1 << 16, -(1 << 16), 0};
            // The matrix sends (x, y) to (y, -x), so a letter's right end points down. The box
            // must be taken after the turn.
            FT_Outline_Transform(outline, &quarterTurn);
            FT_BBox box;
            FT_Outline_Get_CBox(outline, &box);
            // Subtracting xMin makes up for a box that does not start at 0: in a width of 32, a
            // box from -2 to 10 gets x = 10 + 2 = 12 and covers 10 to 22.
            x = (width - (box.xMax - box.xMin) / 64.0) / 2.0 - box.xMin / 64.0;
            y = height - pixels / 6.0 - box.yMax / 64.0;
        } else if (style.vertical) {
            // Full-width letters stay upright, centred across the line.
            x = (width - face->glyph->advance.x / 64.0) / 2.0;
        }
        const FT_Pos dx = static_cast<FT_Pos>(std::lround(x * 64));
        const FT_Pos dy = static_cast<FT_Pos>(std::lround(y * 64));
        // y points up here, so the shadow goes down by subtracting.
        if (style.withShadow)
            Rasterize(library, outline, dx + shadowOffset * 64, dy - shadowOffset * 64, &shadow, width,
                      height);
        FT_Glyph glyph = nullptr;
        // FT_Get_Glyph copies the slot's outline, so the stroking leaves the original as it was
        // for the fill.
        if (FT_Get_Glyph(face->glyph, &glyph) == 0) {
            // The last argument lets the stroker free the glyph it replaces; FT_Done_Glyph then
            // frees whichever one `glyph` holds, also after a failure.
            if (FT_Glyph_Stroke(&glyph, stroker, 1) == 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
                Rasterize(library, &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, dx, dy, &line, width,
                          height);
            FT_Done_Glyph(glyph);
        }
        Rasterize(library, outline, dx, dy, &fill, width, height);
        penX += face->glyph->advance.x / 64.0;
    }
    FT_Stroker_Done(stroker);

    const uint32_t fore = style.foreColor | 0xFF000000u;
    if (style.withShadow) Over(shadow, (style.shadowColor & 0xFFFFFFu) | 0x40000000u, bgra, count);
    Over(line, style.withLine ? (style.lineColor & 0xFFFFFFu) | 0xC0000000u : fore, bgra, count);
    Over(fill, fore, bgra, count);
    return true;
}

}  // namespace Platform

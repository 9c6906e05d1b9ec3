/*
 * Turns one character and its style into pixels, keeps them in a cache shared by the letters, and
 * copies them into a board that belongs to a single letter. Creation splits the font spec, settles
 * face and size, looks the style up in the cache, and measures and paints only on a miss. Drawing
 * involves no glyph work: it places the finished board. A creation that stops early leaves a fresh
 * letter without a board, and such a letter draws nothing.
 */
#include "engine/objects/TextLetter.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/GlyphRenderer.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/TextCodec.h"

namespace Objects {
namespace {

// The face used when the preferences found no "メイリオ".
constexpr const char* kFallbackFace = "ＭＳ ゴシック";
// Every double-byte letter gets the box of this one.
constexpr const char* kBoxLetter = "あ";

// Rendered letters by face, size, style and character, so that a page of letters already seen is
// copied instead of rasterised again. Bounded: the whole cache goes when it is full.
struct GlyphKey {
    // Each value that changes the pixels has to be a member here, because letters with equal keys
    // share one rendering. The board colour is left out since it is set on the board after the
    // copy.
    std::string face;
    int size;
    std::string letter;
    uint32_t foreColor, shadowColor, lineColor;
    int flags;
    bool operator==(const GlyphKey&) const = default;
};

// Mixes in the same members that equality compares, so equal keys hash alike. Different keys may
// still collide, which costs only time because the map compares the keys as well.
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        size_t h = std::hash<std::string>()(k.face) ^ (std::hash<std::string>()(k.letter) << 1);
        h ^= (static_cast<size_t>(k.size) << 7) ^ (static_cast<size_t>(k.flags) << 17);
        h ^= std::hash<uint64_t>()((static_cast<uint64_t>(k.foreColor) << 32) ^ k.shadowColor ^
                                   (static_cast<uint64_t>(k.lineColor) << 13));
        return h;
    }
};

struct RenderedGlyph {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

constexpr size_t kGlyphCacheLimit = 2048;

std::unordered_map<GlyphKey, RenderedGlyph, GlyphKeyHash>& GlyphCache() {
    static std::unordered_map<GlyphKey, RenderedGlyph, GlyphKeyHash> cache;
    return cache;
}

// Measures and paints a letter; false when no font has it.
bool RenderGlyph(const GlyphKey& key, const Platform::GlyphStyle& style, RenderedGlyph* out) {
    if (!TextLetter::MeasureGlyph(key.size, key.letter, key.face, &out->width, &out->height)) return false;
    if (out->width <= 0 || out->height <= 0) return false;
    // Four bytes a pixel, zeroed so that whatever the painting leaves untouched stays 0; a box of
    // 26 by 24 takes 2496 bytes.
    out->pixels.assign(static_cast<size_t>(out->width) * out->height * 4, 0);
    Platform::GlyphRenderer::Instance().DrawText(Platform::TextCodec::Cp932ToUtf8(key.face), key.size,
                                                 Platform::TextCodec::Cp932ToUtf16(key.letter), style,
                                                 out->pixels.data(), out->width, out->height);
    return true;
}

}  // namespace

TextLetter::~TextLetter() {
    // A letter can outlive the manager, and then there is nothing to hand the board back to.
    if (m_pBoard != nullptr && Drawing::TextureBoardManager::instance != nullptr)
        Drawing::TextureBoardManager::instance->DestroyBoard(m_pBoard);
}

// The face loses its digits even when the size is refused: "F1000" gives the face "F" and the size
// 0.
void TextLetter::SplitFontSpec(const std::string& fontSpec, std::string* face, int* size) {
    // The size is every decimal digit at the end: owners write it with "%s%d", so a size of one or
    // three digits is as much a size as one of two.
    const size_t start = Platform::Cp932::TrailingDigitsStart(fontSpec);
    *face = fontSpec.substr(0, start);
    *size = start < fontSpec.size() && fontSpec.size() - start <= 3 ? std::atoi(fontSpec.c_str() + start) : 0;
}

void TextLetter::ClearGlyphCache() {
    GlyphCache().clear();
}

bool TextLetter::MeasureGlyph(int size, const std::string& letter, const std::string& face, int* width,
                              int* height) {
    // The divisions are integer ones: a one-byte letter 11 wide gets 11 + 5 + 2 = 18, a
    // double-byte extent of 22 gets 22 + 4 = 26, and a cell 22 high becomes 24.
    const bool oneByte = letter.size() == 1;
    int cx = 0;
    int cy = 0;
    if (!Platform::GlyphRenderer::Instance().MeasureText(
            Platform::TextCodec::Cp932ToUtf8(face), size,
            Platform::TextCodec::Cp932ToUtf16(oneByte ? letter : kBoxLetter), &cx, &cy))
        return false;
    *width = oneByte ? cx + cx / 2 + cx / 5 : cx + cx / 5;
    *height = cy + cy / 10;
    return true;
}

void TextLetter::Create(const std::string& fontSpec, const std::string& letter, uint32_t boardColor,
                        int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                        uint32_t lineColor) {
    if (letter.empty() || Drawing::TextureBoardManager::instance == nullptr) return;
    std::string face;
    int size = 0;
    SplitFontSpec(fontSpec, &face, &size);
    // Swapped before the key is built, so the cache files the glyph under the face it is drawn
    // with. Without preferences the spec's own face stays.
    if (Variable::Preference::instance != nullptr && Variable::Preference::instance->HasJapaneseFont() == 0)
        face = kFallbackFace;
    // Has to precede the default size: a spec without digits ends here, while "F0" goes on with
    // 22.
    if (size <= 0 && Platform::Cp932::TrailingDigitsStart(fontSpec) == fontSpec.size()) return;
    if (size <= 0) {
        // A preference or a script with a font size of 0 or 100000 would leave the text undrawn.
        static std::set<std::string> reported;
        if (reported.insert(fontSpec).second)
            Debug::Log("font size out of range (%s): %d used", fontSpec.c_str(), kDefaultSize);
        size = kDefaultSize;
    }
    Platform::GlyphStyle style;
    style.foreColor = foreColor;
    style.shadowColor = shadowColor;
    style.lineColor = lineColor;
    style.withShadow = withShadow != 0;
    style.withLine = withLine != 0;
    style.vertical = m_vertical == 1;
    // The flags give each switch its own bit: shadow and vertical without line make 1 + 4 = 5.
    const GlyphKey key{face,
                       size,
                       letter,
                       foreColor,
                       shadowColor,
                       lineColor,
                       (style.withShadow ? 1 : 0) | (style.withLine ? 2 : 0) | (style.vertical ? 4 : 0)};
    auto& cache = GlyphCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        RenderedGlyph glyph;
        // A failure is not cached, so the next letter with this key tries again.
        if (!RenderGlyph(key, style, &glyph)) return;
        // Emptied before the insertion, so that `found` refers to an entry that is still there.
        if (cache.size() >= kGlyphCacheLimit) cache.clear();
        found = cache.emplace(key, std::move(glyph)).first;
    }
    const RenderedGlyph& glyph = found->second;
    Drawing::TextureBoard* board = Drawing::TextureBoardManager::instance->CreateBlankBoard(
        glyph.width, glyph.height, glyph.width, glyph.height);
    if (board == nullptr) return;
    m_pBoard = board;
    m_size = size;
    Platform::GpuTexture* texture = board->GetD3DTexture();
    // The whole buffer goes over in one copy, which relies on texture rows of exactly width * 4
    // bytes.
    if (uint8_t* pixels = texture->Lock()) {
        std::memcpy(pixels, glyph.pixels.data(), glyph.pixels.size());
        texture->Unlock();
    }
    board->SetSourceRect(0, 0);
    board->SetCornerColors(boardColor, boardColor, boardColor, boardColor, 0);
}

void TextLetter::Draw(const Drawing::Matrix* parent) {
    if (m_pBoard == nullptr) return;
    Drawing::Matrix transform =
        Drawing::Matrix::Translation(static_cast<float>(m_x), static_cast<float>(m_y), 0.0f);
    // With a parent, m_x and m_y are offsets within its transform; without one they place the
    // board directly.
    if (parent != nullptr) transform = *parent * transform;
    m_pBoard->Draw(&transform);
}

}  // namespace Objects

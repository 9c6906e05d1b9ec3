#pragma once

#include <cstdint>
#include <string>

#include "engine/media/drawing/Matrix.h"

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// One letter of a text: rendered once into a board of its own when the text adds it, then only moved
// and faded through the board.
class TextLetter {
public:
    TextLetter() = default;
    virtual ~TextLetter();
    TextLetter(const TextLetter&) = delete;
    TextLetter& operator=(const TextLetter&) = delete;

    // Renders `letter` (one CP932 character) in the font of `fontSpec` ("メイリオ22": face, then size).
    // The rendering is cached by face, size, style and character; each letter still has its own board.
    void Create(const std::string& fontSpec, const std::string& letter, uint32_t boardColor, int withShadow,
                int withLine, uint32_t foreColor, uint32_t shadowColor, uint32_t lineColor);
    void Draw(const Drawing::Matrix* parent);

    // Forgets every cached rendering (the next letters are rasterised again).
    static void ClearGlyphCache();
    // Face and size of a font spec: the size is the run of decimal digits ending it ("メイリオ22",
    // "メイリオ8", "メイリオ100"); no digits, or more than three, give the size 0 (no letter).
    static void SplitFontSpec(const std::string& fontSpec, std::string* face, int* size);
    // The size a letter takes when its spec's size is none it can draw (0, or more than three digits):
    // the text's own default size; one log line per such spec says so. A spec without digits still
    // makes no letter.
    static constexpr int kDefaultSize = 22;
    // The box of a letter measured in a point font of `size`: one-byte letters by their own extent
    // widened by a half and a fifth, all others by the extent of "あ" widened by a fifth; the height
    // is the cell height and a tenth. False when no font is found.
    static bool MeasureGlyph(int size, const std::string& letter, const std::string& face, int* width,
                             int* height);

    int m_x = 0;
    int m_y = 0;
    Drawing::TextureBoard* m_pBoard = nullptr;
    int m_vertical = 0;
    // The em size in pixels the glyph is drawn at (the font spec's size); 0 without a board.
    int m_size = 0;
};

}  // namespace Objects

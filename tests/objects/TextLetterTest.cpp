// Letters rendered through FreeType with the Japanese font that stands in for the Windows faces.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/TextLetter.h"
#include "engine/platform/GlyphRenderer.h"
#include "engine/platform/TextCodec.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Follows a letter from its font spec to its pixels: the spec is split into face and size, the
// face resolved to an installed family, the glyph drawn into a board's texture, and the board
// drawn into a frame. Create does the rendering, so what affects it, such as the vertical flag or
// the preference, is set beforehand. The tests then read texture bytes back and compare bounding
// boxes, alpha and colours. Expected box sizes mostly come from MeasureText on the resolved font,
// so they follow that font's metrics instead of fixed numbers.
TEST(FontSpec, FaceAndSize) {
    struct Case {
        const char* spec;
        const char* face;
        int size;
    };
    const Case cases[] = {
        {"メイリオ22", "メイリオ", 22},
        {"ＭＳ ゴシック18", "ＭＳ ゴシック", 18},
        {"Font222", "Font", 222},          // every digit at the end is the size
        {"Font120", "Font", 120},          // not the last two alone
        {"メイリオ8", "メイリオ", 8},      // one digit
        {"メイリオ100", "メイリオ", 100},  // three digits
        {"メイリオ2200", "メイリオ", 0},   // four digits are no size a letter can have
        {"メイリオ", "メイリオ", 0},       // no size at all
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string face;
        // Starts at -1, a value no case expects, so a spec without a size passes when
        // SplitFontSpec really writes 0 and not when it leaves the output alone.
        int size = -1;
        Objects::TextLetter::SplitFontSpec(c.spec, &face, &size);
        EXPECT_EQ(face, c.face);
        EXPECT_EQ(size, c.size);
    }
}

TEST(FontSubstitution, WindowsAndMissingFacesBecomeAnInstalledJapaneseFont) {
    Platform::GlyphRenderer& fonts = Platform::GlyphRenderer::Instance();
    for (const char* face : {"メイリオ", "ＭＳ ゴシック", "NoSuchFaceAnywhere"}) {
        SCOPED_TRACE(face);
        // The face literals are CP932 bytes, while the glyph renderer takes its family names in
        // UTF-8.
        const std::string utf8 = Platform::TextCodec::Cp932ToUtf8(face);
        const std::string family = fonts.ResolveFamily(utf8);
        ASSERT_FALSE(family.empty());
        // The setup installs IPA Gothic; fontconfig's choice for Japanese must hold "あ".
        int width = 0;
        int height = 0;
        ASSERT_TRUE(fonts.MeasureText(utf8, 22, u"あ", &width, &height));
        // 22 points at 96 dpi are 22 * 96 / 72, about 29 pixels, and a full-width kana is about
        // one em wide. The range leaves four pixels on either side for the metrics of the font
        // found.
        EXPECT_GE(width, 25);
        EXPECT_LE(width, 33);
    }
    EXPECT_EQ(fonts.ResolveFamily(Platform::TextCodec::Cp932ToUtf8("ＭＳ ゴシック")), "IPAGothic");
    // A family that is installed is used as it is.
    EXPECT_EQ(fonts.ResolveFamily("IPAGothic"), "IPAGothic");
}

class Letters : public TestSupport::DrawingFixture {
protected:
    // Bounding box of the inked pixels with both ends included, so a width is right - left + 1.
    // The sides start inverted, which lets the first pixel found set all four; a blank texture
    // keeps count 0 and right below left.
    struct Ink {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    };
    // Reads the fourth byte of each pixel, its alpha, and counts everything above zero. Faint
    // glyph edges and the quarter-alpha shadow therefore belong to the ink as much as solid pixels
    // do.
    static Ink InkOf(Drawing::TextureBoard* board) {
        Ink ink;
        Platform::GpuTexture* texture = board->GetD3DTexture();
        const uint8_t* pixels = texture->Lock();
        for (int y = 0; y < texture->Height(); ++y)
            for (int x = 0; x < texture->Width(); ++x)
                if (pixels[(static_cast<size_t>(y) * texture->Width() + x) * 4 + 3] != 0) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                    ++ink.count;
                }
        return ink;
    }
    // Copies the four bytes into one integer with alpha in the top byte, without assuming that the
    // byte pointer is aligned. The row length is the board's width, and x and y are not checked,
    // so callers stay inside the board.
    static uint32_t TexelOf(Drawing::TextureBoard* board, int x, int y) {
        uint32_t argb;
        std::memcpy(&argb,
                    board->GetD3DTexture()->Lock() + (static_cast<size_t>(y) * board->GetWidth() + x) * 4, 4);
        return argb;
    }
};

TEST_F(Letters, JapaneseLetterWithOutlineAndShadowHasTheExpectedExtents) {
    Objects::TextLetter plain;
    // Both letters get the same colours and differ in the two flags alone, so whatever ink the
    // second has beyond the first comes from the outline and the shadow.
    plain.Create("メイリオ22", "あ", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0xFF0000FFu, 0xFFFF0000u);
    Objects::TextLetter styled;
    styled.Create("メイリオ22", "あ", 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0xFF0000FFu, 0xFFFF0000u);
    ASSERT_NE(plain.m_pBoard, nullptr);
    ASSERT_NE(styled.m_pBoard, nullptr);

    // The box of "あ" at 22 points (29 pixels on a 96-dpi screen), widened by a fifth; the cell height
    // and a tenth.
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(Platform::GlyphRenderer::Instance().MeasureText("IPAGothic", 22, u"あ", &cx, &cy));
    // Integer division rounds the margins down: a measured cell of 29 by 30 gives a board of 29 +
    // 5 = 34 by 30 + 3 = 33.
    EXPECT_EQ(plain.m_pBoard->GetWidth(), cx + cx / 5);
    EXPECT_EQ(plain.m_pBoard->GetHeight(), cy + cy / 10);
    EXPECT_GE(cy, 27);
    EXPECT_LE(cy, 33);

    // The glyph itself is drawn at 22 pixels: most of an em, inside the box.
    const Ink ink = InkOf(plain.m_pBoard);
    EXPECT_GT(ink.count, 60);
    EXPECT_GE(ink.right - ink.left + 1, 15);
    EXPECT_LE(ink.right - ink.left + 1, 24);
    EXPECT_GE(ink.bottom - ink.top + 1, 15);
    EXPECT_LE(ink.bottom - ink.top + 1, 24);
    EXPECT_GE(ink.left, 1);
    EXPECT_LT(ink.bottom, plain.m_pBoard->GetHeight());

    // The shadow lies 22 / 10 = 2 pixels right and down, at a quarter alpha, in its colour.
    const Ink shadowed = InkOf(styled.m_pBoard);
    // An unchanged left and top edge shows that the outline does not widen the box there; growth
    // is expected on the shadow's side alone.
    EXPECT_EQ(shadowed.left, ink.left);
    EXPECT_EQ(shadowed.top, ink.top);
    EXPECT_EQ(shadowed.right, ink.right + 2);
    EXPECT_EQ(shadowed.bottom, ink.bottom + 2);
    const uint32_t corner = TexelOf(styled.m_pBoard, shadowed.right, shadowed.bottom - 1) | 0;
    bool sawShadow = false;
    bool sawOutline = false;
    for (int y = 0; y < styled.m_pBoard->GetHeight(); ++y)
        for (int x = 0; x < styled.m_pBoard->GetWidth(); ++x) {
            const uint32_t t = TexelOf(styled.m_pBoard, x, y);
            const int a = t >> 24, r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
            // A quarter of 255 is about 0x3F. Pure blue at that alpha is bare shadow, because a
            // pixel that also holds glyph or outline would carry some red.
            if (a >= 0x38 && a <= 0x40 && b == 0xFF && r == 0 && g == 0) sawShadow = true;
            // An alpha above 0x40 rules out bare shadow, and the lead of 30 over green rules out
            // the white fill, whose red and green are equal.
            if (a > 0x40 && r > g + 30) sawOutline = true;
        }
    EXPECT_TRUE(sawShadow) << std::hex << corner;
    EXPECT_TRUE(sawOutline);
}

TEST_F(Letters, OneByteLettersGetTheirOwnWiderBox) {
    Objects::TextLetter letter;
    letter.Create("メイリオ22", "A", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    ASSERT_NE(letter.m_pBoard, nullptr);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(Platform::GlyphRenderer::Instance().MeasureText("IPAGothic", 22, u"A", &cx, &cy));
    // A one-byte letter gets half its measured width on top of the usual fifth: a cx of 14 makes
    // 14 + 7 + 2 = 23.
    EXPECT_EQ(letter.m_pBoard->GetWidth(), cx + cx / 2 + cx / 5);
    EXPECT_GT(InkOf(letter.m_pBoard).count, 20);
}

TEST_F(Letters, VerticalTextTurnsHalfWidthLettersAndKeepsFullWidthOnesUpright) {
    struct Case {
        const char* letter;
        bool turned;
    };
    for (const Case& c : {Case{"l", true}, Case{"｜", false}}) {
        SCOPED_TRACE(c.letter);
        Objects::TextLetter across;
        across.Create("メイリオ22", c.letter, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
        Objects::TextLetter down;
        // Has to be set before Create, which is where the glyph is turned and drawn into the
        // board.
        down.m_vertical = 1;
        down.Create("メイリオ22", c.letter, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
        ASSERT_NE(across.m_pBoard, nullptr);
        ASSERT_NE(down.m_pBoard, nullptr);
        // Measured as for horizontal text.
        EXPECT_EQ(down.m_pBoard->GetWidth(), across.m_pBoard->GetWidth());
        const Ink a = InkOf(across.m_pBoard);
        const Ink d = InkOf(down.m_pBoard);
        // Guards the comparisons below, since the sides of an empty box say nothing about a
        // stroke.
        ASSERT_GT(d.count, 10);
        // A tall stroke: lying down when turned, still standing when upright.
        EXPECT_GT(a.bottom - a.top, a.right - a.left);
        if (c.turned)
            EXPECT_GT(d.right - d.left, d.bottom - d.top);
        else
            EXPECT_GT(d.bottom - d.top, d.right - d.left);
        EXPECT_GE(d.left, 0);
        EXPECT_LT(d.right, down.m_pBoard->GetWidth());
    }
}

TEST_F(Letters, WithoutTheJapaneseFontFlagTheFallbackFaceIsUsed) {
    Variable::Preference preference;
    // Create takes no preference argument, so the object must exist with its flag cleared before
    // the first letter is made.
    preference.japaneseFont = 0;
    Objects::TextLetter named;
    named.Create("NoSuchSerif22", "字", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    Objects::TextLetter fallback;
    fallback.Create("ＭＳ ゴシック22", "字", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    ASSERT_NE(named.m_pBoard, nullptr);
    ASSERT_NE(fallback.m_pBoard, nullptr);
    ASSERT_EQ(named.m_pBoard->GetWidth(), fallback.m_pBoard->GetWidth());
    // Equal widths make the rows line up, so the two textures can be compared in one run of four
    // bytes per pixel.
    const size_t bytes = static_cast<size_t>(named.m_pBoard->GetWidth()) * named.m_pBoard->GetHeight() * 4;
    EXPECT_EQ(std::memcmp(named.m_pBoard->GetD3DTexture()->Lock(), fallback.m_pBoard->GetD3DTexture()->Lock(),
                          bytes),
              0);
}

TEST_F(Letters, LetterIsDrawnAtItsPlaceInItsBoardColour) {
    Objects::TextLetter letter;
    // The first colour goes to the corners of the board and the second, white here, fills the
    // glyph; drawing multiplies the two.
    letter.Create("メイリオ22", "あ", 0xFF00FF00u, 0, 0, 0xFFFFFFFFu, 0, 0);
    ASSERT_NE(letter.m_pBoard, nullptr);
    letter.m_x = 20;
    letter.m_y = 30;
    const Drawing::Matrix parent = Drawing::Matrix::Translation(5.0f, 0.0f, 0.0f);
    BeginFrame();
    letter.Draw(&parent);
    const Platform::Image frame = EndFrame();
    int lit = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const uint32_t p = frame.Pixel(x, y) & 0xFFFFFFu;
            // Black is the background here, so the checks below apply to pixels the letter has
            // touched.
            if (p == 0) continue;
            ++lit;
            // The parent's shift adds to the letter's own place: 5 + 20 = 25 across and 0 + 30 =
            // 30 down.
            EXPECT_GE(x, 25);
            EXPECT_LT(x, 25 + letter.m_pBoard->GetWidth());
            EXPECT_GE(y, 30);
            EXPECT_LT(y, 30 + letter.m_pBoard->GetHeight());
            EXPECT_EQ(p & 0xFF00FFu, 0u);  // green corners modulate the white glyph
        }
    EXPECT_GT(lit, 60);
}

TEST_F(Letters, EmptyLetterOrSizeMakesNoBoard) {
    Objects::TextLetter empty;
    empty.Create("メイリオ22", "", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    EXPECT_EQ(empty.m_pBoard, nullptr);
    Objects::TextLetter noSize;
    // A spec with no digits at all makes no board, unlike one that spells out a 0, which is drawn
    // at 22.
    noSize.Create("メイリオ", "あ", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    EXPECT_EQ(noSize.m_pBoard, nullptr);
    // Drawing a letter without a board, even with no parent matrix and outside a frame, has to do
    // nothing.
    empty.Draw(nullptr);
}

// A size no letter can have (a preference's 0 or 100000) draws at the text's default size, and one
// log line per spec says so.
TEST_F(Letters, AnOutOfRangeSizeDrawsAtTheDefaultSizeAndIsLoggedOnce) {
    Objects::TextLetter reference;
    reference.Create("メイリオ22", "あ", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    ASSERT_NE(reference.m_pBoard, nullptr);
    for (const char* spec : {"メイリオ0", "メイリオ100000"}) {
        SCOPED_TRACE(spec);
        // A fresh capture for each spec, so the single line expected below belongs to this spec
        // alone.
        TestSupport::LogCapture log;
        Objects::TextLetter first;
        first.Create(spec, "あ", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
        Objects::TextLetter second;
        // Another character with the same spec: the message must be held back by the spec, not by
        // the letter.
        second.Create(spec, "い", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
        ASSERT_NE(first.m_pBoard, nullptr);
        ASSERT_NE(second.m_pBoard, nullptr);
        EXPECT_EQ(first.m_pBoard->GetWidth(), reference.m_pBoard->GetWidth());
        EXPECT_EQ(first.m_pBoard->GetHeight(), reference.m_pBoard->GetHeight());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], std::string("font size out of range (") + spec + "): 22 used");
    }
}

}  // namespace

#include "engine/objects/TextLetter.h"

#include <cstdlib>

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

}  // namespace

TextLetter::~TextLetter() {
    if (m_pBoard != nullptr && Drawing::TextureBoardManager::instance != nullptr)
        Drawing::TextureBoardManager::instance->DestroyBoard(m_pBoard);
}

void TextLetter::SplitFontSpec(const std::string& fontSpec, std::string* face, int* size) {
    const size_t n = fontSpec.size();
    *face = fontSpec;
    *size = 0;
    // The size is normally the last two characters, or the two before them when those read as 0.
    if (n >= 2) {
        *face = fontSpec.substr(0, n - 2);
        *size = std::atoi(fontSpec.substr(n - 2).c_str());
        if (*size == 0 && n >= 4) {
            *face = fontSpec.substr(0, n - 4);
            *size = std::atoi(fontSpec.substr(n - 4, 2).c_str());
        }
    }
    if (*size >= 10 && *size <= 99) return;
    // A spec written with "%s%d" and a size of one or three digits: take the digits at the end.
    const size_t start = Platform::Cp932::TrailingDigitsStart(fontSpec);
    if (start == n || n - start > 3) return;
    *face = fontSpec.substr(0, start);
    *size = std::atoi(fontSpec.c_str() + start);
}

bool TextLetter::MeasureGlyph(int size, const std::string& letter, const std::string& face, int* width,
                              int* height) {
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
    if (Variable::Preference::instance != nullptr && Variable::Preference::instance->japaneseFont == 0)
        face = kFallbackFace;
    int width = 0;
    int height = 0;
    if (size <= 0 || !MeasureGlyph(size, letter, face, &width, &height)) return;
    Drawing::TextureBoard* board =
        Drawing::TextureBoardManager::instance->CreateBlankBoard(width, height, width, height);
    if (board == nullptr) return;
    m_pBoard = board;
    Platform::GpuTexture* texture = board->GetD3DTexture();
    if (uint8_t* pixels = texture->Lock()) {
        Platform::GlyphStyle style;
        style.foreColor = foreColor;
        style.shadowColor = shadowColor;
        style.lineColor = lineColor;
        style.withShadow = withShadow != 0;
        style.withLine = withLine != 0;
        style.vertical = m_vertical == 1;
        Platform::GlyphRenderer::Instance().DrawText(Platform::TextCodec::Cp932ToUtf8(face), size,
                                                     Platform::TextCodec::Cp932ToUtf16(letter), style, pixels,
                                                     width, height);
        texture->Unlock();
    }
    board->SetSourceRect(0, 0);
    board->SetCornerColors(boardColor, boardColor, boardColor, boardColor, 0);
}

void TextLetter::Draw(const Drawing::Matrix* parent) {
    if (m_pBoard == nullptr) return;
    Drawing::Matrix transform =
        Drawing::Matrix::Translation(static_cast<float>(m_x), static_cast<float>(m_y), 0.0f);
    if (parent != nullptr) transform = *parent * transform;
    m_pBoard->Draw(&transform);
}

}  // namespace Objects

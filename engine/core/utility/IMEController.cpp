/*
 * Renders the input method's composition in memory for a text entry to copy out. StartInput
 * allocates the picture, RenderComposition redraws it from the current state, CopyToTexture copies
 * it into a texture and EndInput frees it. The pixel vector doubles as the started flag: while it
 * is empty, drawing and copying return at once. Committed text takes a separate path, from
 * NoteComposition through m_resultText to TakeResult, and needs no picture.
 */
#include "engine/core/utility/IMEController.h"

#include <algorithm>
#include <cstring>

#include "engine/core/setting/SettingManager.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/GlyphRenderer.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/TextCodec.h"
#include "engine/platform/TextMessages.h"

namespace Utility {
namespace {

// The face of the composition, as the window system's default Japanese font.
const char* const kFace = "ＭＳ ゴシック";
constexpr uint32_t kUnderline = 0xFFFF0000u;

// The longest start of `text` of at most `limit` bytes that ends on a character boundary.
std::string CutAtCharacter(const std::string& text, size_t limit) {
    // With a limit of 259, a text of 130 two-byte characters (260 bytes) is cut to 129 of them,
    // 258 bytes.
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = Platform::Cp932::NextChar(text, end);
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

// The letters are drawn without outline or shadow, so a font set to have an outline lends them its
// line colour instead. Without settings they are opaque black.
uint32_t CompositionColor() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return 0xFF000000u;
    const Setting::SettingFont& font = settings->TextEdit.Font;
    return font.WithLine != 0 ? font.LineColor : font.ForeColor;
}

}  // namespace

IMEController::~IMEController() {
    EndInput();
}

void IMEController::StartInput() {
    Platform::StartTextInput();
    m_textColor = CompositionColor();
    m_pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
}

void IMEController::EndInput() {
    // Keeps StopTextInput from running without a start, also when the destructor calls this.
    // m_resultText is not touched, so a commit can still be taken afterwards.
    if (m_pixels.empty()) return;
    Platform::StopTextInput();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

// The result bit is tested first; a message that carries only other parts leaves an earlier commit
// in place.
void IMEController::NoteComposition(intptr_t parts) {
    if ((parts & Platform::WindowMessage::ResultString) != 0)
        m_resultText = Platform::CurrentTextComposition().result;
    else if (parts == 0)
        m_resultText.clear();  // emptied without a commit: cancelled
}

std::string IMEController::TakeResult() {
    std::string result;
    result.swap(m_resultText);
    return result;
}

void IMEController::RenderComposition() {
    RenderComposition(Platform::CurrentTextComposition());
}

void IMEController::RenderComposition(const Platform::TextComposition& state) {
    if (m_pixels.empty()) return;
    Clear();
    const std::string text = CutAtCharacter(state.composition, kMaxCompositionBytes);
    // With nothing being composed, the last result is drawn without an underline and
    // m_compositionText keeps its earlier text.
    if (text.empty()) {
        DrawString(CutAtCharacter(state.result, kMaxCompositionBytes), 0, 0);
        return;
    }
    // The clause being converted: the first run of bytes marked as the target.
    size_t start = 0;
    while (start < text.size() && (start >= state.attributes.size() ||
                                   (state.attributes[start] != 1 && state.attributes[start] != 3)))
        ++start;
    if (start >= text.size()) {
        DrawString(text, 0, 0);
    } else {
        // The clause ends where the attribute value changes: attributes 0 0 1 1 3 give start 2 and
        // end 4. Bytes beyond the attribute list count as unmarked.
        size_t end = start + 1;
        while (end < text.size() && end < state.attributes.size() &&
               state.attributes[end] == state.attributes[start])
            ++end;
        DrawTargetClause(text, start, 0, 0, end);
    }
    m_compositionText = text;
}

void IMEController::DrawTargetClause(const std::string& text, size_t start, int x, int y, size_t end) {
    if (m_pixels.empty()) return;
    // start is bounded first, because substr throws beyond the end and std::clamp needs its lower
    // bound no higher than its upper. An empty clause still draws the text, with no underline.
    start = std::min(start, text.size());
    end = std::clamp(end, start, text.size());
    int height = 0;
    int before = 0;
    int clause = 0;
    int unused = 0;
    Measure(text, &unused, &height);
    Measure(text.substr(0, start), &before, &unused);
    Measure(text.substr(start, end - start), &clause, &unused);
    DrawString(text, x, y);
    // The letters start a sixth of the em into the picture, as the glyph layout places them.
    const int left = x + kFontPixels / 6 + before;
    // The underline takes the row just below the measured line height; if that row is outside the
    // picture, the text stays without one.
    const int row = y + height;
    if (row < 0 || row >= kHeight) return;
    for (int px = std::max(left, 0); px < std::min(left + clause, kWidth); ++px) {
        uint8_t* texel = &m_pixels[(static_cast<size_t>(row) * kWidth + px) * 4];
        texel[0] = kUnderline & 0xFF;
        texel[1] = (kUnderline >> 8) & 0xFF;
        texel[2] = (kUnderline >> 16) & 0xFF;
        texel[3] = 0xFF;
    }
}

void IMEController::CopyToTexture(Platform::GpuTexture* texture) const {
    if (texture == nullptr || m_pixels.empty() || texture->Width() < kWidth || texture->Height() < kHeight)
        return;
    uint8_t* texels = texture->Lock();
    if (texels == nullptr) return;
    // Rows are copied one by one because the texture may be wider: at 512 texels its row 1 starts
    // at byte 2048, the picture's at byte 1024.
    const size_t rowBytes = static_cast<size_t>(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(texels + static_cast<size_t>(y) * texture->Width() * 4, &m_pixels[y * rowBytes],
                    rowBytes);
    texture->Unlock();
}

// Packs the stored B, G, R, A bytes into ARGB, so an underline texel reads 0xFFFF0000. Outside the
// picture the answer is 0, the same as for a cleared texel.
uint32_t IMEController::PixelAt(int x, int y) const {
    if (m_pixels.empty() || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    const uint8_t* texel = &m_pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return static_cast<uint32_t>(texel[3]) << 24 | static_cast<uint32_t>(texel[2]) << 16 |
           static_cast<uint32_t>(texel[1]) << 8 | texel[0];
}

void IMEController::Clear() {
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
}

void IMEController::DrawString(const std::string& text, int x, int y) {
    if (text.empty() || m_pixels.empty() || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    Platform::GlyphStyle style;
    style.foreColor = m_textColor;
    style.withShadow = false;
    style.withLine = false;
    // Drawn from (x, y): the renderer lays out from the top-left of the buffer it is given.
    uint8_t* origin = &m_pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    // A packed buffer for just the part right of and below (x, y); from (16, 8) that is 240 x 56
    // texels. The copy afterwards replaces that whole part, transparent texels included, so an
    // underline has to be drawn after the text.
    std::vector<uint8_t> area(static_cast<size_t>(kWidth - x) * (kHeight - y) * 4, 0);
    Platform::GlyphRenderer::Instance().DrawText(Platform::TextCodec::Cp932ToUtf8(kFace), kFontPixels,
                                                 Platform::TextCodec::Cp932ToUtf16(text), style, area.data(),
                                                 kWidth - x, kHeight - y);
    for (int row = 0; row < kHeight - y; ++row)
        std::memcpy(origin + static_cast<size_t>(row) * kWidth * 4,
                    &area[static_cast<size_t>(row) * (kWidth - x) * 4], static_cast<size_t>(kWidth - x) * 4);
}

void IMEController::Measure(const std::string& text, int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (text.empty()) {
        // The height of a line even without letters.
        Platform::GlyphRenderer::Instance().MeasureText(Platform::TextCodec::Cp932ToUtf8(kFace),
                                                        kFontPixels * 3 / 4, u"あ", width, height);
        *width = 0;
        return;
    }
    Platform::GlyphRenderer::Instance().MeasureText(Platform::TextCodec::Cp932ToUtf8(kFace),
                                                    kFontPixels * 3 / 4,
                                                    Platform::TextCodec::Cp932ToUtf16(text), width, height);
}

}  // namespace Utility

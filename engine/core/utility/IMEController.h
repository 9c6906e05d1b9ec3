#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class GpuTexture;
struct TextComposition;
}  // namespace Platform

namespace Utility {

// Draws the input method's composition for a text entry: the text being composed, with the clause
// being converted underlined in red, rendered into a 256 x 64 picture with real coverage (transparent
// where nothing is drawn) and copied into the entry's texture. It also keeps the text the player
// committed, which the entry appends when the composition ends; a cancelled composition leaves none.
class IMEController {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;
    // The longest composition drawn, in bytes; a longer one is cut before the character that would
    // cross it.
    static constexpr size_t kMaxCompositionBytes = 259;
    // The em size of the composition's letters, in pixels.
    static constexpr int kFontPixels = 16;

    IMEController() = default;
    virtual ~IMEController();
    IMEController(const IMEController&) = delete;
    IMEController& operator=(const IMEController&) = delete;

    // Opens text input and makes the picture, empty.
    void StartInput();
    // Closes text input and drops the picture; a second call does nothing.
    void EndInput();
    bool IsStarted() const { return !m_pixels.empty(); }

    // Follows a composition message: one that carries the result string holds a commit, one that
    // carries nothing (the composition emptied) a cancel.
    void NoteComposition(intptr_t parts);
    // Draws the running composition, or, when there is none, the last result string.
    void RenderComposition();
    void RenderComposition(const Platform::TextComposition& state);
    // Draws `text` at (x, y) and underlines bytes [start, end) just below it.
    void DrawTargetClause(const std::string& text, size_t start, int x, int y, size_t end);
    // Copies the picture into the top-left 256 x 64 texels of the texture.
    void CopyToTexture(Platform::GpuTexture* texture) const;
    // The committed text, handed over once.
    std::string TakeResult();

    // B, G, R, A rows from the top, straight alpha.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    uint32_t PixelAt(int x, int y) const;

    // 1 while a composition is in progress; kept by the text entry, never read here.
    int m_composing = 0;
    // The last non-empty composition drawn.
    std::string m_compositionText;
    // The text of the last commit, until the entry takes it.
    std::string m_resultText;
    // The letters' colour (ARGB).
    uint32_t m_textColor = 0xFF000000u;

private:
    void Clear();
    void DrawString(const std::string& text, int x, int y);
    // Width and height of `text` as drawn.
    void Measure(const std::string& text, int* width, int* height) const;

    std::vector<uint8_t> m_pixels;
};

}  // namespace Utility

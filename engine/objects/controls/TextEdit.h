#pragma once

#include <cstdint>
#include <string>

#include "engine/core/shell/MainWindow.h"
#include "engine/core/utility/IMEController.h"
#include "engine/objects/Text.h"
#include "engine/objects/controls/Control.h"

namespace Drawing {
class TextureBoard;
}
namespace Platform {
class GpuTexture;
}

namespace Controls {

// The one-line text entry of the name entry: a base picture, the typed text, a blinking caret and,
// while the input method composes, the composition beside the caret. Characters and the input method's
// messages come from the main frame as window messages; at most five characters are kept.
class TextEdit : public Control, public Shell::IMessageListener {
public:
    static constexpr int kMaxCharacters = 5;
    // The caret changes between shown and hidden after this many milliseconds.
    static constexpr uint32_t kCaretBlinkMs = 501;

    TextEdit();
    ~TextEdit() override;

    // The boards of the `TextEdit` settings, the input method and the three messages it listens to.
    void Initialize() override;
    // Gives the boards back, stops listening and closes the input method (once).
    void Finalize() override;
    void Update() override;
    using Control::Draw;
    // At the edit's own position; a parent transform is not used.
    void Draw() override;

    // A click inside makes the edit active and raises Decided.
    void OnLeftButtonDown(const Input::Point& point) override;
    void OnMessage(CMainFrame* frame, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // Appends a piece of text made safe for scripts (Utility::ScriptSafeName), keeping at most five
    // characters (a double-byte character counting as one).
    void Append(const std::string& piece);
    // The typed text.
    const std::string& GetText() const { return m_text.m_text; }

    // While 0 the edit ignores messages and shows neither base nor caret.
    int m_active = 1;
    Objects::Text m_text;
    uint32_t m_caretTime = 0;
    Drawing::TextureBoard* m_pBaseBoard = nullptr;
    Drawing::TextureBoard* m_pCompositionBoard = nullptr;
    Platform::GpuTexture* m_pCompositionTexture = nullptr;  // the composition board's texture
    Drawing::TextureBoard* m_pCaretBoard = nullptr;
    Utility::IMEController m_ime;

private:
    void OnCharacter(uintptr_t wParam, intptr_t lParam);
    void OnComposition(intptr_t lParam);
    void OnEndComposition();
    // Tells the input method where the caret is, when that changed.
    void PlaceInputMethod();

    int m_inputRect[4] = {-1, -1, -1, -1};
};

}  // namespace Controls

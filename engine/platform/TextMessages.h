#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A window message as the game's controls expect it: the Windows message number and its two
// parameters. Typed characters and the input method's composition reach the game this way.
struct RawMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;

    bool operator==(const RawMessage&) const = default;
};

namespace WindowMessage {
constexpr uint32_t Char = 0x0102;
constexpr uint32_t ImeStartComposition = 0x010D;
constexpr uint32_t ImeEndComposition = 0x010E;
constexpr uint32_t ImeComposition = 0x010F;

// What a composition message carries (its lParam).
constexpr intptr_t CompositionString = 0x0008;
constexpr intptr_t CompositionAttributes = 0x0010;
constexpr intptr_t CompositionCursor = 0x0080;
constexpr intptr_t ResultString = 0x0800;
}  // namespace WindowMessage

// The input method's state as the composition messages describe it, in engine text (CP932).
struct TextComposition {
    bool composing = false;
    std::string composition;  // the text being composed
    std::vector<uint8_t>
        attributes;      // one per byte of `composition`: 1 for the clause being converted, else 0
    int cursor = 0;      // byte offset of the caret in `composition`
    std::string result;  // the text last committed
};

// Turns the text and editing events of the window system (UTF-8) into the character and composition
// messages of a Windows input method, keeping the composition state that those messages refer to.
class TextMessageTranslator {
public:
    // The composition changed; `start` is the caret and `length` the selected clause, in characters.
    // An empty text ends the composition unless a commit follows in the same batch of events.
    std::vector<RawMessage> OnTextEditing(const std::string& utf8, int start, int length);
    // Text was typed or committed. Typed ASCII becomes character messages; other typed text arrives
    // as a composition committed at once, as an input method delivers Japanese.
    std::vector<RawMessage> OnTextInput(const std::string& utf8);
    // A key went down. Keys that type control characters (backspace, tab, return, escape) give a
    // character message; `scanCode` is the key's hardware position (never 0 for a real key).
    std::vector<RawMessage> OnKeyDown(int controlCharacter, int scanCode);
    // The end of a batch of events: a composition emptied in it and not committed has been cancelled.
    std::vector<RawMessage> FinishBatch();
    // Forgets the composition (the game cancelled it).
    void Cancel();

    const TextComposition& State() const { return m_state; }

private:
    std::vector<RawMessage> EndComposition(bool committed);
    std::vector<RawMessage> Commit(const std::string& text);

    TextComposition m_state;
    bool m_pendingEnd = false;
    int m_lastScanCode = 0;
};

// The composition state of the running game's event loop (the input-method controller reads it).
const TextComposition& CurrentTextComposition();
// Cancels the running composition: the input method forgets it and the state is cleared.
void CancelTextComposition();
// Text input for the main window (the input method opens with it): on from the first start, off at
// the stop that matches the last start. And where in the window's pixels the text being typed is, so
// that the input method puts its candidates beside it.
void StartTextInput();
void StopTextInput();
void SetTextInputRect(int x, int y, int width, int height);

}  // namespace Platform

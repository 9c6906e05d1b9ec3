#include "engine/platform/TextMessages.h"

#include "engine/platform/Cp932.h"
#include "engine/platform/TextCodec.h"

namespace Platform {
namespace {

// Engine text of what was typed: a character that code page 932 cannot hold is left out rather than
// turned into a '?' the player never typed. Malformed input is converted as the codec converts it.
std::string TypedToCp932(const std::string& utf8) {
    if (!TextCodec::IsValidUtf8(utf8)) return TextCodec::Utf8ToCp932(utf8);
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        size_t next = at + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
        const std::string character = utf8.substr(at, next - at);
        const std::string converted = TextCodec::Utf8ToCp932(character);
        if (converted != "?" || character == "?") out += converted;
        at = next;
    }
    return out;
}

// Byte offset in the CP932 form of the text before the first `characters` UTF-8 characters.
size_t Cp932Offset(const std::string& utf8, int characters) {
    size_t at = 0;
    for (int i = 0; i < characters && at < utf8.size(); ++i) {
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    return TypedToCp932(utf8.substr(0, at)).size();
}

// A typed character: repeat count 1, and a scan code that tells the controls it came from a key.
RawMessage CharMessage(unsigned char c, int scanCode) {
    const int scan = scanCode != 0 ? scanCode & 0xFF : 1;
    return {WindowMessage::Char, c, static_cast<intptr_t>(1 | (scan << 16))};
}

constexpr intptr_t kCompositionParts = WindowMessage::CompositionString |
                                       WindowMessage::CompositionAttributes |
                                       WindowMessage::CompositionCursor;

}  // namespace

std::vector<RawMessage> TextMessageTranslator::OnTextEditing(const std::string& utf8, int start, int length) {
    std::vector<RawMessage> out;
    if (utf8.empty()) {
        if (m_state.composing) m_pendingEnd = true;
        return out;
    }
    m_pendingEnd = false;
    if (!m_state.composing) {
        m_state.composing = true;
        out.push_back({WindowMessage::ImeStartComposition, 0, 0});
    }
    m_state.composition = TypedToCp932(utf8);
    m_state.attributes.assign(m_state.composition.size(), 0);
    if (start < 0) start = 0;
    const size_t caret = Cp932Offset(utf8, start);
    m_state.cursor = static_cast<int>(caret);
    if (length > 0) {
        const size_t end = Cp932Offset(utf8, start + length);
        for (size_t i = caret; i < end && i < m_state.attributes.size(); ++i) m_state.attributes[i] = 1;
    }
    out.push_back({WindowMessage::ImeComposition, 0, kCompositionParts});
    return out;
}

std::vector<RawMessage> TextMessageTranslator::OnTextInput(const std::string& utf8) {
    const std::string text = TypedToCp932(utf8);
    std::vector<RawMessage> out;
    // A commit of a running composition.
    if (m_state.composing) return Commit(text);
    // ASCII goes as typed characters. Anything else (kana typed without an input method, text pasted
    // by the window system) is committed as an input method would commit it: the text entry takes
    // Japanese only that way, and would drop the bytes of a double-byte character typed one by one.
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            out.push_back(CharMessage(static_cast<unsigned char>(text[at]), m_lastScanCode));
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
            end = Cp932::NextChar(text, end);
        for (RawMessage& message : Commit(text.substr(at, end - at))) out.push_back(message);
        at = end;
    }
    return out;
}

std::vector<RawMessage> TextMessageTranslator::Commit(const std::string& text) {
    std::vector<RawMessage> out;
    if (!m_state.composing) out.push_back({WindowMessage::ImeStartComposition, 0, 0});
    m_state.composing = true;
    // The composition shows the committed text once more, so that whoever keeps the last composition
    // holds exactly what was committed; then the result arrives and the composition ends.
    m_state.composition = text;
    m_state.attributes.assign(text.size(), 0);
    m_state.cursor = static_cast<int>(text.size());
    out.push_back({WindowMessage::ImeComposition, 0, kCompositionParts});
    m_state.result = text;
    for (RawMessage& message : EndComposition(true)) out.push_back(message);
    return out;
}

std::vector<RawMessage> TextMessageTranslator::OnKeyDown(int controlCharacter, int scanCode) {
    m_lastScanCode = scanCode;
    if (controlCharacter == 0 || m_state.composing) return {};
    return {CharMessage(static_cast<unsigned char>(controlCharacter), scanCode)};
}

std::vector<RawMessage> TextMessageTranslator::FinishBatch() {
    if (!m_pendingEnd) return {};
    return EndComposition(false);
}

std::vector<RawMessage> TextMessageTranslator::EndComposition(bool committed) {
    m_pendingEnd = false;
    m_state.composing = false;
    m_state.composition.clear();
    m_state.attributes.clear();
    m_state.cursor = 0;
    std::vector<RawMessage> out;
    if (!committed)
        out.push_back({WindowMessage::ImeComposition, 0, 0});
    else
        out.push_back({WindowMessage::ImeComposition, 0, WindowMessage::ResultString});
    out.push_back({WindowMessage::ImeEndComposition, 0, 0});
    return out;
}

void TextMessageTranslator::Cancel() {
    m_pendingEnd = false;
    m_state = TextComposition{};
}

}  // namespace Platform

/*
 * Turns window messages into a short text and draws it with a caret and, during a composition, the
 * input method's picture. Initialize builds the boards and registers for the messages; OnMessage
 * passes them on, and both typed characters and committed compositions end in Append. Update moves
 * the letters, blinks the caret and reports its place to the input method; Draw sets caret and
 * composition by the text's pen. m_active gates messages and boards, and Finalize must remove the
 * listener before the object goes.
 */
#include "engine/objects/controls/TextEdit.h"

#include <algorithm>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/TextMessages.h"

namespace Controls {
namespace {

namespace Message = Platform::WindowMessage;
// Initialize and Finalize both walk this list, so each registration has its removal; a message
// added here also needs a case in OnMessage.
constexpr uint32_t kListened[3] = {Message::Char, Message::ImeComposition, Message::ImeEndComposition};

const Setting::TextEditSetting* Settings() {
    return Setting::SettingManager::instance != nullptr ? &Setting::SettingManager::instance->TextEdit
                                                        : nullptr;
}

// The first `count` characters of `text`.
std::string FirstCharacters(const std::string& text, int count) {
    // Advancing by whole characters keeps a double-byte character from being cut in half: a
    // one-byte letter and then a double-byte one move end from 0 to 1 to 3. A shorter text comes
    // back whole.
    size_t end = 0;
    for (int i = 0; i < count && end < text.size(); ++i) end = Platform::Cp932::NextChar(text, end);
    return text.substr(0, end);
}

}  // namespace

TextEdit::TextEdit() {
    m_alpha = 255;
}

TextEdit::~TextEdit() {
    Finalize();
}

void TextEdit::Initialize() {
    const Setting::TextEditSetting* settings = Settings();
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    if (boards != nullptr && settings != nullptr) {
        m_pBaseBoard = boards->CreateBoardWithImage(settings->BaseSize.Width, settings->BaseSize.Height,
                                                    Objects::TextureFolder() + settings->TextureFile);
        if (m_pBaseBoard != nullptr) {
            m_pBaseBoard->SetSourceRect(settings->BaseUV.X, settings->BaseUV.Y);
            m_pBaseBoard->m_pVertex->m_alpha = 255;
            m_width = m_pBaseBoard->GetWidth();
            m_height = m_pBaseBoard->GetHeight();
        }
        // A texture of its own, kept in CPU memory too: the composition is written into it.
        m_pCompositionBoard =
            boards->CreateBlankBoard(Utility::IMEController::kWidth, Utility::IMEController::kHeight,
                                     Utility::IMEController::kWidth, Utility::IMEController::kHeight);
        // Borrowed from the composition board, so it is valid only as long as that board; Finalize
        // clears it with the boards.
        m_pCompositionTexture =
            m_pCompositionBoard != nullptr ? m_pCompositionBoard->GetD3DTexture() : nullptr;
        if (m_pCompositionBoard != nullptr) m_pCompositionBoard->m_pVertex->m_alpha = 255;
        m_pCaretBoard = boards->CreateBoard(2, settings->Font.Size, 0);
        if (m_pCaretBoard != nullptr) {
            const uint32_t color = settings->CaretColor;
            m_pCaretBoard->SetCornerColors(color, color, color, color, 0);
            m_pCaretBoard->m_pVertex->m_alpha = 255;
        }
    }
    m_caretTime = Platform::Clock::Now();
    m_ime.StartInput();
    if (Shell::IMainWindow* frame = Shell::IMainWindow::current)
        for (uint32_t message : kListened) frame->AddMessageListener(message, this);
}

void TextEdit::Finalize() {
    // The destructor comes here as well, so an edit that was never initialized has to pass without
    // touching the listeners.
    if (m_pBaseBoard == nullptr && !m_ime.IsStarted()) return;
    Objects::ReleaseBoard(m_pBaseBoard);
    Objects::ReleaseBoard(m_pCompositionBoard);
    Objects::ReleaseBoard(m_pCaretBoard);
    m_pCompositionTexture = nullptr;
    if (Shell::IMainWindow* frame = Shell::IMainWindow::current)
        for (uint32_t message : kListened) frame->RemoveMessageListener(message, this);
    m_ime.EndInput();
}

void TextEdit::OnLeftButtonDown(const Input::Point& point) {
    const int left = static_cast<int>(m_x);
    const int top = static_cast<int>(m_y);
    // The right and bottom edges are outside: with m_x 100 and m_width 80, x from 100 to 179 hits.
    // A click elsewhere leaves m_active as it is.
    if (point.x < left || point.x >= left + m_width || point.y < top || point.y >= top + m_height) return;
    RaiseEvent(Decided, this);
    m_active = 1;
}

void TextEdit::OnMessage(CMainFrame*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (m_active == 0) return;
    switch (message) {
        case Message::Char:
            OnCharacter(wParam, lParam);
            break;
        case Message::ImeComposition:
            OnComposition(lParam);
            break;
        case Message::ImeEndComposition:
            OnEndComposition();
            break;
        default:
            break;
    }
}

void TextEdit::OnCharacter(uintptr_t wParam, intptr_t lParam) {
    // Characters without a scan code did not come from a key.
    if (m_ime.m_composing != 0 || ((lParam >> 16) & 0xFF) == 0) return;
    const unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
    // Printable ASCII without the space; 8 is the backspace. Bytes above 0x7E are dropped, so
    // double-byte text does not come in this way but through OnEndComposition.
    if (c >= 0x21 && c <= 0x7E)
        Append(std::string(1, static_cast<char>(c)));
    else if (c == 8)
        m_text.RemoveLastLetter();
}

void TextEdit::OnComposition(intptr_t lParam) {
    m_ime.NoteComposition(lParam);
    m_ime.RenderComposition();
    m_ime.CopyToTexture(m_pCompositionTexture);
    // From here until OnEndComposition clears it, OnCharacter ignores keys and Draw shows the
    // composition board.
    m_ime.m_composing = 1;
}

void TextEdit::OnEndComposition() {
    // Only what the player committed is appended; a cancelled composition leaves no result.
    m_ime.RenderComposition(Platform::TextComposition{});
    // Copying the empty picture replaces the finished composition in the texture.
    m_ime.CopyToTexture(m_pCompositionTexture);
    m_ime.m_composing = 0;
    const std::string result = m_ime.TakeResult();
    if (!result.empty()) Append(result);
}

void TextEdit::Append(const std::string& piece) {
    // Characters that scripts would read as tags, quotes or substitutions never reach a name.
    std::string text = m_text.m_text + Utility::ScriptSafeName(piece);
    // The size counts bytes and a character has at least one, so five bytes or fewer cannot exceed
    // the limit. "abcd" plus "xyz" is cut to "abcdx"; three double-byte characters take six bytes,
    // go through the cut and come out whole.
    if (text.size() > static_cast<size_t>(kMaxCharacters)) text = FirstCharacters(text, kMaxCharacters);
    m_text.Clear();
    if (const Setting::TextEditSetting* settings = Settings()) m_text.SetText(text, settings->Font);
}

void TextEdit::Update() {
    if (m_pBaseBoard == nullptr) return;
    m_text.m_x = m_x + 2.0f;
    m_text.m_y = m_y;
    m_text.SetLettersAlpha(m_alpha);
    m_text.Update();
    if (m_active != 0 && Input::InputManager::instance != nullptr) {
        const Input::Point pointer = Input::InputManager::instance->GetCursorPosition();
        const int left = static_cast<int>(m_x);
        const int top = static_cast<int>(m_y);
        if (pointer.x >= left && pointer.x < left + m_width && pointer.y >= top && pointer.y < top + m_height)
            Input::MouseDecorater::Ask(Input::MouseDecorater::IBeam);
    }
    const uint32_t now = Platform::Clock::Now();
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (static_cast<uint32_t>(now - m_caretTime) >= kCaretBlinkMs) {
        if (m_pCaretBoard != nullptr && m_pCaretBoard->m_pVertex != nullptr)
            m_pCaretBoard->m_pVertex->m_alpha = m_pCaretBoard->m_pVertex->m_alpha == 255 ? 0 : 255;
        m_caretTime = now;
    }
    if (m_active != 0) PlaceInputMethod();
}

void TextEdit::PlaceInputMethod() {
    const Input::Point caret =
        Input::GameToBackBuffer(Input::InputManager::CurrentDisplay(),
                                {static_cast<int>(m_x) + m_text.m_penX + 6, static_cast<int>(m_y)});
    const int rect[4] = {caret.x, caret.y, 2, m_height};
    // Update calls this each time while the edit is active, so an unchanged rectangle stops here.
    // m_inputRect starts with -1 throughout, which lets the first one pass.
    if (std::equal(rect, rect + 4, m_inputRect)) return;
    std::copy(rect, rect + 4, m_inputRect);
    Platform::SetTextInputRect(rect[0], rect[1], rect[2], rect[3]);
}

void TextEdit::Draw() {
    if (m_pBaseBoard == nullptr) return;
    const int x = static_cast<int>(m_x);
    const int y = static_cast<int>(m_y);
    if (m_active != 0) {
        m_pBaseBoard->m_x = x;
        m_pBaseBoard->m_y = y;
        m_pBaseBoard->Draw();
        if (m_pCaretBoard != nullptr) {
            // With x 100 and a pen at 30 the caret stands at 136 and the composition at 134, while
            // Update starts the text at 102. PlaceInputMethod uses the same 6, so the two must
            // change together.
            m_pCaretBoard->m_x = x + m_text.m_penX + 6;
            m_pCaretBoard->m_y = y + 2;
            m_pCaretBoard->Draw();
        }
        if (m_ime.m_composing != 0 && m_pCompositionBoard != nullptr) {
            m_pCompositionBoard->m_x = x + m_text.m_penX + 4;
            m_pCompositionBoard->m_y = y + m_text.m_penY;
            m_pCompositionBoard->Draw();
        }
    }
    // Drawn last, over the boards, and also while inactive: the typed text stays when base and
    // caret are not shown.
    m_text.Draw();
}

}  // namespace Controls

/*
 * Shows a small tool window with the script position, a log and six name pickers, drawn by ImGui
 * through an SDL software renderer. Callers pass CP932 text, which is kept as UTF-8 for drawing,
 * and each change sets m_dirty so that Render draws only when there is something new. Open
 * registers the window as an event sink, and HandleEvent feeds ImGui the events addressed to it.
 * Button presses and closing by the player are left as flags that the Take methods read and reset.
 * Close drops the window and its drawing state but keeps log, names and values, so they appear
 * again after the next Open.
 */
#include "engine/platform/DebugWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/platform/TextCodec.h"
#include "engine/platform/Window.h"

namespace Platform {
namespace {

// The dialog's size: 289 x 238 dialog units of an 8-point dialog font.
constexpr int kWidth = 434;
constexpr int kHeight = 388;
constexpr float kFontSize = 13.0f;

// A font that holds Japanese, found through fontconfig; empty when none is installed.
std::string JapaneseFontFile() {
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    if (pattern == nullptr) return path;
    // Both substitutions have to come before FcFontMatch, which expects a pattern with the
    // configuration and defaults filled in.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    // The string belongs to the match, so it is copied into path before the patterns are
    // destroyed.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
        path = reinterpret_cast<const char*>(file);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// The log shows lines ended by "\r\n"; the window draws the line feed only.
std::string ForDisplay(const std::string& cp932) {
    std::string utf8 = TextCodec::Cp932ToUtf8(cp932);
    std::string out;
    out.reserve(utf8.size());
    // Dropping single bytes is sound in UTF-8, where every byte of a multi-byte character is 0x80
    // or above.
    for (char c : utf8)
        if (c != '\r') out += c;
    return out;
}

// The window an event is addressed to; 0 for events of no window.
uint32_t EventWindowId(const SDL_Event& event) {
    // SDL_Event is a union that keeps the window id in a different member for each kind of event,
    // so the type has to choose which one is read. SDL numbers windows from 1, which leaves 0 free
    // for "none".
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID;
        case SDL_TEXTINPUT:
            return event.text.windowID;
        case SDL_TEXTEDITING:
            return event.edit.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID;
        default:
            return 0;
    }
}

// Hands ImGui's draw lists to SDL without copying: position, colour and texture coordinates are
// read from the same vertex array, with the vertex size as the stride.
void RenderDrawData(SDL_Renderer* renderer, const ImDrawData* data) {
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback != nullptr) continue;
            const ImVec2 origin = data->DisplayPos;
            // ClipRect holds left, top, right and bottom, while SDL wants a width and height: 10,
            // 20, 110, 50 becomes 100 x 30 at 10, 20 when the origin is 0.
            const SDL_Rect clip = {static_cast<int>(command.ClipRect.x - origin.x),
                                   static_cast<int>(command.ClipRect.y - origin.y),
                                   static_cast<int>(command.ClipRect.z - command.ClipRect.x),
                                   static_cast<int>(command.ClipRect.w - command.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            // The command's indices count from VtxOffset, so the base pointer moves on by it and
            // the vertex count passed below shrinks by it.
            const ImDrawVert* first = vertices + command.VtxOffset;
            const char* base = reinterpret_cast<const char*>(first);
            SDL_RenderGeometryRaw(
                renderer, static_cast<SDL_Texture*>(command.TextureId),
                reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos)), sizeof(ImDrawVert),
                reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col)), sizeof(ImDrawVert),
                reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv)), sizeof(ImDrawVert),
                list->VtxBuffer.Size - static_cast<int>(command.VtxOffset), indices + command.IdxOffset,
                static_cast<int>(command.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // Without this the last command's clip would stay set on the renderer.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace

// Everything that lives as long as one opening of the window. Members are filled in one after
// another by Open, and the destructor accepts any stage of that, so a failed Open needs no cleanup
// of its own here.
struct DebugWindow::Gui {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* fontTexture = nullptr;
    ImGuiContext* context = nullptr;
    bool backendReady = false;

    ~Gui() {
        if (context != nullptr) {
            // The backend shuts down the current context, so ours has to be made current first,
            // and it must still exist then.
            ImGui::SetCurrentContext(context);
            if (backendReady) ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(context);
        }
        // The texture goes before its renderer, since SDL frees a renderer's textures along with
        // it.
        if (fontTexture != nullptr) SDL_DestroyTexture(fontTexture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    }
};

DebugWindow::DebugWindow() = default;

DebugWindow::~DebugWindow() {
    Close();
}

void DebugWindow::PlaceBeside(const Rect& owner, const Borders& borders, const Rect& usable, int width,
                              int height, int* x, int* y) {
    // Client areas are placed, so the gap holds the owner's right border and this window's left
    // one. With an owner at x 300, 640 wide, and borders of 4, left is 948. On a 1280-wide area
    // starting at 0 the limit is 1280 - 434 - 4 = 842, which wins.
    int left = owner.x + owner.width + borders.right + borders.left;
    int top = owner.y;
    // The right and bottom limits come first and the left and top ones last, so a window too large
    // for the area keeps its title bar and left edge visible.
    left = std::min(left, usable.x + usable.width - width - borders.right);
    top = std::min(top, usable.y + usable.height - height - borders.bottom);
    *x = std::max(left, usable.x + borders.left);
    *y = std::max(top, usable.y + borders.top);
}

bool DebugWindow::Open(const Texts& texts, const Window* owner) {
    // Opening again replaces the present window. It also keeps the video subsystem's count even,
    // as each open window holds one reference.
    Close();
    // Held while the window is open and given back by Close, as the main window does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m_texts = {TextCodec::Cp932ToUtf8(texts.caption),     TextCodec::Cp932ToUtf8(texts.fileLabel),
               TextCodec::Cp932ToUtf8(texts.lineLabel),   TextCodec::Cp932ToUtf8(texts.logLabel),
               TextCodec::Cp932ToUtf8(texts.clearButton), TextCodec::Cp932ToUtf8(texts.globalGroup),
               TextCodec::Cp932ToUtf8(texts.localGroup)};

    // These stay in force when there is no owner to stand beside, and SDL then picks the place.
    int x = SDL_WINDOWPOS_UNDEFINED;
    int y = SDL_WINDOWPOS_UNDEFINED;
    if (owner != nullptr && owner->Handle() != nullptr) {
        // SDL places client areas; the owner's frame stands for ours, which is of the same kind.
        SDL_Window* main = owner->Handle();
        Rect client;
        Borders borders;
        SDL_GetWindowPosition(main, &client.x, &client.y);
        SDL_GetWindowSize(main, &client.width, &client.height);
        SDL_GetWindowBordersSize(main, &borders.top, &borders.left, &borders.bottom, &borders.right);
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(main);
        // Without the display's bounds the window goes beside the owner wherever that is.
        Rect usable{client.x, client.y, 1 << 20, 1 << 20};
        if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            usable = Rect{bounds.x, bounds.y, bounds.w, bounds.h};
        PlaceBeside(client, borders, usable, kWidth, kHeight, &x, &y);
    }
    m_window = SDL_CreateWindow(m_texts.caption.c_str(), x, y, kWidth, kHeight, SDL_WINDOW_SHOWN);
    if (m_window == nullptr) {
        // Close gives the subsystem back only when there is a window, so this path has to do it
        // itself. The failures further down can call Close.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    m_gui = std::make_unique<Gui>();
    // The window's pixels go to the screen directly: SDL would otherwise show them through a GL context
    // of their own, taking the current context away from the game's drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_gui->renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_gui->renderer == nullptr) {
        Close();
        return false;
    }
    m_gui->context = ImGui::CreateContext();
    // The calls below act on ImGui's current context, not on one passed to them.
    ImGui::SetCurrentContext(m_gui->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the debug window is stored
    io.LogFilename = nullptr;
    // The game chooses its own cursor; the debug window must not change it.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsLight();
    // When no file is found or it cannot be loaded, ImGui's built-in font takes over, which has no
    // Japanese glyphs.
    const std::string font = JapaneseFontFile();
    if (font.empty() || io.Fonts->AddFontFromFileTTF(font.c_str(), kFontSize, nullptr,
                                                     io.Fonts->GetGlyphRangesJapanese()) == nullptr)
        io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // This builds the atlas, so the fonts must be added before it. The pixels stay the atlas's own
    // and are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    m_gui->fontTexture =
        SDL_CreateTexture(m_gui->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (m_gui->fontTexture == nullptr) {
        Close();
        return false;
    }
    // The pitch is in bytes, four for each RGBA pixel.
    SDL_UpdateTexture(m_gui->fontTexture, nullptr, pixels, width * 4);
    // Glyph shapes are in the alpha channel; without blending, text would show as solid boxes.
    SDL_SetTextureBlendMode(m_gui->fontTexture, SDL_BLENDMODE_BLEND);
    // ImGui puts this id in the commands that draw with the font atlas, and RenderDrawData casts
    // it back to the texture.
    io.Fonts->SetTexID(static_cast<ImTextureID>(m_gui->fontTexture));
    m_gui->backendReady = ImGui_ImplSDL2_InitForSDLRenderer(m_window);

    // Registered last, so that no event arrives before the context and texture exist.
    EventLoop::AddSink(this);
    m_dirty = true;
    return true;
}

// Can be called at any time, also when nothing is open or Open stopped halfway. The sink goes
// first, then the renderer in m_gui, and the window it draws to after that.
void DebugWindow::Close() {
    EventLoop::RemoveSink(this);
    m_gui.reset();
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DebugWindow::TakeClosedByPlayer() {
    return std::exchange(m_closedByPlayer, false);
}

bool DebugWindow::TakeClearRequest() {
    return std::exchange(m_clearRequested, false);
}

void DebugWindow::AppendLog(const std::string& text) {
    // Each piece is converted on its own, so a double-byte character must not be split between two
    // calls. The log grows until ClearLog.
    m_logUtf8 += ForDisplay(text);
    m_scrollToEnd = true;
    m_dirty = true;
}

void DebugWindow::ClearLog() {
    m_logUtf8.clear();
    m_dirty = true;
}

void DebugWindow::SetScriptPosition(const std::string& file, const std::string& line) {
    m_fileUtf8 = TextCodec::Cp932ToUtf8(file);
    m_lineUtf8 = TextCodec::Cp932ToUtf8(line);
    m_dirty = true;
}

// Keeps two lists with the same indices: the UTF-8 one is drawn, the CP932 one lets
// PickerSelection return the name exactly as it was given.
void DebugWindow::SetPickerNames(bool local, const std::vector<std::string>& names) {
    const size_t group = local ? 1 : 0;
    m_namesCp932[group] = names;
    m_namesUtf8[group].clear();
    for (const std::string& name : names) m_namesUtf8[group].push_back(TextCodec::Cp932ToUtf8(name));
    // The selections are indices, which could point at other names in the new list. Group 0 owns
    // pickers 0 to 2 and group 1 owns 3 to 5.
    for (int i = 0; i < 3; ++i) m_selected[group * 3 + i] = -1;
    m_dirty = true;
}

std::string DebugWindow::PickerSelection(int picker) const {
    if (picker < 0 || picker >= kPickers) return {};
    // Dividing by 3 undoes group * 3 + row: picker 4 is row 1 of group 1, the local names.
    const auto& names = m_namesCp932[picker / 3];
    const int selected = m_selected[picker];
    return selected >= 0 && selected < static_cast<int>(names.size()) ? names[selected] : std::string();
}

void DebugWindow::SelectPicker(int picker, const std::string& name) {
    if (picker < 0 || picker >= kPickers) return;
    const auto& names = m_namesCp932[picker / 3];
    // A name that is not in the list leaves the picker empty. The loop runs to its end, so of
    // equal names the last is chosen.
    m_selected[picker] = -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) m_selected[picker] = static_cast<int>(i);
    m_dirty = true;
}

void DebugWindow::SetPickerValue(int picker, const std::string& value) {
    if (picker < 0 || picker >= kPickers) return;
    std::string utf8 = TextCodec::Cp932ToUtf8(value);
    // Comparing first means a caller can set the same value repeatedly without causing a redraw.
    if (utf8 != m_valuesUtf8[picker]) {
        m_valuesUtf8[picker] = std::move(utf8);
        m_dirty = true;
    }
}

// Gives the client area's place, or 0, 0 while closed. Either pointer may be null.
void DebugWindow::GetPosition(int* x, int* y) const {
    int px = 0;
    int py = 0;
    if (m_window != nullptr) SDL_GetWindowPosition(m_window, &px, &py);
    if (x != nullptr) *x = px;
    if (y != nullptr) *y = py;
}

uint32_t DebugWindow::Id() const {
    return m_window != nullptr ? SDL_GetWindowID(m_window) : 0;
}

bool DebugWindow::HandleEvent(const SDL_Event& event) {
    // The null test has to come first: while closed there is neither a window to ask for its id
    // nor a context to pass events to.
    if (m_window == nullptr || EventWindowId(event) != SDL_GetWindowID(m_window)) return false;
    const bool escape = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
    if ((event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) || escape) {
        Close();
        // Set only here, so a Close made by the program is not reported as the player's.
        m_closedByPlayer = true;
        return true;
    }
    ImGui::SetCurrentContext(m_gui->context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    m_dirty = true;
    return true;
}

void DebugWindow::Render() {
    if (m_window == nullptr || !m_dirty) return;
    // Cleared before drawing, because the end of this method may set it again.
    m_dirty = false;
    ImGui::SetCurrentContext(m_gui->context);
    if (m_gui->backendReady) ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Set after the backend's NewFrame, which writes its own display size, and before ImGui's,
    // which reads it.
    io.DisplaySize = ImVec2(static_cast<float>(kWidth), static_cast<float>(kHeight));
    ImGui::NewFrame();
    DrawContents();
    ImGui::Render();
    SDL_SetRenderDrawColor(m_gui->renderer, 240, 240, 240, 255);
    SDL_RenderClear(m_gui->renderer);
    RenderDrawData(m_gui->renderer, ImGui::GetDrawData());
    SDL_RenderPresent(m_gui->renderer);
    // A click changes what the next frame shows (hover, open lists): draw once more after input.
    if (io.WantCaptureMouse || ImGui::IsAnyItemActive()) m_dirty = true;
}

void DebugWindow::DrawContents() {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(kWidth), static_cast<float>(kHeight)));
    // The ImGui window fills the whole SDL window, and the flags take away what would make it look
    // or behave like a window inside it.
    ImGui::Begin("##debug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::TextUnformatted(m_texts.fileLabel.c_str());
    ImGui::SameLine(90);
    ImGui::TextUnformatted(m_fileUtf8.c_str());
    ImGui::TextUnformatted(m_texts.lineLabel.c_str());
    ImGui::SameLine(90);
    ImGui::TextUnformatted(m_lineUtf8.c_str());

    ImGui::TextUnformatted(m_texts.logLabel.c_str());
    ImGui::SameLine(kWidth - 90);
    // Only notes the request; the log stays until ClearLog is called.
    if (ImGui::Button(m_texts.clearButton.c_str(), ImVec2(75, 0))) m_clearRequested = true;
    ImGui::BeginChild("##log", ImVec2(0, 150), true, ImGuiWindowFlags_HorizontalScrollbar);
    // Passing both ends draws the text as it is, with no format characters interpreted and no
    // search for a terminator.
    ImGui::TextUnformatted(m_logUtf8.data(), m_logUtf8.data() + m_logUtf8.size());
    if (m_scrollToEnd) {
        // Follows the text, so the cursor is at its end and 1.0 aligns that with the bottom edge.
        // It is done once for each append, which lets the player scroll back up in between.
        ImGui::SetScrollHereY(1.0f);
        m_scrollToEnd = false;
    }
    ImGui::EndChild();

    const std::string* groups[2] = {&m_texts.globalGroup, &m_texts.localGroup};
    for (int group = 0; group < 2; ++group) {
        ImGui::BeginGroup();
        ImGui::TextUnformatted(groups[group]->c_str());
        for (int row = 0; row < 3; ++row) {
            const int picker = group * 3 + row;
            const auto& names = m_namesUtf8[group];
            const int selected = m_selected[picker];
            // Covers the -1 of an empty selection as well as an index beyond the list.
            const char* preview =
                selected >= 0 && selected < static_cast<int>(names.size()) ? names[selected].c_str() : "";
            // The six lists share the label "##name"; the pushed number keeps their ImGui ids
            // apart.
            ImGui::PushID(picker);
            ImGui::SetNextItemWidth(140);
            if (ImGui::BeginCombo("##name", preview)) {
                for (int i = 0; i < static_cast<int>(names.size()); ++i) {
                    // Names may repeat, so the row's index is stored and not its text.
                    if (ImGui::Selectable(names[i].c_str(), i == selected)) m_selected[picker] = i;
                }
                ImGui::EndCombo();
            }
            ImGui::SameLine();
            ImGui::SetNextItemWidth(50);
            ImGui::TextUnformatted(m_valuesUtf8[picker].c_str());
            ImGui::PopID();
        }
        ImGui::EndGroup();
        // Puts the second group to the right of the first, 30 pixels away, where it would
        // otherwise start below.
        if (group == 0) ImGui::SameLine(0, 30);
    }
    ImGui::End();
}

}  // namespace Platform

/*
 * Shows the launcher's window and carries out what its buttons ask. DoModal sets up the window and
 * pictures, asks about a missing font, then runs the event loop while m_result is 0. Handle feeds
 * input to m_row, and OnClicked acts on the index that comes back, through m_opener or by setting
 * m_result. Handle marks changes in m_dirty, and the loop draws them after the waiting events are
 * used up.
 */
#include "launcher/SetupLauncherDlg.h"

#include <cstdio>
#include <utility>

#include "launcher/FontCheck.h"
#include "launcher/Keys.h"
#include "launcher/Pictures.h"

namespace {

constexpr const char* kCaption = "FENNA=FENNA体験版";
// The dialog's face, seen in the strip beside the title picture: the night of the title's hill.
constexpr SDL_Color kFace{0x08, 0x07, 0x1a, 0xff};
// How often the window looks for ended openers while some still run.
constexpr int kReapIntervalMs = 100;

// The caller owns the surface. The stream reads the embedded bytes in place, and the final 1 makes
// SDL close it even when the BMP cannot be read.
SDL_Surface* LoadPicture(int number) {
    const Launcher::EmbeddedPicture* picture = Launcher::FindPicture(number);
    if (picture == nullptr) return nullptr;
    return SDL_LoadBMP_RW(SDL_RWFromConstMem(picture->bytes, static_cast<int>(picture->size)), 1);
}

SDL_Texture* LoadTexture(SDL_Renderer* renderer, int number, std::string* error) {
    SDL_Surface* surface = LoadPicture(number);
    if (surface == nullptr) {
        *error = "picture " + std::to_string(number) + " cannot be read: " + SDL_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not the texture
    // was made.
    SDL_FreeSurface(surface);
    if (texture == nullptr) *error = "picture " + std::to_string(number) + ": " + SDL_GetError();
    return texture;
}

SDL_Rect ToSdl(const Launcher::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

// m_row copies its rectangles from m_layout, so m_layout must be declared before it: members are
// initialized in order of declaration.
CWDXSetupLauncherDlg::CWDXSetupLauncherDlg(Targets targets)
    : m_targets(std::move(targets)),
      m_layout(Launcher::LayOut(Launcher::kTitleSize, Launcher::kButtonSize)),
      m_row(m_layout.buttons) {}

// Textures go before their renderer, and the renderer before its window. All of this must happen
// before SDL_Quit, which the inner block in InitInstance ensures.
CWDXSetupLauncherDlg::~CWDXSetupLauncherDlg() {
    for (SDL_Texture* texture : m_normal) SDL_DestroyTexture(texture);
    for (SDL_Texture* texture : m_pressed) SDL_DestroyTexture(texture);
    if (m_title != nullptr) SDL_DestroyTexture(m_title);
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
}

// The window stays hidden until every picture is loaded, so a failure never shows a half-made one.
// On false, whatever was made so far is left to the destructor.
bool CWDXSetupLauncherDlg::OnInitDialog(std::string* error) {
    // With the built-in sizes the client area is 500 by 383: five buttons of 100 across, 293 + 90
    // down.
    m_window = SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_layout.client.width, m_layout.client.height, SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) {
        *error = std::string("the window cannot be made: ") + SDL_GetError();
        return false;
    }
    // The icon is optional: the launcher opens without it.
    if (SDL_Surface* icon = LoadPicture(Launcher::kProgramIcon)) {
        SDL_SetWindowIcon(m_window, icon);
        SDL_FreeSurface(icon);
    }
    // The 2D renderer that draws into the window's own surface: no GL for five pictures (without the
    // hint SDL would load the GL driver to see whether the window's surface is better kept as a texture).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer == nullptr) {
        *error = std::string("the window cannot be drawn: ") + SDL_GetError();
        return false;
    }
    m_title = LoadTexture(m_renderer, Launcher::kTitlePicture, error);
    if (m_title == nullptr) return false;
    for (size_t i = 0; i < Launcher::kButtons.size(); ++i) {
        m_normal[i] = LoadTexture(m_renderer, Launcher::kButtons[i].normal, error);
        m_pressed[i] = LoadTexture(m_renderer, Launcher::kButtons[i].pressed, error);
        // Checked after both loads, so when both fail, error holds the message about the pressed
        // picture.
        if (m_normal[i] == nullptr || m_pressed[i] == nullptr) return false;
    }
    SDL_ShowWindow(m_window);
    // The focus rests on the title picture, not on a button: no button looks pressed at first.
    m_row.SetFocus(std::nullopt);
    // Drawn here because the font question comes up before the event loop runs.
    Draw();
    return true;
}

void CWDXSetupLauncherDlg::CheckFont() {
    // An empty fontFace counts as held, so nothing is asked.
    if (Launcher::FamiliesHoldFace(Launcher::InstalledFontFamilies(), m_targets.fontFace)) return;
    const std::string question = Launcher::MissingFontQuestion(m_targets.fontFace);
    // The numbers are the ids that come back in answer: 1 for yes, on Return, and 0 for no, on
    // Escape.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, m_window, kCaption, question.c_str(),
                                 SDL_arraysize(buttons), buttons,  nullptr};
    int answer = 0;
    // Without a box the question goes to standard error, and the launcher carries on as if the
    // answer were no.
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "Setup: %s\n", question.c_str());
        return;
    }
    if (answer == 1) m_opener.Open(Launcher::FontDownloadPage(m_targets.sites));
    // The box took the input for a while: whatever was pressed before it counts no more.
    m_row.SetWindowActive(true);
    m_dirty = true;
    Draw();
}

int CWDXSetupLauncherDlg::RunModalLoop() {
    while (m_result == 0) {
        m_opener.Reap();
        SDL_Event event;
        // The wait has a time limit only while openers run, so their end is noticed without any
        // input; otherwise it sleeps until an event comes.
        const int got =
            m_opener.HasChildren() ? SDL_WaitEventTimeout(&event, kReapIntervalMs) : SDL_WaitEvent(&event);
        // No event was filled in; go back and reap.
        if (got == 0) continue;
        Handle(event);
        while (m_result == 0 && SDL_PollEvent(&event)) Handle(event);
        // One drawing serves the whole batch: twenty waiting pointer moves cost one Draw.
        if (m_dirty) Draw();
    }
    m_opener.Reap();
    return m_result;
}

// InitInstance takes a value below 0 as failure to show the window, so the loop's result codes
// must not be negative.
int CWDXSetupLauncherDlg::DoModal(std::string* error) {
    if (!OnInitDialog(error)) return -1;
    CheckFont();
    return RunModalLoop();
}

void CWDXSetupLauncherDlg::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_result = IDCANCEL;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL also sends SDL_QUIT when the last window closes; both give the same
                    // result, so their order does not matter.
                    m_result = IDCANCEL;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_row.SetWindowActive(true);
                    // ShowsPressed depends on the window being active, so the focused button
                    // changes its picture here.
                    m_dirty = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_row.SetWindowActive(false);
                    m_dirty = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    m_dirty = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_row.PressAt(event.button.x, event.button.y);
                m_dirty = true;
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves matter only during a press; the row has no look for a pointer merely passing
            // over it.
            if (event.motion.state & SDL_BUTTON_LMASK) {
                m_row.MoveTo(event.motion.x, event.motion.y);
                m_dirty = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const std::optional<int> clicked = m_row.ReleaseAt(event.button.x, event.button.y);
                m_dirty = true;
                if (clicked) OnClicked(*clicked);
            }
            break;
        case SDL_KEYDOWN:
            if (Launcher::IsSwallowedKey(event.key.keysym.sym)) break;
            if (event.key.keysym.sym == SDLK_TAB) {
                m_row.MoveFocus((event.key.keysym.mod & KMOD_SHIFT) == 0);
                m_dirty = true;
            } else if (event.key.keysym.sym == SDLK_SPACE && event.key.repeat == 0) {
                // Key repeats are left out: one arriving after Tab or a mouse press had cancelled
                // the press would start it again.
                m_row.PressFocused();
                m_dirty = true;
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_SPACE) {
                const std::optional<int> clicked = m_row.ReleaseFocused();
                m_dirty = true;
                if (clicked) OnClicked(*clicked);
            }
            break;
        default:
            break;
    }
}

void CWDXSetupLauncherDlg::OnClicked(int index) {
    // The index is a place in the row and must go through kButtons: places 0 and 1 have the ids
    // 1006 and 1005. A failed Open has already written its line, and the window stays open.
    switch (Launcher::kButtons[static_cast<size_t>(index)].id) {
        case Launcher::ButtonId::Install:
        case Launcher::ButtonId::Uninstall:
            // The package itself offers installing or removing.
            m_opener.Open(m_targets.package);
            break;
        case Launcher::ButtonId::WebSite:
            m_opener.Open(Launcher::ProductPage(m_targets.sites));
            break;
        case Launcher::ButtonId::Support:
            m_opener.Open(Launcher::SupportPage(m_targets.sites));
            break;
        case Launcher::ButtonId::Exit:
            m_result = IDOK;
            break;
    }
}

void CWDXSetupLauncherDlg::Draw() {
    m_dirty = false;
    SDL_SetRenderDrawColor(m_renderer, kFace.r, kFace.g, kFace.b, kFace.a);
    // The cleared colour stays visible only right of the title picture, 500 - 497 = 3 pixels wide.
    SDL_RenderClear(m_renderer);
    const SDL_Rect title = ToSdl(m_layout.title);
    SDL_RenderCopy(m_renderer, m_title, nullptr, &title);
    for (int i = 0; i < Launcher::kButtonCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        const SDL_Rect place = ToSdl(m_layout.buttons[slot]);
        SDL_RenderCopy(m_renderer, m_row.ShowsPressed(i) ? m_pressed[slot] : m_normal[slot], nullptr, &place);
    }
    SDL_RenderPresent(m_renderer);
    ++m_framesShown;
}

#pragma once

// The launcher's window: the title picture above the row of five picture buttons (install, uninstall,
// web site, support, exit), drawn with SDL's 2D renderer. Install and uninstall open the installer
// package beside the program, web site and support the product's pages, exit ends the launcher with
// IDOK and the close box with IDCANCEL. Return and Escape do nothing.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "launcher/Addresses.h"
#include "launcher/ButtonRow.h"
#include "launcher/Layout.h"
#include "launcher/Opener.h"

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class CWDXSetupLauncherDlg {
public:
    struct Targets {
        std::string package;  // the installer package beside the program
        Launcher::SiteSettings sites;
        std::string fontFace;  // the face the start-up check looks for; empty for none
    };

    explicit CWDXSetupLauncherDlg(Targets targets);
    ~CWDXSetupLauncherDlg();
    CWDXSetupLauncherDlg(const CWDXSetupLauncherDlg&) = delete;
    CWDXSetupLauncherDlg& operator=(const CWDXSetupLauncherDlg&) = delete;

    // Creates the window, loads the pictures and shows the first frame; false (with the reason in
    // `error`) when that fails. SDL's video must be running.
    bool OnInitDialog(std::string* error);
    // Asks whether to open the font's download page when the face is missing.
    void CheckFont();
    // Runs the window until exit or the close box: IDOK or IDCANCEL.
    int RunModalLoop();
    // All three: what the program does.
    int DoModal(std::string* error);

    // The window's frames shown so far (a frame is drawn again only when something changed).
    int FramesShown() const { return m_framesShown; }
    SDL_Window* Window() const { return m_window; }

private:
    void Handle(const SDL_Event& event);
    void OnClicked(int index);
    void Draw();

    Targets m_targets;
    Launcher::DialogLayout m_layout;
    Launcher::ButtonRow m_row;
    Launcher::Opener m_opener;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_title = nullptr;
    std::array<SDL_Texture*, Launcher::kButtonCount> m_normal{};
    std::array<SDL_Texture*, Launcher::kButtonCount> m_pressed{};
    int m_result = 0;  // 0 while the window runs
    bool m_dirty = true;
    int m_framesShown = 0;
};

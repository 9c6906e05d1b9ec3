#include "launcher/SetupLauncherApp.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "launcher/ExecutablePath.h"
#include "launcher/Settings.h"
#include "launcher/SetupLauncherDlg.h"

int CWDXSetupLauncherApp::InitInstance() {
    // A click on a button of the window that is not yet active presses the button, as in any dialog
    // (SDL would drop a click that comes with the window's activation).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Setup: no display to show the launcher on: %s\n", SDL_GetError());
        return 1;
    }
    CWDXSetupLauncherDlg::Targets targets;
    targets.package = Launcher::PathBesideProgram(Launcher::OwnExecutablePath(), Launcher::kPackageFileName);
    targets.sites = Launcher::BuiltSiteSettings();
    targets.fontFace = Launcher::kFontFace;
    int status = 0;
    {
        CWDXSetupLauncherDlg dialog(targets);
        std::string error;
        if (dialog.DoModal(&error) < 0) {
            std::fprintf(stderr, "Setup: %s\n", error.c_str());
            status = 1;
        }
    }
    SDL_Quit();
    return status;
}

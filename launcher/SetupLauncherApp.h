#pragma once

// The launcher program: starts SDL's video, shows the launcher's window until it ends, and ends.
class CWDXSetupLauncherApp {
public:
    // Runs the launcher; the program's exit status (0, or 1 when the window could not be shown).
    int InitInstance();
};

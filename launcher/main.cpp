// The Setup program that stands beside the game's installer package on the distribution medium.
#include "launcher/SetupLauncherApp.h"

int main() {
    CWDXSetupLauncherApp app;
    return app.InitInstance();
}

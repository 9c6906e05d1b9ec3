/*
 * Builds the application object and returns its Run result as the exit code.
 */
#include "engine/app/QuelmarApp.h"

int main() {
    CQuelmarApp app;
    return app.Run();
}

/*
 * Looks an embedded picture up by its number; the first match wins.
 */
#include "launcher/Pictures.h"

namespace Launcher {

const EmbeddedPicture* FindPicture(int number) {
    for (const EmbeddedPicture& picture : EmbeddedPictures())
        if (picture.number == number) return &picture;
    return nullptr;
}

}  // namespace Launcher

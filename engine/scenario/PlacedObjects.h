#pragma once

#include <string>
#include <vector>

#include "engine/media/input/Point.h"

namespace Objects {
class Object;
class ObjectManager;
}  // namespace Objects

namespace Scenes {
class Scene;
}

namespace Scenario {

// What the commands that place, move and colour objects share: the layers of the scene they act on,
// the game size, the colour lists and the opacity that ends a fade-in.
class PlacedObjects {
public:
    // The object manager of the scene the commands act on: the current scene, else the owner.
    static Objects::ObjectManager* Manager(Scenes::Scene* owner);
    // Skipping or jumping in a scenario scene: what is placed or moved arrives at once.
    static bool Hurrying(Scenes::Scene* scene);
    // The game picture's size (1024 x 576 before the graphics object exists).
    static int GameWidth();
    static int GameHeight();

    // One or four colours of at most six hexadecimal digits each, separated by commas or blanks: one
    // gives all four corners, four give left-top, right-top, left-bottom, right-bottom. False for any
    // other count or a value that is not hexadecimal.
    static bool ParseColorList(const std::string& text, uint32_t corners[4]);
    static void SetCorners(Objects::Object& object, const uint32_t corners[4]);
    // The alpha ("%d", 0 when unreadable) clamped to 0-255; a character, background or accessory that
    // is fading in stops there, so the alpha stays as set.
    static void ApplyAlpha(Objects::Object& object, const std::string& alphaText);
};

}  // namespace Scenario

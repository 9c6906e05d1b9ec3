#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Objects {
class Object;
class ObjectManager;
}  // namespace Objects

namespace Effects {

class ObjectRef;

// The picture layers the layer-wide shakes move, in the order they visit them: the backgrounds, the
// character layers and the event layers; never the effect, face, UI or frontmost layers.
extern const std::array<const char*, 15> kShakeLayerNames;

// Which objects of a layer a shake may take.
enum class ShakeTargets {
    CharactersAndBoards,             // characters not leaving the scene, and board objects
    CharactersBoardsAndEventImages,  // the same and event pictures
};

// A character that is not leaving the scene (display state 2), or an object of the other kinds.
bool IsShakeable(const Objects::Object* object, ShakeTargets kinds);

// The object a position names: the first (or, with `lastWins`, the last) shakeable object of the layer
// of that name, or else a character of that name anywhere in the scene; null when neither exists.
Objects::Object* FindShakeTarget(const Objects::ObjectManager* objects, const std::string& position,
                                 ShakeTargets kinds, bool lastWins = false);
// Only the layer search of FindShakeTarget.
Objects::Object* FindInShakeLayer(const Objects::ObjectManager* objects, const std::string& position,
                                  ShakeTargets kinds, bool lastWins);
// A character named `name` in the scene, or null.
Objects::Object* FindCharacter(const Objects::ObjectManager* objects, const std::string& name);

// Holds `target` (or nothing) and notes its place, truncated, as the base.
void HoldTarget(ObjectRef& ref, Objects::Object* target, int32_t& baseX, int32_t& baseY);

// Backgrounds and event pictures always rest at the origin; other objects go back to (x, y).
void PutBackAtRest(Objects::Object* object, int x, int y);
void PutBack(Objects::Object* object, int x, int y);

// "fast" selects the fast tables; any other word, the empty one included, the slow ones.
enum class ShakeSpeed { Slow = 0, Fast = 1 };
ShakeSpeed ShakeSpeedFromArgument(const std::string& argument);

}  // namespace Effects

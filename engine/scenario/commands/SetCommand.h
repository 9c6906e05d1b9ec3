#pragma once

#include <string>

#include "engine/media/input/Point.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/scenario/commands/ScriptCommand.h"

namespace Objects {
class Character;
class EventImage;
class Object;
class ObjectManager;
}  // namespace Objects

namespace Scenes {
class Scene;
}

namespace Scenario {

// "set": puts a background (picture or looping movie), a character, a face or an event picture into
// a layer of the scene, with its expression, corner colours, opacity and the voice its mouth follows.
// Its loaders also rebuild the objects of a loaded game.
class SetCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;

    // The offset a section ("left|center|right , top|middle|bottom") gives a background: one game
    // width or height per step away from the anchor; (0, 0) for empty or unreadable text.
    static Input::Point ParseSection(const std::string& section);

    // Replaces the layer's objects at the same offset. Null when the picture or movie cannot be opened.
    Objects::Object* LoadBackground(const std::string& name, int layer, const Input::Point& offset,
                                    Objects::ObjectManager* manager, int alpha);
    Objects::Character* LoadCharacter(Objects::ObjectManager* manager, const std::string& name, int layer,
                                      Scenes::Scene* scene, int atOnce);
    Objects::Character* LoadFace(Objects::ObjectManager* manager, const std::string& name, int layer,
                                 Scenes::Scene* scene);
    // A new event picture in the layer, fading in unless hurrying; the layer's pictures fade out when
    // it replaces them. Null when the picture cannot be opened.
    Objects::EventImage* LoadEventImage(const std::string& name, int layer, Scenes::Scene* scene,
                                        Objects::ObjectManager* manager, bool replacing = true);
    // The layer's characters leave (at once while skipping or when asked, else fading) and the new one
    // takes their place, shown at once or fading in.
    static void PlaceCharacter(int layer, Objects::Character* character, Objects::ObjectManager* manager,
                               Scenes::Scene* scene, int atOnce);

    static void ApplyColor(const Element& element, Objects::Object& object);
    static void ApplyVoiceTarget(const Element& element, const std::string& position, int layer,
                                 Objects::ObjectManager* manager);
    // Every character of the layer that is not leaving moves its mouth with the sound.
    static void AttachVoice(Objects::ObjectManager* manager, int layer, const std::string& voiceFile);

    Objects::ObjectLoader m_loader;

private:
    Objects::Character* LoadCharacterFile(Objects::ObjectManager* manager, const std::string& name,
                                          const std::string& path, int layer, Scenes::Scene* scene,
                                          int atOnce);
};

}  // namespace Scenario

#pragma once

#include <string>

#include "engine/objects/ObjectLoader.h"
#include "engine/scenario/commands/ScriptCommand.h"

namespace Controls {
class Accessory;
}

namespace Objects {
class ObjectManager;
}

namespace Scenario {

// "accessory": an animated picture from "Accessory\" placed in a layer, optionally moving across the
// screen and clickable with a jump target. Its loader also rebuilds the accessories of a loaded game.
class AccessoryCommand : public ScriptCommand {
public:
    int Execute(Scenes::Scene* scene, Element* element) override;

    // The accessory at the layer's anchor (x and y replacing its parts where given), moving by (movex,
    // movey) a frame; in a scenario scene it fades in and joins the layer. Null when the file cannot
    // be loaded or holds no accessory.
    static Controls::Accessory* LoadAccessory(AccessoryCommand* command, Objects::ObjectManager* manager,
                                              Scenes::Scene* scene, const std::string& name, int layer,
                                              bool hasX, int x, bool hasY, int y, float movex, float movey,
                                              const std::string& jumpfile, const std::string& jumpblock);

    Objects::ObjectLoader m_loader;
};

}  // namespace Scenario

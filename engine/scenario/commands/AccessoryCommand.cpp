/*
 * Places an accessory described by a script element. Execute checks the attributes, reports the
 * first one that is wrong, and passes the values to LoadAccessory, which loads the object file,
 * sets position, movement and jump target and, in a scenario scene, adds the result to its layer.
 * Execute returns StatePlaying on every path, so a bad element never stops the script.
 * LoadAccessory is static and therefore takes the command as an argument, to use its loader.
 */
#include "engine/scenario/commands/AccessoryCommand.h"

#include <cstdio>

#include "engine/core/io/FileManager.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<AccessoryCommand> kRegistration("accessory");

// Reads a leading number and ignores what follows: "2.5px" gives 2.5, while an empty text or "abc"
// gives 0.
float ReadFloat(const std::string& text) {
    float value = 0.0f;
    return std::sscanf(text.c_str(), "%f", &value) == 1 ? value : 0.0f;
}

}  // namespace

int AccessoryCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr) return StatePlaying;
    const std::string object = element->GetAttribute("object");
    if (object.empty()) {
        CommandSupport::Report("<accessory>：objectの指定が必要です。");
        return StatePlaying;
    }
    const std::string position = element->GetAttribute("position");
    if (position.empty()) {
        CommandSupport::Report("<accessory>：positionの指定が必要です。");
        return StatePlaying;
    }
    const std::string x = element->GetAttribute("x");
    const std::string y = element->GetAttribute("y");
    const int layer = Objects::ObjectManager::LayerIndexFromName(position);
    // Tested before the index is used for the layer's position or for adding the object.
    if (layer >= Objects::kLayerCount) {
        CommandSupport::Report("<accessory>：不明なレイヤーです。(" + position + ")");
        return StatePlaying;
    }
    // The IsNumber flags keep a given 0 apart from a missing coordinate, whose fallback 0 is then
    // ignored.
    LoadAccessory(this, PlacedObjects::Manager(scene), scene, object, layer, CommandSupport::IsNumber(x),
                  CommandSupport::ReadNumber(x, 0), CommandSupport::IsNumber(y),
                  CommandSupport::ReadNumber(y, 0), ReadFloat(element->GetAttribute("movex")),
                  ReadFloat(element->GetAttribute("movey")), element->GetAttribute("jumpfile"),
                  element->GetAttribute("jumpblock"));
    return StatePlaying;
}

Controls::Accessory* AccessoryCommand::LoadAccessory(AccessoryCommand* command,
                                                     Objects::ObjectManager* manager, Scenes::Scene* scene,
                                                     const std::string& name, int layer, bool hasX, int x,
                                                     bool hasY, int y, float movex, float movey,
                                                     const std::string& jumpfile,
                                                     const std::string& jumpblock) {
    if (command == nullptr || manager == nullptr) return nullptr;
    const std::string path =
        (IO::FileManager::instance != nullptr ? IO::FileManager::instance->GetPath(IO::FileManager::Object)
                                              : std::string()) +
        "Accessory\\" + name + ".qmobj";
    Objects::Object* loaded = command->m_loader.Load(path);
    if (loaded == nullptr) {
        CommandSupport::Report("<accessory>：読み込みに失敗しました(" + path + ")");
        return nullptr;
    }
    // The file may hold another kind of object, so the type is checked before any accessory field
    // is set.
    auto* accessory = dynamic_cast<Controls::Accessory*>(loaded);
    if (accessory == nullptr) {
        CommandSupport::Report("<accessory>：アクセサリーではないオブジェクトが指定されています。(" + name +
                               ")");
        // No manager has received the object yet, so it has to be finalized and deleted here.
        loaded->Finalize();
        delete loaded;
        return nullptr;
    }
    // Each coordinate is replaced on its own: with an anchor of (640, 360), x="0" and no y give
    // (0, 360).
    Input::Point at = Objects::ObjectManager::GetLayerPosition(layer);
    if (hasX) at.x = x;
    if (hasY) at.y = y;
    accessory->m_x = accessory->m_startX = static_cast<float>(at.x);
    accessory->m_y = accessory->m_startY = static_cast<float>(at.y);
    accessory->m_moveX = movex;
    accessory->m_moveY = movey;
    accessory->ComputeScreenCrossing();
    accessory->m_jumpFile = jumpfile;
    accessory->m_jumpBlock = jumpblock;
    // In any other scene the accessory joins no layer, and the returned pointer is the caller's to
    // place or delete.
    if (CommandSupport::StoryScene(scene) != nullptr) {
        accessory->m_fadeState = Controls::Accessory::FadingIn;
        // On a scale of 0 to 255 a step of 16 takes sixteen steps, while 255 finishes in one.
        accessory->m_fadeStep = PlacedObjects::Hurrying(scene) ? 255 : 16;
        manager->Add(accessory, layer);
    }
    return accessory;
}

}  // namespace Scenario

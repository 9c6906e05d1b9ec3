/*
 * Runs the "facechange" script command, which sets a character's expression from its name. The
 * name is matched against a table of generated names, and the position in that table is the face
 * index given to the character. An unknown object or face name is reported and leaves the
 * character as it was.
 */
#include "engine/scenario/commands/FaceChangeCommand.h"

#include <vector>

#include "engine/objects/Character.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<FaceChangeCommand> kRegistration("facechange");

constexpr int kFaceCount = 99;

// "表情" and the number in full-width digits (CP932 0x82 0x4F is "０").
std::vector<std::string> BuildFaceNames() {
    std::vector<std::string> names;
    // Numbers start at 1 but positions at 0, so "表情１" lies at index 0 and "表情９９" at 98.
    for (int number = 1; number <= kFaceCount; ++number) {
        std::string name = "表情";
        // Each decimal digit becomes two bytes: 12 appends 0x82 0x50 for "１" and 0x82 0x51 for
        // "２". There are no leading zeros, so "表情０１" matches nothing.
        for (char digit : std::to_string(number)) {
            name += static_cast<char>(0x82);
            name += static_cast<char>(0x4F + (digit - '0'));
        }
        names.push_back(name);
    }
    return names;
}

}  // namespace

int FaceChangeCommand::FaceIndexFromName(const std::string& name) {
    // The table is built on the first call and kept for later ones.
    static const std::vector<std::string> names = BuildFaceNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

int FaceChangeCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr || CommandSupport::Guarded(scene, Guard::JumpRule) == nullptr) return StatePlaying;
    const std::string object = element->GetAttribute("object");
    if (object.empty()) {
        CommandSupport::Report("<facechange>：objectの指定が必要です。");
        return StatePlaying;
    }
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    // A missing manager, an unknown name and an object that is no character all end as null here
    // and share one report.
    auto* character = dynamic_cast<Objects::Character*>(manager != nullptr ? manager->Find(object) : nullptr);
    if (character == nullptr) {
        CommandSupport::Report("<facechange>：キャラクターが見つかりません。(" + object + ")");
        return StatePlaying;
    }
    const std::string type = element->GetAttribute("type");
    const int index = FaceIndexFromName(type);
    // An empty "type" also lands here, as no table entry is empty.
    if (index < 0) {
        CommandSupport::Report("<facechange>：無効なインデックスが指定されました。(" + type + ")");
        return StatePlaying;
    }
    character->SetFace(index);
    return StatePlaying;
}

}  // namespace Scenario

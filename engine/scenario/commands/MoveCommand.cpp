/*
 * Runs the "move" command, which shifts the objects of one layer. Execute checks the attributes,
 * and the source layer then picks the path: for the two background layers "destination" is a
 * point, for the others it is the name of a layer. MoveBackgrounds and MoveCharacters each go
 * through the layer's objects, place them at once or start a timed move with an optional fade, and
 * then flush deleted objects. Characters are afterwards handed over to the destination layer. Each
 * path answers StatePlaying, so the script goes on while a move is still running.
 */
#include "engine/scenario/commands/MoveCommand.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<MoveCommand> kRegistration("move");

// True when objects must stand at their end point without frames in between. A very short speed
// counts too: 10 ms at 60 frames a second is 600 / 1000, which truncates to 0 frames.
bool AtOnce(int mode, int frames) {
    return mode == DisplaySkipRead || mode == DisplaySkipAll || mode == DisplayJump || frames == 0;
}

// Falls back to 60 when there are no settings or the stored rate is not positive, so ParseSpeed
// can rely on a rate of at least 1.
int GameFps() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const int fps = settings != nullptr ? settings->System.GameFps : 0;
    return fps > 0 ? fps : 60;
}

}  // namespace

// The inner max prevents a division by zero, the outer one a step of 0. 30 frames give 255 / 30 =
// 8; 300 frames would give 0 and are raised to 1. Truncation means the fade need not end on the
// same frame as the move: steps of 8 need 32 frames for 255.
int MoveCommand::FadeStep(int frames) {
    return std::max(1, 255 / std::max(1, frames));
}

int MoveCommand::ParseSpeed(const std::string& speed) {
    const int64_t milliseconds = CommandSupport::ReadNumber(speed, 1000);
    // Worked out in 64 bits because a large time multiplied by the frame rate can pass the range
    // of int; the clamp then makes the cast below valid. 500 ms at 60 frames a second gives 30
    // frames, and a negative time gives 0, which means an immediate move.
    const int64_t frames = milliseconds * GameFps() / 1000;
    return static_cast<int>(std::clamp<int64_t>(frames, 0, INT_MAX));
}

int MoveCommand::ParseCurve(const std::string& curve) {
    if (curve == "acc") return 1;
    if (curve == "dec") return 2;
    return 0;
}

Input::Point MoveCommand::ParseDestination(const std::string& destination) {
    const std::vector<std::string> numbers = CommandSupport::SplitNames(destination);
    // "120,40" becomes {120, 40}, while "120" alone or three numbers count as malformed. The
    // caller gets no sign of this other than the point (0, 0), which it uses as the target.
    if (numbers.size() != 2) {
        CommandSupport::Report("<move>：移動先の指定が不正です。(destination:" + destination + ")");
        return {0, 0};
    }
    return {CommandSupport::ReadNumber(numbers[0], 0), CommandSupport::ReadNumber(numbers[1], 0)};
}

int MoveCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::JumpRule);
    if (element == nullptr || story == nullptr) return StatePlaying;
    const std::string source = element->GetAttribute("source");
    const std::string destination = element->GetAttribute("destination");
    if (source.empty() || destination.empty()) {
        CommandSupport::Report("<move>：sourceとdestinationの指定が必要です。");
        return StatePlaying;
    }
    const int frames = ParseSpeed(element->GetAttribute("speed"));
    const int transparent = element->GetAttribute("transparent") == "on" ? 1 : 0;
    const int curve = ParseCurve(element->GetAttribute("fcurve"));
    // An index of kLayerCount or more stands for an unknown name, so it has to be refused before
    // it is used to fetch objects.
    const int sourceLayer = Objects::ObjectManager::LayerIndexFromName(source);
    if (sourceLayer >= Objects::kLayerCount) {
        CommandSupport::Report("<move>：不明なレイヤーです。(src:" + source + ")");
        return StatePlaying;
    }
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    if (manager == nullptr) return StatePlaying;
    const int mode = story->Conductor().displayMode;
    // Decided before "destination" is looked up as a layer name: here it holds coordinates, which
    // the layer check further down is not meant for.
    if (sourceLayer == Objects::Layers::BackgroundLower || sourceLayer == Objects::Layers::BackgroundUpper) {
        MoveBackgrounds(*manager, sourceLayer, ParseDestination(destination), mode, frames, transparent,
                        curve);
        return StatePlaying;
    }
    const int destLayer = Objects::ObjectManager::LayerIndexFromName(destination);
    if (destLayer >= Objects::kLayerCount) {
        // The characters would have to leave for a layer that does not exist: they stay.
        CommandSupport::Report("<move>：不明なレイヤーです。(destination:" + destination + ")");
        return StatePlaying;
    }
    // The destination layer supplies only the horizontal place; the height comes from "vertical"
    // and does not depend on the layer.
    const int targetX = Objects::ObjectManager::GetLayerPosition(destLayer).x;
    const int targetY = CommandSupport::ReadNumber(element->GetAttribute("vertical"), 0);
    MoveCharacters(*manager, sourceLayer, destLayer, targetX, mode, frames, transparent, curve, targetY);
    return StatePlaying;
}

// Slides or places the backgrounds of one layer and leaves them registered in that layer. Objects
// of other types in the layer are passed over.
void MoveCommand::MoveBackgrounds(Objects::ObjectManager& manager, int layer, const Input::Point& target,
                                  int mode, int frames, int transparent, int curve) {
    std::vector<Objects::Object*> objects;
    manager.GetLayerObjects(layer, objects);
    for (Objects::Object* object : objects) {
        auto* background = dynamic_cast<Objects::Background*>(object);
        if (background == nullptr) continue;
        // Noted before any field changes: a background already fading out keeps its own fade step
        // and is only moved, so a second "move" does not alter the fade in progress.
        const bool leaving = background->m_fadeState == Objects::Background::FadingOut;
        if (AtOnce(mode, frames)) {
            background->m_x = static_cast<float>(target.x);
            background->m_y = static_cast<float>(target.y);
            // Clears what an earlier timed move left in the counters, so it does not go on pulling
            // the background away from the place just set.
            background->m_moveFrames = -1;
            background->m_moveX = background->m_moveY = 0.0f;
            if (transparent == 1) {
                if (!leaving) {
                    background->m_alpha = 0;
                    background->m_fadeStep = 0;
                    background->m_fadeState = Objects::Background::FadingOut;
                    // Called here, after alpha and state are set, so that the finished fade is
                    // handled before FlushDeleted below instead of waiting for the next regular
                    // update.
                    background->Update();
                }
                continue;
            }
            background->MoveTo(target.x, target.y, curve, 0);
            continue;
        }
        if (transparent == 1 && !leaving) {
            background->m_fadeState = Objects::Background::FadingOut;
            background->m_fadeStep = FadeStep(frames);
        }
        background->MoveTo(target.x, target.y, curve, frames);
    }
    manager.FlushDeleted();
}

// Works in two passes: first each character is placed, faded or set walking, then the survivors
// change layers. Keeping the passes apart means the layer's contents are not altered while its
// objects are being worked on.
void MoveCommand::MoveCharacters(Objects::ObjectManager& manager, int sourceLayer, int destLayer, int targetX,
                                 int mode, int frames, int transparent, int curve, int targetY) {
    std::vector<Objects::Object*> objects;
    manager.GetLayerObjects(sourceLayer, objects);
    std::vector<Objects::Character*> moved;
    for (Objects::Object* object : objects) {
        auto* character = dynamic_cast<Objects::Character*>(object);
        if (character == nullptr) continue;
        if (AtOnce(mode, frames)) {
            character->m_x = static_cast<float>(targetX);
            character->m_y = static_cast<float>(targetY);
            character->m_moveFrames = -1;
            character->m_moveX = character->m_moveY = 0.0f;
            if (transparent == 1) {
                // Gone at once, and never in the destination layer.
                if (character->m_state != Objects::Character::FadingOut) character->FadeOut(0, 0);
                continue;
            }
            character->MoveTo(curve, targetX, targetY, 0);
        } else {
            // The fade and the walk are started from the same frame count so that they run side by
            // side; 60 frames give a fade step of 4.
            if (transparent == 1) character->FadeOut(1, FadeStep(frames));
            character->MoveTo(curve, targetX, targetY, frames);
        }
        moved.push_back(character);
    }
    manager.FlushDeleted();
    // With equal layers the characters are already registered where they belong, so only their
    // position changes.
    if (destLayer == sourceLayer) return;
    // The flush above may have destroyed characters collected in the first pass. The layer is
    // therefore read again, and a pointer is used only if it is still listed; the search compares
    // addresses and never touches the object behind a stale one.
    std::vector<Objects::Object*> still;
    manager.GetLayerObjects(sourceLayer, still);
    for (Objects::Character* character : moved) {
        if (std::find(still.begin(), still.end(), character) == still.end()) continue;
        // Removed from the old layer before being added to the new one, so a character is not
        // listed in both.
        manager.Remove(character, sourceLayer);
        manager.Add(character, destLayer);
    }
}

}  // namespace Scenario

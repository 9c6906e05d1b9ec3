/*
 * Gives the placing commands their shared look-ups and value parsing. Manager and Hurrying find
 * the scene and its pace, the size calls fall back to fixed numbers, and the colour and alpha
 * calls turn script text into object fields. No state is kept between calls.
 */
#include "engine/scenario/PlacedObjects.h"

#include <algorithm>
#include <cctype>

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace Scenario {

// The current scene wins even when the owner is another one; null only when there is neither, so
// callers must check.
Objects::ObjectManager* PlacedObjects::Manager(Scenes::Scene* owner) {
    const Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    Scenes::Scene* current =
        scenes != nullptr && scenes->m_pCurrentScene != nullptr ? scenes->m_pCurrentScene : owner;
    return current != nullptr ? &current->m_objectManager : nullptr;
}

// A scene without a story reads as DisplayNormal and so does not hurry; DisplayAuto does not hurry
// either.
bool PlacedObjects::Hurrying(Scenes::Scene* scene) {
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    const int mode = story != nullptr ? story->Conductor().displayMode : DisplayNormal;
    return mode == DisplaySkipRead || mode == DisplaySkipAll || mode == DisplayJump;
}

int PlacedObjects::GameWidth() {
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    return graphics != nullptr && graphics->m_gameWidth > 0 ? graphics->m_gameWidth : 1024;
}

int PlacedObjects::GameHeight() {
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    return graphics != nullptr && graphics->m_gameHeight > 0 ? graphics->m_gameHeight : 576;
}

// The caller's corners are written only after every value has passed, so a false answer leaves
// them untouched. "ff0000" fills all four corners from read[0].
bool PlacedObjects::ParseColorList(const std::string& text, uint32_t corners[4]) {
    const std::vector<std::string> values = CommandSupport::SplitNames(text);
    if (values.size() != 1 && values.size() != 4) return false;
    uint32_t read[4] = {};
    for (size_t i = 0; i < values.size(); ++i) {
        // The cast matters: isxdigit is undefined for a negative char. An empty value yields the
        // terminating zero here and is refused.
        if (std::isxdigit(static_cast<unsigned char>(values[i][0])) == 0) return false;
        read[i] = CommandSupport::ReadColor(values[i], 0);
    }
    for (int i = 0; i < 4; ++i) corners[i] = values.size() == 1 ? read[0] : read[i];
    return true;
}

void PlacedObjects::SetCorners(Objects::Object& object, const uint32_t corners[4]) {
    object.m_colorLeftTop = corners[0];
    object.m_colorRightTop = corners[1];
    object.m_colorLeftBottom = corners[2];
    object.m_colorRightBottom = corners[3];
}

// "300" is stored as 255 and "-5" as 0. Only a fade-in is stopped, since it would go on changing
// the alpha; an object in any other fade state keeps that state.
void PlacedObjects::ApplyAlpha(Objects::Object& object, const std::string& alphaText) {
    object.m_alpha = std::clamp(CommandSupport::ReadNumber(alphaText, 0), 0, 255);
    if (auto* character = dynamic_cast<Objects::Character*>(&object)) {
        if (character->m_state == Objects::Character::FadingIn) character->ResetState();
    } else if (auto* background = dynamic_cast<Objects::Background*>(&object)) {
        if (background->m_fadeState == Objects::Background::FadingIn)
            background->m_fadeState = Objects::Background::Still;
    } else if (auto* accessory = dynamic_cast<Controls::Accessory*>(&object)) {
        if (accessory->m_fadeState == Controls::Accessory::FadingIn) {
            accessory->m_fadeState = Controls::Accessory::NoFade;
            // The step is cleared together with the state, so no fade speed is left behind.
            accessory->m_fadeStep = 0;
        }
    }
}

}  // namespace Scenario

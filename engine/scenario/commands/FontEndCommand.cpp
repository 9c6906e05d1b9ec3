/*
 * Runs the "/font" script command, which rebuilds the current text box's face specification from
 * the settings. It does not look at what "font" replaced, so one "/font" undoes any number of
 * "font" commands. It has no mode guard and runs in jump mode too.
 */
#include "engine/scenario/commands/FontEndCommand.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<FontEndCommand> kRegistration("/font");

}  // namespace

int FontEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (story == nullptr || settings == nullptr) return StatePlaying;
    const Setting::SettingFont* font = nullptr;
    // The entry is taken by reference because the font pointer outlives the loop; a copy would
    // leave it dangling.
    for (const auto& entry : settings->TextBox.TextBox)
        if (entry.Type == story->CurrentTextBoxName()) font = &entry.Font;
    Objects::TextBox* box = story->GetCurrentTextBox();
    // If no entry has the box's type, or there is no current box, the font stays as it is.
    if (font != nullptr && box != nullptr)
        box->m_messageText.m_faceSpec = Utility::FormatNameNumber(font->Name, font->Size);
    return StatePlaying;
}

}  // namespace Scenario

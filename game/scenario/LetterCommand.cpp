#include "game/scenario/LetterCommand.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/objects/Ruby.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<LetterCommand> kRegistration("letter");

}  // namespace

int LetterCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr || element->attributes.empty()) return StatePlaying;
    const std::string value = element->GetAttribute("value");
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (value.empty() || value == "\r" || box == nullptr) return StatePlaying;
    // A page whose box no speaker line has shown (narration at the top of a script, or after a
    // "clear" that hid the box) shows it with its first letter, as a speaker line would; a box that
    // the script or an exchange keeps hidden stays hidden.
    if ((box->m_transitionState == Objects::TextBox::kHiding ||
         box->m_transitionState == Objects::TextBox::kHidden) &&
        box->m_held == 0 && story->TextBoxBase() != 0)
        box->SetTransitionState(Objects::TextBox::kShowing);
    Objects::DecorativeText& message = box->m_messageText;
    if (value == "\n") {
        // On a page with nothing on it yet this is the end of the line whose page break closed the page
        // before: it is dropped, so that the page starts on its first line, as it does when a save
        // brings it back from its own first line.
        if (message.m_letters.empty() && message.m_text.empty()) return StatePlaying;
        message.NewLine();
        message.m_text += "<br>";  // the backlog shows the break
        return StatePlaying;
    }
    if (message.m_rubyOpen != 0) {
        // Laid out by "/ruby" under its reading.
        if (Objects::Ruby* ruby = message.GetLastRuby()) ruby->m_baseLetters.push_back(value);
        return StatePlaying;
    }
    uint32_t color = message.CurrentColor();
    if (!box->m_tipName.empty() && Setting::SettingManager::instance != nullptr)
        color = Setting::SettingManager::instance->Tips.TextBoxColor;
    message.SetLetterSound("");
    message.AddLetter(value, message.m_faceSpec, color, 1, 1, color, message.m_shadowColor,
                      message.m_lineColor);
    if (!box->m_tipName.empty() && !message.m_letters.empty())
        box->AddTipsRegionForLetter(static_cast<int>(message.m_letters.size()) - 1);
    return StatePlaying;
}

}  // namespace Scenario

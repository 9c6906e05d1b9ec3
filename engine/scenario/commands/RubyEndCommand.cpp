/*
 * Runs the "/ruby" command, which finishes the message's last Ruby. It adds the held base letters
 * to the message, builds the reading's own text from the reading letters and then places that text
 * by the base run. The order matters: the pen is read before and after the base letters are added,
 * and the difference gives the length of the run.
 */
#include "engine/scenario/commands/RubyEndCommand.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/objects/Ruby.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<RubyEndCommand> kRegistration("/ruby");

}  // namespace

int RubyEndCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr) return StatePlaying;
    Objects::TextBox* box = story->GetCurrentTextBox();
    if (box == nullptr) return StatePlaying;
    Objects::DecorativeText& message = box->m_messageText;
    // Saved first, because AddLetter moves the pen and the start of the run could not be recovered
    // afterwards.
    const int startX = message.m_penX;
    const int startY = message.m_penY;
    // Closed before the null check, so a "/ruby" without a matching Ruby does not leave the
    // message in its open state.
    message.m_rubyOpen = 0;
    Objects::Ruby* ruby = message.GetLastRuby();
    if (ruby == nullptr) return StatePlaying;
    uint32_t color = message.CurrentColor();
    // While a tip name is set, the base letters and the reading both take the tips' colour from
    // the settings instead of the message's current one.
    if (!box->m_tipName.empty() && Setting::SettingManager::instance != nullptr)
        color = Setting::SettingManager::instance->Tips.TextBoxColor;
    for (const std::string& letter : ruby->m_baseLetters) {
        message.AddLetter(letter, message.m_faceSpec, color, 1, 1, color, message.m_shadowColor,
                          message.m_lineColor);
        // The letter just added is the last one, hence size - 1: with 8 letters in the message its
        // index is 7.
        box->AddTipsRegionForLetter(static_cast<int>(message.m_letters.size()) - 1);
    }
    // Emptied so that a further "/ruby" that gets the same Ruby does not add these letters to the
    // message again.
    ruby->m_baseLetters.clear();
    const int dx = message.m_penX - startX;
    Objects::Text& reading = ruby->m_readingText;
    const std::string readingSpec = Utility::FormatNameNumber(Utility::GetNamePrefix(message.m_faceSpec), 12);
    ruby->m_face = Utility::GetNamePrefix(message.m_faceSpec);
    for (const std::string& letter : ruby->m_readingLetters)
        reading.AddLetter(letter, readingSpec, color, 1, 1, color, message.m_shadowColor,
                          message.m_lineColor);
    const int textX = static_cast<int>(message.m_x);
    const int textY = static_cast<int>(message.m_y);
    // Horizontal example: a base run of 48 and a reading of 36 shift x by (48 - 36) / 2 = 6. A
    // reading of 60 gives -6, so it sticks out equally on both sides.
    int x = 0;
    int y = 0;
    if (message.m_vertical == 1) {
        x = textX + startX + 2 * (message.GetWidth() / 3);
        y = textY + startY - (dx - reading.m_penY) / 6;
    } else {
        // Centred over the base run, 8 pixels above it.
        x = textX + startX + (dx - reading.m_penX) / 2;
        y = textY + startY - 8;
    }
    // The message's own position is already included, so these are coordinates of the same kind as
    // the message's m_x and m_y, not offsets from it.
    reading.m_x = static_cast<float>(x);
    reading.m_y = static_cast<float>(y);
    // Set last, once the reading has both its letters and its position.
    ruby->m_placed = 1;
    return StatePlaying;
}

}  // namespace Scenario

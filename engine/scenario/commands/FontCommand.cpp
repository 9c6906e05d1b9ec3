/*
 * Runs the "font" script command by writing a new face specification, built from name and size,
 * into the current text box's message text. Both attributes are required. The value is overwritten
 * and not stacked, so nested "font" commands are not unwound one by one.
 */
#include "engine/scenario/commands/FontCommand.h"

#include "engine/core/utility/StringUtility.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<FontCommand> kRegistration("font");

}  // namespace

int FontCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    // This guard is looser than the one of "color": outside jump mode the command also runs inside
    // "selectitem" blocks.
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::NotInJump);
    if (story == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) {
        CommandSupport::Report("<font>：nameの指定が必要です。");
        return StatePlaying;
    }
    const std::string sizeText = element->GetAttribute("size");
    if (sizeText.empty()) {
        CommandSupport::Report("<font>:sizeの指定が必要です。");
        return StatePlaying;
    }
    // A size that is no number, or no size at all, would leave the letters without a font.
    const int size = CommandSupport::ReadNumber(sizeText, 0);
    // "abc" falls back to 0 and is refused together with "0" and "-3". "24px" passes as 24,
    // because reading stops at the first character that is no digit.
    if (size < 1) {
        CommandSupport::Report("<font>：sizeには1以上の数を指定してください。(" + sizeText + ")");
        return StatePlaying;
    }
    if (Objects::TextBox* box = story->GetCurrentTextBox())
        box->m_messageText.m_faceSpec = Utility::FormatNameNumber(name, size);
    return StatePlaying;
}

}  // namespace Scenario

/*
 * Holds the helpers that the script commands build on. Guarded turns the scene into a story and
 * applies the mode rule, so one null result covers both "wrong scene" and "not now". The readers
 * turn attribute text into values and use the caller's fallback when the text does not fit.
 * Variable access tries the play variables before the system variables, for reading and writing
 * alike.
 */
#include "engine/scenario/commands/CommandSupport.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/Scene.h"

namespace Scenario {

// The cast gives null for a null scene as well as for a scene that is no story.
Scenario::IStory* CommandSupport::StoryScene(Scenes::Scene* scene) {
    return dynamic_cast<Scenario::IStory*>(scene);
}

bool CommandSupport::Passes(const ScenarioConductor& conductor, Guard guard) {
    const bool jumping = conductor.displayMode == DisplayJump;
    switch (guard) {
        case Guard::JumpRule:
            // Equality covers both halves of the rule: jumping inside a block passes, and so does
            // not jumping outside one. The two mixed cases fail.
            return jumping == conductor.inSelectItem;
        case Guard::NotInJump:
            return !jumping;
        case Guard::NotInJumpOrSelectItem:
            return !jumping && !conductor.inSelectItem;
        case Guard::Always:
            break;
    }
    return true;
}

Scenario::IStory* CommandSupport::Guarded(Scenes::Scene* scene, Guard guard) {
    Scenario::IStory* story = StoryScene(scene);
    return story != nullptr && Passes(story->Conductor(), guard) ? story : nullptr;
}

bool CommandSupport::IsNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && Utility::IsAsciiSpace(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // One digit after the blanks and sign is enough, so "12ab" counts as a number while "-" and "+
    // 5" do not.
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
}

int CommandSupport::ReadNumber(const std::string& text, int fallback) {
    // This check also protects the blank-skipping loop below, which has no bounds test and relies
    // on a digit being there to stop it.
    if (!IsNumber(text)) return fallback;
    long long value = 0;
    size_t at = 0;
    while (Utility::IsAsciiSpace(text[at])) ++at;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') ++at;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping at INT_MAX + 1 in each round keeps long digit runs from overflowing, yet leaves
        // room for the lowest int. "-2147483648" reaches 2147483648 and is negated to INT_MIN,
        // while the same digits without a sign are cut to 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

uint32_t CommandSupport::ReadColor(const std::string& text, uint32_t fallback) {
    // The width of six counts a "0x" prefix too: "ff8000" gives 0xFF8000, but "0xff8000" is read
    // as "0xff80" and gives 0x00FF80. A leading "#" matches nothing and yields the fallback.
    unsigned int value = 0;
    // A sign is read as "%x" reads it; the colour keeps its six digits only.
    return std::sscanf(text.c_str(), "%6x", &value) == 1 ? value & 0xFFFFFFu : fallback;
}

std::vector<std::string> CommandSupport::SplitNames(const std::string& text) {
    std::vector<std::string> names;
    Utility::Tokenize(names, text, " \t,");
    std::vector<std::string> kept;
    for (std::string& name : names)
        if (!name.empty()) kept.push_back(std::move(name));
    return kept;
}

bool CommandSupport::FindVariable(const std::string& name, int& value) {
    // A play variable hides a system variable of the same name. SetVariable keeps the same order,
    // so a value written under a name is looked for in the same place.
    if (const Variable::VariableManager* play = Variable::VariableManager::instance;
        play != nullptr && play->Variables().Exists(name)) {
        play->Variables().GetValue(name, value);
        return true;
    }
    if (const Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance;
        system != nullptr && system->Exists(name)) {
        value = system->GetValue(name);
        return true;
    }
    return false;
}

bool CommandSupport::SetVariable(const std::string& name, int value) {
    // A name must already exist in one of the two stores. An unknown name is not created here, and
    // the caller learns of it from the false result.
    if (Variable::VariableManager* play = Variable::VariableManager::instance;
        play != nullptr && play->Variables().Exists(name)) {
        play->SetValue(name, value);
        return true;
    }
    if (Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance;
        system != nullptr && system->Exists(name)) {
        system->SetValue(name, value);
        return true;
    }
    return false;
}

void CommandSupport::Report(const std::string& line) {
    Debug::LogText(line);
}

}  // namespace Scenario

/*
 * Gives a script variable a new value, either the written number itself or the current value plus
 * or minus it. Execute checks name, value, the variable's existence and the sign in turn, and each
 * of these failures reports a message and leaves the variable untouched. Every path returns
 * StatePlaying, so a faulty command does not stop the script.
 */
#include "engine/scenario/commands/ValueCommand.h"

#include <algorithm>
#include <climits>

#include "engine/platform/Cp932.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<ValueCommand> kRegistration("value");

}  // namespace

int ValueCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    (void)scene;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) {
        CommandSupport::Report("<value>：nameの指定が必要です。");
        return StatePlaying;
    }
    const std::string value = element->GetAttribute("value");
    if (value.empty()) {
        CommandSupport::Report("<value>：valueの指定が必要です。");
        return StatePlaying;
    }
    int current = 0;
    // The variable must already exist: this command never creates one. The value read here is the
    // base for "+" and "-".
    if (!CommandSupport::FindVariable(name, current)) {
        CommandSupport::Report("<value>：変数が見つかりません。(" + name + ")");
        return StatePlaying;
    }
    const size_t plus = Platform::Cp932::Find(value, "+");
    const size_t minus = Platform::Cp932::Find(value, "-");
    if (plus != std::string::npos && minus != std::string::npos) {
        CommandSupport::Report("<value>: 符号に誤りがあります。(" + name + ")");
        return StatePlaying;
    }
    std::string operand = value;
    if (plus != std::string::npos)
        operand = value.substr(plus + 1);
    else if (minus != std::string::npos)
        operand = value.substr(minus + 1);
    // Only ASCII digits may follow the sign; a lone "+" or an operand such as "1a" ends the
    // command without a message.
    if (operand.empty() || operand.find_first_not_of("0123456789") != std::string::npos) return StatePlaying;
    const long long n = CommandSupport::ReadNumber(operand, 0);
    long long next = n;
    if (plus != std::string::npos) next = static_cast<long long>(current) + n;
    if (minus != std::string::npos) next = static_cast<long long>(current) - n;
    // The sum is made in long long and then clamped, because int overflow is undefined. With
    // current 2147483647, "+5" gives 2147483652, which is stored as 2147483647.
    next = std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, next));
    CommandSupport::SetVariable(name, static_cast<int>(next));
    return StatePlaying;
}

}  // namespace Scenario

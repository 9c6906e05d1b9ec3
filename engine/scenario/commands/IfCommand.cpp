/*
 * Runs the "if" script command: it evaluates the condition, records the outcome for "else", and on
 * a false result restarts the script at the proper "else" or "/if" line. Evaluate splits the
 * condition into comparisons, and Compare resolves the two sides of each. A malformed condition
 * travels up as an exception and is reported in Execute.
 */
#include "engine/scenario/commands/IfCommand.h"

#include <stdexcept>
#include <vector>

#include "engine/core/utility/ExpressionParser.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/PlayData.h"
#include "engine/platform/Cp932.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/BlockSearcher.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<IfCommand> kRegistration("if");

// One comparison, each side by its own value: the left side names a variable (0 when there is none),
// the right side a variable or a number. Throws std::invalid_argument for a malformed comparison.
bool Compare(const std::string& comparison) {
    std::string left;
    std::string op;
    std::string right;
    Utility::ExpressionParser::Split(comparison, left, op, right);
    // The position in this list is the code passed to the parser's Compare, so "==" is 0 and ">"
    // is 5. Reordering the list would change what the scripts mean.
    static const char* const kOperators[] = {"==", "!=", "<=", ">=", "<", ">"};
    int code = -1;
    for (int i = 0; i < 6; ++i)
        if (op == kOperators[i]) code = i;
    int leftValue = 0;
    // The result is ignored on purpose: an unknown name leaves leftValue at 0.
    CommandSupport::FindVariable(left, leftValue);
    int rightValue = 0;
    // A variable wins over a number. Right-hand text that is neither counts as 0.
    if (!CommandSupport::FindVariable(right, rightValue)) rightValue = CommandSupport::ReadNumber(right, 0);
    return Utility::ExpressionParser::Compare(std::to_string(leftValue), code, std::to_string(rightValue));
}

// The comparisons are the runs between "&" and "|" (a run of separators is one, the first of them
// giving the operator); every comparison is evaluated, then they are combined from left to right.
bool Evaluate(const std::string& condition) {
    std::vector<std::string> comparisons;
    std::vector<char> operators;  // the operator after each comparison, 0 for none yet
    size_t at = 0;
    for (;;) {
        // In CP932 the second byte of a character can be 0x7C, the code of "|", so a plain byte
        // search could cut a character in two.
        const size_t separator = Platform::Cp932::FindAnyOf(condition, "&|", at);
        const size_t end = separator == std::string::npos ? condition.size() : separator;
        std::string run = Utility::Trim(condition.substr(at, end - at));
        if (!run.empty()) {
            comparisons.push_back(std::move(run));
            operators.push_back(0);
        }
        if (separator == std::string::npos) break;
        // Only the first separator after a comparison is stored. In "a==1 && b==2" the second "&"
        // follows an empty run and finds the operator already set. A separator before the first
        // comparison is ignored.
        if (!operators.empty() && operators.back() == 0) operators.back() = condition[separator];
        at = separator + 1;
    }
    if (comparisons.empty()) throw std::invalid_argument("no comparison");
    std::vector<bool> values;
    // As all comparisons run before any are combined, a malformed one throws even when the earlier
    // ones already settle the result.
    for (const std::string& comparison : comparisons) values.push_back(Compare(comparison));
    // "&" does not bind tighter than "|": with true | false & false the steps are true, then true
    // && false, so the result is false.
    bool result = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        result = operators[i - 1] == '|' ? (result || values[i]) : (result && values[i]);
    return result;
}

}  // namespace

int IfCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (element == nullptr) return StatePlaying;
    Scenario::IStory* story = CommandSupport::StoryScene(scene);
    const std::string condition = element->GetAttribute("condition");
    if (story == nullptr || condition.empty()) return StatePlaying;
    ScenarioConductor& conductor = story->Conductor();
    bool result = false;
    try {
        result = Evaluate(condition);
    } catch (const std::invalid_argument&) {
        CommandSupport::Report("<if>：条件式に誤りがあります。(" + condition + ")");
        return StatePlaying;
    }
    conductor.ifBranchTaken = result ? 1 : 0;
    if (Variable::PlayData::instance != nullptr)
        Variable::PlayData::instance->ifState = conductor.ifBranchTaken;
    if (result) return StatePlaying;
    BlockSearcher searcher;
    const std::string script = conductor.scriptName;
    int elseLine = 0;
    int endLine = 0;
    const int elseFound = searcher.Search(script, "", elseLine, "else", element->line);
    const int endFound = searcher.Search(script, "", endLine, "/if", element->line);
    // An "else" beyond the nearest "/if" belongs to a later block. With "else" at 20 and "/if" at
    // 12, the story goes to 12. If neither branch applies, it plays on from here.
    if (elseFound == 1 && elseLine < endLine)
        conductor.StartAtLine(script, static_cast<unsigned int>(elseLine));
    else if (endFound == 1)
        conductor.StartAtLine(script, static_cast<unsigned int>(endLine));
    return StatePlaying;
}

}  // namespace Scenario

#include "tests/support/MarkCommands.h"

#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace TestSupport {
namespace {

template <int State>
struct MarkCommand : Scenario::ScriptCommand {
    int Execute(Scenes::Scene*, Scenario::Element* element) override {
        MarkJournal().push_back(element->GetAttribute("value"));
        return State;
    }
};

// A test program that reads the journal links this file, and with it the registrations.
const Scenario::CommandRegistration<MarkCommand<Scenario::StatePlaying>> kMark("testmark");
const Scenario::CommandRegistration<MarkCommand<Scenario::StateKeyWait>> kCheckpoint("testcheckpoint");

}  // namespace

std::vector<std::string>& MarkJournal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace TestSupport

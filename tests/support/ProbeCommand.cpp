/*
 * Puts a script command under the keyword "probe" that records the state of the scene's current
 * text box. The constant at namespace scope registers it during static initialisation, Execute
 * adds one entry per run, and a test reads the entries through ProbeJournal. The journal lives as
 * long as the process and nothing here empties it.
 */
#include "tests/support/ProbeCommand.h"

#include <cstdio>

#include "engine/objects/TextBox.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/screens/ScenarioScene.h"

namespace TestSupport {
namespace {

struct ProbeCommand : Scenario::ScriptCommand {
    int Execute(Scenes::Scene* scene, Scenario::Element*) override {
        auto* story = dynamic_cast<Scenes::ScenarioScene*>(scene);
        // A scene of another type casts to null and ends in the same "no box" entry as a story
        // without a current box.
        const Objects::TextBox* box = story != nullptr ? story->GetCurrentTextBox() : nullptr;
        if (box == nullptr) {
            ProbeJournal().push_back("no box");
            return 1;
        }
        const Objects::DecorativeText& message = box->m_messageText;
        char line[512];
        // The mask drops the top byte, so 0xFF102030 prints as 102030; text beyond 511 characters
        // is cut.
        std::snprintf(line, sizeof line,
                      "%s color=%06x font=%s tip=%s letters=%zu regions=%zu ruby=%d select=%d",
                      story->m_currentTextBoxName.c_str(), message.CurrentColor() & 0xFFFFFFu,
                      message.m_faceSpec.c_str(), box->m_tipName.c_str(), message.m_letters.size(),
                      box->m_tipsRegions.size(), message.m_rubyOpen, story->m_conductor.inSelectItem ? 1 : 0);
        ProbeJournal().push_back(line);
        return 1;
    }
};

// A test program that reads the journal links this file, and with it the registration.
const Scenario::CommandRegistration<ProbeCommand> kRegistration("probe");

}  // namespace

std::vector<std::string>& ProbeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace TestSupport

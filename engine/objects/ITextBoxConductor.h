#pragma once

#include <cstdint>
#include <string>

namespace Scenario {

// What a text box asks of the scenario conductor that drives it: the display mode and state it
// reads, the auto-wait start it writes when the page's voice ends, and the backlog record and history
// snapshot it hands in at each page end. The conductor implements it; a box without one behaves as in
// the normal display mode and records nothing.
class ITextBoxConductor {
public:
    virtual ~ITextBoxConductor() = default;

    // 0 normal, 1 auto, 2 skip of read text, 3 skip of all text, 4 jump to the next choice.
    virtual int GetDisplayMode() const = 0;
    // The current state number: 0 none, 1 playing, 2 key wait, 3 time wait, 4 choice, 5 text wait,
    // 6 text-box wait, 7 effect wait, 8 scene wait.
    virtual int GetStateId() const = 0;
    // The time the auto mode counts the page's reading time from (unsigned milliseconds).
    virtual void SetAutoWaitStart(uint32_t now) = 0;
    // The pending button name of the owning scenario scene while it is the current scene, else null.
    // The box's buttons write their name here for the scene to act on in its next update.
    virtual std::string* GetPendingButtonName() = 0;
    // Appends one finished page to the backlog.
    virtual void AddHistoryRecord(const std::string& text, const std::string& voice,
                                  const std::string& speaker, const std::string& scriptFile,
                                  int speakerLine) = 0;
    // Stores a history snapshot of the owning scene; the snapshot's result.
    virtual int SaveHistorySnapshot() = 0;
};

}  // namespace Scenario

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SQLite {
class Connection;
}

namespace Scenario {

class Element;
class ScenarioConductor;

// Runs the conductor's run queue through the registered commands, and keeps the elements that a
// "time" attribute postpones until they are due, the player advances the page, or a slot is loaded.
// Main thread only.
class ScenarioExecutor {
public:
    // One postponed element; deleting it deletes the element.
    struct WaitCommand {
        WaitCommand(uint32_t start, uint32_t wait, Element* owned)
            : startTime(start), delay(wait), element(owned) {}
        virtual ~WaitCommand();
        WaitCommand(const WaitCommand&) = delete;
        WaitCommand& operator=(const WaitCommand&) = delete;

        uint32_t startTime;  // clock when it was queued
        uint32_t delay;      // milliseconds
        Element* element;
    };

    // The keywords that may carry a "time" delay, in the order they are tested.
    static const char* const kDelayableKeywords[12];
    // The log line of a "time" on any other keyword ("%s" is the element's name).
    static const char* const kInvalidTimeMessage;

    explicit ScenarioExecutor(ScenarioConductor* conductor);
    virtual ~ScenarioExecutor();
    ScenarioExecutor(const ScenarioExecutor&) = delete;
    ScenarioExecutor& operator=(const ScenarioExecutor&) = delete;

    // At most this many elements run in one call, and no more once a call has taken kRunBudgetMs:
    // a script that never waits (a block that jumps to itself) goes on next frame instead of holding
    // the frame loop, so the window repaints and answers the close box, input and signals.
    static constexpr int kElementsPerRun = 1000;
    static constexpr uint32_t kRunBudgetMs = 200;
    // The log line of a run that hit the bound ("%d" the elements run, "%s" the script, "%d" its line).
    static const char* const kRunOnMessage;

    // Runs the run queue until a command asks for another state than 1 or the bound above is reached;
    // 1 for an empty queue and for a run cut off by the bound (the rest of the queue stays).
    int Run();
    // The next run cut off by the bound is logged again (a new script).
    void ResetRunOnReport() { m_runOnReported = false; }
    // The element's command run in the owner scene; 1 for null, an unknown name or a null command.
    int ExecuteElement(Element* element);
    // Runs, in order, every postponed element whose delay has passed.
    void RunDue();
    // Runs every postponed element at once, in order.
    void FlushAll();
    // Drops every postponed element without running it.
    void ClearWaiting();

    static bool IsDelayable(const Element* element);
    static bool IsDelayableName(const std::string& name);
    // The element's "time" when its keyword may be delayed (0 for "wait", no time or text that is no
    // number); a "time" on another keyword is logged and gives 0.
    static int GetDelay(const Element* element);
    void QueueDelayed(Element* element, uint32_t delay);

    // The waitingcommand rows of a slot: one per postponed element, in order, all or none.
    void SaveWaitingCommands(SQLite::Connection& connection, int slot);
    // Replaces the postponed elements by the slot's rows, each delay counted again from now. Rows of
    // keywords that cannot be delayed are dropped with a log line. 0 when the query cannot be made.
    int LoadWaitingCommands(SQLite::Connection& connection, int slot);

    const std::vector<WaitCommand*>& GetWaiting() const { return m_waiting; }

private:
    ScenarioConductor* m_conductor;
    std::vector<WaitCommand*> m_waiting;
    bool m_runOnReported = false;  // one log line per script, not one per frame
};

}  // namespace Scenario

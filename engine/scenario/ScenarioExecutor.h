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

    // Runs the run queue until a command asks for another state than 1; 1 for an empty queue.
    int Run();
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
};

}  // namespace Scenario

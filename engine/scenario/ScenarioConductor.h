#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/media/input/Point.h"
#include "engine/objects/ITextBoxConductor.h"
#include "engine/objects/LayoutObject.h"
#include "engine/scenario/reader/ElementCollector.h"

namespace Objects {
class SelectObject;
}
namespace Scenario {
class IStory;
}

namespace Scenario {

class IScenarioState;
class ScenarioExecutor;
class ScenarioParser;

// Runs one script inside the scenario scene: the parser reads pages, the executor runs them, and the
// states decide once per frame what comes next. Pages are double-buffered: while the executor drains
// the run queue, a worker thread reads the next page into the fill queue. The main thread touches the
// fill queue and the parser only after joining that worker, which is the whole synchronisation.
class ScenarioConductor : public ITextBoxConductor {
public:
    ScenarioConductor();
    ~ScenarioConductor() override;
    ScenarioConductor(const ScenarioConductor&) = delete;
    ScenarioConductor& operator=(const ScenarioConductor&) = delete;

    // Runs a script from its first line. A script that cannot run at all (ScenarioParser::CheckScript)
    // leaves the conductor stopped and tells the player, who goes back to the title.
    void Start(const std::string& scriptName);
    // Runs a script from a 0-based line (a jump); stays stopped when the script cannot be opened.
    // The page on screen stays (the clear-page flag is left as it is).
    bool StartAtLine(const std::string& scriptName, unsigned int line);
    // Ends the running script: the worker joined, the script closed, both queues emptied, state 0.
    // The postponed commands stay.
    void Stop();
    // Joins the previous worker, makes the page it read the run queue and starts reading the next one
    // (only while a script is open).
    void StartParseAhead();

    // The conductor's and the play record's script name and the text boxes' half of the already-read
    // key; main thread, with no worker running.
    void SetScriptName(const std::string& name);

    // Once per frame while the scenario scene is current.
    void Update();
    void Draw();

    // The scene's input, handed to the current state.
    void LButtonDown(const Input::Point& point);
    void LButtonUp(const Input::Point& point);
    void RButtonDown(const Input::Point& point);
    void RButtonUp(const Input::Point& point);
    void Wheel(int delta);
    void Move(const Input::Point& point);
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);

    // What the text boxes ask of their conductor.
    int GetDisplayMode() const override { return displayMode; }
    int GetStateId() const override { return stateId; }
    void SetAutoWaitStart(uint32_t now) override { waitStart = now; }
    std::string* GetPendingButtonName() override;
    void AddHistoryRecord(const std::string& text, const std::string& voice, const std::string& speaker,
                          const std::string& scriptFile, int speakerLine) override;
    int SaveHistorySnapshot() override;

    ScenarioParser& GetParser() { return *m_parser; }
    ScenarioExecutor& GetExecutor() { return *m_executor; }
    // The state object of an id, or null (0 and ids without a state).
    IScenarioState* GetState(int id) const;
    // Puts a state under an id (the game's choice state joins the engine's states this way); the
    // conductor owns it and deletes the one it replaces.
    void SetState(int id, IScenarioState* state);
    // The choice menu named by choiceMenuName, or null.
    Objects::SelectObject* GetCurrentChoiceMenu() const;
    bool IsParsingAhead() const { return m_worker != nullptr; }

    int displayMode = 0;  // Scenario::DisplayMode
    int stateId = 0;      // Scenario::StateId, 0 = stopped
    uint32_t waitStart = 0;
    uint32_t waitLength = 0;
    std::string scriptName;
    bool clearPagePending = false;
    bool inSelectItem = false;
    int ifBranchTaken = 0;
    Scenario::IStory* owner = nullptr;  // not owned

    // The parser pushes onto fillQueue (on the worker); the executor pops from runQueue.
    ElementCollector fillQueue;
    ElementCollector runQueue;

    Objects::LayoutObject autoIndicator;
    Objects::LayoutObject skipIndicator;
    Objects::LayoutObject jumpIndicator;
    std::string choiceMenuName = "normal";
    // The choice menus by name (one, "normal"), owned.
    std::map<std::string, std::unique_ptr<Objects::SelectObject>> choiceMenus;

private:
    void JoinWorker();
    template <typename Call>
    void Forward(Call call);

    std::unique_ptr<std::thread> m_worker;
    ScenarioParser* m_parser;
    ScenarioExecutor* m_executor;
    std::map<int, IScenarioState*> m_states;
};

}  // namespace Scenario

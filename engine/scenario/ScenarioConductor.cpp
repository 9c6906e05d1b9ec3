/*
 * Drives a script from opening to stop. Start and StartAtLine clear the old run, read one page at
 * once and set a worker on the next; Update then lets the current state choose the following state
 * each frame, while input goes to that same state. Anything that touches the parser or swaps the
 * queues must join the worker first, which Stop and StartParseAhead do themselves.
 */
#include "engine/scenario/ScenarioConductor.h"

#include "engine/core/debug/Log.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/EffectWaitState.h"
#include "engine/scenario/states/KeyWaitState.h"
#include "engine/scenario/states/PlayingState.h"
#include "engine/scenario/states/SceneWaitState.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenario/states/TextBoxWaitState.h"
#include "engine/scenario/states/TextWaitState.h"
#include "engine/scenario/states/TimeWaitState.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace Scenario {

// The parser and executor get `this` before the body runs; the queues are declared ahead of them
// and so already exist, but the state table is still empty.
ScenarioConductor::ScenarioConductor()
    : m_parser(new ScenarioParser(this)), m_executor(new ScenarioExecutor(this)) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    // Without settings all three names are empty, so no layout is loaded.
    const std::pair<Objects::LayoutObject*, std::string> indicators[] = {
        {&autoIndicator, settings != nullptr ? settings->System.AutoMode : ""},
        {&skipIndicator, settings != nullptr ? settings->System.SkipMode : ""},
        {&jumpIndicator, settings != nullptr ? settings->System.JumpMode : ""},
    };
    for (const auto& [indicator, layout] : indicators) {
        // A missing layout leaves the indicator empty; its loader reports it.
        if (!layout.empty()) indicator->Load(layout);
        indicator->m_alpha = 255;
        indicator->ResetAccessories();
    }
    // The game's choice state (4) joins the table where the game builds it.
    m_states = {{StatePlaying, new PlayingState()},         {StateKeyWait, new KeyWaitState()},
                {StateTimeWait, new TimeWaitState()},       {StateTextWait, new TextWaitState()},
                {StateTextBoxWait, new TextBoxWaitState()}, {StateEffectWait, new EffectWaitState()},
                {StateSceneWait, new SceneWaitState()}};
    auto menu = std::make_unique<Objects::SelectObject>();
    menu->Initialize();
    // The key equals the default of choiceMenuName, so GetCurrentChoiceMenu finds this menu from
    // the start.
    choiceMenus.emplace("normal", std::move(menu));
}

// Stop has to come first: the worker uses the parser, which is deleted below.
ScenarioConductor::~ScenarioConductor() {
    Stop();
    for (Objects::LayoutObject* indicator : {&autoIndicator, &skipIndicator, &jumpIndicator})
        indicator->Finalize();
    delete m_parser;
    delete m_executor;
    for (auto& [id, state] : m_states) delete state;
    for (auto& [name, menu] : choiceMenus) menu->Finalize();
}

Objects::SelectObject* ScenarioConductor::GetCurrentChoiceMenu() const {
    const auto found = choiceMenus.find(choiceMenuName);
    return found != choiceMenus.end() ? found->second.get() : nullptr;
}

IScenarioState* ScenarioConductor::GetState(int id) const {
    const auto found = m_states.find(id);
    return found != m_states.end() ? found->second : nullptr;
}

// A new id starts as a null slot, which delete accepts. Putting the same object back is spared, or
// the slot would hold a deleted state.
void ScenarioConductor::SetState(int id, IScenarioState* state) {
    auto& slot = m_states[id];
    if (slot != state) delete slot;
    slot = state;
}

// The join must precede the reset, because destroying a thread that is still joinable terminates
// the process.
void ScenarioConductor::JoinWorker() {
    if (!m_worker) return;
    m_worker->join();
    m_worker.reset();
}

// Keeps three copies of the name in step: the conductor's, the play record's and each text box's.
void ScenarioConductor::SetScriptName(const std::string& name) {
    scriptName = name;
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->scriptFile = name;
    // Set here, never by the worker: the boxes' key is read by the main thread every frame.
    if (owner != nullptr)
        for (auto& [boxName, box] : owner->TextBoxes())
            if (box != nullptr) box->m_scriptFile = name;
}

void ScenarioConductor::Start(const std::string& name) {
    Stop();
    m_executor->ResetRunOnReport();
    SetScriptName(name);
    // A story with nothing to run would show a dead screen or drop to the title unexplained.
    if (const std::string fault = ScenarioParser::CheckScript(name); !fault.empty()) {
        // Returns before the parser is opened, so no worker runs and the state stays as Stop left
        // it, although the new name is already set.
        Scenes::Scene::TellCannotGoOn(fault);
        return;
    }
    if (!m_parser->Open(name)) Debug::Log("script not opened: %s", name.c_str());
    // For pages A, B, C: A is read here on the calling thread into fillQueue, StartParseAhead
    // swaps it into runQueue, and the worker reads B. Without this call the first swap would hand
    // over an empty queue.
    m_parser->ParseNext();
    StartParseAhead();
    stateId = StatePlaying;
    clearPagePending = true;
    inSelectItem = false;
}

// Opens before setting the name, so a failed jump keeps the old script name, but the old run has
// already been stopped.
bool ScenarioConductor::StartAtLine(const std::string& name, unsigned int line) {
    Stop();
    if (!m_parser->Open(name)) {
        Debug::Log("script not opened: %s", name.c_str());
        return false;
    }
    SetScriptName(name);
    // Skipping must come before the first read, so that the page starts at the wanted line.
    m_parser->SkipLines(line);
    m_parser->ParseNext();
    StartParseAhead();
    stateId = StatePlaying;
    return true;
}

void ScenarioConductor::Stop() {
    // Until this join the worker may still be pushing onto fillQueue and reading through the
    // parser.
    JoinWorker();
    m_parser->Close();
    fillQueue.Clear();
    runQueue.Clear();
    stateId = StateStopped;
    inSelectItem = false;
    ifBranchTaken = 0;
}

// The swap hands over the page just read and gives the worker the other queue to fill. When the
// script has closed, the last page still reaches runQueue, just with no new worker.
void ScenarioConductor::StartParseAhead() {
    JoinWorker();
    fillQueue.Swap(runQueue);
    // No thread for a script that is closed: it could only find nothing, frame after frame.
    if (m_parser->IsOpen()) m_worker = std::make_unique<std::thread>([this] { m_parser->ParseNext(); });
}

void ScenarioConductor::Update() {
    IScenarioState* state = GetState(stateId);
    // State 0 has no entry in the table, so a stopped conductor leaves here.
    if (state == nullptr || owner == nullptr) return;
    m_executor->RunDue();
    int result = stateId;
    switch (displayMode) {
        case DisplayNormal:
            result = state->Update(owner);
            break;
        case DisplayAuto:
            autoIndicator.Update();
            result = state->UpdateAuto(owner);
            break;
        case DisplaySkipRead:
        case DisplaySkipAll:
            skipIndicator.Update();
            result = state->UpdateSkip(owner);
            break;
        // A jump runs the states' skip path and differs here only in its indicator.
        case DisplayJump:
            jumpIndicator.Update();
            result = state->UpdateSkip(owner);
            break;
        default:
            break;
    }
    // Staying in the same state calls neither Exit nor Enter.
    if (result == stateId) return;
    if (!IsKnownStateId(result)) Debug::Log("unknown conductor state %d: the script stops", result);
    state->Exit(owner);
    // stateId changes only after Enter, so during both calls GetStateId still answers with the old
    // id. An id without a state is stored too, and the next Update returns at its first check.
    if (IScenarioState* next = GetState(result)) next->Enter(owner);
    stateId = result;
}

void ScenarioConductor::Draw() {
    const Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    // The cast also gives null for a null scene. Indicators are hidden while a screen that is not
    // a story is current.
    if (scenes == nullptr || dynamic_cast<Scenario::IStory*>(scenes->m_pCurrentScene) == nullptr) return;
    switch (displayMode) {
        case DisplayAuto:
            autoIndicator.Draw();
            break;
        case DisplaySkipRead:
        case DisplaySkipAll:
            skipIndicator.Draw();
            break;
        case DisplayJump:
            jumpIndicator.Draw();
            break;
        default:
            break;
    }
}

std::string* ScenarioConductor::GetPendingButtonName() {
    const Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    // Stricter than Draw: the current scene must be this owner's own screen, so another screen on
    // top gets null.
    if (owner == nullptr || scenes == nullptr || scenes->m_pCurrentScene != &owner->StoryScreen())
        return nullptr;
    return &owner->PendingButtonName();
}

void ScenarioConductor::AddHistoryRecord(const std::string& text, const std::string& voice,
                                         const std::string& speaker, const std::string& scriptFile,
                                         int speakerLine) {
    if (HistoryManager::instance != nullptr)
        HistoryManager::instance->AddRecord(text, voice, speaker, scriptFile, speakerLine);
}

// Answers 0 when there is no save manager or no owner.
int ScenarioConductor::SaveHistorySnapshot() {
    return IO::SaveManager::instance != nullptr && owner != nullptr
               ? IO::SaveManager::instance->SaveHistory(owner)
               : 0;
}

// Input is dropped while stopped or without an owner. The callbacks run before this returns, so
// their by-reference captures stay valid. As a template defined here, it can be used only within
// this source.
template <typename Call>
void ScenarioConductor::Forward(Call call) {
    if (IScenarioState* state = GetState(stateId); state != nullptr && owner != nullptr) call(state);
}

void ScenarioConductor::LButtonDown(const Input::Point& point) {
    Forward([&](IScenarioState* state) { state->LButtonDown(owner, point); });
}
void ScenarioConductor::LButtonUp(const Input::Point& point) {
    Forward([&](IScenarioState* state) { state->LButtonUp(owner, point); });
}
void ScenarioConductor::RButtonDown(const Input::Point& point) {
    Forward([&](IScenarioState* state) { state->RButtonDown(owner, point); });
}
void ScenarioConductor::RButtonUp(const Input::Point& point) {
    Forward([&](IScenarioState* state) { state->RButtonUp(owner, point); });
}
void ScenarioConductor::Wheel(int delta) {
    Forward([&](IScenarioState* state) { state->Wheel(owner, delta); });
}
void ScenarioConductor::Move(const Input::Point& point) {
    Forward([&](IScenarioState* state) { state->Move(owner, point); });
}
void ScenarioConductor::KeyDown(int keyCode) {
    Forward([&](IScenarioState* state) { state->KeyDown(owner, keyCode); });
}
void ScenarioConductor::KeyUp(int keyCode) {
    Forward([&](IScenarioState* state) { state->KeyUp(owner, keyCode); });
}

}  // namespace Scenario

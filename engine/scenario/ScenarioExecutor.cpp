/*
 * Drains the conductor's run queue and either runs each element through the command registered
 * under its name or parks it in m_waiting until its delay has passed. Run fills that list through
 * QueueDelayed, RunDue and FlushAll work it off, and the two database methods write it to a slot
 * and rebuild it. An element has one owner at a time: the queue until Pop, then Run, then the
 * WaitCommand that holds it. Results of commands run from the waiting list are dropped, so only
 * elements run directly by Run can stop the script with a new state.
 */
#include "engine/scenario/ScenarioExecutor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/debug/DebugDlg.h"
#include "engine/core/debug/DebugManager.h"
#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

bool DebugWindowShown() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    return settings != nullptr && settings->System.DebugWindow != 0 &&
           Debug::DebugManager::instance != nullptr && Debug::DebugManager::instance->m_pDebugDlg != nullptr;
}

}  // namespace

// GetDelay and LoadWaitingCommands both rely on this list, so taking a keyword out also drops its
// rows when an older save is loaded. The size 12 is repeated in the header.
const char* const ScenarioExecutor::kDelayableKeywords[12] = {
    "set",       "clear",       "effect",      "facechange", "animation", "camera",
    "accessory", "cheekchange", "objectcolor", "se",         "bgm",       "move"};
const char* const ScenarioExecutor::kInvalidTimeMessage = "無効なtime指定です。(%s)";
const char* const ScenarioExecutor::kRunOnMessage =
    "script runs on without waiting: %d elements in one frame, the rest goes on next frame (%s line %d)";

ScenarioExecutor::WaitCommand::~WaitCommand() {
    delete element;
}

ScenarioExecutor::ScenarioExecutor(ScenarioConductor* conductor) : m_conductor(conductor) {}

ScenarioExecutor::~ScenarioExecutor() {
    ClearWaiting();
}

int ScenarioExecutor::Run() {
    ElementCollector& queue = m_conductor->runQueue;
    int result = StatePlaying;
    const uint32_t start = Platform::Clock::Now();
    int count = 0;
    while (!queue.IsEmpty()) {
        // Both limits are tested before Pop, so the element that meets them stays queued for the
        // next call. The unsigned difference survives a wrap of the clock: a start of 0xFFFFFFF0
        // and a present of 0x10 give 32 ms. One long command can still overrun the budget, as time
        // is read only between elements.
        if (count >= kElementsPerRun ||
            static_cast<uint32_t>(Platform::Clock::Now() - start) >= kRunBudgetMs) {
            if (!m_runOnReported) {
                m_runOnReported = true;
                Debug::Log(kRunOnMessage, count, m_conductor->scriptName.c_str(), queue.At(0)->line + 1);
            }
            return StatePlaying;
        }
        Element* element = queue.Pop();
        if (element == nullptr) break;
        ++count;
        // Read before the display mode is looked at, so a misplaced "time" is logged even while
        // skipping.
        int delay = GetDelay(element);
        const int mode = m_conductor->displayMode;
        if (mode == DisplaySkipRead || mode == DisplaySkipAll) delay = 0;
        if (m_conductor->inSelectItem && element->name == "bgm") {
            // Inside a choice's block the music belongs to the jump past it only.
            result = mode == DisplayJump ? ExecuteElement(element) : StatePlaying;
            delete element;
        } else if (delay > 0 && mode != DisplayJump) {
            // The waiting list owns the element from here on, so this branch must not delete it.
            // The result is still StatePlaying, since any other value would have left the loop
            // earlier.
            QueueDelayed(element, static_cast<uint32_t>(delay));
        } else {
            result = ExecuteElement(element);
            delete element;
        }
        // Whatever follows the stopping element stays in the queue for a later call.
        if (result != StatePlaying) return result;
    }
    return result;
}

// Leaves the element alive: the caller, or the WaitCommand around it, deletes it afterwards.
int ScenarioExecutor::ExecuteElement(Element* element) {
    if (element == nullptr || CommandManager::instance == nullptr) return StatePlaying;
    ScriptCommand* command = CommandManager::instance->Find(element->name);
    if (command == nullptr) return StatePlaying;
    // DebugWindowShown has already tested the manager and its dialog for null, which is why they
    // are used unchecked below.
    if (DebugWindowShown()) {
        const std::string script =
            Variable::PlayData::instance != nullptr ? Variable::PlayData::instance->scriptFile : "";
        Debug::DebugManager::instance->m_pDebugDlg->SetScriptPosition(script, element->line);
    }
    return command->Execute(m_conductor != nullptr && m_conductor->owner != nullptr
                                ? &m_conductor->owner->StoryScreen()
                                : nullptr,
                            element);
}

// Order is that of queueing, not of due time. With delays of 500 and 100 queued together, a call
// after 100 ms passes over the first and runs the second.
void ScenarioExecutor::RunDue() {
    // A command may reach the list while it runs: take each one out before running it.
    size_t index = 0;
    while (index < m_waiting.size()) {
        WaitCommand* command = m_waiting[index];
        if (static_cast<uint32_t>(Platform::Clock::Now() - command->startTime) < command->delay) {
            ++index;
            continue;
        }
        // The next entry slides into this index, so the index is not advanced. Being out of the
        // list also keeps the command from being deleted twice if running it clears the list.
        m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(index));
        ExecuteElement(command->element);
        delete command;
    }
}

void ScenarioExecutor::FlushAll() {
    std::vector<WaitCommand*> due;
    // After the swap m_waiting is empty, so an element queued by one of these commands waits in
    // the new list instead of disturbing the loop, and a ClearWaiting does not touch the commands
    // being run.
    due.swap(m_waiting);
    for (WaitCommand* command : due) ExecuteElement(command->element);
    for (WaitCommand* command : due) delete command;
}

void ScenarioExecutor::ClearWaiting() {
    for (WaitCommand* command : m_waiting) delete command;
    m_waiting.clear();
}

bool ScenarioExecutor::IsDelayableName(const std::string& name) {
    return std::any_of(std::begin(kDelayableKeywords), std::end(kDelayableKeywords),
                       [&name](const char* keyword) { return name == keyword; });
}

bool ScenarioExecutor::IsDelayable(const Element* element) {
    return element != nullptr && IsDelayableName(element->name);
}

int ScenarioExecutor::GetDelay(const Element* element) {
    // "wait" leaves before the keyword test, so its own "time" is neither logged as invalid nor
    // taken as a delay.
    if (element == nullptr || element->name == "wait") return 0;
    const std::string value = element->GetAttribute("time");
    if (value.empty()) return 0;
    if (!IsDelayable(element)) {
        Debug::Log(kInvalidTimeMessage, element->name.c_str());
        return 0;
    }
    // "%d": leading white space and a sign, then digits; anything else reads as 0.
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    // "5000000000" becomes INT_MAX instead of wrapping. "-50" stays -50, which Run treats as no
    // delay because it asks for more than 0.
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

// Takes ownership of the element.
void ScenarioExecutor::QueueDelayed(Element* element, uint32_t delay) {
    m_waiting.push_back(new WaitCommand(Platform::Clock::Now(), delay, element));
}

// Stores the full delay, not what is left of it: an element with 3000 ms, saved after 2000, waits
// the whole 3000 again once loaded.
void ScenarioExecutor::SaveWaitingCommands(SQLite::Connection& connection, int slot) {
    SQLite::StatementPtr insert = SQLite::Prepare(
        "INSERT INTO waitingcommand (playdata_id, commandorder, time, name, argument) VALUES (?,?,?,?,?)",
        connection);
    if (!insert) return;
    connection.InTransaction([&] {
        int order = 0;
        for (const WaitCommand* command : m_waiting) {
            // One prepared statement serves all rows, so it is reset before new values are bound.
            insert->Reset();
            const bool bound = insert->BindInt(1, slot) == 1 && insert->BindInt(2, order) == 1 &&
                               insert->BindInt64(3, command->delay) == 1 &&
                               insert->BindText(4, command->element->name) == 1 &&
                               insert->BindText(5, command->element->ToAttributeText()) == 1;
            if (!bound || !insert->Execute()) return false;
            ++order;
        }
        return true;
    });
}

int ScenarioExecutor::LoadWaitingCommands(SQLite::Connection& connection, int slot) {
    SQLite::StatementPtr select = SQLite::Prepare(
        "SELECT time, name, argument FROM waitingcommand WHERE playdata_id = ? ORDER BY commandorder",
        connection);
    // Tested before ClearWaiting, so a query that cannot be made leaves the present list
    // untouched.
    if (!select) {
        Debug::Log("scenario executor deserialize error(%d)", slot);
        return 0;
    }
    ClearWaiting();
    select->BindInt(1, slot);
    while (select->Step()) {
        std::string name, argument;
        select->GetColumnText(1, name);
        select->GetColumnText(2, argument);
        // Only what the writer can have written: a save edited by hand must not run other commands.
        if (!IsDelayableName(name)) {
            Debug::Log("waitingcommand row dropped: \"%s\" cannot be delayed(%d)", name.c_str(), slot);
            continue;
        }
        auto* element = new Element(name);
        element->ParseAttributeText(argument);
        // A negative stored delay becomes 0, which is due at the next RunDue. The upper bound is
        // the largest delay GetDelay can give.
        const int64_t delay = std::clamp<int64_t>(select->GetColumnInt64(0), 0, INT_MAX);
        QueueDelayed(element, static_cast<uint32_t>(delay));
    }
    return 1;
}

}  // namespace Scenario

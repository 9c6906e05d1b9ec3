/*
 * Runs a choice in the story, from opening the menu to restarting the script at the picked branch.
 * Enter turns the scene's case items into menu entries and locks jumping, Update drives the menu
 * until it reports a decision, and Decide then applies the points and restarts the conductor. Menu
 * and case items are matched by index, so the items must stay unchanged between Enter and Decide.
 * Exit undoes the locks and clears the items, and after a decision it runs twice.
 */
#include "game/scenario/SelectState.h"

#include <string>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/reader/BlockSearcher.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScreenNames.h"
#include "game/objects/FennaFennaTextBox.h"

namespace Scenario {
namespace {

// Tolerates a missing box and a box without that button, so callers can pass the result of
// GetCurrentTextBox unchecked.
void SetButtonEnabled(Objects::TextBox* box, const char* name, int enabled) {
    if (box == nullptr) return;
    if (Controls::Button* button = box->FindButton(name)) button->m_enabled = enabled;
}

}  // namespace

const char* const SelectState::kTargetAffection = "対象好感度";

// The menu belongs to the conductor, so the pointer is dropped and nothing is deleted.
SelectState::~SelectState() {
    m_menu = nullptr;
}

// Disabled items are handed to the menu as well, with their flag. Leaving them out would shift the
// later entries, and Decide would pick the wrong item for the menu's focus.
void SelectState::Enter(Scenario::IStory* scene) {
    std::vector<std::string> texts;
    std::vector<int> enabled;
    int enabledCount = 0;
    for (const Scenario::CaseItem* item : scene->CaseItems()) {
        // Value and argument travel to the menu as one string: "Go" with argument "x" becomes
        // "Go;x", and without an argument it stays "Go".
        texts.push_back(item->argument.empty() ? item->value : item->value + ";" + item->argument);
        enabled.push_back(item->enabled);
        enabledCount += item->enabled != 0 ? 1 : 0;
    }
    // Nothing can be decided then: the script is at fault, and the log says so.
    if (enabledCount == 0) Debug::Log("<select>：選択できる選択肢がありません。(%zu)", texts.size());
    m_menu = scene->Conductor().GetCurrentChoiceMenu();
    if (m_menu != nullptr) m_menu->Open(texts, enabled);
    scene->CurrentTextBoxName() = Scenes::ScreenNames::kDialogueBox;
    // The box is asked to appear only if it is neither shown nor on its way, so a running
    // transition is not started again.
    if (Objects::TextBox* box = scene->GetCurrentTextBox();
        box != nullptr && box->m_transitionState != Objects::TextBox::kShown &&
        box->m_transitionState != Objects::TextBox::kShowing)
        box->SetTransitionState(Objects::TextBox::kShowing);
    // Held from here until Exit sets it back to 0.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 1;
}

// A decision runs this once from Decide and once more on the state change, so every step must bear
// being repeated. The second run finds the case items already cleared.
void SelectState::Exit(Scenario::IStory* scene) {
    if (m_menu != nullptr) m_menu->Finalize();
    scene->ClearCaseItems();
    Objects::TextBox* box = scene->GetCurrentTextBox();
    SetButtonEnabled(box, "tbU_SKIP", 1);
    SetButtonEnabled(box, "tbU_AUTO", 1);
    const Variable::Preference* preference = Variable::Preference::instance;
    // Unlike the other two buttons, the jump button comes back only if the preferences exist and
    // have jumpmode set.
    SetButtonEnabled(box, "tbU_JUMP", preference != nullptr && preference->jumpmode != 0 ? 1 : 0);
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 0;
}

int SelectState::Update(Scenario::IStory* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    // Disabled again on every call, not just in Enter, so a button that something else enables
    // during the choice does not stay usable. Exit gives them back.
    for (const char* name : {"tbU_SKIP", "tbU_AUTO", "tbU_JUMP"}) SetButtonEnabled(box, name, 0);
    if (m_menu == nullptr) return StateChoice;
    m_menu->Update();
    if (m_menu->IsDecided() == 0) return StateChoice;
    const bool reopened = Decide(scene);
    // The conductor saw state 4 until now: going to 1 (or staying stopped) runs this Exit once more.
    scene->Conductor().stateId = StateChoice;
    return reopened ? StatePlaying : StateStopped;
}

bool SelectState::Decide(Scenario::IStory* scene) {
    ScenarioConductor& conductor = scene->Conductor();
    // A copy, so the name still holds for the play data and the log after StartAtLine has worked
    // on the conductor.
    const std::string script = conductor.scriptName;
    int line = 0;
    // The menu's boxes are gone once it has faded out; its focus indexes the items.
    const int index = m_menu != nullptr ? m_menu->m_focus : -1;
    if (index >= 0 && index < static_cast<int>(scene->CaseItems().size())) {
        const Scenario::CaseItem* item = scene->CaseItems()[static_cast<size_t>(index)];
        // Only the current script is searched; a missing block ends the story at the script's end.
        if (!item->jumpBlock.empty()) BlockSearcher().Search(script, item->jumpBlock, line, "block", 0);
        if (!item->name.empty()) {
            Variable::VariableManager* variables = Variable::VariableManager::instance;
            // A variable without a stored value counts from 0. With 10 stored and an item worth 5,
            // both the item's own variable and kTargetAffection become 15, and the gauge is set to
            // 15.
            int value = 0;
            if (variables != nullptr) variables->Variables().GetValue(item->name, value);
            value += item->point;
            if (variables != nullptr) {
                variables->SetValue(item->name, value);
                variables->SetValue(kTargetAffection, value);
            }
            if (auto* gauge = dynamic_cast<Objects::FennaFennaTextBox*>(scene->GetCurrentTextBox()))
                gauge->SetLife(value, 1, 1);
        }
    }
    if (Objects::TextBox* box = scene->GetCurrentTextBox()) box->ClearPage();
    scene->ClearCaseItems();
    Exit(scene);
    const bool reopened = conductor.StartAtLine(script, static_cast<unsigned int>(line));
    if (!reopened) Debug::Log("<select>：スクリプトを開き直せません。(%s)", script.c_str());
    if (Variable::PlayData* play = Variable::PlayData::instance) {
        play->scriptFile = script;
        play->scriptLine = line;
        play->selectItem = 0;
    }
    return reopened;
}

void SelectState::Draw(Scenario::IStory*) {
    if (m_menu != nullptr) m_menu->Draw();
}

// The box gets mouse events only when it is fully shown and not held; during a transition they go
// to the menu alone. Even when the box takes an event, the handlers below still pass it on to the
// menu.
bool SelectState::BoxTakesMouse(Scenario::IStory* scene) {
    const Objects::TextBox* box = scene->GetCurrentTextBox();
    return box != nullptr && box->m_held == 0 && box->m_transitionState == Objects::TextBox::kShown;
}

void SelectState::LButtonDown(Scenario::IStory* scene, const Input::Point& point) {
    if (BoxTakesMouse(scene)) scene->GetCurrentTextBox()->m_mainLayout.OnLeftButtonDown(point);
    if (m_menu != nullptr) m_menu->OnLeftButtonDown(point);
}

void SelectState::LButtonUp(Scenario::IStory* scene, const Input::Point& point) {
    if (BoxTakesMouse(scene)) scene->GetCurrentTextBox()->m_mainLayout.OnLeftButtonUp(point);
    if (m_menu != nullptr) m_menu->OnLeftButtonUp(point);
}

void SelectState::Move(Scenario::IStory* scene, const Input::Point& point) {
    if (BoxTakesMouse(scene)) scene->GetCurrentTextBox()->m_mainLayout.OnMouseMove(point);
    if (m_menu != nullptr) m_menu->OnMouseMove(point);
}

void SelectState::KeyDown(Scenario::IStory*, int keyCode) {
    if (m_menu != nullptr) m_menu->OnKeyDown(keyCode);
}

}  // namespace Scenario

/*
 * Passes left-button and move events to the current text box's main layout, and gives the derived
 * states static helpers for voices, elapsed time and auto speed. The three mouse handlers share
 * one gate, MouseBox, so they take or drop an event by the same rule. An empty voice name on the
 * box means that there is no voice to handle.
 */
#include "engine/scenario/states/ForwardingState.h"

#include <cstdint>

#include "engine/core/variable/Preference.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"

namespace Scenario {

Objects::TextBox* ForwardingState::MouseBox(Scenario::IStory* scene) {
    Objects::TextBox* box = scene != nullptr ? scene->GetCurrentTextBox() : nullptr;
    // Press and release are tested separately: a box that becomes held in between gets the press
    // but not the release.
    if (box == nullptr || (box->m_held != 0) || box->m_transitionState != Objects::TextBox::kShown)
        return nullptr;
    return box;
}

void ForwardingState::LButtonDown(Scenario::IStory* scene, const Input::Point& point) {
    if (Objects::TextBox* box = MouseBox(scene)) box->m_mainLayout.OnLeftButtonDown(point);
}

void ForwardingState::LButtonUp(Scenario::IStory* scene, const Input::Point& point) {
    if (Objects::TextBox* box = MouseBox(scene)) box->m_mainLayout.OnLeftButtonUp(point);
}

void ForwardingState::Move(Scenario::IStory* scene, const Input::Point& point) {
    if (Objects::TextBox* box = MouseBox(scene)) box->m_mainLayout.OnMouseMove(point);
}

void ForwardingState::StopVoice(Objects::TextBox* box) {
    if (box == nullptr || box->m_voiceName.empty()) return;
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->Stop(box->m_voiceName);
    // Cleared after Stop, which needs the name; a second call then returns at once.
    box->m_voiceName.clear();
}

void ForwardingState::UnloadVoice(Objects::TextBox* box) {
    if (box == nullptr) return;
    if (!box->m_voiceName.empty() && Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->Unload(box->m_voiceName);
    box->m_voiceName.clear();
}

uint32_t ForwardingState::SinceWaitStart(Scenario::IStory* scene) {
    return static_cast<uint32_t>(Platform::Clock::Now() - scene->Conductor().waitStart);
}

int ForwardingState::AutoSpeed() {
    const Variable::Preference* preference = Variable::Preference::instance;
    // A value outside the range, such as 3 or -1, gives 1, so callers can index their three-entry
    // tables unchecked.
    if (preference == nullptr || preference->automodespeed < 0 || preference->automodespeed > 2) return 1;
    return preference->automodespeed;
}

}  // namespace Scenario

/*
 * Holds the story until input, a timeout or the auto delay lets it go on. The input handlers only
 * set the advance flag, and Update acts on it when it next runs. UpdateAuto and UpdateSkip do not
 * look at the flag. Enter and Exit reset it, so a click does not carry over from one wait to
 * another.
 */
#include "engine/scenario/states/KeyWaitState.h"

#include "engine/media/audio/SoundManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {

const uint32_t KeyWaitState::kAutoWait[3] = {100, 400, 600};

void KeyWaitState::Enter(Scenario::IStory*) {
    advance = false;
}

void KeyWaitState::Exit(Scenario::IStory*) {
    advance = false;
}

int KeyWaitState::Update(Scenario::IStory* scene) {
    ScenarioConductor& conductor = scene->Conductor();
    // A waitLength of 0 means no timeout. With 500, an elapsed time of 500 still waits and 501
    // advances.
    if (conductor.waitLength != 0 && SinceWaitStart(scene) > conductor.waitLength) advance = true;
    if (!advance) return StateKeyWait;
    // A text-box button is being handled: the advance waits for it.
    if (!scene->PendingButtonName().empty()) return StateKeyWait;
    Objects::TextBox* box = scene->GetCurrentTextBox();
    // The first advance only completes the text. waitLength is kept, so an expired timeout sets
    // the flag again on the next update, while a click has to be repeated.
    if (box != nullptr && !(box->m_messageText.IsAllShown() != 0)) {
        box->m_messageText.ShowAll();
        advance = false;
        return StateKeyWait;
    }
    UnloadVoice(box);
    conductor.waitLength = 0;
    conductor.waitStart = 0;
    advance = false;
    return StatePlaying;
}

int KeyWaitState::UpdateAuto(Scenario::IStory* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box != nullptr && !box->m_voiceName.empty() && !(box->m_voiceEnded != 0)) return StateKeyWait;
    // With 20 letters at speed 1 the wait is 400 * 20 = 8000 ms; without a box it is 0 and the
    // state ends at once.
    const uint32_t wait =
        kAutoWait[AutoSpeed()] *
        static_cast<uint32_t>(box != nullptr ? static_cast<int>(box->m_messageText.m_letters.size()) : 0);
    if (SinceWaitStart(scene) < wait) return StateKeyWait;
    StopVoice(box);
    scene->Conductor().waitStart = 0;
    return StatePlaying;
}

int KeyWaitState::UpdateSkip(Scenario::IStory* scene) {
    StopVoice(scene->GetCurrentTextBox());
    return StatePlaying;
}

void KeyWaitState::LButtonUp(Scenario::IStory* scene, const Input::Point& point) {
    ForwardingState::LButtonUp(scene, point);
    advance = true;
}

void KeyWaitState::Wheel(Scenario::IStory*, int) {
    advance = true;
}

void KeyWaitState::KeyDown(Scenario::IStory*, int keyCode) {
    if (IsAdvanceKey(keyCode)) advance = true;
}

}  // namespace Scenario

#include "engine/scenario/states/KeyWaitState.h"

#include "engine/media/audio/SoundManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {

const uint32_t KeyWaitState::kAutoWait[3] = {100, 400, 600};

void KeyWaitState::Enter(Scenes::ScenarioScene*) {
    advance = false;
}

void KeyWaitState::Exit(Scenes::ScenarioScene*) {
    advance = false;
}

int KeyWaitState::Update(Scenes::ScenarioScene* scene) {
    ScenarioConductor& conductor = scene->m_conductor;
    if (conductor.waitLength != 0 && SinceWaitStart(scene) > conductor.waitLength) advance = true;
    if (!advance) return StateKeyWait;
    // A text-box button is being handled: the advance waits for it.
    if (!scene->m_pendingButtonName.empty()) return StateKeyWait;
    Objects::TextBox* box = scene->GetCurrentTextBox();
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

int KeyWaitState::UpdateAuto(Scenes::ScenarioScene* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box != nullptr && !box->m_voiceName.empty() && !(box->m_voiceEnded != 0)) return StateKeyWait;
    const uint32_t wait =
        kAutoWait[AutoSpeed()] *
        static_cast<uint32_t>(box != nullptr ? static_cast<int>(box->m_messageText.m_letters.size()) : 0);
    if (SinceWaitStart(scene) < wait) return StateKeyWait;
    StopVoice(box);
    scene->m_conductor.waitStart = 0;
    return StatePlaying;
}

int KeyWaitState::UpdateSkip(Scenes::ScenarioScene* scene) {
    StopVoice(scene->GetCurrentTextBox());
    return StatePlaying;
}

void KeyWaitState::LButtonUp(Scenes::ScenarioScene* scene, const Input::Point& point) {
    ForwardingState::LButtonUp(scene, point);
    advance = true;
}

void KeyWaitState::Wheel(Scenes::ScenarioScene*, int) {
    advance = true;
}

void KeyWaitState::KeyDown(Scenes::ScenarioScene*, int keyCode) {
    if (IsAdvanceKey(keyCode)) advance = true;
}

}  // namespace Scenario

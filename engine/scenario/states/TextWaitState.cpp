#include "engine/scenario/states/TextWaitState.h"

#include <vector>

#include "engine/core/utility/StringUtility.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {
namespace {

void MarkRead(Objects::TextBox* box) {
    if (AlreadyReadTextManager::instance != nullptr && box->m_speakerLine >= 0)
        AlreadyReadTextManager::instance->SetRead(box->m_scriptFile,
                                                  static_cast<unsigned int>(box->m_speakerLine));
}

bool PageIsRead(Objects::TextBox* box) {
    return AlreadyReadTextManager::instance != nullptr && box->m_speakerLine >= 0 &&
           AlreadyReadTextManager::instance->IsRead(box->m_scriptFile,
                                                    static_cast<unsigned int>(box->m_speakerLine)) == 1;
}

// The skip stopped on an unread page: its voice again from the start, with the lips of the
// characters the scene names following it.
void ReplayVoice(Scenes::ScenarioScene* scene, Objects::TextBox* box) {
    box->m_voiceEnded = 0;
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    const std::string voice = box->m_voiceName;
    if (sound == nullptr || voice.empty()) return;
    if (!sound->Load(voice, Audio::SoundKindVoice, false, true)) return;
    sound->AddGainListener(voice, box);
    std::vector<std::string> layers;
    Utility::Tokenize(layers, scene->m_voiceTargets, " ,");
    for (const std::string& layer : layers) scene->m_objectManager.AttachVoiceToLayer(layer, voice);
    sound->Play(voice, 0);
}

}  // namespace

const uint32_t TextWaitState::kAutoWaitWithVoice[3] = {0, 100, 400};
const uint32_t TextWaitState::kAutoWaitWithoutVoice[3] = {100, 400, 600};

void TextWaitState::Enter(Scenes::ScenarioScene*) {
    advance = false;
}

void TextWaitState::Exit(Scenes::ScenarioScene*) {
    advance = false;
}

void TextWaitState::FinishPage(Scenes::ScenarioScene* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    StopVoice(box);
    scene->m_conductor.GetExecutor().FlushAll();
    if (box != nullptr) MarkRead(box);
}

int TextWaitState::Update(Scenes::ScenarioScene* scene) {
    if (!advance) return StateTextWait;
    if (!scene->m_pendingButtonName.empty()) {
        // The click belonged to a text-box button.
        advance = false;
        return StateTextWait;
    }
    int result = StatePlaying;
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box != nullptr) {
        if (!(box->m_messageText.IsAllShown() != 0)) {
            box->m_messageText.ShowAll();
            result = StateTextWait;
        } else {
            FinishPage(scene);
        }
    }
    advance = false;
    return result;
}

int TextWaitState::UpdateAuto(Scenes::ScenarioScene* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box == nullptr || !(box->m_messageText.IsAllShown() != 0)) return StateTextWait;
    const bool voiced = !box->m_voiceName.empty();
    if (voiced && !(box->m_voiceEnded != 0)) return StateTextWait;
    const uint32_t perLetter = voiced ? kAutoWaitWithVoice[AutoSpeed()] : kAutoWaitWithoutVoice[AutoSpeed()];
    if (SinceWaitStart(scene) <
        perLetter * static_cast<uint32_t>(static_cast<int>(box->m_messageText.m_letters.size())))
        return StateTextWait;
    FinishPage(scene);
    scene->m_conductor.waitStart = 0;
    return StatePlaying;
}

int TextWaitState::UpdateSkip(Scenes::ScenarioScene* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box == nullptr) return StateTextWait;
    if (scene->m_conductor.displayMode == DisplaySkipRead && !PageIsRead(box)) {
        // Skipping read text ends at the first page not read yet.
        scene->m_conductor.displayMode = DisplayNormal;
        ReplayVoice(scene, box);
        return StateTextWait;
    }
    if (!(box->m_messageText.IsAllShown() != 0)) box->m_messageText.ShowAll();
    FinishPage(scene);
    return StatePlaying;
}

void TextWaitState::LButtonUp(Scenes::ScenarioScene* scene, const Input::Point& point) {
    ForwardingState::LButtonUp(scene, point);
    advance = true;
}

void TextWaitState::Wheel(Scenes::ScenarioScene*, int) {
    advance = true;
}

void TextWaitState::KeyDown(Scenes::ScenarioScene*, int keyCode) {
    if (IsAdvanceKey(keyCode)) advance = true;
}

}  // namespace Scenario

/*
 * Holds a page until it may be left, then finishes it by stopping the voice, flushing the executor
 * and marking the page read. The input handlers only set the advance flag, which Update consumes;
 * UpdateAuto goes by voice and text length, UpdateSkip by display mode and read marks. The marks
 * that FinishPage sets are the ones that PageIsRead later asks for.
 */
#include "engine/scenario/states/TextWaitState.h"

#include <vector>

#include "engine/core/utility/StringUtility.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

// A page is keyed by script file and line. A negative line has no key and is skipped, which also
// keeps the cast from turning -1 into 4294967295. The box must not be null.
void MarkRead(Objects::TextBox* box) {
    if (AlreadyReadTextManager::instance != nullptr && box->m_speakerLine >= 0)
        AlreadyReadTextManager::instance->SetRead(box->m_scriptFile,
                                                  static_cast<unsigned int>(box->m_speakerLine));
}

// Without the manager, or with a negative line, the page counts as unread, so a skip of read text
// stops on it.
bool PageIsRead(Objects::TextBox* box) {
    return AlreadyReadTextManager::instance != nullptr && box->m_speakerLine >= 0 &&
           AlreadyReadTextManager::instance->IsRead(box->m_scriptFile,
                                                    static_cast<unsigned int>(box->m_speakerLine)) == 1;
}

// The skip stopped on an unread page: its voice again from the start, with the lips of the
// characters the scene names following it.
void ReplayVoice(Scenario::IStory* scene, Objects::TextBox* box) {
    // UpdateAuto waits for this flag on a voiced page, so it is cleared to make the replay count
    // and not the earlier end.
    box->m_voiceEnded = 0;
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    const std::string voice = box->m_voiceName;
    if (sound == nullptr || voice.empty()) return;
    if (!sound->Load(voice, Audio::SoundKindVoice, false, true)) return;
    // The listener and the layers are attached between Load and Play, so they are in place when
    // the voice starts.
    sound->AddGainListener(voice, box);
    std::vector<std::string> layers;
    Utility::Tokenize(layers, scene->VoiceTargets(), " ,");
    for (const std::string& layer : layers) scene->SceneObjects().AttachVoiceToLayer(layer, voice);
    sound->Play(voice, 0);
}

}  // namespace

const uint32_t TextWaitState::kAutoWaitWithVoice[3] = {0, 100, 400};
const uint32_t TextWaitState::kAutoWaitWithoutVoice[3] = {100, 400, 600};

void TextWaitState::Enter(Scenario::IStory*) {
    advance = false;
}

void TextWaitState::Exit(Scenario::IStory*) {
    advance = false;
}

void TextWaitState::FinishPage(Scenario::IStory* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    StopVoice(box);
    scene->Conductor().GetExecutor().FlushAll();
    // StopVoice accepts a null box but MarkRead does not, hence the test here.
    if (box != nullptr && scene->MarksPagesRead()) MarkRead(box);
}

int TextWaitState::Update(Scenario::IStory* scene) {
    if (!advance) return StateTextWait;
    if (!scene->PendingButtonName().empty()) {
        // The click belonged to a text-box button.
        advance = false;
        return StateTextWait;
    }
    int result = StatePlaying;
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box != nullptr) {
        // The first advance shows the rest of the text and stays; the next one finishes the page.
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

int TextWaitState::UpdateAuto(Scenario::IStory* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    // A missing box keeps auto and skip waiting, whereas Update goes on without one.
    if (box == nullptr || !(box->m_messageText.IsAllShown() != 0)) return StateTextWait;
    const bool voiced = !box->m_voiceName.empty();
    if (voiced && !(box->m_voiceEnded != 0)) return StateTextWait;
    // The delay counts from the start of the wait, not from the end of the voice. At speed 1, 30
    // letters take 100 * 30 = 3000 ms with a voice and 400 * 30 = 12000 ms without. At speed 0 a
    // voiced page leaves as soon as its voice has ended.
    const uint32_t perLetter = voiced ? kAutoWaitWithVoice[AutoSpeed()] : kAutoWaitWithoutVoice[AutoSpeed()];
    if (SinceWaitStart(scene) <
        perLetter * static_cast<uint32_t>(static_cast<int>(box->m_messageText.m_letters.size())))
        return StateTextWait;
    FinishPage(scene);
    scene->Conductor().waitStart = 0;
    return StatePlaying;
}

int TextWaitState::UpdateSkip(Scenario::IStory* scene) {
    Objects::TextBox* box = scene->GetCurrentTextBox();
    if (box == nullptr) return StateTextWait;
    // Only DisplaySkipRead tests the read mark; the other skip modes pass unread pages too.
    if (scene->Conductor().displayMode == DisplaySkipRead && !PageIsRead(box)) {
        // Skipping read text ends at the first page not read yet.
        scene->Conductor().displayMode = DisplayNormal;
        ReplayVoice(scene, box);
        return StateTextWait;
    }
    if (!(box->m_messageText.IsAllShown() != 0)) box->m_messageText.ShowAll();
    FinishPage(scene);
    return StatePlaying;
}

void TextWaitState::LButtonUp(Scenario::IStory* scene, const Input::Point& point) {
    // The box handles the release first. The flag is set even when the box takes no input, and
    // Update drops it if a button name is pending.
    ForwardingState::LButtonUp(scene, point);
    advance = true;
}

void TextWaitState::Wheel(Scenario::IStory*, int) {
    advance = true;
}

void TextWaitState::KeyDown(Scenario::IStory*, int keyCode) {
    if (IsAdvanceKey(keyCode)) advance = true;
}

}  // namespace Scenario

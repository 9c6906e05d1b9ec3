/*
 * Execute reads the target, turns the fade time into a divisor n and hands pictures, accessories
 * and animations to a Clearing built for that one call; sounds, the text box, effects and the
 * backlog are handled in place. Pictures and accessories are not deleted here: they enter their
 * fading-out state with a step from FadeStep, or with alpha 0 when a skip or jump mode is on. The
 * "all" target empties the layers outright instead. Handled targets end in FlushDeleted, and the
 * story keeps playing in every case.
 */
#include "game/scenario/ClearCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<ClearCommand> kRegistration("clear");

constexpr int kLayerCount = 25;
// "all" leaves the frontmost layer alone.
constexpr int kLastClearedLayer = 23;

bool IsCharacterLayer(int layer) {
    return (layer >= 3 && layer <= 13) || layer == 17 || layer == 18 || layer == 21 || layer == 22;
}

// The layers of the "argument": every layer for "all", else the one named.
std::vector<int> LayerList(const std::string& argument) {
    std::vector<int> layers;
    if (argument == "all") {
        for (int layer = 0; layer < kLayerCount; ++layer) layers.push_back(layer);
        return layers;
    }
    const int layer = Objects::ObjectManager::LayerIndexFromName(argument);
    // A name whose index falls outside 0 to 24 is reported and leaves the list empty, so the loops
    // over it do nothing.
    if (layer >= 0 && layer < kLayerCount)
        layers.push_back(layer);
    else
        CommandSupport::Report("<clear>：無効なpositionです。(" + argument + ")");
    return layers;
}

// Gives the caller a list of its own to walk while the layer changes; its pointers can go stale
// meanwhile, which All checks for.
std::vector<Objects::Object*> ObjectsOf(const Objects::ObjectManager& objects, int layer) {
    std::vector<Objects::Object*> list;
    objects.GetLayerObjects(layer, list);
    return list;
}

// Holds the story by reference and lives only for one Execute call. With m_atOnce the objects get
// alpha 0 straight away and m_n goes unused.
class Clearing {
public:
    Clearing(Scenario::IStory& story, int n, bool atOnce) : m_story(story), m_n(n), m_atOnce(atOnce) {}

    // Takes everything on layers 0 to 23 without a fade, whatever the fade time, and unloads the
    // voices. The box is hidden but not held, so the next letter can show it again.
    void All() {
        if (Audio::SoundManager::instance != nullptr)
            Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindVoice);
        Objects::ObjectManager& objects = m_story.SceneObjects();
        for (int layer = 0; layer <= kLastClearedLayer; ++layer) {
            // Effects leave through their manager, so that a running exchange is no longer referred
            // to and lets the text box go.
            if (Effects::EffectManager* effects = Effects::EffectManager::instance)
                for (Objects::Object* object : ObjectsOf(objects, layer)) {
                    // An earlier effect's Finalize may have deleted this one of its children.
                    if (objects.Contains(object) == 0) continue;
                    if (auto* effect = dynamic_cast<Effects::Effect*>(object)) effects->Remove(effect);
                }
            objects.ClearLayer(layer);
        }
        if (Objects::TextBox* box = m_story.GetCurrentTextBox()) box->HideNow();
    }

    void Pictures(const std::vector<int>& layers) {
        for (int layer : layers)
            for (Objects::Object* object : ObjectsOf(m_story.SceneObjects(), layer)) {
                // The type and the layer must both match: a background counts on layers 0 and 1,
                // an event image on 14 and 15. Anything else on the listed layers stays, even when
                // the argument is "all".
                if (auto* background = dynamic_cast<Objects::Background*>(object);
                    background != nullptr && layer <= 1)
                    FadeBackground(*background);
                else if (auto* character = dynamic_cast<Objects::Character*>(object);
                         character != nullptr && IsCharacterLayer(layer))
                    FadeCharacter(*character);
                else if (auto* image = dynamic_cast<Objects::EventImage*>(object);
                         image != nullptr && (layer == 14 || layer == 15))
                    FadeEventImage(*image);
            }
    }

    void Accessories(const std::vector<int>& layers) {
        for (int layer : layers)
            for (Objects::Object* object : ObjectsOf(m_story.SceneObjects(), layer))
                if (auto* accessory = dynamic_cast<Controls::Accessory*>(object)) {
                    accessory->m_fadeState = Controls::Accessory::FadingOut;
                    // Unlike backgrounds and characters, accessories and event images get no
                    // Update call here; they keep the fading-out state with alpha 0 and a step of
                    // 255.
                    if (m_atOnce) {
                        accessory->m_alpha = 0;
                        accessory->m_fadeStep = 255;
                    } else {
                        accessory->m_fadeStep =
                            ClearCommand::FadeStep(ClearCommand::kAccessory, accessory->m_alpha, m_n);
                    }
                }
    }

    // A character only has its animations stopped, while an accessory has its animated parts
    // stopped and is made invisible as a whole. The fade time and the display mode play no part.
    void Animations(const std::vector<int>& layers) {
        for (int layer : layers)
            for (Objects::Object* object : ObjectsOf(m_story.SceneObjects(), layer)) {
                if (auto* character = dynamic_cast<Objects::Character*>(object)) character->StopAnimations();
                if (auto* accessory = dynamic_cast<Controls::Accessory*>(object)) {
                    for (Objects::Object* part : accessory->m_parts)
                        if (auto* animation = dynamic_cast<Objects::Animation*>(part))
                            animation->m_mode = Objects::Animation::Stopped;
                    accessory->m_visible = 0;
                }
            }
    }

private:
    void FadeBackground(Objects::Background& background) {
        background.m_fadeState = Objects::Background::FadingOut;
        // At once, the fade step keeps its old value and a single Update runs; the fading-out
        // state and alpha 0 have to be set before that call.
        if (m_atOnce) {
            background.m_alpha = 0;
            background.Update();
            return;
        }
        background.m_fadeStep = ClearCommand::FadeStep(ClearCommand::kBackground, background.m_alpha, m_n);
    }
    void FadeCharacter(Objects::Character& character) {
        character.m_state = Objects::Character::FadingOut;
        if (m_atOnce) {
            character.m_alpha = 0;
            character.Update();
            return;
        }
        character.m_fadeStep = ClearCommand::FadeStep(ClearCommand::kCharacter, character.m_alpha, m_n);
    }
    void FadeEventImage(Objects::EventImage& image) {
        image.m_state = Objects::EventImage::FadingOut;
        if (m_atOnce) {
            image.m_alpha = 0;
            image.m_fadeStep = 255;
            return;
        }
        image.m_fadeStep = ClearCommand::FadeStep(ClearCommand::kEventImage, image.m_alpha, m_n);
    }

    Scenario::IStory& m_story;
    int m_n;
    bool m_atOnce;
};

}  // namespace

// The step is alpha / n in whole numbers, raised to 1 when it would be 0: alpha 255 with n = 16
// gives 15, and alpha 10 with n = 60 gives 1. When n is below 1 there is no share and the kind's
// default is used: 255 for a background, which goes in one frame, 10 for a character, 16 for the
// rest. A share of 255, as from alpha 255 with n = 1, also falls back to 10 or 16, but stays 255
// for a background.
int ClearCommand::FadeStep(Kind kind, int alpha, int n) {
    const int share = n >= 1 ? std::max(1, alpha / n) : 0;
    switch (kind) {
        case kBackground:
            return n < 1 ? 255 : share;
        case kCharacter:
            return n < 1 || share == 255 ? 10 : share;
        case kEventImage:
        case kAccessory:
            break;
    }
    return n < 1 || share == 255 ? 16 : share;
}

int ClearCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::JumpRule);
    if (story == nullptr || element == nullptr) return StatePlaying;
    const std::string target = element->GetAttribute("target");
    if (target.empty()) {
        CommandSupport::Report("<clear>：targetの指定が必要です。");
        return StatePlaying;
    }
    const std::string argument = element->GetAttribute("argument");
    const int fadeTime = CommandSupport::ReadNumber(element->GetAttribute("fadetime"), 0);
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const int fps = settings != nullptr && settings->System.GameFps > 0 ? settings->System.GameFps : 60;
    // The fade time is divided by the frame rate itself, as the scripts were written for.
    const int n = fadeTime / fps;
    const int mode = story->Conductor().displayMode;
    const bool skipping = mode == DisplaySkipRead || mode == DisplaySkipAll;
    // Pictures vanish at once in jump mode as well, while the sound targets below are cut off only
    // in the two skip modes and fade otherwise.
    Clearing clearing(*story, n, skipping || mode == DisplayJump);
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    const int fadeMs = std::max(0, fadeTime);

    if (target == "all") {
        clearing.All();
    } else if (target == "object") {
        clearing.Pictures(LayerList(argument));
    } else if (target == "accessory") {
        clearing.Accessories(LayerList(argument));
    } else if (target == "animation") {
        clearing.Animations(LayerList(argument));
    } else if (target == "bgm") {
        if (sound != nullptr && skipping)
            sound->UnloadCategory(Audio::SoundKindBgm);
        else if (sound != nullptr)
            sound->FadeOutCategory(Audio::SoundKindBgm, fadeMs);
    } else if (target == "se") {
        if (sound != nullptr && skipping) {
            if (argument.empty())
                sound->UnloadCategory(Audio::SoundKindSe);
            else
                sound->Unload(argument);
        } else if (sound != nullptr) {
            if (argument.empty())
                sound->FadeOutCategory(Audio::SoundKindSe, fadeMs);
            else
                sound->FadeOut(argument, fadeMs);
        }
    } else if (target == "textbox") {
        if (Objects::TextBox* box = story->GetCurrentTextBox()) {
            box->HideNow();
            // LetterCommand shows a hidden box again with the next letter only while m_held is 0,
            // so this keeps the box hidden.
            box->m_held = 1;
            box->m_visible = 1;
        }
    } else if (target == "effect") {
        if (Effects::EffectManager* effects = Effects::EffectManager::instance) {
            // An argument names one object; when it is not found or is no effect, the cast gives
            // null and nothing is removed.
            if (argument.empty()) {
                effects->RemoveAll();
            } else if (auto* effect = dynamic_cast<Effects::Effect*>(story->SceneObjects().Find(argument))) {
                effects->Remove(effect);
            }
        }
    } else if (target == "history") {
        if (HistoryManager::instance != nullptr) HistoryManager::instance->Clear();
    } else {
        CommandSupport::Report("<clear>：無効なtargetが指定されました。(" + target + ")");
        return StatePlaying;
    }
    story->SceneObjects().FlushDeleted();
    return StatePlaying;
}

}  // namespace Scenario

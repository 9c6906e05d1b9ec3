/*
 * Runs the "movie" command: it creates the movie scene, gives it the file name and makes it
 * current with the calling scene as its parent. It then fades the sound out and answers
 * StateSceneWait. In jump mode, or without a file, no scene is created and the script simply goes
 * on.
 */
#include "engine/scenario/commands/MovieCommand.h"

#include "engine/core/debug/Log.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/IMovieScreen.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenario {
namespace {

const CommandRegistration<MovieCommand> kRegistration("movie");

}  // namespace

int MovieCommand::Execute(Scenes::Scene* scene, Element* element) {
    if (scene == nullptr || element == nullptr) return StatePlaying;
    // Only a story in jump mode is turned away here; a scene for which StoryScene gives null
    // carries on.
    if (Scenario::IStory* story = CommandSupport::StoryScene(scene);
        story != nullptr && story->Conductor().displayMode == DisplayJump)
        return StatePlaying;
    const std::string file = element->GetAttribute("file");
    if (file.empty()) {
        CommandSupport::Report("<movie>：fileの指定が必要です。");
        return StatePlaying;
    }
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    Scenes::Scene* created =
        scenes != nullptr ? scenes->CreateScene(Scenes::ScreenNames::kMovieScene) : nullptr;
    // One test covers a missing manager, a failed creation and a scene of another type, since a
    // dynamic_cast of null gives null. Passing it also proves that scenes is not null for the
    // calls below.
    if (auto* movie = dynamic_cast<Scenes::IMovieScreen*>(created); movie != nullptr) {
        // Name and parent are both set before SetCurrentScene, so the movie scene is fully
        // prepared when it takes over.
        movie->SetMovieName(file);
        scenes->StartFade();
        created->m_pParent = scene;
        scenes->SetCurrentScene(created, scene);
    } else {
        // The scene wait then ends at the next update.
        Debug::Log("<movie>: no movie scene for %s", file.c_str());
    }
    // Reached with or without a movie scene, so the sound fades in both cases.
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->FadeOutCategory(-1, 100);
    return StateSceneWait;
}

}  // namespace Scenario

/*
 * Shows the event picture a script names and keeps track of which events have been seen. Execute
 * checks the attributes, lets ShowEventGraphic swap the pictures on the two event layers, marks
 * the event in the system variables and then asks CheckGalleryComplete whether the bonus is due.
 * The game database gives the image file, the click region and the gallery's event list; without
 * it the lookups come back empty or false and no bonus is granted. The seen state lives in the
 * system variable that carries the event's own name.
 */
#include "game/scenario/EventGraphicCommand.h"

#include <vector>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/AchievementManager.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/PlacedObjects.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/CommandSupport.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {
namespace {

const CommandRegistration<EventGraphicCommand> kRegistration("eventgraphic");

constexpr const char* kBonusVariable = "FF_00_02";
constexpr const char* kBonusBanner = "イラスト追加";

SQLite::Connection* GameDataBase() {
    return IO::DataBaseManager::instance != nullptr ? &IO::DataBaseManager::instance->gameDataBase : nullptr;
}

// The display index is bound as display_order, counted from 0. An empty string comes back when
// there is no database or no matching row.
std::string ImageFileOf(const std::string& eventName, int displayIndex) {
    std::string file;
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return file;
    SQLite::StatementPtr statement = SQLite::Prepare(
        "select imagefile from eventgraphicclick_info where eventname = ? and display_order = ?", *database);
    if (statement == nullptr) return file;
    statement->BindText(1, eventName);
    statement->BindInt(2, displayIndex);
    if (statement->Step()) statement->GetColumnText(0, file);
    return file;
}

bool HasClickRegion(const std::string& eventName, int displayIndex) {
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return false;
    SQLite::StatementPtr statement = SQLite::Prepare(
        "select count(*) from eventgraphicclick_rect where event_name = ? and display_order = ?", *database);
    if (statement == nullptr) return false;
    statement->BindText(1, eventName);
    statement->BindInt(2, displayIndex);
    return statement->Step() && statement->GetColumnInt(0) > 0;
}

// A variable that does not exist reads as 0, the same as an event not yet seen.
int SystemValue(const std::string& name) {
    const Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance;
    return system != nullptr && system->Exists(name) ? system->GetValue(name) : 0;
}

}  // namespace

int EventGraphicCommand::Execute(Scenes::Scene* scene, Element* element) {
    Scenario::IStory* story = CommandSupport::Guarded(scene, Guard::JumpRule);
    if (story == nullptr || element == nullptr) return StatePlaying;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) {
        CommandSupport::Report("<eventgraphic>：nameの指定が必要です。");
        return StatePlaying;
    }
    // Scripts count displays from 1 and the tables from 0, so a display of "2" looks up
    // display_order 1, while 0 ends up as -1 and is refused.
    const int display = CommandSupport::ReadNumber(element->GetAttribute("display"), 0) - 1;
    if (display < 0) {
        CommandSupport::Report("<eventgraphic>：displayの指定は、0以上です。");
        return StatePlaying;
    }
    const int button = element->GetAttribute("button") == "off" ? 0 : 1;
    ShowEventGraphic(scene, name, display);
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->eventGraphicName = name;
    // The variable is set before the gallery is checked, since the check would otherwise find this
    // very event unseen.
    if (SystemValue(name) == 0) {
        if (Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance;
            system != nullptr && system->Exists(name))
            system->SetValue(name, 1);
        CheckGalleryComplete();
    }
    if (button == 1 && HasClickRegion(name, display)) story->ShowEventGraphicClickButton(display);
    return StatePlaying;
}

void EventGraphicCommand::ShowEventGraphic(Scenes::Scene* scene, const std::string& eventName,
                                           int displayIndex) {
    Objects::ObjectManager* manager = PlacedObjects::Manager(scene);
    if (manager == nullptr) return;
    Objects::EventImage* old = nullptr;
    std::vector<Objects::Object*> upper;
    manager->GetLayerObjects(Objects::Layers::EventUpper, upper);
    for (Objects::Object* object : upper)
        if ((old = dynamic_cast<Objects::EventImage*>(object)) != nullptr) break;
    // The old picture is taken off the layer before the layer is cleared, so that it survives to
    // go underneath the new one.
    if (old != nullptr) manager->Remove(old, Objects::Layers::EventUpper);
    manager->ClearLayer(Objects::Layers::EventUpper);
    manager->ClearLayer(Objects::Layers::EventLower);

    const std::string imageFile = ImageFileOf(eventName, displayIndex);
    auto* picture = new Objects::EventImage();
    picture->SetImage(Objects::TextureFolder() + "Event\\" + imageFile);
    picture->m_name = imageFile;
    if (picture->m_pBoard == nullptr) {
        // Nothing to show: the old picture goes too, and nothing keeps either.
        delete picture;
        // Remove has left the old picture on no layer, so it has to be finalized and deleted here
        // or it would leak.
        if (old != nullptr) {
            old->Finalize();
            delete old;
        }
        return;
    }
    if (const char* group = Objects::EventImage::SeenGroupOf(eventName))
        if (Variable::SystemVariableManager::instance != nullptr)
            Variable::SystemVariableManager::instance->SetValue(group, 1);
    manager->Add(picture, Objects::Layers::EventUpper);
    if (old != nullptr) manager->Add(old, Objects::Layers::EventLower);
    // Without a story scene the picture keeps the state it already has and is not told to fade in.
    if (CommandSupport::StoryScene(scene) != nullptr) picture->m_state = Objects::EventImage::FadingIn;
}

// Stops at the first unseen event. The bonus variable also serves as a latch: once it is 1, the
// banner is not queued again.
void EventGraphicCommand::CheckGalleryComplete() {
    if (SystemValue(kBonusVariable) >= 1) return;
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    SQLite::StatementPtr statement =
        SQLite::Prepare("select event_name from special_eventgraphic", *database);
    if (statement == nullptr) return;
    while (statement->Step()) {
        std::string name;
        statement->GetColumnText(0, name);
        // The bonus event may be listed in the table itself; its variable is still below 1 here,
        // so counting it would keep the gallery from ever being complete.
        if (name == kBonusVariable) continue;
        if (SystemValue(name) < 1) return;
    }
    if (GameData::AchievementManager::instance != nullptr)
        GameData::AchievementManager::instance->Push(kBonusBanner);
    if (Variable::SystemVariableManager::instance != nullptr)
        Variable::SystemVariableManager::instance->SetValue(kBonusVariable, 1);
}

}  // namespace Scenario

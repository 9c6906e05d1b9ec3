/*
 * Builds each gallery page from the table special_eventgraphic and opens the item the player
 * decides. Initialize sets the bonus flag if it is due, loads the layout, counts the pages, binds
 * the buttons and shows page 0; later page changes also go through ShowPage, which rebuilds items
 * and moves currentPage. The items are held by raw pointer and freed in ClearItems, while the
 * layout only supplies the places they stand on. A decided item leads to OnItemDecided, which
 * calls a movie or viewer screen over this one, and OnActivate brings the music back after a
 * movie.
 */
#include "engine/screens/SpecialGraphicScene.h"

#include <cstdio>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/Layer.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/IMovieScreen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/EventGraphicItem.h"
#include "engine/screens/SpecialEventGraphicViewScene.h"

namespace Scenes {
namespace {

const SceneRegistration<SpecialGraphicScene> kRegistration(ScreenNames::kSpecialGraphicScene);

using Handler = Utility::Delegate<SpecialGraphicScene, Controls::Control>;

// The pattern must take exactly one int: "sp_gallery_item%02d" with 3 gives "sp_gallery_item03".
// Results are cut at 63 characters; the longest pattern used here, the count query, makes 50.
std::string Numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// A missing manager or an unknown variable reads as 0, which the callers take as "not seen yet".
int SystemValue(const std::string& name) {
    const Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance;
    return system != nullptr && system->Exists(name) ? system->GetValue(name) : 0;
}

// The connection stays the property of the DataBaseManager. Callers must check for null, which
// means there is no manager.
SQLite::Connection* GameDataBase() {
    return IO::DataBaseManager::instance != nullptr ? &IO::DataBaseManager::instance->gameDataBase : nullptr;
}

}  // namespace

// Frees the items when Finalize has not run; after Finalize the list is already empty and this
// does nothing.
SpecialGraphicScene::~SpecialGraphicScene() {
    ClearItems();
}

int SpecialGraphicScene::CountPages() {
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return 0;
    // SQL divides integers and drops the fraction: 25 rows give 24 / 10 = 2, so 3 pages. An empty
    // table gives -1 / 10 = 0, so page 0 still exists and can show the movies.
    const std::string sql = Numbered("select (count(*)-1) / %d from special_eventgraphic", kItemsPerPage);
    SQLite::StatementPtr select = SQLite::Prepare(sql.c_str(), *database);
    if (!select) {
        Debug::Log("gallery: the table special_eventgraphic cannot be read");
        // With 0 pages ShowPage turns down every page, so the gallery stays empty.
        return 0;
    }
    if (!select->Step()) return 0;
    return select->GetColumnInt(0) + 1;
}

void SpecialGraphicScene::UnlockBonusGraphic() {
    if (SystemValue(ScreenNames::kAllGraphicsSeenEvent) >= 1) return;
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    SQLite::StatementPtr select = SQLite::Prepare("select event_name from special_eventgraphic", *database);
    if (!select) return;
    while (select->Step()) {
        std::string name;
        select->GetColumnText(0, name);
        // The bonus entry has a row of its own whose variable is the one still to be set. Without
        // this skip its value of 0 would end the search below every time.
        if (name == ScreenNames::kAllGraphicsSeenEvent) continue;
        // One unseen entry is enough to stop, so the flag is set only when the loop runs through
        // all rows.
        if (SystemValue(name) < 1) return;
    }
    if (Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance)
        system->SetValue(ScreenNames::kAllGraphicsSeenEvent, 1);
}

void SpecialGraphicScene::Initialize() {
    SetupCamera();
    // Done before ShowPage, so the flag already has its new value when the first items are set up.
    UnlockBonusGraphic();
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    for (auto it = m_layout.m_children.begin(); it != m_layout.m_children.end(); ++it) {
        if ((*it)->m_name != kCaption) continue;
        Objects::Object* caption = *it;
        // The caption leaves the layout before the object manager gets it, so it is never in both
        // lists. Draw runs the manager last, which puts the caption over the thumbnails. The erase
        // makes the iterator invalid, so the loop has to end here.
        m_layout.m_children.erase(it);
        caption->m_alpha = 255;
        m_objectManager.Add(caption, Objects::Layers::Mostfront);
        break;
    }
    // Needed before the next calls: BindPageButtons loops up to pageCount and ShowPage checks its
    // range against it.
    pageCount = CountPages();
    BindCommonButtons();
    BindPageButtons();
    ShowPage(0);
}

void SpecialGraphicScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    ClearItems();
}

void SpecialGraphicScene::BindPageButtons() {
    // Button names count from 1 while pages count from 0. A name the layout lacks gives null and
    // is passed over.
    for (int page = 1; page <= pageCount; ++page)
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered(kPageButton, page)))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, &SpecialGraphicScene::OnPageButton));
        }
    if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(kPreviousButton))) {
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::Decided, new Handler(this, &SpecialGraphicScene::OnPreviousPage));
    }
    if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(kNextButton))) {
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::Decided, new Handler(this, &SpecialGraphicScene::OnNextPage));
    }
}

void SpecialGraphicScene::ClearItems() {
    for (EventGraphicItem* item : items) {
        item->Finalize();
        delete item;
    }
    // The pointers are dead after the loop, so the list must be emptied before Update, Draw or a
    // second ClearItems walks it.
    items.clear();
}

void SpecialGraphicScene::ShowPage(int page) {
    // This check also serves the arrow buttons: "previous" on page 0 asks for -1, "next" on the
    // last page asks for pageCount, and both leave the page as it is.
    if (page < 0 || page >= pageCount) return;
    SQLite::Connection* database = GameDataBase();
    if (database == nullptr) return;
    char sql[128];
    // SQLite reads "limit offset, count": page 2 becomes "limit 20, 10", the rows 21 to 30.
    std::snprintf(sql, sizeof sql, "select * from special_eventgraphic order by [order] limit %d, %d ",
                  page * kItemsPerPage, kItemsPerPage);
    SQLite::StatementPtr select = SQLite::Prepare(sql, *database);
    if (!select) {
        Debug::Log("gallery: the table special_eventgraphic cannot be read");
        return;
    }
    // Comes after the query is prepared, so a failure above leaves the old page standing.
    ClearItems();
    // Puts an item on its place and hands it over to items, which owns it from then on.
    auto place = [this](EventGraphicItem* item, const Objects::Object* at) {
        item->m_x = at->m_x;
        item->m_y = at->m_y;
        item->AddHandler(Controls::Decided, new Handler(this, &SpecialGraphicScene::OnItemDecided));
        items.push_back(item);
    };
    if (page == 0) {
        const char* movies[] = {kOpeningMovie, kEndingMovie};
        for (int index = 0; index < 2; ++index) {
            const Objects::Object* at = m_layout.FindPart(Numbered(kMoviePlace, index + 1));
            if (at == nullptr) continue;
            auto* item = new EventGraphicItem();
            item->Setup(1, movies[index], index);
            place(item, at);
        }
    }
    // The movies have their own places: their rows take no picture place.
    int row = 0;
    while (select->Step()) {
        // A nonzero second column marks a movie row. It still counts among the page's ten rows:
        // with two of them on a page, the eight pictures fill places 1 to 8.
        if (select->GetColumnInt(1) != 0) continue;
        // Counted before the place is looked up, so a place missing from the layout drops its own
        // picture and does not shift the later ones.
        ++row;
        const Objects::Object* at = m_layout.FindPart(Numbered(kItemPlace, row));
        if (at == nullptr) continue;
        std::string name;
        select->GetColumnText(0, name);
        auto* item = new EventGraphicItem();
        // The number runs on over the pages: the third picture of page 1 gets 1 * 10 + 3 = 13.
        item->Setup(0, name, page * kItemsPerPage + row);
        place(item, at);
    }
    for (int p = 0; p < pageCount; ++p) {
        auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered(kPageButton, p + 1)));
        if (button == nullptr) continue;
        // Only the button that was selected until now goes back to Normal; the others keep their
        // state, such as a highlight.
        if (button->m_selected != 0 && p != page) button->m_state = Controls::Button::Normal;
        button->m_selected = p == page ? 1 : 0;
    }
    // Set only once the page is built, since the arrow buttons count from it and OnPageButton
    // ignores the page it names.
    currentPage = page;
}

void SpecialGraphicScene::Update() {
    m_layout.Update();
    for (EventGraphicItem* item : items) item->Update();
}

void SpecialGraphicScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    for (EventGraphicItem* item : items) item->Draw();
    m_objectManager.Draw();
}

void SpecialGraphicScene::OnActivate() {
    // Only a movie sets moviePlayed, so coming back from the picture viewer does not touch the
    // music.
    if (moviePlayed == 0) return;
    if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
    moviePlayed = 0;
}

void SpecialGraphicScene::OnLeftButtonUp(const Input::Point& point) {
    // The layout goes first because a page button in it may run ShowPage; the list copied below
    // then holds the new items.
    m_layout.OnLeftButtonUp(point);
    // A decided item calls another screen at once: the page is walked on a copy.
    const std::vector<EventGraphicItem*> shown = items;
    for (EventGraphicItem* item : shown) {
        // If a handler rebuilt the page, the pointers in the copy are deleted ones. The comparison
        // ends the walk before the next of them is used.
        if (items != shown) break;
        item->OnLeftButtonUp(point);
    }
}

void SpecialGraphicScene::OnMouseMove(const Input::Point& point) {
    m_layout.OnMouseMove(point);
    for (EventGraphicItem* item : items) item->OnMouseMove(point);
}

void SpecialGraphicScene::OnPageButton(Controls::Control* sender) {
    if (sender == nullptr) return;
    int number = -1;
    // The page is read back from the button's own name: "sp_gallery_03" gives 3, which is page 2.
    if (std::sscanf(sender->m_name.c_str(), kPageButton, &number) != 1) number = -1;
    if (number < 0 || number - 1 == currentPage) return;
    ShowPage(number - 1);
}

void SpecialGraphicScene::OnPreviousPage(Controls::Control*) {
    ShowPage(currentPage - 1);
}

void SpecialGraphicScene::OnNextPage(Controls::Control*) {
    ShowPage(currentPage + 1);
}

void SpecialGraphicScene::OnItemDecided(Controls::Control* sender) {
    auto* item = dynamic_cast<EventGraphicItem*>(sender);
    SceneManager* manager = SceneManager::instance;
    if (item == nullptr || manager == nullptr) return;
    if (Audio::SoundManager* sound = Audio::SoundManager::instance) {
        // Effects still sounding are cut off before the select sound. With no sound named in the
        // settings, the item opens silently.
        sound->StopCategory(Audio::SoundKindSe);
        const std::string select = Setting::SettingManager::instance != nullptr
                                       ? Setting::SettingManager::instance->Special.SelectSe
                                       : "";
        if (!select.empty() && sound->Load(select, Audio::SoundKindSe, false, true)) sound->Play(select, 0);
    }
    const std::string name = item->m_eventName;
    if (item->m_isMovie != 0) {
        Scene* screen = manager->CreateScene(ScreenNames::kMovieScene);
        if (auto* movie = dynamic_cast<IMovieScreen*>(screen)) {
            // The movie must be named before CallScene hands control to the screen; the viewer
            // below gets its event in the same order.
            movie->SetMovieName(name);
            manager->CallScene(screen, this);
        }
        moviePlayed = 1;
        return;
    }
    Scene* screen = manager->CreateScene(ScreenNames::kSpecialEventGraphicViewScene);
    if (auto* viewer = dynamic_cast<SpecialEventGraphicViewScene*>(screen)) {
        viewer->SetEvent(name);
        manager->CallScene(viewer, this);
    }
}

}  // namespace Scenes

/*
 * Turns the stored state of one gallery event into what its layout shows. Setup loads a layout,
 * then lets UpdateOpen, UpdateNewBadge and LoadThumbnail fill it from system variables and the
 * game database. Afterwards the layout follows the item: Draw hands it the position, and HitBase
 * measures clicks against the size of its "base" part. A release on an open item writes back to
 * the same variable that UpdateOpen and UpdateNewBadge read, so the badge follows the stored
 * value.
 */
#include "engine/screens/EventGraphicItem.h"

#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

constexpr const char* kThumbnailFolder = "Event\\thumbnail\\";

// A missing manager and an unknown name both read as 0, the value of an unseen event, so callers
// need no check of their own.
int SystemValue(const std::string& name) {
    const Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance;
    return system != nullptr && system->Exists(name) ? system->GetValue(name) : 0;
}

void SetSystemValue(const std::string& name, int value) {
    if (Variable::SystemVariableManager* system = Variable::SystemVariableManager::instance)
        system->SetValue(name, value);
}

Objects::BoardObject* BoardPart(Objects::LayoutObject& layout, const std::string& name) {
    return dynamic_cast<Objects::BoardObject*>(layout.FindPart(name));
}

void ShowCell(Objects::BoardObject* part, int u, int v) {
    if (part != nullptr && part->m_pBoard != nullptr) part->m_pBoard->SetSourceRect(u, v);
}

}  // namespace

void EventGraphicItem::Setup(int movie, const std::string& name, int index) {
    const char* layout = kPictureLayout;
    // A movie index other than 0 or 1 gives no layout to load; the steps below then rely on their
    // null checks for parts that are not found.
    if (movie != 0) layout = index == 0 ? kOpeningLayout : index == 1 ? kEndingLayout : nullptr;
    if (layout != nullptr) m_layout.Load(layout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    m_isMovie = movie != 0 ? 1 : 0;
    m_eventName = name;
    // This must come before the badge and the thumbnail: it sets m_isOpen, and for "complete" it
    // may store the 1 that makes the badge appear in this same Setup.
    UpdateOpen();
    UpdateNewBadge();
    LoadThumbnail();
    m_name = name;
    if (m_isMovie == 0) SetNumber(index);
}

void EventGraphicItem::UpdateOpen() {
    if (m_eventName != kCompleteEvent) {
        m_isOpen = SystemValue(m_eventName) != 0 ? 1 : 0;
        return;
    }
    if (SystemValue(kCompleteEvent) != 0) {
        m_isOpen = 1;
        return;
    }
    // Every picture but the two rewards: the bonus picture itself waits for "complete", so counting it
    // here would keep both closed for good.
    m_isOpen = 0;
    if (IO::DataBaseManager::instance == nullptr) return;
    SQLite::StatementPtr select = SQLite::Prepare(
        "SELECT event_name FROM special_eventgraphic where not is_movie = 1 and not event_name = 'complete' "
        "and not event_name = 'FF_00_02'",
        IO::DataBaseManager::instance->gameDataBase);
    if (!select) {
        Debug::Log("gallery: the table special_eventgraphic cannot be read");
        return;
    }
    // One event that reads 0 is enough to lower this: values 1, 2, 0 end at 0, values 1, 2, 2 at
    // 1. A query that yields no row leaves it at 1.
    int open = 1;
    while (select->Step()) {
        std::string name;
        select->GetColumnText(0, name);
        if (SystemValue(name) == 0) open = 0;
    }
    m_isOpen = open;
    // A stored 1 also marks the reward as new, and later calls find it above and skip the query.
    SetSystemValue(kCompleteEvent, open);
}

void EventGraphicItem::UpdateNewBadge() {
    if (Objects::Object* badge = m_layout.FindPart("new"))
        badge->m_visible = SystemValue(m_eventName) == 1 ? 1 : 0;
}

void EventGraphicItem::LoadThumbnail() {
    Objects::BoardObject* thumbnail = BoardPart(m_layout, "thumbnail");
    if (m_isOpen == 0) {
        if (thumbnail != nullptr) thumbnail->m_visible = 0;
        return;
    }
    if (thumbnail == nullptr) return;
    std::string file;
    if (m_isMovie != 0 || m_eventName == kCompleteEvent) {
        file = m_eventName + ".png";
    } else if (IO::DataBaseManager::instance != nullptr) {
        // A picture event may own several images; the thumbnail is taken from its first display,
        // number 0.
        SQLite::StatementPtr select = SQLite::Prepare(
            "select imagefile from eventgraphicclick_info where eventname = ? and display_order = 0",
            IO::DataBaseManager::instance->gameDataBase);
        if (!select) return;
        select->BindText(1, m_eventName);
        if (select->Step()) select->GetColumnText(0, file);
    }
    Drawing::TextureBoard* board = nullptr;
    if (!file.empty() && Drawing::TextureBoardManager::instance != nullptr)
        board = Drawing::TextureBoardManager::instance->CreateBoardWithImage(
            thumbnail->m_board.m_width, thumbnail->m_board.m_height,
            Objects::TextureFolder() + kThumbnailFolder + file);
    // The old board is let go before its pointer is overwritten. When no image could be made the
    // part is left with null.
    Objects::ReleaseBoard(thumbnail->m_pBoard);
    thumbnail->m_pBoard = board;
    if (board != nullptr)
        board->SetSourceRect(0, 0);
    else
        Debug::Log("gallery: no thumbnail for %s", m_eventName.c_str());
}

// Number 27 becomes "027" and picks the cells at u = 0, 32 and 112. Above 999 the first three
// digits are shown; a minus sign counts as 0.
void EventGraphicItem::SetNumber(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    const char* parts[] = {"cg_no100", "cg_no10", "cg_no1"};
    for (int i = 0; i < 3; ++i) {
        const int digit = digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0;
        ShowCell(BoardPart(m_layout, parts[i]), kDigitWidth * digit, 0);
    }
    // The last digit alone chooses the box variant: 27 gives 7, so u = 441.
    const int option = number < 0 ? 0 : number % 10;
    ShowCell(BoardPart(m_layout, "cgbox_option"), kOptionWidth * option, kOptionV);
}

bool EventGraphicItem::HitBase(const Input::Point& point) {
    if (m_isOpen == 0) return false;
    Objects::Object* base = m_layout.FindPart("base");
    if (base == nullptr) return false;
    // The item's own position is the corner, since the layout is drawn there. Right and lower
    // edges are exclusive.
    const int left = static_cast<int>(m_x);
    const int top = static_cast<int>(m_y);
    return point.x >= left && point.x < left + base->GetWidth() && point.y >= top &&
           point.y < top + base->GetHeight();
}

void EventGraphicItem::Draw() {
    m_layout.m_x = m_x;
    m_layout.m_y = m_y;
    m_layout.Draw();
}

void EventGraphicItem::OnLeftButtonUp(const Input::Point& point) {
    if (!HitBase(point)) return;
    // The 2 is stored before the badge is refreshed, because the badge shows only for 1, and
    // before Decided is raised, so handlers already see the new state.
    SetSystemValue(m_eventName, 2);
    UpdateNewBadge();
    RaiseEvent(Controls::Decided, this);
}

void EventGraphicItem::OnMouseMove(const Input::Point& point) {
    if (HitBase(point)) Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
}

}  // namespace Scenes

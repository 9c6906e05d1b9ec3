/*
 * Shows the words of one kana type at a time as a scrolling window of rows over `entries`, plus
 * the chosen word's title and explanation. Initialize must run first: it creates the rows and ends
 * by selecting tab 1, which leads through SelectTab, LoadWords and ReadEntries to ShowWordsFrom.
 * `topIndex` is the entry in the first row and `selectedIndex` the chosen entry counted over the
 * whole list, so scrolling moves the first and keeps the second. Buttons, wheel and scrollbar all
 * scroll through ShowWordsFrom and then HighlightSelected. A word's system variable decides its
 * state: 0 locked, 1 new, 2 read.
 */
#include "engine/screens/WordScene.h"

#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/NumberedName.h"
#include "engine/core/utility/ScrollWindow.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/SoundEffect.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/objects/controls/WordItem.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

namespace N = ScreenNames;

const SceneRegistration<WordScene> kRegistration(N::kWordScene);

using Handler = Utility::Delegate<WordScene, Controls::Control>;

// ReadEntries picks the fields by position, from 0 for kanatype to 5 for explain2, so a column
// added or moved here must be changed there too.
constexpr const char* kWordsQuery =
    "select kanatype, kana, word, explain, variablename, explain2 from tips where kanatype = ? order by kana";
constexpr const char* kCountQuery = "select count(*) from tips where kanatype = ?";

const Setting::SettingManager* Settings() {
    return Setting::SettingManager::instance;
}

// Without the variable manager a word reads as 0, which keeps it locked and without a new badge.
int SystemValue(const std::string& name) {
    return Variable::SystemVariableManager::instance != nullptr
               ? Variable::SystemVariableManager::instance->GetValue(name)
               : 0;
}

// Words of one kana type; -1 when the table cannot be read.
int CountWords(int tab) {
    if (IO::DataBaseManager::instance == nullptr) return -1;
    SQLite::StatementPtr count = SQLite::Prepare(kCountQuery, IO::DataBaseManager::instance->gameDataBase);
    // SQLite numbers bound parameters from 1 and result columns from 0. A count(*) gives a row
    // even when no word matches, so a step without a row means failure, not zero words.
    if (!count || count->BindInt(1, tab) != 1 || !count->Step()) return -1;
    return count->GetColumnInt(0);
}

}  // namespace

WordScene::~WordScene() {
    // Covers a scene destroyed without Finalize. After Finalize the list is already empty, so no
    // item is deleted twice.
    for (Controls::WordItem* item : wordItems) delete item;
    wordItems.clear();
}

int WordScene::PageCount() const {
    return Settings() != nullptr ? static_cast<int>(Settings()->Special.TipsPageCount) : 0;
}

void WordScene::Initialize() {
    SetupCamera();
    const int itemCount = Settings() != nullptr ? static_cast<int>(Settings()->Special.TipsWordsCount) : 0;
    // The rows must exist before the first tab is selected: WordsCount is the size of this list,
    // and SelectTab does nothing while it is empty.
    for (int i = 0; i < itemCount; ++i) wordItems.push_back(new Controls::WordItem());
    m_layout.Load(N::kWordLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();

    for (const auto& [name, method] :
         {std::pair{N::kWordUp, &WordScene::OnUpDecided}, std::pair{N::kWordDown, &WordScene::OnDownDecided}})
        if (auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name))) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, method));
        }

    // Tabs of empty kana groups are hidden and the later tabs close up, one tab spacing each.
    const Objects::Object* first = m_layout.FindPart(Utility::NumberedName(N::kWordButton, 1));
    const Objects::Object* second = m_layout.FindPart(Utility::NumberedName(N::kWordButton, 2));
    // If either of the first two tabs is missing, the spacing is 0: empty tabs are still hidden,
    // but the later ones stay where the layout put them.
    const int spacing =
        first != nullptr && second != nullptr ? static_cast<int>(second->m_x - first->m_x) : 0;
    int shift = 0;
    bool countFailed = false;
    for (int t = 0; t < PageCount(); ++t) {
        auto* tab =
            dynamic_cast<Controls::Button*>(m_layout.FindPart(Utility::NumberedName(N::kWordButton, t + 1)));
        if (tab == nullptr) continue;
        tab->m_decideEffect = Controls::Button::kZoomEffect;
        tab->AddHandler(Controls::Decided, new Handler(this, &WordScene::SelectTab));
        const int count = CountWords(t);
        if (count < 0) countFailed = true;
        // In an evenly spaced row with spacing 60 and tabs 2 and 3 empty, the shift is 120 by tab
        // 4, which then lands where tab 2 stood. A failed count (-1) hides its tab just like an
        // empty one and is logged once after the loop.
        if (count <= 0) {
            tab->m_visible = 0;
            shift += spacing;
        }
        tab->m_x = static_cast<float>(static_cast<int>(tab->m_x) - shift);
        tab->m_y = static_cast<float>(static_cast<int>(tab->m_y));
    }
    if (countFailed) Debug::Log("WordScene: the glossary table cannot be read");

    m_pScrollbar = dynamic_cast<Controls::Scrollbar*>(m_layout.FindPart(N::kWordScroll));
    if (m_pScrollbar != nullptr)
        m_pScrollbar->AddHandler(Controls::ValueChanged, new Handler(this, &WordScene::OnScrollbarChanged));

    for (int i = 0; i < WordsCount(); ++i) {
        Controls::WordItem* item = wordItems[i];
        item->Initialize();
        if (const Objects::Object* anchor = m_layout.FindPart(Utility::NumberedName(N::kWordBox, i + 1))) {
            item->m_x = anchor->m_x;
            item->m_y = anchor->m_y;
        }
        item->m_name = Utility::NumberedName(N::kWordItem, i + 1);
        item->AddHandler(Controls::Decided, new Handler(this, &WordScene::OnWordDecided));
    }

    for (auto [text, part] :
         {std::pair{&titleText, N::kWordTitle}, std::pair{&explanationText, N::kWordExplanation}})
        if (const Objects::Object* anchor = m_layout.FindPart(part)) {
            text->m_x = anchor->m_x;
            text->m_y = anchor->m_y;
        }

    if (auto* tab =
            dynamic_cast<Controls::Control*>(m_layout.FindPart(Utility::NumberedName(N::kWordButton, 1))))
        SelectTab(tab);
    selectedIndex = -1;
}

// The tab number is read from the sender's layout name and counts from 1, while kana types count
// from 0: button 3 loads type 2. The marked tabs are unselected first, so one tab stays marked.
void WordScene::SelectTab(Controls::Control* sender) {
    if (wordItems.empty()) return;
    const int number = sender != nullptr ? Utility::NumberInName(sender->m_name, N::kWordButton) : -1;
    if (number < 0) return;
    for (int t = 1; t <= PageCount(); ++t)
        if (auto* tab = dynamic_cast<Controls::Button*>(
                m_layout.FindPart(Utility::NumberedName(N::kWordButton, t)))) {
            if (tab->m_selected != 0) tab->Unselect();
        }
    if (auto* tab =
            dynamic_cast<Controls::Button*>(m_layout.FindPart(Utility::NumberedName(N::kWordButton, number))))
        tab->m_selected = 1;
    LoadWords(number - 1);
}

void WordScene::ReadEntries(int tab) {
    // Emptied before anything can fail, so a database error leaves an empty tab and not the
    // previous tab's words under the new one.
    entries.clear();
    if (IO::DataBaseManager::instance == nullptr) return;
    SQLite::StatementPtr words = SQLite::Prepare(kWordsQuery, IO::DataBaseManager::instance->gameDataBase);
    if (!words || words->BindInt(1, tab) != 1) {
        Debug::Log("WordScene: the glossary table cannot be read");
        return;
    }
    while (words->Step()) {
        Entry entry;
        entry.kanaType = words->GetColumnInt(0);
        words->GetColumnText(1, entry.kana);
        words->GetColumnText(2, entry.word);
        words->GetColumnText(3, entry.explanation);
        words->GetColumnText(4, entry.variableName);
        words->GetColumnText(5, entry.secondExplanation);
        entries.push_back(std::move(entry));
    }
}

void WordScene::LoadWords(int tab) {
    if (tab < 0 || tab >= PageCount()) return;
    ReadEntries(tab);
    topIndex = 0;
    ShowWordsFrom(0);
    // ShowWordsFrom refuses even top 0 when the list is empty and leaves the rows as they were, so
    // the previous tab's rows are hidden here. For the same reason the cursor buttons are set
    // again below.
    if (entries.empty())
        for (Controls::WordItem* item : wordItems) {
            item->title.Clear();
            item->m_visible = 0;
        }
    SetCursorButtons();
    ClearTexts();
    // Scrolling is offered when the words outnumber the rows: with 10 rows, 10 words hide the
    // three parts and 11 show them.
    const int more = static_cast<int>(entries.size()) > WordsCount() ? 1 : 0;
    for (const char* part : {N::kWordScroll, N::kWordUp, N::kWordDown}) ShowPart(part, more);
    if (m_pScrollbar != nullptr) m_pScrollbar->SetPosition(0.0);
    selectedIndex = -1;
    HighlightSelected();
}

// Fills the rows from entry `top` on. With 10 rows, 12 entries and top 5, the first seven rows
// take entries 5 to 11 and the last three are blanked. A top outside the list changes nothing,
// `topIndex` included.
void WordScene::ShowWordsFrom(int top) {
    if (top < 0 || top >= static_cast<int>(entries.size())) return;
    for (int i = 0; i < WordsCount(); ++i) {
        Controls::WordItem* item = wordItems[i];
        const int e = top + i;
        if (e < static_cast<int>(entries.size())) {
            item->wordKey = entries[e].variableName;
            item->SetTitle(entries[e].word);
            item->m_visible = 1;
            if (item->newBadge != nullptr) {
                const int fresh = SystemValue(entries[e].variableName) == 1 ? 1 : 0;
                item->newBadge->m_visible = fresh;
                item->newBadge->m_alpha = fresh != 0 ? 255 : 0;
            }
        } else {
            item->wordKey.clear();
            item->SetTitle("");
            item->m_visible = 0;
        }
    }
    topIndex = top;
    SetCursorButtons();
}

void WordScene::SetCursorButtons() {
    for (int k = 1; k <= WordsCount(); ++k) {
        auto* cursor =
            dynamic_cast<Controls::Button*>(m_layout.FindPart(Utility::NumberedName(N::kWordCursor, k)));
        if (cursor == nullptr) continue;
        // Cursor buttons count from 1: with topIndex 4, button 3 belongs to entry 6. It is enabled
        // once that word's variable is above 0, so it must be worked out again after each scroll.
        const int e = topIndex + k - 1;
        cursor->m_visible = k <= static_cast<int>(entries.size()) ? 1 : 0;
        cursor->m_enabled =
            e < static_cast<int>(entries.size()) && SystemValue(entries[e].variableName) > 0 ? 1 : 0;
    }
}

void WordScene::ClearTexts() {
    titleText.Clear();
    explanationText.Clear();
}

void WordScene::ShowPart(const std::string& name, int visible) {
    if (Objects::Object* part = m_layout.FindPart(name)) part->m_visible = visible;
}

void WordScene::OnWordDecided(Controls::Control* sender) {
    const int number = sender != nullptr ? Utility::NumberInName(sender->m_name, N::kWordItem) : -1;
    if (number < 1) return;
    const int e = topIndex + number - 1;
    if (e < 0 || e >= static_cast<int>(entries.size())) return;
    // Cleared before the lock is checked, so deciding a locked word blanks the texts while the
    // earlier selection stays.
    ClearTexts();
    const Entry& entry = entries[e];
    if (SystemValue(entry.variableName) <= 0) return;
    if (const Setting::SettingManager* settings = Settings()) {
        const Setting::SettingFont& font = settings->System.DefaultFont;
        titleText.SetText(entry.word, Objects::Text::FontSpecOf(font), 0xFF000000u, 1, 1, 0xFFFFFFFFu,
                          0x40C8C8C8u, 0xC0808080u);
        const std::string& explanation =
            entry.secondExplanation.empty() ? entry.explanation : entry.secondExplanation;
        explanationText.SetText(explanation, Utility::FormatNameNumber(font.Name, kExplanationSize),
                                0xFF000000u, 1, 1, 0xFFFFFFFFu, 0x40C8C8C8u, 0xC0808080u);
        if (Audio::SoundManager::instance != nullptr)
            Audio::SoundManager::instance->StopCategory(Audio::SoundKindSe);
        Objects::PlaySoundEffect(settings->Special.SelectSe);
    }
    selectedIndex = e;
    HighlightSelected();
    // From now on ShowWordsFrom finds 2 here, not 1, and leaves the new badge off when the row is
    // filled again. HighlightSelected has already hidden the badge in the current row.
    if (Variable::SystemVariableManager::instance != nullptr)
        Variable::SystemVariableManager::instance->SetValue(entry.variableName, 2);
}

void WordScene::HighlightSelected() {
    for (Controls::WordItem* item : wordItems) item->selected = 0;
    // Nothing is marked when no word is chosen (-1) or the chosen one is scrolled out. With
    // topIndex 4 and 10 rows, entry 9 marks row 5, while entry 14 lies just below the window.
    if (selectedIndex < topIndex || selectedIndex >= topIndex + WordsCount()) return;
    Controls::WordItem* item = wordItems[selectedIndex - topIndex];
    item->selected = 1;
    if (item->newBadge != nullptr) {
        item->newBadge->m_visible = 0;
        item->newBadge->m_alpha = 0;
    }
}

void WordScene::MoveBarTo(int top) {
    if (m_pScrollbar != nullptr)
        m_pScrollbar->SetPosition(
            Utility::ScrollFractionOfTop(top, static_cast<int>(entries.size()), WordsCount()));
    // Called directly with the exact top, so the up and down buttons also work in a layout without
    // a scrollbar.
    ShowWordsFrom(top);
    HighlightSelected();
}

void WordScene::OnUpDecided(Controls::Control*) {
    if (topIndex - 1 >= 0) MoveBarTo(topIndex - 1);
}

void WordScene::OnDownDecided(Controls::Control*) {
    // With 25 words and 10 rows the last top is 15, which keeps the window full. With fewer words
    // than rows the limit is negative and nothing moves.
    if (topIndex + 1 <= static_cast<int>(entries.size()) - WordsCount()) MoveBarTo(topIndex + 1);
}

void WordScene::OnScrollbarChanged(Controls::Control*) {
    if (m_pScrollbar == nullptr) return;
    const int top = Utility::ScrollTopFromFraction(m_pScrollbar->GetPosition(),
                                                   static_cast<int>(entries.size()), WordsCount(), true);
    // A negative top means there is nothing to move to, and the rows stay as they are.
    if (top >= 0) ShowWordsFrom(top);
    HighlightSelected();
}

void WordScene::OnWheel(int delta) {
    m_layout.OnWheel(delta);
    if (m_pScrollbar == nullptr || delta == 0) return;
    const int count = static_cast<int>(entries.size());
    int top = topIndex;
    if (delta < 0 && topIndex < count - WordsCount())
        ++top;
    else if (delta >= 1 && topIndex >= 1)
        --top;
    else
        return;
    // The wheel moves one word per call by setting the bar, and the handler then reads the top
    // back from its position. Without a scrollbar the wheel does not scroll the words.
    m_pScrollbar->SetPosition(Utility::ScrollFractionOfTop(top, count, WordsCount()));
    OnScrollbarChanged(m_pScrollbar);
}

void WordScene::OnLeftButtonUp(const Input::Point& point) {
    m_layout.OnLeftButtonUp(point);
    for (Controls::WordItem* item : wordItems) item->OnLeftButtonUp(point);
}

void WordScene::OnMouseMove(const Input::Point& point) {
    m_layout.OnMouseMove(point);
    for (Controls::WordItem* item : wordItems) item->OnMouseMove(point);
}

void WordScene::Update() {
    m_layout.Update();
    for (Controls::WordItem* item : wordItems) item->Update();
    titleText.Update();
    explanationText.Update();
}

void WordScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
    // Drawn after the layout so that rows and texts appear over its parts.
    for (Controls::WordItem* item : wordItems) item->Draw();
    titleText.Draw();
    explanationText.Draw();
}

void WordScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    for (Controls::WordItem* item : wordItems) {
        item->Finalize();
        delete item;
    }
    wordItems.clear();
    entries.clear();
    titleText.Finalize();
    explanationText.Finalize();
}

}  // namespace Scenes

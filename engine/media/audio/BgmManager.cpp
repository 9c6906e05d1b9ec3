/*
 * Looks up music by key and plays it through the SoundManager, remembering what was requested.
 * PlayByKey leads to Request, which appends to m_history and calls PlayLast; PlayLast takes the
 * newest entry and leaves the history as it is, so it can be called again later.
 */
#include "engine/media/audio/BgmManager.h"

#include "engine/core/debug/Log.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/media/audio/SoundManager.h"

namespace Audio {

BgmManager::~BgmManager() {
    m_history.clear();
    m_files.clear();
}

void BgmManager::Load(SQLite::Connection& gameDataBase) {
    m_files.clear();
    SQLite::StatementPtr select = SQLite::Prepare("select * from bgm", gameDataBase);
    if (!select) return;
    while (select->Step()) {
        std::string key;
        std::string file;
        select->GetColumnText(0, key);
        select->GetColumnText(1, file);
        // A name from the game database stays inside the BGM folder.
        if (!IO::IsSafeResourceName(file)) continue;
        m_files.emplace(key, file);
    }
}

void BgmManager::PlayByKey(const std::string& key) {
    const auto found = m_files.find(key);
    if (found != m_files.end()) Request(found->second);
}

void BgmManager::Request(const std::string& file) {
    if (!m_history.empty() && m_history.back() == file) {
        // Taken off because the push below adds it again: requesting A, B, B leaves A, B.
        m_history.pop_back();
        if (SoundManager::instance) SoundManager::instance->StopCategory(SoundKindBgm);
    }
    m_history.push_back(file);
    PlayLast();
}

void BgmManager::PlayLast() {
    if (m_history.empty() || SoundManager::instance == nullptr) return;
    // A reference into the history, so the history must not change before Play has returned.
    const std::string& file = m_history.back();
    SoundManager::instance->Load(file, SoundKindBgm, false, true);
    SoundManager::instance->Play(file, 0);
}

}  // namespace Audio

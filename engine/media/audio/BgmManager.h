#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/utility/Singleton.h"

namespace SQLite {
class Connection;
}

namespace Audio {

// Chooses the background music of the screens: the game database's bgm table maps a key (a scene name
// or another screen key) to a BGM name. Screens that play music of their own ask it afterwards to bring
// back the last music it played.
class BgmManager : public Utility::Singleton<BgmManager> {
public:
    BgmManager() = default;
    ~BgmManager() override;

    // Reads every row of the bgm table (column 0 the key, column 1 the BGM name; the first row of a key
    // wins). Empty when the table cannot be read.
    void Load(SQLite::Connection& gameDataBase);
    // Requests the key's music; a key without a row leaves the music playing.
    void PlayByKey(const std::string& key);
    // Requesting the music requested last stops every BGM first, so that it starts again.
    void Request(const std::string& file);
    // Loads and plays the last requested music from its beginning; nothing before any request.
    void PlayLast();

    const std::map<std::string, std::string>& Files() const { return m_files; }
    const std::deque<std::string>& History() const { return m_history; }

private:
    std::map<std::string, std::string> m_files;
    std::deque<std::string> m_history;
};

}  // namespace Audio

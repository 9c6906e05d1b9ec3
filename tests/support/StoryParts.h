#pragma once

#include <memory>
#include <string>

#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"

// What the small story worlds of the tests and the fuzz targets make alike; no test framework here.
namespace TestSupport {

// A text-box setting of the given type in white 22-point メイリオ, as the small story worlds give
// their "dialogue" and "monologue" boxes.
inline struct Setting::TextBoxSetting::TextBox StoryBoxEntry(const std::string& type) {
    struct Setting::TextBoxSetting::TextBox entry;
    entry.Type = type;
    entry.Font.Name = "メイリオ";
    entry.Font.Size = 22;
    entry.Font.ForeColor = 0xFFFFFFFFu;
    return entry;
}

// The managers a scenario scene asks for as it plays: every registered script command (the
// registrations read again, however often they were read before), the already-read marks with no
// text-line prefix, the tips and the backlog.
inline void MakeStoryManagers(std::unique_ptr<Scenario::CommandManager>& commands,
                              std::unique_ptr<Scenario::AlreadyReadTextManager>& marks,
                              std::unique_ptr<GameData::TipsManager>& tips,
                              std::unique_ptr<Scenario::HistoryManager>& history) {
    Scenario::CommandRegistry().RegisterAgain();
    commands = std::make_unique<Scenario::CommandManager>();
    commands->Initialize();
    marks = std::make_unique<Scenario::AlreadyReadTextManager>();
    marks->SetTextLinePrefixes("");
    tips = std::make_unique<GameData::TipsManager>();
    history = std::make_unique<Scenario::HistoryManager>();
}

}  // namespace TestSupport

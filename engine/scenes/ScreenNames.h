#pragma once

// The names the screens share: the registered screen names, the text-box buttons, the confirmations,
// the common layout buttons and the reserved object and record names. Compared byte for byte.
namespace Scenes::ScreenNames {

// Registered screens.
constexpr const char* kEventGraphicScene = "EventGraphicScene";
constexpr const char* kLogoScene = "LogoScene";
constexpr const char* kMovieScene = "MovieScene";
constexpr const char* kScenarioScene = "ScenarioScene";
constexpr const char* kFennaFennaScenarioScene = "FennaFennaScenarioScene";
constexpr const char* kCharacterSelectScene = "CharacterSelectScene";
constexpr const char* kConfigScene = "ConfigScene";
constexpr const char* kEndingScene = "EndingScene";
constexpr const char* kFictionScene = "FictionScene";
constexpr const char* kHistoryScene = "HistoryScene";
constexpr const char* kMemoryScene = "MemoryScene";
constexpr const char* kMessageBoardScene = "MessageBoardScene";
constexpr const char* kNameEntryScene = "NameEntryScene";
constexpr const char* kQuickLoadScene = "QuickLoadScene";
constexpr const char* kSaveLoadScene = "SaveLoadScene";
constexpr const char* kSpecialEventGraphicViewScene = "SpecialEventGraphicViewScene";
constexpr const char* kSpecialGraphicScene = "SpecialGraphicScene";
constexpr const char* kSpecialInformationScene = "SpecialInformationScene";
constexpr const char* kSpecialMenuScene = "SpecialMenuScene";
constexpr const char* kSpecialSoundScene = "SpecialSoundScene";
constexpr const char* kSpecialSubScenarioScene = "SpecialSubScenarioScene";
constexpr const char* kSpecialVoiceScene = "SpecialVoiceScene";
constexpr const char* kTestScene = "TestScene";
constexpr const char* kTitleScene = "TitleScene";
constexpr const char* kWordScene = "WordScene";
// Asked for by the status button; no screen of that name exists, so nothing opens.
constexpr const char* kStatusScene = "StatusScene";

// Confirmations and the common layout buttons.
constexpr const char* kTitleDialog = "Title";
constexpr const char* kGameEndDialog = "GameEnd";
constexpr const char* kTitleButton = "!_title";
constexpr const char* kQuitButton = "!_quit";
constexpr const char* kBackButton = "!_back";

// Buttons of the game's text box.
constexpr const char* kSaveButton = "tbD_SAVE";
constexpr const char* kLoadButton = "tbD_LOAD";
constexpr const char* kWordsButton = "tbD_WORDS";
constexpr const char* kHistoryButton = "tbD_HISTORY";
constexpr const char* kStatusButton = "tbD_STATUS";
constexpr const char* kConfigButton = "tbD_CONFIG";
constexpr const char* kHideButton = "tbU_x";
constexpr const char* kJumpButton = "tbU_JUMP";
constexpr const char* kAutoButton = "tbU_AUTO";
constexpr const char* kSkipButton = "tbU_SKIP";
constexpr const char* kQuickSaveButton = "tbU_QSAVE";
constexpr const char* kQuickLoadButton = "tbU_QLOAD";
constexpr const char* kCgClickButton = "tb_CGClick";
// The pending-button value while a button's decide effect runs.
constexpr const char* kDeciding = "_diciding_";

// The scenario scene's text boxes and the entries of the `TextBox` setting list.
constexpr const char* kDialogueBox = "dialogue";
constexpr const char* kMonologueBox = "monologue";
constexpr const char* kDialogue2Box = "dialogue2";
constexpr const char* kHistoryBox = "history";
constexpr const char* kMemoryDialogueBox = "memory_dialogue";
constexpr const char* kMemoryMonologueBox = "memory_monologue";
constexpr const char* kMemoryDialogue2Box = "memory_dialogue2";
constexpr const char* kTextBoxPart = "textbox";

// Reserved names.
constexpr const char* kHeroineSpeaker = "__heroine__";
constexpr const char* kSceneBackRecord = "__sceneback__";
constexpr const char* kJumpBoard = "_jumpboard_";
constexpr const char* kSnapScene = "__SnapScene__";
constexpr const char* kNormalPartSuffix = "_normal";
constexpr const char* kLockedWord = "？？？？？？？？？？";
constexpr const char* kEventFolder = "Event\\";
constexpr const char* kAllGraphicsSeenEvent = "FF_00_02";

}  // namespace Scenes::ScreenNames

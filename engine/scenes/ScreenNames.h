/*
 * Supplies the screens with one spelling of each shared string, as compile-time constants without
 * functions or mutable state. The values come in three kinds: fixed names, arrays in which an
 * entry is known only by its position, and printf-style patterns that have to be filled with an
 * int before they name anything. The constants are plain pointers, so `==` between two of them
 * compares addresses; go through std::string or strcmp to compare the text. A changed text has to
 * change in the registrations, layouts or records that carry the same name too.
 */
#pragma once

// The names the screens share: the registered screen names, the text-box buttons, the confirmations,
// the common layout buttons and the reserved object and record names. Compared byte for byte.
namespace Scenes::ScreenNames {

// Registered screens.
constexpr const char* kEventGraphicScene = "EventGraphicScene";
// A screen name has to equal the text its class is registered under, since
// SceneManager::CreateScene returns null for a name it can't find. The same name also selects the
// BGM mapped to the scene, so a rename touches both.
constexpr const char* kLogoScene = "LogoScene";
constexpr const char* kMovieScene = "MovieScene";
constexpr const char* kScenarioScene = "ScenarioScene";
// Ends with the whole of kScenarioScene, as kSpecialSubScenarioScene does. Compare complete names:
// a suffix or substring test for "ScenarioScene" would accept all three.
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
// Differs from kTitleDialog ("Title"), kTitleLayout ("title") and kTitleScene ("TitleScene"). The
// four are separate keys and can't stand in for one another.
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
// Starts with neither "tbD_" nor "tbU_", so a test on those two prefixes passes it by.
constexpr const char* kCgClickButton = "tb_CGClick";
// The pending-button value while a button's decide effect runs.
constexpr const char* kDeciding = "_diciding_";

// The scenario scene's text boxes and the entries of the `TextBox` setting list.
constexpr const char* kDialogueBox = "dialogue";
constexpr const char* kMonologueBox = "monologue";
// Begins with the full text of kDialogueBox, so a prefix test for "dialogue" matches both boxes;
// only a whole comparison tells them apart.
constexpr const char* kDialogue2Box = "dialogue2";
constexpr const char* kHistoryBox = "history";
// The three memory names are the three story box names with "memory_" in front: "dialogue2" pairs
// with "memory_dialogue2". They are separate literals, so renaming a story box leaves its memory
// partner unchanged.
constexpr const char* kMemoryDialogueBox = "memory_dialogue";
constexpr const char* kMemoryMonologueBox = "memory_monologue";
constexpr const char* kMemoryDialogue2Box = "memory_dialogue2";
constexpr const char* kTextBoxPart = "textbox";

// Reserved names.
constexpr const char* kHeroineSpeaker = "__heroine__";
constexpr const char* kSceneBackRecord = "__sceneback__";
constexpr const char* kJumpBoard = "_jumpboard_";
// Same text as SceneManager::kSnapName. The two are defined independently, so change them together
// or a lookup by one will miss an object named by the other.
constexpr const char* kSnapScene = "__SnapScene__";
constexpr const char* kNormalPartSuffix = "_normal";
// Ten full-width question marks, not ASCII "?". Because names are compared by bytes, this file's
// encoding has to be kept when it is edited.
constexpr const char* kLockedWord = "？？？？？？？？？？";
// The doubled backslash is one character in memory, and it ends the value, so a file name can
// follow directly without another separator.
constexpr const char* kEventFolder = "Event\\";
constexpr const char* kAllGraphicsSeenEvent = "FF_00_02";

// Layouts and parts of the screens ("%d" and "%02d" take the number given).
constexpr const char* kEventGraphicLayout = "SP_Graphic_click";
// Entries have no key but their index: 0 is the x, 1 the icon, then up, left, right and down at 2
// to 5. Reordering them changes what an index means.
constexpr const char* kEventGraphicButtons[] = {"sp_graphic_click_x",     "sp_graphic_click_icon",
                                                "sp_graphic_click_up",    "sp_graphic_click_left",
                                                "sp_graphic_click_right", "sp_graphic_click_down"};
constexpr const char* kLogoMovie = "Torvane_logo";
constexpr const char* kFictionPicture = "UI\\fiction.png";
// The dot belongs to the value, so a base name is joined to it without adding one.
constexpr const char* kMovieExtension = ".dat";
constexpr const char* kCharacterSelectLayout = "character_select";
// Two digits at least, padded with zero: 3 gives "collision_03", 12 gives "collision_12".
constexpr const char* kCharacterSelectCollision = "collision_%02d";
constexpr const char* kCharacterSelectCharacter = "character_%02d";
constexpr const char* kCharacterSelectBackgrounds[] = {"bg_00", "bg_01"};
constexpr const char* kCharacterSelectOff = "character_off";
constexpr const char* kCharacterSelectBgm = "BGM01";
constexpr const char* kCharacterSelectDecideSe = "SYS_決定音";
constexpr const char* kConfigLayout = "Config";
constexpr const char* kConfigCharacter = "config_chara%02d";
// Unpadded, unlike kConfigCharacter in the same layout: 3 gives "config_voice_on3" here but
// "config_chara03" there. Swapping the two forms yields names that don't match.
constexpr const char* kConfigVoiceOn = "config_voice_on%d";
constexpr const char* kConfigVoiceOff = "config_voice_off%d";
constexpr const char* kConfigCursor = "option_cursor_%02d";
constexpr const char* kConfigSelectBox = "config_selectbox%02d";
constexpr const char* kConfigCharacterName = "chara_name%02d";
constexpr const char* kConfigReset = "config_reset";
constexpr const char* kResetDialog = "ResetDialog";
constexpr const char* kAskSaveDialog = "AskSaveDialog";
constexpr const char* kEndingBgm = "dotM20";
// 7 gives "Ending\07.png". The last page has a word in place of a number, so this pattern can't
// produce it and it needs kEndingLastPage.
constexpr const char* kEndingPage = "Ending\\%02d.png";
constexpr const char* kEndingLastPage = "Ending\\end.png";
// Differs from kHistoryBox ("history") only in its capital letter; a comparison that ignores case
// would confuse the layout with the text box.
constexpr const char* kHistoryLayout = "History";
constexpr const char* kHistoryItem = "history_item_%02d";
constexpr const char* kHistoryBoxPart = "history_box%d";
constexpr const char* kHistoryOtherSpeakers = "その他";
constexpr const char* kTitleLayout = "title";
constexpr const char* kSaveLayout = "Save";
// The number sits inside the name: 2 gives "save_box2_pos". Appending a number to a fixed prefix
// would not build it.
constexpr const char* kSaveBoxPosition = "save_box%d_pos";
constexpr const char* kSaveSlot = "save_load_%02d";
constexpr const char* kSaveSlotItem = "save_load_item_%02d";
constexpr const char* kSaveLeft = "save_load_left";
constexpr const char* kSaveRight = "save_load_right";
constexpr const char* kSaveBackground = "save_bg";
constexpr const char* kQuickLoadLayout = "ADV_qload";
constexpr const char* kQuickLoadBox = "qload_box%d";
constexpr const char* kQuickLoadItem = "qload_item_%02d";
// Ordered from top to bottom, with the double steps at the two ends: index 0 is "upup" and index 3
// is "downdown".
constexpr const char* kQuickLoadButtons[] = {"qload_upup", "qload_up", "qload_down", "qload_downdown"};
constexpr const char* kQuickLoadScroll = "qload_scroll";
constexpr const char* kNameEntryLayout = "Nameentry";
constexpr const char* kNameEntryOk = "nameentry_ok";
constexpr const char* kNameEntryReset = "nameentry_reset";
constexpr const char* kNameEntryFirstName = "textbox_firstname";
constexpr const char* kNameEntryLastName = "textbox_lastname";
constexpr const char* kMemoryListLayout = "SP_Memory";
constexpr const char* kMemoryListBox = "sp_memory_box%02d";
constexpr const char* kMemoryListItem = "item%02d";
constexpr const char* kMemoryListCharacter = "sp_memory_ch%02d";
// The conversion ends at "d", and the "a" after it is literal text. So 3 gives
// "sp_memory_ch3a.png", while kMemoryListCharacter gives "sp_memory_ch03" for the same number.
constexpr const char* kMemoryListCharacterPicture = "sp_memory_ch%da.png";
constexpr const char* kMemoryListScroll = "memory_scroll";
constexpr const char* kMemoryListUp = "memory_up";
constexpr const char* kMemoryListDown = "memory_down";
// The capital M is part of the name, unlike the lower-case names around it, and has to stay.
constexpr const char* kMemoryListCursor = "Memory_cursor%02d";
constexpr const char* kMemoryListNameSmall = "memory_name_small";
constexpr const char* kMemoryListNameBig = "memory_name_big";
constexpr const char* kMemoryItemLayout = "SP_Memory_Box";
constexpr const char* kMemoryItemParts[] = {"sp_memory_title", "sp_memory_check", "sp_memory_new"};
constexpr const char* kWordLayout = "Word";
constexpr const char* kWordBox = "word_box%02d";
constexpr const char* kWordButton = "word_%02d";
// Written without an underscore and with a capital I: 5 gives "wordItem05", whereas kWordButton
// gives "word_05".
constexpr const char* kWordItem = "wordItem%02d";
constexpr const char* kWordScroll = "word_scroll";
constexpr const char* kWordCursor = "word_cursor%02d";
constexpr const char* kWordUp = "word_up";
constexpr const char* kWordDown = "word_down";
constexpr const char* kWordTitle = "word_textbox_title";
constexpr const char* kWordExplanation = "word_textbox_exp";

// The music room and the voice gallery.
constexpr const char* kSoundRoomLayout = "SP_Sound";
constexpr const char* kSoundRoomTitle = "sp_sound_title%02d";
constexpr const char* kSoundRoomPlay = "sp_sound_play";
constexpr const char* kSoundRoomStop = "sp_sound_stop";
constexpr const char* kSoundRoomPause = "sp_sound_pause";
constexpr const char* kSoundRoomStrip = "sp_sound_nowplay";
constexpr const char* kSoundRoomLengthMinutes = "sound_time_min";
constexpr const char* kSoundRoomLengthSeconds = "sound_time_sec";
// The position fields say "nowtime" where the length fields say "time", and all four lack the
// "sp_" that the room's other parts begin with.
constexpr const char* kSoundRoomPositionMinutes = "sound_nowtime_min";
constexpr const char* kSoundRoomPositionSeconds = "sound_nowtime_sec";
constexpr const char* kVoiceGalleryLayout = "SP_Voice";
constexpr const char* kVoiceGalleryCharacter = "sp_voice_chara%02d";
constexpr const char* kVoiceGalleryVolume = "sp_voice_VOL%d";
constexpr const char* kVoiceGalleryTitle = "sp_voice_titlebase%d";
// Padded, while kVoiceGalleryTitle is not: number 1 gives "text_position01" but
// "sp_voice_titlebase1".
constexpr const char* kVoiceGalleryTextPosition = "text_position%02d";
constexpr const char* kVoiceGalleryName = "sp_voice_name";
constexpr const char* kVoiceGalleryPictureLayer = "立ち絵中右";

}  // namespace Scenes::ScreenNames

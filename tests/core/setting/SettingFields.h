#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/setting/SettingManager.h"

namespace SettingTest {

// Every single-valued field of the records, named by its path in the file, with its value as text
// (numbers and colours in decimal). Lists are checked on their own.
struct Field {
    std::string path;
    std::function<std::string(const Setting::SettingManager&)> get;
};

inline std::string AsText(const std::string& value) {
    return value;
}
inline std::string AsText(int value) {
    return std::to_string(value);
}
inline std::string AsText(uint32_t value) {
    return std::to_string(value);
}

#define SETTING_FIELD(path, member)                                             \
    Field {                                                                     \
        path, [](const Setting::SettingManager& m) { return AsText(m.member); } \
    }
#define SETTING_POINT(path, member) SETTING_FIELD(path "/X", member.X), SETTING_FIELD(path "/Y", member.Y)
#define SETTING_SIZE(path, member) \
    SETTING_FIELD(path "/Width", member.Width), SETTING_FIELD(path "/Height", member.Height)
#define SETTING_FONT(path, member)                                                      \
    SETTING_FIELD(path "/Name", member.Name), SETTING_FIELD(path "/Size", member.Size), \
        SETTING_FIELD(path "/ForeColor", member.ForeColor),                             \
        SETTING_FIELD(path "/ShadowColor", member.ShadowColor),                         \
        SETTING_FIELD(path "/LineColor", member.LineColor),                             \
        SETTING_FIELD(path "/WithShadow", member.WithShadow),                           \
        SETTING_FIELD(path "/WithLine", member.WithLine)

inline const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        SETTING_SIZE("System/Window/Size", System.Window.Size),
        SETTING_FIELD("System/Window/Title", System.Window.Title),
        SETTING_FIELD("System/CompanyName", System.CompanyName),
        SETTING_FIELD("System/ProductName", System.ProductName),
        SETTING_FIELD("System/Version", System.Version),
        SETTING_FIELD("System/DiskName", System.DiskName),
        SETTING_FIELD("System/BackgroundColor", System.BackgroundColor),
        SETTING_FIELD("System/AutoMode", System.AutoMode),
        SETTING_FIELD("System/SkipMode", System.SkipMode),
        SETTING_FIELD("System/JumpMode", System.JumpMode),
        SETTING_SIZE("System/Save/ThumnailSize", System.Save.ThumnailSize),
        SETTING_FIELD("System/Save/QuickLoadItemCount", System.Save.QuickLoadItemCount),
        SETTING_FIELD("System/GameHeroineName", System.GameHeroineName),
        SETTING_FIELD("System/GameFps", System.GameFps),
        SETTING_FIELD("System/CursorArrow", System.CursorArrow),
        SETTING_FIELD("System/CursorHand", System.CursorHand),
        SETTING_FIELD("System/CursorIBeam", System.CursorIBeam),
        SETTING_FIELD("System/AlreadyReadTextDelimiter", System.AlreadyReadTextDelimiter),
        SETTING_FIELD("System/StartSceneName", System.StartSceneName),
        SETTING_FIELD("System/StartScriptFile", System.StartScriptFile),
        SETTING_FIELD("System/Pack", System.Pack),
        SETTING_FIELD("System/DebugWindow", System.DebugWindow),
        SETTING_FIELD("System/SaveDataCrypt", System.SaveDataCrypt),
        SETTING_FIELD("System/GameDataCrypt", System.GameDataCrypt),
        SETTING_FIELD("System/CgClick", System.CgClick),
        SETTING_FIELD("System/ScreenExchangeSe", System.ScreenExchangeSe),
        SETTING_FIELD("System/SaveLoadSe", System.SaveLoadSe),
        SETTING_FIELD("System/DialogSe", System.DialogSe),
        SETTING_FIELD("System/SelectBoxSe", System.SelectBoxSe),
        SETTING_FIELD("System/LoveUpSe", System.LoveUpSe),
        SETTING_FIELD("System/OpeningMovieName", System.OpeningMovieName),
        SETTING_FIELD("System/DayFlagName", System.DayFlagName),
        SETTING_FIELD("System/RouteFlagName", System.RouteFlagName),
        SETTING_FIELD("System/BgmFadeWhenPlayVoice", System.BgmFadeWhenPlayVoice),
        SETTING_FONT("System/DefaultFont", System.DefaultFont),

        SETTING_POINT("Position/BackgroundLower", Position.BackgroundLower),
        SETTING_POINT("Position/BackgroundUpper", Position.BackgroundUpper),
        SETTING_POINT("Position/EffectLower", Position.EffectLower),
        SETTING_POINT("Position/CharacterLeftOut", Position.CharacterLeftOut),
        SETTING_POINT("Position/CharacterRightOut", Position.CharacterRightOut),
        SETTING_POINT("Position/CharacterLeft", Position.CharacterLeft),
        SETTING_POINT("Position/CharacterRight", Position.CharacterRight),
        SETTING_POINT("Position/CharacterCenterLeft", Position.CharacterCenterLeft),
        SETTING_POINT("Position/CharacterCenterRight", Position.CharacterCenterRight),
        SETTING_POINT("Position/CharacterCenter", Position.CharacterCenter),
        SETTING_POINT("Position/Character01", Position.Character01),
        SETTING_POINT("Position/Character02", Position.Character02),
        SETTING_POINT("Position/Character03", Position.Character03),
        SETTING_POINT("Position/Character04", Position.Character04),
        SETTING_POINT("Position/EventLower", Position.EventLower),
        SETTING_POINT("Position/EventUpper", Position.EventUpper),
        SETTING_POINT("Position/EffectUpper", Position.EffectUpper),
        SETTING_POINT("Position/FaceLower", Position.FaceLower),
        SETTING_POINT("Position/FaceUpper", Position.FaceUpper),
        SETTING_POINT("Position/EffectFace", Position.EffectFace),
        SETTING_POINT("Position/Mostfront", Position.Mostfront),

        SETTING_FONT("Select/Font", Select.Font),

        SETTING_FIELD("Tips/Object", Tips.Object),
        SETTING_FONT("Tips/WordFont", Tips.WordFont),
        SETTING_POINT("Tips/WordPoint", Tips.WordPoint),
        SETTING_FONT("Tips/ExplainFont", Tips.ExplainFont),
        SETTING_POINT("Tips/ExplainPoint", Tips.ExplainPoint),
        SETTING_FIELD("Tips/OpenSEFile", Tips.OpenSEFile),
        SETTING_FIELD("Tips/CloseSEFile", Tips.CloseSEFile),
        SETTING_FIELD("Tips/TextBoxColor", Tips.TextBoxColor),

        SETTING_FIELD("Dialog/Object", Dialog.Object),
        SETTING_POINT("Dialog/Position", Dialog.Position),
        SETTING_FONT("Dialog/Font", Dialog.Font),
        SETTING_FIELD("Dialog/Messages/End", Dialog.Messages.End),
        SETTING_FIELD("Dialog/Messages/Save", Dialog.Messages.Save),
        SETTING_FIELD("Dialog/Messages/Title", Dialog.Messages.Title),
        SETTING_FIELD("Dialog/Messages/Load", Dialog.Messages.Load),
        SETTING_FIELD("Dialog/Messages/ConfigSave", Dialog.Messages.ConfigSave),
        SETTING_FIELD("Dialog/Messages/ConfigReset", Dialog.Messages.ConfigReset),
        SETTING_FIELD("Dialog/Messages/OverWrite", Dialog.Messages.OverWrite),
        SETTING_FIELD("Dialog/Se", Dialog.Se),

        SETTING_FIELD("Voice/MouseThresholdLow", Voice.MouseThresholdLow),
        SETTING_FIELD("Voice/MouseThresholdHigh", Voice.MouseThresholdHigh),

        SETTING_FONT("Place/Font", Place.Font),
        SETTING_POINT("Place/TextPosition", Place.TextPosition),
        SETTING_FIELD("Place/Object05", Place.Object05),
        SETTING_FIELD("Place/Object10", Place.Object10),
        SETTING_FIELD("Place/Object15", Place.Object15),

        SETTING_FONT("History/NameFont", History.NameFont),
        SETTING_FONT("History/WordFont", History.WordFont),
        SETTING_FIELD("History/WordLineHeight", History.WordLineHeight),

        SETTING_FIELD("Skinship/Object", Skinship.Object),
        SETTING_FIELD("Skinship/StartSe", Skinship.StartSe),
        SETTING_FIELD("Skinship/ClickSe", Skinship.ClickSe),

        SETTING_FONT("Special/MemoryNameFont", Special.MemoryNameFont),
        SETTING_FONT("Special/MemoryExplainFont", Special.MemoryExplainFont),
        SETTING_FIELD("Special/MemorySelectColor", Special.MemorySelectColor),
        SETTING_FIELD("Special/TipsSelectColor", Special.TipsSelectColor),
        SETTING_FIELD("Special/TipsWordsCount", Special.TipsWordsCount),
        SETTING_FIELD("Special/TipsPageCount", Special.TipsPageCount),
        SETTING_FONT("Special/VoiceInformationFont", Special.VoiceInformationFont),
        SETTING_FONT("Special/VoiceItemFont", Special.VoiceItemFont),
        SETTING_FIELD("Special/VoiceSelectItemColor", Special.VoiceSelectItemColor),
        SETTING_FIELD("Special/MenuSe", Special.MenuSe),
        SETTING_FIELD("Special/SelectSe", Special.SelectSe),
        SETTING_POINT("Special/SoundNumberUV", Special.SoundNumberUV),
        SETTING_POINT("Special/SoundTitleUV", Special.SoundTitleUV),

        SETTING_FONT("Config/ExplainFont", Config.ExplainFont),
        SETTING_FIELD("Config/CharacterCount", Config.CharacterCount),

        SETTING_FONT("TextEdit/Font", TextEdit.Font),
        SETTING_FIELD("TextEdit/TextureFile", TextEdit.TextureFile),
        SETTING_POINT("TextEdit/BaseUV", TextEdit.BaseUV),
        SETTING_SIZE("TextEdit/BaseSize", TextEdit.BaseSize),
        SETTING_FIELD("TextEdit/CaretColor", TextEdit.CaretColor),
    };
    return fields;
}

#undef SETTING_FIELD
#undef SETTING_POINT
#undef SETTING_SIZE
#undef SETTING_FONT

}  // namespace SettingTest

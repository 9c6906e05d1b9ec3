#pragma once

#include <string>

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/objects/controls/Button.h"
#include "engine/screens/SpecialVoiceScene.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScreenWorld.h"

namespace TestSupport {

// The voice gallery called from a menu scene over a small layout: the character buttons where their
// fixed hit areas lie, four volume and five title buttons, the name strip and the information text's
// place. Character 0 has three volumes (the second opened by "fa|fb", the third by "fa&fb", with fa 0
// and fb 1), character 1 one, character 2 one that never opens; 3 to 5 have none. Volume 0 of
// character 0 has the titles "va" and "vb": "va" turns to face 3 at once, to picture "cb" at the right
// character point at 200 ms and to face 1 when it ends.
class VoiceGalleryWorld : public ScreenWorld {
protected:
    struct Menu : Scenes::Scene {};

    static constexpr uint32_t kSchoolColour = 0xFFC00000u;
    static constexpr uint32_t kParkColour = 0xFF0000C0u;
    // The name strip's picture: each character's cell has a colour of its own.
    static uint32_t NameColour(int x, int y) {
        if (x >= 190) return 0xFF404040u;
        return y < 309 ? 0xFF10F010u : y < 348 ? 0xFFF0F010u : 0xFF10F0F0u;
    }

    void SetUp() override {
        ScreenWorld::SetUp();
        Setting::SpecialSetting& special = m_save->settings->Special;
        for (Setting::SettingFont* font : {&special.VoiceItemFont, &special.VoiceInformationFont}) {
            font->Name = "メイリオ";
            font->Size = 16;
            font->ForeColor = 0xFFFFFFFFu;
        }
        special.VoiceSelectItemColor = 0xFFFFC040u;

        Put("Texture\\UI\\names.png", MakeImage(380, 390, NameColour).EncodePng());
        Put("Texture\\Background\\school.png",
            MakeImage(640, 480, [](int, int) { return kSchoolColour; }).EncodePng());
        Put("Texture\\Background\\park.png",
            MakeImage(640, 480, [](int, int) { return kParkColour; }).EncodePng());
        PutCharacter("ca");
        PutCharacter("cb");
        std::vector<std::string> records;
        const int left[] = {42, 95, 149, 202, 256, 310};
        for (int i = 0; i < 6; ++i)
            records.push_back(Button(Name("sp_voice_chara%02d", i + 1), left[i], 138));
        for (int v = 1; v <= 4; ++v) records.push_back(Button(Name("sp_voice_VOL%d", v), 400, 10 + 30 * v));
        for (int k = 1; k <= 5; ++k)
            records.push_back(Button(Name("sp_voice_titlebase%d", k), 400, 170 + 30 * k));
        records.push_back(
            R"({"type": "board", "name": "sp_voice_name", "image": "names.png", "cell": [0, 270, 10, 10], "x": 10, "y": 10})");
        records.push_back(Board("textbox", 10, 420, 1, 1));
        records.push_back(Button("!_back", 560, 440));
        PutLayout("SP_Voice", records);

        for (const char* voice : {"va", "vb", "vc"}) PutSound(Audio::SoundKindVoice, voice, 22050);
        PutSound(Audio::SoundKindBgm, "menu");
        ExecuteOnGameDataBase(
            "INSERT INTO special_voice_vol VALUES"
            " (0, 0, 'school', 'ca', 'info zero', '', 2),"
            " (0, 1, 'park', 'cb', 'info one', 'fa | fb', 1),"
            " (0, 2, 'park', 'ca', 'info two', 'fa&fb', 1),"
            " (1, 0, 'park', 'cb', 'other', '', 1),"
            " (2, 0, 'school', 'ca', 'closed', 'never', 1);"
            "INSERT INTO special_voice_menu VALUES"
            " (0, 0, 0, 'va', 'Title A'), (0, 0, 1, 'vb', 'Title B'), (0, 1, 0, 'vc', 'Title C');"
            "INSERT INTO special_voice_character VALUES"
            " ('va', 1, 0, '', '', 3), ('va', 0, 200, '立ち絵右', 'cb', 2), ('va', 1, 99999, '', '', 1);");
        ExecuteScript(m_save->databases->saveDataBase,
                      "INSERT INTO systemvariable (name, value) VALUES ('fa', 0), ('fb', 1);");
        m_save->systemVariables->Load(m_save->databases->saveDataBase);

        Register<Menu>("Menu");
        Register<Scenes::SpecialVoiceScene>("SpecialVoiceScene");
        m_bgm = std::make_unique<Audio::BgmManager>();
        m_menu = Start("Menu");
        Frame();
        m_bgm->Request("menu");
        OpenGallery();
    }
    void TearDown() override {
        ScreenWorld::TearDown();
        m_bgm.reset();
    }

    void OpenGallery() {
        m_gallery = dynamic_cast<Scenes::SpecialVoiceScene*>(m_scenes->CreateScene("SpecialVoiceScene"));
        ASSERT_NE(m_gallery, nullptr);
        m_scenes->CallScene(m_gallery, m_menu);
        Frames(2);
        ASSERT_EQ(Current(), m_gallery);
    }

    static std::string Name(const char* pattern, int number) {
        char name[48];
        std::snprintf(name, sizeof name, pattern, number);
        return name;
    }
    void PutCharacter(const std::string& name) {
        Put("Texture\\Character\\" + name + ".png",
            MakeImage(40, 40, [](int, int) { return 0xFF808080u; }).EncodePng());
        Put("Object\\Character\\" + name + ".qmobj",
            ObjectFileBytes(R"({
          "type": "character", "name": ")" +
                            name + R"(", "image": ")" + name +
                            R"(.png", "hotSpot": [0, 0], "body": [0, 0, 16, 32],
          "faces":  [{"name": "f1", "position": [6, 4], "cells": [[16, 0, 4, 4]]},
                     {"name": "f2", "position": [6, 4], "cells": [[20, 0, 4, 4]]},
                     {"name": "f3", "position": [6, 4], "cells": [[24, 0, 4, 4]]}],
          "eyes": [], "cheeks": [],
          "mouths": [{"name": "m", "position": [6, 12], "cells": [[16, 8, 4, 2], [20, 8, 4, 2], [24, 8, 4, 2]]}],
          "back": [], "front": []})"));
    }
    Controls::Button* ButtonOf(const std::string& name) const {
        return dynamic_cast<Controls::Button*>(m_gallery->m_layout.FindPart(name));
    }
    void ClickButton(const char* pattern, int number) {
        ClickPart(m_gallery->m_layout, Name(pattern, number));
    }
    // Lets the sound timer release what has played out and the scene manager tell of it.
    void PlayVoice(long frames) {
        std::vector<int16_t> out(2 * 512);
        for (long done = 0; done < frames; done += 512)
            m_sound->Mixer()->Mix(out.data(), static_cast<int>(std::min<long>(512, frames - done)));
        m_sound->TimerProc();
        // The scene manager tells the followers every 50 ms (four frames here); the gallery acts on it
        // in its next update.
        Frames(6);
    }

    std::unique_ptr<Audio::BgmManager> m_bgm;
    Scenes::Scene* m_menu = nullptr;
    Scenes::SpecialVoiceScene* m_gallery = nullptr;
};

}  // namespace TestSupport

// The voice gallery: open expressions, and the gallery as the player uses it: characters hit by their
// fixed areas, volumes opened or closed, the information text under the pointer, a title playing its
// voice while the picture follows its rows, leaving, and rows the layout or the tables lack.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/objects/Character.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/DirectInputKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/support/VoiceGalleryWorld.h"

namespace {

using Scenes::SpecialVoiceScene;

TEST(VoiceGalleryOpenFlags, AnyOfBarsEveryOfAmpersands) {
    const std::map<std::string, int> values = {{"a", 0}, {"b", 1}, {"c", 2}, {"ポイント", 1}};
    const auto valueOf = [&](const std::string& name) {
        const auto found = values.find(name);
        return found != values.end() ? found->second : 0;
    };
    struct Case {
        const char* expression;
        bool holds;
    };
    const Case cases[] = {
        {"a|b", true},
        {"a|a", false},
        {"b&c", true},
        {"a&b", false},
        {"a", false},
        {"b", true},
        {"", true},
        {" | ", true},
        {" b & c ", true},
        {"unknown", false},
        {"b&unknown", false},
        // "ポ" ends in the byte of "|": the name is one name, not two.
        {"ポイント", true},
        {"ポイント&b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(SpecialVoiceScene::EvaluateOpenFlags(c.expression, valueOf), c.holds);
    }
}

class VoiceGallery : public TestSupport::VoiceGalleryWorld {
protected:
    uint32_t At(int x, int y) { return Picture().Pixel(x, y); }
    int Face() const { return m_gallery->m_pPicture != nullptr ? m_gallery->m_pPicture->m_faceIndex : -1; }
    std::string PictureName() const {
        return m_gallery->m_pPicture != nullptr ? m_gallery->m_pPicture->m_name : std::string();
    }
};

TEST_F(VoiceGallery, OpensOnTheFirstCharactersFirstOpenVolumeWithoutMusic) {
    EXPECT_EQ(m_gallery->m_characterIndex, 0);
    EXPECT_EQ(m_gallery->m_volIndex, 0);
    EXPECT_TRUE(ButtonOf("sp_voice_chara01")->m_selected);
    EXPECT_TRUE(ButtonOf("sp_voice_VOL1")->m_selected);
    EXPECT_FALSE(IsPlaying("menu"));
    EXPECT_EQ(PictureName(), "ca");
    EXPECT_EQ(Face(), 1) << "the volume's face number 2";
    Frame();
    EXPECT_EQ(At(600, 300), kSchoolColour);
    EXPECT_EQ(At(12, 12), NameColour(0, 270));
    // Volumes: 1 always, 2 by "fa | fb", 3 not by "fa&fb", 4 has no row.
    const int enabled[] = {1, 1, 0, 0};
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(ButtonOf(Name("sp_voice_VOL%d", v))->m_enabled, enabled[v - 1]) << v;
    // Characters with an open volume can be chosen; the one whose volume never opens and the empty
    // slots are disabled.
    const int characters[] = {1, 1, 0, 0, 0, 0};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(ButtonOf(Name("sp_voice_chara%02d", i))->m_enabled, characters[i - 1]) << i;
    // Two titles: the other three buttons are hidden.
    ASSERT_EQ(m_gallery->m_titleTexts.size(), 2u);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(ButtonOf(Name("sp_voice_titlebase%d", k))->m_visible, k <= 2 ? 1 : 0);
    EXPECT_EQ(m_gallery->m_titleTexts[1]->m_text, "Title B");
    EXPECT_EQ(m_gallery->m_titleTexts[1]->m_y, 230.0f);
}

TEST_F(VoiceGallery, CharactersHitByTheirFixedAreasWhichLeaveAPixelBetween) {
    Click(94, 200);  // right of the first area, left of the second
    EXPECT_EQ(m_gallery->m_characterIndex, 0);
    Click(95, 200);  // outside the second button's picture, inside its area
    EXPECT_EQ(m_gallery->m_characterIndex, 1);
    EXPECT_TRUE(ButtonOf("sp_voice_chara02")->m_selected);
    EXPECT_FALSE(ButtonOf("sp_voice_chara01")->m_selected);
    EXPECT_EQ(PictureName(), "cb");
    EXPECT_EQ(At(12, 12), NameColour(0, 309));
    EXPECT_EQ(At(600, 300), kParkColour);
    EXPECT_TRUE(m_gallery->m_titleTexts.empty()) << "no titles in that volume";
    Click(160, 200);  // the third character is disabled
    EXPECT_EQ(m_gallery->m_characterIndex, 1);
}

TEST_F(VoiceGallery, AVolumeChangesTheBackgroundPictureAndTitles) {
    ClickButton("sp_voice_VOL%d", 2);
    EXPECT_EQ(m_gallery->m_volIndex, 1);
    EXPECT_TRUE(ButtonOf("sp_voice_VOL2")->m_selected);
    EXPECT_FALSE(ButtonOf("sp_voice_VOL1")->m_selected);
    EXPECT_EQ(PictureName(), "cb");
    EXPECT_EQ(Face(), 0);
    Frame();
    EXPECT_EQ(At(600, 300), kParkColour);
    ASSERT_EQ(m_gallery->m_titleTexts.size(), 1u);
    EXPECT_EQ(m_gallery->m_titleTexts[0]->m_text, "Title C");

    ClickButton("sp_voice_VOL%d", 3);  // closed: nothing changes
    EXPECT_EQ(m_gallery->m_volIndex, 1);
}

TEST_F(VoiceGallery, TheInformationTextFollowsThePointerOverTheVolumes) {
    m_devices->pointerX = 405;
    m_devices->pointerY = 45;
    Frames(2);
    EXPECT_EQ(m_gallery->m_infoText.m_text, "info zero");
    EXPECT_EQ(m_gallery->m_infoText.m_y, 420.0f);
    m_devices->pointerY = 105;  // volume 3: closed, but its text shows
    Frames(2);
    EXPECT_EQ(m_gallery->m_infoText.m_text, "info two");
    m_devices->pointerX = 300;
    Frames(2);
    EXPECT_EQ(m_gallery->m_infoText.m_text, "");
}

TEST_F(VoiceGallery, ATitlePlaysItsVoiceAndThePictureFollowsItsRows) {
    ClickButton("sp_voice_titlebase%d", 1);
    EXPECT_TRUE(IsPlaying("va"));
    EXPECT_EQ(m_gallery->m_currentVoice, "va");
    EXPECT_TRUE(ButtonOf("sp_voice_titlebase1")->m_selected);
    EXPECT_EQ(Face(), 2) << "the row at moment 0 applies at once";
    EXPECT_EQ(PictureName(), "ca");

    PlayVoice(13230);  // 300 ms: past the row at 200 ms
    EXPECT_EQ(PictureName(), "cb");
    EXPECT_EQ(Face(), 1);
    EXPECT_EQ(m_gallery->m_pPicture->m_x,
              Objects::ObjectManager::GetLayerPosition(Objects::Layers::CharacterRight).x);
    ASSERT_EQ(m_gallery->m_pictureChanges.size(), 1u);

    PlayVoice(22050);  // the end: the row past it applies
    EXPECT_FALSE(m_sound->IsLoaded("va"));
    EXPECT_TRUE(m_gallery->m_pictureChanges.empty());
    EXPECT_EQ(Face(), 0);
    EXPECT_EQ(PictureName(), "cb");
}

TEST_F(VoiceGallery, AnotherTitleStopsTheVoiceAndStartsItsOwnRows) {
    ClickButton("sp_voice_titlebase%d", 1);
    ClickButton("sp_voice_titlebase%d", 2);
    EXPECT_FALSE(m_sound->IsLoaded("va"));
    EXPECT_TRUE(IsPlaying("vb"));
    EXPECT_FALSE(ButtonOf("sp_voice_titlebase1")->m_selected);
    EXPECT_TRUE(m_gallery->m_pictureChanges.empty()) << "vb has no rows";
    PlayVoice(30000);
    EXPECT_EQ(Face(), 2) << "the rows of va are gone with it";
    EXPECT_EQ(PictureName(), "ca");
}

TEST_F(VoiceGallery, BackStopsTheVoiceAndBringsTheMusicBack) {
    ClickButton("sp_voice_titlebase%d", 1);
    ClickPart(m_gallery->m_layout, "!_back");
    Frames(2);
    EXPECT_EQ(Current(), m_menu);
    EXPECT_FALSE(m_sound->IsLoaded("va"));
    EXPECT_TRUE(IsPlaying("menu"));
}

TEST_F(VoiceGallery, KeysAloneChooseATitle) {
    // Layout order: the two open characters, the two open volumes, then the titles.
    for (int i = 0; i < 5; ++i) {
        m_devices->Press(Platform::Dik::Down);
        Frame();
        m_devices->Release(Platform::Dik::Down);
        Frame();
    }
    m_devices->Press(Platform::Dik::Return);
    Frame();
    m_devices->Release(Platform::Dik::Return);
    Frames(20);
    EXPECT_TRUE(IsPlaying("va"));
}

TEST_F(VoiceGallery, MissingPicturesVoicesAndRowsLeaveTheGalleryUsable) {
    TestSupport::LogCapture log;
    ExecuteOnGameDataBase(
        "UPDATE special_voice_vol SET object = 'nobody', background = 'nowhere' WHERE character_id = 1;"
        "INSERT INTO special_voice_menu VALUES (1, 0, 0, 'silent', 'Silent'),"
        " (1, 0, 1, 'va', '2'), (1, 0, 2, 'va', '3'), (1, 0, 3, 'va', '4'), (1, 0, 4, 'va', '5'),"
        " (1, 0, 5, 'va', 'sixth');"
        "INSERT INTO special_voice_character VALUES ('silent', 1, 0, '', '', 2), ('silent', 0, 10, '', 'cb', "
        "1);");
    Click(100, 200);
    EXPECT_EQ(m_gallery->m_characterIndex, 1);
    EXPECT_TRUE(log.Contains("キャラクターファイルが見つかりません:nobody"));
    EXPECT_EQ(m_gallery->m_pPicture, nullptr);
    EXPECT_TRUE(log.Contains("voice gallery: 6 titles, only 5 can be shown"));
    EXPECT_EQ(m_gallery->m_titleTexts.size(), 5u);
    Frame();
    EXPECT_EQ(At(600, 300), kSchoolColour) << "the background that cannot be read keeps the last one";
    ClickButton("sp_voice_titlebase%d", 1);  // no voice, no picture: rows wait
    EXPECT_EQ(m_gallery->m_currentVoice, "");
    EXPECT_EQ(m_gallery->m_pictureChanges.size(), 2u);

    ExecuteOnGameDataBase("DELETE FROM special_voice_vol; DELETE FROM special_voice_menu;");
    Click(60, 200);
    EXPECT_EQ(m_gallery->m_characterIndex, 0);
    EXPECT_TRUE(m_gallery->m_volumes.empty());
    EXPECT_TRUE(log.Contains("voice gallery: character 1 has no volume 1"));
    ClickButton("sp_voice_titlebase%d", 1);
    m_gallery->OnTitleDecided(ButtonOf("sp_voice_titlebase5"));
    m_gallery->OnVolumeDecided(ButtonOf("!_back"));
    EXPECT_EQ(m_gallery->m_currentVoice, "");
    ClickPart(m_gallery->m_layout, "!_back");
    Frames(2);
    EXPECT_EQ(Current(), m_menu);
}

}  // namespace

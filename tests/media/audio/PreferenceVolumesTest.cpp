/*
 * Checks that applying the preferences turns the volume steps into category volumes and clears the
 * device-ready flag. Step 0 becomes 0.01 rather than zero, step 3 becomes 0.61 and step 6 becomes
 * 1.0.
 */
#include <gtest/gtest.h>

#include "engine/core/variable/Preference.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/scenes/SceneManager.h"

namespace {

// The configuration screen applies its volume steps through the preferences.
TEST(PreferenceVolumesTest, ApplyVolumesSetsTheCategoriesAndAsksForADeviceReset) {
    Audio::SoundManager sound;
    sound.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
    Scenes::SceneManager scenes;
    // Set to 1 first, so that the 0 read afterwards can come from ApplyVolumes.
    scenes.m_bDeviceReady = 1;
    Variable::Preference preference;
    preference.bgmvolume = 0;
    preference.sevolume = 3;
    preference.voicevolume = 6;
    preference.ApplyVolumes();
    EXPECT_DOUBLE_EQ(sound.GetCategoryVolume(Audio::SoundKindBgm), 0.01);
    EXPECT_DOUBLE_EQ(sound.GetCategoryVolume(Audio::SoundKindSe), 0.61);
    EXPECT_DOUBLE_EQ(sound.GetCategoryVolume(Audio::SoundKindVoice), 1.0);
    EXPECT_EQ(scenes.m_bDeviceReady, 0);
}

}  // namespace

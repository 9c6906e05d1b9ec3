/*
 * Attaches a voice to a named layer of an object manager, then has the sound manager notify its
 * gain listeners once. Each follower records the positions it is given, so the length of its list
 * tells whether, and how often, it was reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/ObjectManager.h"
#include "tests/media/audio/SoundManagerFixture.h"

namespace {

// A character's lip-sync part: follows a voice's level.
class Listener : public Objects::Object, public Audio::SoundManager::IGainListener {
public:
    int OnGain(uint16_t, int32_t positionMs) override {
        positions.push_back(positionMs);
        return 0;
    }
    std::vector<int32_t> positions;
};

class AttachVoice : public AudioTest::SoundManagerFixture {};

TEST_F(AttachVoice, EveryFollowerOfTheNamedLayerFollowsTheSound) {
    Add(Audio::SoundKindVoice, "a001");
    Objects::ObjectManager manager;
    auto* left = new Listener();
    auto* right = new Listener();
    auto* elsewhere = new Listener();
    manager.Add(left, Objects::Layers::CharacterLeft);
    manager.Add(right, Objects::Layers::CharacterLeft);
    // A plain object in the same layer is no gain listener and has to be passed over.
    manager.Add(new Objects::Object(), Objects::Layers::CharacterLeft);
    manager.Add(elsewhere, Objects::Layers::CharacterRight);

    manager.AttachVoiceToLayer("立ち絵左", "a001");
    // An empty name and a mere part of the layer's name must attach nothing further.
    manager.AttachVoiceToLayer("", "a001");
    manager.AttachVoiceToLayer("左", "a001");
    m_manager.NotifyGainListeners();
    EXPECT_EQ(left->positions.size(), 1u);
    EXPECT_EQ(right->positions.size(), 1u);
    EXPECT_TRUE(elsewhere->positions.empty());

    // The fixture's sound manager outlives the local object manager, so the listeners are taken
    // off before the test ends.
    for (Listener* listener : {left, right, elsewhere}) m_manager.RemoveGainListener(listener);
}

}  // namespace

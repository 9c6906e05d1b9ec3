// The message board over the story: its picture's fade in, its hold of three seconds or as long as its
// sound lasts, the fade out and the return, input that cuts the hold short and only the hold, a missing
// picture, and the messageboard command handing its picture and sound to the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "game/scenes/MessageBoardScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/ScreenWorld.h"
#include "tests/support/StoryWorld.h"

namespace {

using Scenes::MessageBoardScene;
using TestSupport::RgbNear;

constexpr uint32_t kNotice = 0xFFE0C080u;

class MessageBoard : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        Put("Texture\\UI\\notice.png",
            TestSupport::MakeImage(640, 480, [](int, int) { return kNotice; }).EncodePng());
        Register<MessageBoardScene>("MessageBoardScene");
        m_story = new TestSupport::RecordingScene("story", m_journal);
        m_scenes->m_pCurrentScene = m_story;
    }

    MessageBoardScene* CallBoard(const std::string& sound, const std::string& picture = "notice") {
        auto* board = dynamic_cast<MessageBoardScene*>(m_scenes->CreateScene("MessageBoardScene"));
        EXPECT_NE(board, nullptr);
        board->Setup(sound, picture);
        m_scenes->CallScene(board, m_story);
        return board;
    }
    // A frame of 16 ms, with the mixer playing that long and the sound timer releasing what ended.
    void SoundFrame() {
        std::vector<int16_t> out(706 * 2);
        m_sound->Mixer()->Mix(out.data(), 706);
        m_sound->TimerProc();
        Frame();
    }
    int Alpha(const MessageBoardScene* board) const { return board->picture->m_pVertex->m_alpha; }
    // Frames until the board is no longer current; how many it took.
    int FramesUntilReturned(const MessageBoardScene* board, int limit) {
        int frames = 0;
        while (Current() == board && frames < limit) {
            SoundFrame();
            ++frames;
        }
        return frames;
    }

    std::vector<std::string> m_journal;
    TestSupport::RecordingScene* m_story = nullptr;
};

TEST_F(MessageBoard, WithoutASoundItFadesInOver51FramesHoldsThreeSecondsAndFadesOutOver51) {
    MessageBoardScene* board = CallBoard("");
    ASSERT_NE(board->picture, nullptr);
    EXPECT_EQ(board->phase, MessageBoardScene::FadingIn);
    EXPECT_TRUE(board->soundName.empty());

    Frames(25);
    EXPECT_EQ(Alpha(board), 125);
    const uint32_t half = Picture().Pixel(320, 240);
    EXPECT_TRUE(RgbNear(half, 0xFF6E5E3Eu, 6)) << std::hex << half;  // half the notice over black
    Frames(26);
    EXPECT_EQ(board->phase, MessageBoardScene::Holding);
    EXPECT_TRUE(RgbNear(Picture().Pixel(320, 240), kNotice));
    const uint32_t heldFrom = board->holdStartedAt;

    // 3000 ms are not enough: the hold ends on the first frame after them.
    while (m_clock.Now() + 16 - heldFrom <= 3000) Frame();
    EXPECT_EQ(board->phase, MessageBoardScene::Holding);
    Frame();
    EXPECT_EQ(board->phase, MessageBoardScene::FadingOut);
    EXPECT_EQ(FramesUntilReturned(board, 100), 51);
    EXPECT_EQ(Current(), m_story);
    EXPECT_TRUE(RgbNear(Picture().Pixel(320, 240), TestSupport::kBlack));
}

TEST_F(MessageBoard, ASoundOfTenSecondsHoldsThePictureUntilItHasEnded) {
    PutSound(Audio::SoundKindSe, "paper", 441000);
    MessageBoardScene* board = CallBoard("paper");
    EXPECT_EQ(board->soundName, "paper");
    EXPECT_TRUE(IsPlaying("paper"));
    while (board->phase == MessageBoardScene::FadingIn) SoundFrame();
    const uint32_t heldFrom = board->holdStartedAt;
    while (m_clock.Now() - heldFrom < 6000) SoundFrame();
    EXPECT_EQ(board->phase, MessageBoardScene::Holding);
    EXPECT_TRUE(m_sound->IsLoaded("paper"));
    int frames = 0;
    while (board->phase == MessageBoardScene::Holding && frames++ < 1000) SoundFrame();
    EXPECT_FALSE(m_sound->IsLoaded("paper"));
    // Ten seconds of sound from the call, the fade-in's 51 frames of it before the hold.
    EXPECT_GE(m_clock.Now() - heldFrom, 9000u);
    EXPECT_LE(m_clock.Now() - heldFrom, 9600u);
    EXPECT_EQ(FramesUntilReturned(board, 100), 51);
}

TEST_F(MessageBoard, AClickOrKeyDuringTheFadeInDoesNothingAndWhileShownStartsTheFadeOut) {
    for (const bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "key" : "click");
        MessageBoardScene* board = CallBoard("");
        Frames(10);
        const auto press = [&] {
            if (withKey) {
                m_devices->Press(Platform::Dik::Return);
                Frame();
                m_devices->Release(Platform::Dik::Return);
                Frame();
            } else {
                Click(320, 240, 0);
            }
        };
        press();
        EXPECT_EQ(board->phase, MessageBoardScene::FadingIn);
        while (board->phase == MessageBoardScene::FadingIn) Frame();
        Frames(3);
        press();
        EXPECT_EQ(board->phase, MessageBoardScene::FadingOut);
        EXPECT_LT(m_clock.Now() - board->holdStartedAt, 3000u);
        EXPECT_LE(FramesUntilReturned(board, 100), 51);
        EXPECT_EQ(Current(), m_story);
        Frame();
    }
}

TEST_F(MessageBoard, AMissingPictureIsReportedAndTheStoryGetsItsTurnBackAtOnce) {
    TestSupport::LogCapture log;
    PutSound(Audio::SoundKindSe, "paper", 441000);
    MessageBoardScene* board = CallBoard("paper", "no_such_notice");
    EXPECT_EQ(board->picture, nullptr);
    EXPECT_TRUE(board->soundName.empty());  // nothing to show, nothing to hear
    EXPECT_FALSE(m_sound->IsLoaded("paper"));
    EXPECT_TRUE(log.Contains("no_such_notice"));
    Frame();
    EXPECT_EQ(Current(), m_story);

    // A screen that was never prepared has nothing to show either.
    auto* unprepared = m_scenes->CreateScene("MessageBoardScene");
    m_scenes->CallScene(unprepared, m_story);
    Frame();
    EXPECT_EQ(Current(), m_story);
}

// The command through the real conductor: the screen gets the picture and the sound the script names,
// and the story goes on once it has returned.
class MessageBoardCommand : public TestSupport::StoryWorld {};

TEST_F(MessageBoardCommand, HandsItsPictureAndSoundToTheScreenAndTheStoryGoesOnAfterIt) {
    PutPicture("UI\\letter.png", 320, 180, kNotice);
    PutSound(Audio::SoundKindSe, "paper", 4410);
    m_scenes->m_sceneFactories["MessageBoardScene"] = []() -> Scenes::Scene* {
        return new MessageBoardScene();
    };
    EXPECT_EQ(Run("<messageboard image=\"letter\" se=\"paper\">\n次のページ<pb>\n"),
              Scenario::StateSceneWait);
    auto* board = dynamic_cast<MessageBoardScene*>(m_scenes->m_pCurrentScene);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->picture, nullptr);
    EXPECT_EQ(board->soundName, "paper");
    EXPECT_TRUE(m_sound->IsLoaded("paper"));
    Frames(60);
    EXPECT_TRUE(RgbNear(Picture().Pixel(160, 90), kNotice));
    board->OnLeftButtonDown({10, 10});
    for (int frame = 0; frame < 100 && m_scenes->m_pCurrentScene != &Story(); ++frame) Frame();
    ASSERT_EQ(m_scenes->m_pCurrentScene, &Story());
    Frames(3);
    EXPECT_NE(Story().m_conductor.stateId, Scenario::StateSceneWait);
    EXPECT_FALSE(m_sound->IsLoaded("paper"));  // the board's sound went with it
}

}  // namespace

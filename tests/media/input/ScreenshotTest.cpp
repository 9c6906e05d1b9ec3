// F10 with the debug window on writes the game picture to Module/Capture/, named by the local time.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <regex>

#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/input/InputManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/Image.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/FakeInputDevices.h"

namespace {

namespace fs = std::filesystem;

// SetUp leaves one finished frame of known colours on screen and a working input manager. The
// tests then drive keys through the fake devices and judge the result by the files on disk.
class Screenshot : public TestSupport::DrawingFixture {
protected:
    Screenshot() : DrawingFixture(1024, 576) {}

    void SetUp() override {
        DrawingFixture::SetUp();
        fs::create_directories(m_temp.Path() /
                               "Module");  // the executable's folder; Capture is made on demand
        // The last path component stands for the executable, so captures are looked for beside it,
        // in Module/Capture.
        m_files = std::make_unique<IO::FileManager>(m_temp.Folder() + "Module/FennaFenna");
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        // The raw pointer is taken before the move empties devices; the tests press keys through
        // it afterwards.
        m_keys = devices.get();
        ASSERT_TRUE(m_input.Initialize(std::move(devices)));
        // A finished frame: red on the left, the top row white, so orientation and size show.
        Drawing::TextureBoard* left = m_manager->CreateBoard(512, 576, 0);
        // Four equal corners give a flat opaque red over x 0 to 511; the right half keeps the
        // black background.
        left->SetCornerColors(0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 1);
        Drawing::TextureBoard* top = m_manager->CreateBoard(1024, 1, 0);
        // The white row comes after the red board, so it wins where they overlap, at (0, 0) for
        // instance.
        Render({left, top});
    }

    // One press and release of F10, a frame each.
    void PressF10() {
        // Press and release need an Update each: a key that goes down and up between two polls
        // gives no event at all.
        m_keys->Press(Platform::Dik::F10);
        m_input.Update();
        m_keys->Release(Platform::Dik::F10);
        m_input.Update();
    }

    // A missing folder counts as no captures, because directory_iterator throws on a path that
    // does not exist. The order of the result is unspecified.
    std::vector<fs::path> Captures() const {
        std::vector<fs::path> files;
        const fs::path folder = m_temp.Path() / "Module" / "Capture";
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    Setting::SettingManager m_settings;
    std::unique_ptr<IO::FileManager> m_files;
    Input::InputManager m_input;
    // Not owned; set in SetUp, and valid only while the fake devices live.
    TestSupport::FakeInputDevices* m_keys = nullptr;
};

// Gives 14 digits, such as 20140309123456, which fit the buffer with their terminator.
std::string LocalStamp(std::time_t when) {
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", std::localtime(&when));
    return text;
}

TEST_F(Screenshot, WithTheDebugWindowOffF10WritesNothing) {
    m_settings.System.DebugWindow = 0;
    PressF10();
    EXPECT_TRUE(Captures().empty());
}

TEST_F(Screenshot, WithTheDebugWindowOnTheReleaseOfF10WritesTheGamePicture) {
    m_settings.System.DebugWindow = 1;
    m_keys->Press(Platform::Dik::F10);
    m_input.Update();
    EXPECT_TRUE(Captures().empty());  // the press alone writes nothing

    // The clock may tick over during the capture, so the name may carry the second before or after
    // it: 123459 or 123500, for example.
    const std::time_t before = std::time(nullptr);
    m_keys->Release(Platform::Dik::F10);
    m_input.Update();
    const std::time_t after = std::time(nullptr);

    const std::vector<fs::path> files = Captures();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // regex_match has to cover the whole name, so a prefix, a suffix or another extension fails.
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]{14}\\.png"))) << name;
    EXPECT_TRUE(name == LocalStamp(before) + ".png" || name == LocalStamp(after) + ".png") << name;

    Platform::Image image;
    ASSERT_TRUE(Platform::Image::LoadFile(files[0].string(), &image));
    EXPECT_EQ(image.Width(), 1024);
    EXPECT_EQ(image.Height(), 576);
    // Upside down, this pixel would come from the bottom row, which is red on the left.
    EXPECT_EQ(image.Pixel(0, 0), 0xFFFFFFFFu);  // the top row at the top
    EXPECT_EQ(image.Pixel(10, 300), 0xFFFF0000u);
    EXPECT_EQ(image.Pixel(900, 300), 0xFF000000u);
}

// The name comes from the platform's local time, also when the system cannot tell the time.
TEST_F(Screenshot, TheNameIsThePlatformsLocalTime) {
    m_settings.System.DebugWindow = 1;
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and prints as 03.
    std::tm spring{};
    spring.tm_year = 2014 - 1900;
    spring.tm_mon = 2;
    spring.tm_mday = 9;
    spring.tm_hour = 12;
    spring.tm_min = 34;
    spring.tm_sec = 56;
    struct Case {
        const char* what;
        std::tm now;
        const char* name;
    };
    // A zeroed tm is year 1900, month 01, day 00, hence 19000100000000.
    const Case cases[] = {
        {"a spring day", spring, "20140309123456.png"},
        {"no time known", std::tm{}, "19000100000000.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::SetLocalTimeSource([&c] { return c.now; });
        PressF10();
        // The lambda holds c by reference, so the source is cleared before c goes out of scope.
        Platform::SetLocalTimeSource({});
        EXPECT_TRUE(fs::exists(m_temp.Path() / "Module" / "Capture" / c.name));
    }
    // Two files for two rounds: each F10 wrote exactly one, and the names did not collide.
    EXPECT_EQ(Captures().size(), 2u);
}

TEST_F(Screenshot, OtherKeysWriteNothing) {
    // With the debug window on, only the choice of key can keep the folder empty.
    m_settings.System.DebugWindow = 1;
    for (int code : {Platform::Dik::F9, Platform::Dik::F11, Platform::Dik::Return}) {
        m_keys->Press(code);
        m_input.Update();
        m_keys->Release(code);
        m_input.Update();
    }
    EXPECT_TRUE(Captures().empty());
}

}  // namespace

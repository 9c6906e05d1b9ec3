// What the built sample game shows, checked on the real program: the glossary pop-up's text inside its
// frame, every page of the sample's scripts inside its text box, the choice boxes' labels inside their
// boxes and readable on them, the opening's own movies, and a staff roll that is never a still black
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/variable/PlayData.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/objects/SelectBoxParts.h"
#include "engine/objects/SelectObject.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/TipsBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Image.h"
#include "engine/platform/MovieDecoder.h"
#include "engine/platform/TextCodec.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/EndingScene.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SampleGameProgram.h"

namespace {

namespace fs = std::filesystem;

struct Rect {
    int left, top, right, bottom;
    bool Holds(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
    }
};

// The square a letter's glyph fills: its em, from the letter's top-left corner, on the screen.
Rect GlyphRect(const Objects::Text& text, const Objects::TextLetter& letter) {
    const int x = static_cast<int>(text.m_x + text.m_offsetX) + letter.m_x;
    const int y = static_cast<int>(text.m_y + text.m_offsetY) + letter.m_y;
    return {x, y, x + letter.m_size, y + letter.m_size};
}

std::string Shown(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

// Relative luminance of a colour, as the contrast of text on its ground is judged.
double Luminance(uint32_t argb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) +
           0.0722 * channel(argb & 0xFF);
}
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class SampleScreens : public testing::Test {
protected:
    void Start(const std::string& script, const std::string& text) {
        TestSupport::CopySampleGame(m_program.game,
                                    {{"StartSceneName", "TestScene"}, {"StartScriptFile", script}});
        if (!text.empty())
            m_program.game.Write("Resource/Scenario/" + script + ".qm",
                                 text);  // the literal is already CP932
        ASSERT_NO_FATAL_FAILURE(m_program.Start(m_program.game));
    }
    void TearDown() override { m_program.Stop(); }

    void Frame(uint32_t milliseconds = 20) {
        m_clock.Advance(milliseconds);
        m_program.RunOnce();
    }
    bool FramesUntil(const std::function<bool()>& done, int frames, uint32_t milliseconds = 20) {
        for (int i = 0; i < frames && !done(); ++i) Frame(milliseconds);
        return done();
    }
    Scenes::Scene* Current() const { return Scenes::SceneManager::instance->m_pCurrentScene; }
    Scenes::FennaFennaScenarioScene* Story() const {
        return dynamic_cast<Scenes::FennaFennaScenarioScene*>(Current());
    }
    bool PageShown() const {
        const Scenes::FennaFennaScenarioScene* story = Story();
        if (story == nullptr || story->m_conductor.stateId != Scenario::StateTextWait) return false;
        const Objects::TextBox* box = story->GetCurrentTextBox();
        return box != nullptr && box->m_transitionState == Objects::TextBox::kShown &&
               box->m_messageText.IsAllShown() != 0;
    }
    Platform::Image Picture() const {
        Platform::Image picture;
        Drawing::DirectXGraphics::instance->CaptureScreenImage(&picture);
        return picture;
    }

    Platform::ManualClock m_clock{1000};
    TestSupport::SampleGameProgram m_program;
};

TEST_F(SampleScreens, TheGlossaryPopUpShowsItsWordAndExplanationInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(Start("test_tips", "<tips name=\"辞書03\">星見丘</tips>と呼ばれている。<pb>\n"));
    ASSERT_TRUE(FramesUntil([&] { return PageShown(); }, 400));
    Objects::TextBox* box = Story()->GetCurrentTextBox();
    ASSERT_FALSE(box->m_tipsRegions.empty());
    const auto& region = box->m_tipsRegions.begin()->second;
    m_program.Click((region.left + region.right) / 2, (region.top + region.bottom) / 2, [this] { Frame(); });
    Objects::TipsBox& tips = Story()->m_tipsBox;
    ASSERT_TRUE(FramesUntil([&] { return tips.m_state == Objects::TipsBox::kOpen; }, 10));

    ASSERT_FALSE(tips.m_layout.m_children.empty());
    Objects::Object* frame = tips.m_layout.m_children.front();
    const Rect inside{static_cast<int>(frame->m_x), static_cast<int>(frame->m_y),
                      static_cast<int>(frame->m_x) + frame->GetWidth(),
                      static_cast<int>(frame->m_y) + frame->GetHeight()};
    for (const Objects::Text* text : {&tips.m_title, &tips.m_explanation}) {
        ASSERT_FALSE(text->m_letters.empty());
        for (const auto& letter : text->m_letters)
            EXPECT_TRUE(inside.Holds(GlyphRect(*text, *letter)))
                << Shown(GlyphRect(*text, *letter)) << " leaves the frame " << Shown(inside);
    }
}

// Each page of every script of the sample, laid out by the program's own text commands in the text box
// the page is written into: its letters stay in the box's text area (from where the text starts to the
// right end of the box's buttons, and above its lower row of buttons), with the longest names the name
// entry takes, and no line reaches into the next.
TEST_F(SampleScreens, EveryPageOfTheSampleScriptsStaysInsideItsTextBox) {
    ASSERT_NO_FATAL_FAILURE(Start("prologue", ""));
    ASSERT_TRUE(FramesUntil([&] { return Story() != nullptr; }, 20));
    Scenes::FennaFennaScenarioScene* story = Story();
    story->m_conductor.Stop();
    Variable::PlayData::instance->givenName = "あいうえお";
    Variable::PlayData::instance->familyName = "かきくけこ";

    const std::set<std::string> textCommands = {"name",      "letter",     "ruby",        "/ruby",  "font",
                                                "/font",     "color",      "/color",      "tips",   "/tips",
                                                "monologue", "/monologue", "textboxtype", "textbox"};
    const auto area = [](Objects::TextBox& box) {
        Rect r{static_cast<int>(box.m_messageText.m_x), static_cast<int>(box.m_messageText.m_y), 0, 1 << 20};
        for (Objects::Object* part : box.m_mainLayout.m_children) {
            if (dynamic_cast<Controls::Button*>(part) == nullptr) continue;
            r.right = std::max(r.right, static_cast<int>(part->m_x) + part->GetWidth());
            if (part->m_y > box.m_messageText.m_y) r.bottom = std::min(r.bottom, static_cast<int>(part->m_y));
        }
        return r;
    };

    int pages = 0;
    const fs::path folder = m_program.game.Path() / "Resource" / "Scenario";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".qm") continue;
        const std::string script = entry.path().stem().string();
        SCOPED_TRACE(script);
        Scenario::ElementCollector queue;
        Scenario::ScenarioParser parser(&queue);
        ASSERT_TRUE(parser.Open(script));
        for (const auto& [name, box] : story->m_textBoxes) box->ClearPage();
        while (true) {
            const int more = parser.ParseNext();
            while (Scenario::Element* element = queue.Pop()) {
                std::unique_ptr<Scenario::Element> owned(element);
                if (element->name == "pb") {
                    Objects::TextBox* box = story->GetCurrentTextBox();
                    ASSERT_NE(box, nullptr);
                    ++pages;
                    const Rect inside = area(*box);
                    const Objects::DecorativeText& text = box->m_messageText;
                    for (size_t i = 0; i < text.m_letters.size(); ++i) {
                        const Rect glyph = GlyphRect(text, *text.m_letters[i]);
                        EXPECT_TRUE(inside.Holds(glyph))
                            << "line " << element->line << ": letter " << i << " at " << Shown(glyph)
                            << " leaves " << Shown(inside) << " in \""
                            << Platform::TextCodec::Cp932ToUtf8(text.m_text) << "\"";
                        for (size_t j = 0; j < text.m_letters.size(); ++j) {
                            if (text.m_letters[j]->m_y <= text.m_letters[i]->m_y) continue;
                            EXPECT_LE(glyph.bottom, GlyphRect(text, *text.m_letters[j]).top)
                                << "line " << element->line << ": letters " << i << " and " << j
                                << " overlap";
                        }
                    }
                    box->ClearPage();
                    continue;
                }
                if (textCommands.count(element->name) == 0) continue;
                if (Scenario::ScriptCommand* command =
                        Scenario::CommandManager::instance->Find(element->name))
                    command->Execute(story, element);
            }
            if (more == 0) break;
        }
    }
    EXPECT_GT(pages, 40) << "the sample's story was read";
}

TEST_F(SampleScreens, TheChoiceBoxesLabelsSitInsideTheirBoxesAndStandOutFromThem) {
    ASSERT_NO_FATAL_FAILURE(Start("test_choice",
                                  "<select>\n"
                                  "<case value=\"フェンナと公園へ行く\" block=\"a\">\n"
                                  "<case value=\"ミラと図書室へ行く\" block=\"a\">\n"
                                  "</select>\n"
                                  "<block name=\"a\">\n"
                                  "おわり<pb>\n"));
    Objects::SelectObject* menu = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            menu = Story() != nullptr ? Story()->m_conductor.GetCurrentChoiceMenu() : nullptr;
            return menu != nullptr && menu->GetState() == Objects::SelectObject::kOpen;
        },
        400));
    ASSERT_EQ(menu->m_boxes.size(), 2u);
    Frame();
    const Platform::Image picture = Picture();
    for (size_t i = 0; i < menu->m_boxes.size(); ++i) {
        SCOPED_TRACE(i);
        Objects::SelectBoxParts& box = *menu->m_boxes[i];
        Controls::Button* button = box.GetButton();
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(box.m_caption.m_letters.empty());
        for (const auto& letter : box.m_caption.m_letters) {
            const Rect glyph = GlyphRect(box.m_caption, *letter);
            for (const auto& [x, y] :
                 {std::pair{glyph.left, glyph.top}, std::pair{glyph.right, glyph.top},
                  std::pair{glyph.left, glyph.bottom}, std::pair{glyph.right, glyph.bottom}})
                EXPECT_TRUE(button->HitTest({x, y}))
                    << "a label's letter at " << Shown(glyph) << " leaves its box";
        }
        // The box's ground just before the label against the label's own colour (white when the box is
        // lit, grey otherwise): as plain to read as large text must be.
        const Rect first = GlyphRect(box.m_caption, *box.m_caption.m_letters.front());
        const uint32_t ground = picture.Pixel(first.left - 12, (first.top + first.bottom) / 2);
        const uint32_t label = static_cast<int>(i) == menu->m_focus ? 0xFFFFFFFFu : 0xFFA0A0A0u;
        EXPECT_GE(Contrast(ground, label), 3.0) << std::hex << "ground 0x" << ground;
    }
}

TEST_F(SampleScreens, TheLogoAndTheOpeningAreTheSamplesOwnMoviesAndTheOpeningHasSound) {
    const fs::path movies = fs::path(QUELMAR_BINARY_DIR) / "game" / "Resource" / "Movie";
    // A picture from the middle of a movie; the movies are still pictures set in motion, so a point of
    // the picture says which it is.
    const auto middle = [](const fs::path& path, Platform::MovieDecoder& movie,
                           std::vector<uint8_t>* picture) {
        std::string error;
        if (!movie.Open(path.string(), 48000, &error)) return false;
        const int64_t half = movie.DurationMs() / 2;
        while (movie.Decode() != Platform::MovieDecoder::Output::End)
            if (movie.PictureTimeMs() >= half) {
                picture->assign(movie.Picture(), movie.Picture() + movie.Width() * movie.Height() * 4);
                return true;
            }
        return false;
    };
    const auto pixel = [](const std::vector<uint8_t>& bgra, int width, int x, int y) {
        const uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
        return 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    };
    {
        Platform::MovieDecoder logo;
        std::vector<uint8_t> picture;
        ASSERT_TRUE(middle(movies / "Torvane_logo.dat", logo, &picture));
        // The gold star in the middle over the dark night ground; no colour bars.
        const uint32_t star = pixel(picture, logo.Width(), 512, 230);
        EXPECT_GT((star >> 16) & 0xFF, 200u) << std::hex << star;
        EXPECT_GT((star >> 8) & 0xFF, 180u) << std::hex << star;
        for (const auto& [x, y] :
             {std::pair{40, 40}, std::pair{980, 40}, std::pair{40, 530}, std::pair{980, 530}})
            EXPECT_LT(Luminance(pixel(picture, logo.Width(), x, y)), 0.02) << x << ", " << y;
    }
    {
        Platform::MovieDecoder opening;
        std::vector<uint8_t> picture;
        ASSERT_TRUE(middle(movies / "opening.dat", opening, &picture));
        EXPECT_TRUE(opening.HasAudio());
        EXPECT_GE(opening.DurationMs(), 5000);
        // The night sky over the hill, darker at the top than at the horizon.
        EXPECT_LT(Luminance(pixel(picture, opening.Width(), 512, 10)), 0.05);
        EXPECT_LT(Luminance(pixel(picture, opening.Width(), 512, 10)),
                  Luminance(pixel(picture, opening.Width(), 512, 300)));
    }
}

// The roll from its first page to its closing card: at every moment something of the staff roll is on
// the screen, and the whole ending fits its song.
TEST_F(SampleScreens, TheStaffRollIsNeverAStillBlackScreenAndFitsItsSong) {
    ASSERT_NO_FATAL_FAILURE(Start("test_ending", "<ending>\nおわり<pb>\n"));
    ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<Scenes::EndingScene*>(Current()) != nullptr; }, 200));
    constexpr uint32_t kStep = 100;  // ms a frame
    int frames = 0;
    int darkest = 1 << 30;
    int darkestAt = -1;
    while (dynamic_cast<Scenes::EndingScene*>(Current()) != nullptr && frames < 1200) {
        Frame(kStep);
        ++frames;
        // From the end of the change of screens' fade-in, every half second.
        if (frames * kStep < 2000 || frames % 5 != 0 ||
            dynamic_cast<Scenes::EndingScene*>(Current()) == nullptr)
            continue;
        const Platform::Image picture = Picture();
        int lit = 0;
        for (int y = 0; y < picture.Height(); y += 2)
            for (int x = 0; x < picture.Width(); x += 2)
                if (Luminance(picture.Pixel(x, y)) > 0.2) ++lit;
        if (lit < darkest) {
            darkest = lit;
            darkestAt = frames;
        }
    }
    EXPECT_EQ(dynamic_cast<Scenes::EndingScene*>(Current()), nullptr) << "the roll returned to the story";
    // The three seconds of the closing picture, the roll, the four seconds on its last card.
    EXPECT_LE(frames * kStep, 3000u + 52000u + 4000u + 2000u);
    EXPECT_GT(darkest, 200) << "a black screen " << darkestAt * kStep << " ms into the ending";
}

}  // namespace

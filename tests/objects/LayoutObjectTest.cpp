// Layout files written by the qmlay writer and read back into layouts: every record kind, damaged and
// hostile files, part lookup and insertion, the order in which input reaches the parts, and drawing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/objects/Animation.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/LayoutLoader.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "engine/platform/DirectInputKeys.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ResourceTree.h"
#include "tools/common/BinaryWriter.h"

namespace {

using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::MakeImage;

// Bytes of a button file whose four states share one cell, so a change of state does not alter
// what is drawn. The name given here is what a button keeps when its layout record names no
// instance.
std::string ButtonFile(const char* name, int width = 40, int height = 20) {
    const std::string cell = "[0, 0, " + std::to_string(width) + ", " + std::to_string(height) + "]";
    return TestSupport::ObjectFileBytes(std::string(R"({"type": "button", "name": ")") + name +
                                        R"(", "image": "button.png", "cells": {"normal": )" + cell +
                                        R"(, "hover": )" + cell + R"(, "decided": )" + cell +
                                        R"(, "disabled": )" + cell + "}}");
}

// The object files the layouts below name, in a resource tree of their own.
class Layouts : public testing::Test {
protected:
    // The layouts name these files without a folder; the record's type decides where they are
    // looked for, Object\Accessory for an accessory and Object\UI for a button or scrollbar.
    void SetUp() override {
        m_tree.Put("Object\\UI\\ok.qmobj", ButtonFile("from_file"));
        m_tree.Put("Object\\UI\\bar.qmobj",
                   TestSupport::ObjectFileBytes(R"({"type": "scrollbar", "name": "bar",
          "image": "bar.png", "vertical": 1, "minimum": 0, "maximum": 100,
          "cells": {"track": [0, 0, 16, 120], "knob": [16, 0, 16, 16], "knobPressed": [32, 0, 16, 16]}})"));
        m_tree.Put("Object\\Accessory\\bird.qmobj", TestSupport::ObjectFileBytes(R"({"type": "accessory",
          "name": "bird", "image": "bird.png", "hotSpot": [0, 0], "cell": [0, 0, 8, 8],
          "animations": [{"name": "wing", "position": [0, 0], "frames": [{"duration": 0, "cell": [8, 0, 8, 8]},
                                                                         {"duration": 0, "cell": [16, 0, 8, 8]}]}]})"));
    }

    // Putting the same name again replaces the earlier file, which the loops below rely on when
    // they rewrite one layout for each case.
    void PutLayout(const std::string& name, const std::string& bytes) {
        m_tree.Put("Layout\\" + name + ".qmlay", bytes);
    }
    // LayoutLoader takes this full path, while LayoutObject::Load takes the bare name and finds
    // the file itself.
    std::string LayoutPath(const std::string& name) {
        return m_tree.Files().GetPath(IO::FileManager::Layout) + name + ".qmlay";
    }
    static std::vector<std::string> Names(const std::vector<Objects::Object*>& children) {
        std::vector<std::string> names;
        for (const Objects::Object* child : children) names.push_back(child->m_name);
        return names;
    }

    TestSupport::ResourceTree m_tree{0};
};

// The numbers differ within each record, so two values read in the wrong order cannot pass
// unnoticed.
const char* const kEveryKind = R"({"records": [
  {"x": 10, "y": 20, "type": "board", "name": "back", "image": "frame.png", "cell": [1, 2, 30, 40]},
  {"x": 30, "y": 40, "type": "accessory", "file": "bird.qmobj"},
  {"x": 50, "y": 60, "type": "button", "file": "ok.qmobj#ok"},
  {"x": 70, "y": 80, "type": "scrollbar", "file": "bar.qmobj"}]})";

TEST_F(Layouts, EveryRecordKindReadsBackAtItsPlace) {
    PutLayout("every", TestSupport::LayoutFileBytes(kEveryKind));
    Objects::LayoutObject layout;
    layout.Load("every");
    ASSERT_EQ(layout.m_children.size(), 4u);
    auto* board = dynamic_cast<Objects::BoardObject*>(layout.m_children[0]);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_name, "back");
    EXPECT_EQ(board->m_imageName, "UI\\frame.png");
    EXPECT_EQ(board->m_board.m_u, 1);
    EXPECT_EQ(board->m_board.m_v, 2);
    EXPECT_EQ(board->m_board.m_width, 30);
    EXPECT_EQ(board->m_board.m_height, 40);
    auto* accessory = dynamic_cast<Controls::Accessory*>(layout.m_children[1]);
    ASSERT_NE(accessory, nullptr);
    EXPECT_EQ(accessory->m_name, "bird");
    EXPECT_EQ(accessory->m_parts.size(), 1u);
    // Initialised after its position was set: the line of motion starts there.
    EXPECT_EQ(accessory->m_startX, 30.0f);
    auto* button = dynamic_cast<Controls::Button*>(layout.m_children[2]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_name, "ok");
    auto* bar = dynamic_cast<Controls::Scrollbar*>(layout.m_children[3]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_maximum, 100);
    const float expected[4][2] = {{10, 20}, {30, 40}, {50, 60}, {70, 80}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.m_children[i]->m_x, expected[i][0]) << i;
        EXPECT_EQ(layout.m_children[i]->m_y, expected[i][1]) << i;
    }
    // A second load appends.
    layout.Load("every");
    // Loading does not clear the layout first, so a caller who wants a fresh one has to empty it
    // with Finalize.
    EXPECT_EQ(layout.m_children.size(), 8u);
}

// With the Pack setting on, the layout and the object files it names come from the archives.
TEST(PackedLayouts, ALayoutAndItsObjectFilesAreReadFromTheArchives) {
    // This tree is built with Pack on, so the test cannot use the fixture's, and it is finished
    // after the last file and before the first load.
    TestSupport::ResourceTree tree(1);
    tree.Put("Object\\UI\\ok.qmobj", ButtonFile("from_file"));
    tree.Put("Layout\\packed.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
      {"x": 1, "y": 2, "type": "board", "name": "back", "image": "frame.png", "cell": [0, 0, 4, 4]},
      {"x": 3, "y": 4, "type": "button", "file": "ok.qmobj#ok"}]})"));
    tree.Finish();
    Objects::LayoutObject layout;
    layout.Load("packed");
    ASSERT_EQ(layout.m_children.size(), 2u);
    EXPECT_EQ(layout.m_children[1]->m_name, "ok");
    EXPECT_EQ(layout.m_children[1]->m_x, 3.0f);
}

TEST_F(Layouts, AccessoriesStartTheirAnimationsOverLoopingAndVisible) {
    PutLayout("every", TestSupport::LayoutFileBytes(kEveryKind));
    Objects::LayoutObject layout;
    layout.Load("every");
    auto* accessory = dynamic_cast<Controls::Accessory*>(layout.FindPart("bird"));
    ASSERT_NE(accessory, nullptr);
    auto* wing = dynamic_cast<Objects::Animation*>(accessory->m_parts.at(0));
    ASSERT_NE(wing, nullptr);
    // All four fields are moved away from their starting values first, so a reset that forgot one
    // of them would be seen.
    wing->m_frameIndex = 1;
    wing->m_frameCounter = 3;
    wing->m_visible = 0;
    wing->m_mode = Objects::Animation::Finished;
    layout.ResetAccessories();
    EXPECT_EQ(wing->m_frameIndex, 0);
    EXPECT_EQ(wing->m_frameCounter, 0);
    EXPECT_EQ(wing->m_visible, 1);
    EXPECT_EQ(wing->m_mode, Objects::Animation::Looping);
}

TEST_F(Layouts, AButtonTakesTheInstanceNameAfterTheFirstHashes) {
    struct Case {
        const char* stored;
        const char* name;
    };
    // Hashes directly after the file name are skipped as a run and the rest is the name, so ##ok
    // gives ok and #a#b gives a#b. When nothing follows, the name from the object file stays.
    const Case cases[] = {
        {"ok.qmobj#ok", "ok"},      {"ok.qmobj##ok", "ok"},  {"ok.qmobj", "from_file"},
        {"ok.qmobj#", "from_file"}, {"ok.qmobj#a#b", "a#b"},
    };
    for (const Case& c : cases) {
        PutLayout("named",
                  TestSupport::LayoutFileBytes(std::string(R"({"records": [{"x": 0, "y": 0, "type": "button",
          "file": ")") + c.stored + R"("}]})"));
        std::vector<Objects::Object*> children;
        EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("named"), children), 1) << c.stored;
        EXPECT_EQ(Names(children), std::vector<std::string>{c.name}) << c.stored;
        // The loader hands over raw pointers in the vector, and the caller deletes them; the tests
        // of damaged files do so after a failed load too.
        for (Objects::Object* child : children) delete child;
    }
}

TEST_F(Layouts, AnEmptyLayoutLoadsWithNoChildren) {
    PutLayout("empty", TestSupport::LayoutFileBytes(R"({"records": []})"));
    std::vector<Objects::Object*> children;
    // Returning 1 with no children tells an empty layout from a missing file, which returns 0 and
    // adds nothing to the vector.
    EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("empty"), children), 1);
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("missing"), children), 0);
    // A file of 0xFF bytes is no layout at all (its count reads as -1), and says so.
    PutLayout("ff", std::string(256, '\xff'));
    EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("ff"), children), 0);
    EXPECT_TRUE(children.empty());
    // The settings instance is shared by the tests in this process, so the flag is put to 0 again
    // at the end; left on, it would change what later tests log.
    Setting::SettingManager::instance->System.DebugWindow = 1;
    TestSupport::LogCapture log;
    Objects::LayoutObject layout;
    layout.Load("ff");
    EXPECT_TRUE(log.Contains("layout object initialize error(" + LayoutPath("ff") + ")"));
    Setting::SettingManager::instance->System.DebugWindow = 0;
}

TEST_F(Layouts, AnUnknownRecordEndsTheLayoutKeepingWhatCameBeforeAndIsLoggedOnlyWithTheDebugWindow) {
    std::string bytes = TestSupport::LayoutFileBytes(R"({"records": [
      {"x": 0, "y": 0, "type": "board", "name": "a", "image": "a.png", "cell": [0, 0, 4, 4]},
      {"x": 0, "y": 0, "type": "button", "file": "ok.qmobj#b"}]})");
    // The count sits in the first four bytes, low byte first, so this changes it from 2 to 3.
    bytes[0] = 3;  // one more record, of a type no layout knows
    ToolSupport::BinaryWriter text;
    text.Int(2);
    text.Pair(0, 0);
    text.String("text");
    text.String("hello");
    PutLayout("text", bytes + text.Bytes());
    // What is loaded is the same with the flag on and off; the log line is what differs.
    for (int debugWindow : {1, 0}) {
        Setting::SettingManager::instance->System.DebugWindow = debugWindow;
        TestSupport::LogCapture log;
        Objects::LayoutObject layout;
        layout.Load("text");
        EXPECT_EQ(Names(layout.m_children), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(log.Contains("layout object initialize error(" + LayoutPath("text") + ")"),
                  debugWindow == 1);
    }
    Setting::SettingManager::instance->System.DebugWindow = 0;
}

// Cut anywhere, a layout keeps exactly the records that were whole before the cut (the sanitizer
// build checks that nothing of the cut record leaks).
TEST_F(Layouts, ALayoutCutAtAnyByteKeepsTheWholeRecordsBeforeTheCut) {
    const std::string bytes = TestSupport::LayoutFileBytes(kEveryKind);
    // Where each record ends, found by writing the layout one record longer at a time.
    std::vector<size_t> ends;
    const nlohmann::json every = nlohmann::json::parse(kEveryKind);
    for (size_t n = 1; n <= every["records"].size(); ++n) {
        nlohmann::json first = {{"records", nlohmann::json::array()}};
        for (size_t i = 0; i < n; ++i) first["records"].push_back(every["records"][i]);
        // Records are appended after a count of fixed width, so the size of a file with n records
        // is also the place where record n ends in the full file.
        ends.push_back(ToolSupport::WriteLayoutFile(first).size());
    }
    ASSERT_EQ(ends.back(), bytes.size());
    // Stops one byte short of the full file, so every length here is a damaged file and must
    // return 0, even a cut exactly between two records, because the count still promises four.
    for (size_t length = 0; length < bytes.size(); ++length) {
        PutLayout("cut", bytes.substr(0, length));
        std::vector<Objects::Object*> children;
        EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("cut"), children), 0) << length;
        // Counts the ends at or before the cut: at ends[1] two records are whole, one byte earlier
        // just one.
        size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= length) ++whole;
        EXPECT_EQ(children.size(), whole) << length;
        for (Objects::Object* child : children) delete child;
    }
}

TEST_F(Layouts, HugeCountsAndNamesThatLeaveTheirFolderFailCleanly) {
    std::string huge = TestSupport::LayoutFileBytes(kEveryKind);
    // Read low byte first, these bytes are 0x7FFFFFFF, a count of 2147483647. The four real
    // records are read, then the data ends, so the load returns 0 and keeps those four.
    huge.replace(0, 4, "\xFF\xFF\xFF\x7F");
    PutLayout("huge", huge);
    std::vector<Objects::Object*> children;
    EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("huge"), children), 0);
    EXPECT_EQ(children.size(), 4u);
    for (Objects::Object* child : children) delete child;

    TestSupport::LogCapture log;
    // Four ways out of the folder, one for each record kind: steps up in an image name, steps up
    // in an object file name, a path from the root and a drive letter. Each is refused while
    // loading, before an object reaches the vector.
    for (const char* record :
         {R"({"x": 0, "y": 0, "type": "board", "name": "a", "image": "..\\..\\a.png", "cell": [0, 0, 4, 4]})",
          R"({"x": 0, "y": 0, "type": "button", "file": "..\\..\\UI\\ok.qmobj#ok"})",
          R"({"x": 0, "y": 0, "type": "accessory", "file": "/tmp/bird.qmobj"})",
          R"({"x": 0, "y": 0, "type": "scrollbar", "file": "C:\\bar.qmobj"})"}) {
        PutLayout("escape", TestSupport::LayoutFileBytes(std::string(R"({"records": [)") + record + "]}"));
        std::vector<Objects::Object*> none;
        EXPECT_EQ(Objects::LayoutLoader().Load(LayoutPath("escape"), none), 0) << record;
        EXPECT_TRUE(none.empty()) << record;
    }
    EXPECT_TRUE(log.Contains("resource name rejected"));
}

// A plain object that is no control, so input passes it by.
Objects::Object* Named(const char* name) {
    auto* object = new Objects::Object();
    object->m_name = name;
    return object;
}

TEST_F(Layouts, PartsAreFoundByNameAndInsertedAfterANamedPart) {
    struct Case {
        const char* after;
        std::vector<std::string> order;
    };
    // An unknown or empty name to insert after means the end of the list, the same place as naming
    // the last part.
    const Case cases[] = {
        {"b", {"a", "b", "x", "c"}},
        {"nobody", {"a", "b", "c", "x"}},
        {"", {"a", "b", "c", "x"}},
        {"c", {"a", "b", "c", "x"}},
    };
    for (const Case& c : cases) {
        Objects::LayoutObject layout;
        // AddPart gives the part its first argument as name, replacing old, and takes the object
        // over, so the test does not delete it.
        for (const char* name : {"a", "b", "c"}) layout.AddPart(name, Named("old"), "");
        layout.AddPart("x", Named("old"), c.after);
        EXPECT_EQ(Names(layout.m_children), c.order) << c.after;
    }
    Objects::LayoutObject layout;
    // Two parts share a name on purpose: the exact search returns the earlier one, and a mere
    // beginning such as tbU finds nothing. The partial search accepts any piece of the name, so an
    // empty piece matches the first part.
    for (const char* name : {"tbU_save", "tbU_load", "tbU_save"}) layout.AddPart(name, Named(""), "");
    EXPECT_EQ(layout.FindPart("tbU_save"), layout.m_children[0]);
    EXPECT_EQ(layout.FindPart("tbU"), nullptr);
    EXPECT_EQ(layout.FindPartByPartialName("load"), layout.m_children[1]);
    EXPECT_EQ(layout.FindPartByPartialName(""), layout.m_children[0]);
    EXPECT_EQ(layout.FindPartByPartialName("quit"), nullptr);
}

// A control that writes every input it hears to a shared journal.
class Recorder : public Controls::Control {
public:
    // The journal is not owned and has to outlive the control; the tests declare it before the
    // layout, so it is destroyed after it.
    Recorder(std::vector<std::string>* journal, std::string tag)
        : m_journal(journal), m_tag(std::move(tag)) {}
    void Initialize() override {}
    void Finalize() override {}
    void Draw() override {}
    void OnLeftButtonDown(const Input::Point&) override { Note("press"); }
    void OnLeftButtonUp(const Input::Point&) override { Note("release"); }
    void OnRightButtonDown(const Input::Point&) override { Note("right-press"); }
    void OnRightButtonUp(const Input::Point&) override { Note("right-release"); }
    void OnWheel(int) override { Note("wheel"); }
    void OnMouseMove(const Input::Point&) override { Note("move"); }
    void OnKeyDown(int) override { Note("key-down"); }
    void OnKeyUp(int) override { Note("key-up"); }

private:
    void Note(const char* what) { m_journal->push_back(std::string(what) + " " + m_tag); }
    std::vector<std::string>* m_journal;
    std::string m_tag;
};

TEST_F(Layouts, APressReachesThePartsFirstToLastAndEverythingElseLastToFirst) {
    std::vector<std::string> journal;
    Objects::LayoutObject layout;
    layout.AddPart("1", new Recorder(&journal, "1"), "");
    layout.AddPart("picture", Named(""), "");  // not a listener: skipped
    layout.AddPart("2", new Recorder(&journal, "2"), "");
    layout.AddPart("3", new Recorder(&journal, "3"), "");
    struct Case {
        const char* input;
        std::function<void()> send;
        std::vector<std::string> heard;
    };
    const Input::Point at{5, 5};
    // The inputs go one after another through the same layout, and the journal is cleared before
    // each, so its entries show the order for that input alone. Parts added later are drawn on
    // top, so for a release the topmost part is told first.
    const Case cases[] = {
        {"press", [&] { layout.OnLeftButtonDown(at); }, {"press 1", "press 2", "press 3"}},
        {"release", [&] { layout.OnLeftButtonUp(at); }, {"release 3", "release 2", "release 1"}},
        {"right press",
         [&] { layout.OnRightButtonDown(at); },
         {"right-press 3", "right-press 2", "right-press 1"}},
        {"right release",
         [&] { layout.OnRightButtonUp(at); },
         {"right-release 3", "right-release 2", "right-release 1"}},
        {"wheel", [&] { layout.OnWheel(-120); }, {"wheel 3", "wheel 2", "wheel 1"}},
        {"move", [&] { layout.OnMouseMove(at); }, {"move 3", "move 2", "move 1"}},
        {"key down", [&] { layout.OnKeyDown(28); }, {"key-down 3", "key-down 2", "key-down 1"}},
        {"key up", [&] { layout.OnKeyUp(28); }, {"key-up 3", "key-up 2", "key-up 1"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.send();
        EXPECT_EQ(journal, c.heard) << c.input;
    }
}

// A control whose press handler rebuilds the layout it is in, as a screen may on a click.
class Rebuilder : public Controls::Control {
public:
    explicit Rebuilder(std::function<void()> onPress) : m_onPress(std::move(onPress)) {}
    void Initialize() override {}
    void Finalize() override {}
    void Draw() override {}
    // The callback may delete this control, so the call has to stay the last thing done here;
    // reading a member after it would touch freed memory.
    void OnLeftButtonDown(const Input::Point&) override { m_onPress(); }

private:
    std::function<void()> m_onPress;
};

TEST_F(Layouts, APartThatLeavesTheLayoutWhileInputIsPassedOnIsNotToldAnyMore) {
    std::vector<std::string> journal;
    Objects::LayoutObject layout;
    // The first part empties the layout (deleting itself and the others) when pressed.
    layout.AddPart("closer", new Rebuilder([&] { layout.Finalize(); }), "");
    layout.AddPart("2", new Recorder(&journal, "2"), "");
    // Part 2 is deleted by the press on the part before it, so passing the press on must look
    // again at what is still in the layout. Walking on over the old list would reach a deleted
    // object.
    layout.OnLeftButtonDown({1, 1});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(layout.m_children.empty());

    // A part added meanwhile hears the next input, not this one.
    layout.AddPart("adder", new Rebuilder([&] { layout.AddPart("new", new Recorder(&journal, "new"), ""); }),
                   "");
    layout.AddPart("3", new Recorder(&journal, "3"), "");
    // The list is adder, 3 when the press starts and adder, 3, new afterwards. The new part misses
    // the press, and the release, which runs from last to first, reaches it before 3.
    layout.OnLeftButtonDown({1, 1});
    EXPECT_EQ(journal, std::vector<std::string>{"press 3"});
    journal.clear();
    layout.OnLeftButtonUp({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"release new", "release 3"}));
}

// Real pictures: the same layouts drawn and clicked in a hidden window.
class LayoutFrames : public TestSupport::DrawingFixture {
protected:
    // The base sets up drawing first; then the pictures that the buttons and boards load are
    // stored, and one button file per letter, each button named like its file.
    void SetUp() override {
        DrawingFixture::SetUp();
        m_tree.Put("Texture\\UI\\button.png", MakeImage(40, 20, [](int, int) { return kWhite; }).EncodePng());
        m_tree.Put("Texture\\UI\\red.png", MakeImage(20, 20, [](int, int) { return kRed; }).EncodePng());
        m_tree.Put("Texture\\UI\\blue.png", MakeImage(20, 20, [](int, int) { return kBlue; }).EncodePng());
        for (const char* name : {"a", "b", "c"})
            m_tree.Put(std::string("Object\\UI\\") + name + ".qmobj", ButtonFile(name));
    }

    // Takes the JSON text and converts it, unlike the PutLayout of the other fixture, which takes
    // finished bytes so that damaged files can be stored too.
    void PutLayout(const std::string& name, const std::string& json) {
        m_tree.Put("Layout\\" + name + ".qmlay", TestSupport::LayoutFileBytes(json));
    }

    TestSupport::ResourceTree m_tree{0};
};

struct DecideJournal {
    // Runs when a button reports a decision, with the button as sender, so the journal shows both
    // which buttons decided and in what order.
    void Decided(Controls::Control* sender) { order.push_back(sender->m_name); }
    std::vector<std::string> order;
};

// Every button of `layout` shown, each decision noted in `journal`.
void ShowAndJournal(Objects::LayoutObject& layout, DecideJournal& journal) {
    for (Objects::Object* child : layout.m_children) {
        // The cast is unchecked, so the layout must hold nothing but buttons.
        auto* button = static_cast<Controls::Button*>(child);
        button->m_alpha = 255;
        // The delegate points at the journal, which has to live for as long as the buttons can be
        // clicked.
        button->AddHandler(Controls::Decided, new Utility::Delegate<DecideJournal, Controls::Control>(
                                                  &journal, &DecideJournal::Decided));
    }
}

TEST_F(LayoutFrames, OverlappingButtonsAreDecidedLastLoadedFirstAndADisabledOneHearsNothing) {
    PutLayout("three", R"({"records": [{"x": 10, "y": 10, "type": "button", "file": "a.qmobj"},
                                       {"x": 20, "y": 15, "type": "button", "file": "b.qmobj"},
                                       {"x": 30, "y": 20, "type": "button", "file": "c.qmobj"}]})");
    Objects::LayoutObject layout;
    layout.Load("three");
    ASSERT_EQ(layout.m_children.size(), 3u);
    DecideJournal journal;
    ShowAndJournal(layout, journal);
    // With 40x20 buttons the three cover x 10..49, 20..59 and 30..69 and y 10..29, 15..34 and
    // 20..39, so (35, 25) lies on all of them. A press reaches a first, but the decision falls on
    // release, which goes from c back to a.
    const Input::Point overlap{35, 25};
    layout.OnLeftButtonDown(overlap);
    layout.OnLeftButtonUp(overlap);
    EXPECT_EQ(journal.order, (std::vector<std::string>{"c", "b", "a"}));

    auto* disabled = static_cast<Controls::Button*>(layout.FindPart("b"));
    // The first click went through this button too, so its state is set by hand; the check at the
    // end then shows that neither the move nor the click changed it.
    disabled->m_state = Controls::Button::Normal;
    disabled->m_enabled = 0;
    journal.order.clear();
    layout.OnMouseMove(overlap);
    layout.OnLeftButtonDown(overlap);
    layout.OnLeftButtonUp(overlap);
    EXPECT_EQ(journal.order, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(disabled->m_state, Controls::Button::Normal);
    EXPECT_EQ(disabled->m_hover, 0);
}

TEST_F(LayoutFrames, TheArrowsWalkTheButtonsThatTakeAClickRoundAndEnterDecidesTheOneWalkedTo) {
    PutLayout("three", R"({"records": [{"x": 10, "y": 10, "type": "button", "file": "a.qmobj"},
                                       {"x": 10, "y": 40, "type": "button", "file": "b.qmobj"},
                                       {"x": 10, "y": 70, "type": "button", "file": "c.qmobj"}]})");
    Objects::LayoutObject layout;
    layout.Load("three");
    ASSERT_EQ(layout.m_children.size(), 3u);
    DecideJournal journal;
    ShowAndJournal(layout, journal);
    // Gives the name of the focused button, or none when there is no focus, so that a failed check
    // prints a readable name.
    const auto focused = [&] {
        const Controls::Button* button = layout.FocusedButton();
        return button != nullptr ? button->m_name : std::string("none");
    };
    auto* a = static_cast<Controls::Button*>(layout.FindPart("a"));
    auto* b = static_cast<Controls::Button*>(layout.FindPart("b"));
    // Nothing is focused until an arrow: Enter decides nothing, other keys are not taken.
    EXPECT_FALSE(layout.HandleFocusKey(Platform::Dik::Return));
    EXPECT_FALSE(layout.HandleFocusKey(Platform::Dik::Space));
    // With nothing focused, Up starts at the last button. Right then steps forward from c and
    // comes round to a.
    EXPECT_TRUE(layout.HandleFocusKey(Platform::Dik::Up));
    EXPECT_EQ(focused(), "c");
    EXPECT_TRUE(layout.HandleFocusKey(Platform::Dik::Right));
    EXPECT_EQ(focused(), "a");
    EXPECT_EQ(a->m_state, Controls::Button::Hover);
    // A disabled button is passed over, and the one left shows its normal cell again.
    b->m_enabled = 0;
    layout.HandleFocusKey(Platform::Dik::Down);
    EXPECT_EQ(focused(), "c");
    EXPECT_EQ(a->m_state, Controls::Button::Normal);
    EXPECT_TRUE(layout.HandleFocusKey(Platform::Dik::NumpadEnter));
    // Back from c the walk passes b again and stops at a, so the two Enter keys decide c and then
    // a.
    layout.HandleFocusKey(Platform::Dik::Left);
    EXPECT_TRUE(layout.HandleFocusKey(Platform::Dik::Return));
    EXPECT_EQ(journal.order, (std::vector<std::string>{"c", "a"}));
    // The pointer takes over: Enter decides nothing until an arrow again.
    layout.OnMouseMove(Input::Point{500, 500});
    // The point lies on none of the buttons: the move itself drops the focus, not a hit on another
    // button.
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(layout.HandleFocusKey(Platform::Dik::Return));
    EXPECT_EQ(journal.order.size(), 2u);
}

TEST_F(LayoutFrames, PartsAreDrawnInOrderAtTheLayoutsPlaceWithItsAlpha) {
    PutLayout(
        "two",
        R"({"records": [{"x": 0, "y": 0, "type": "board", "name": "red", "image": "red.png", "cell": [0, 0, 20, 20]},
                                     {"x": 10, "y": 0, "type": "board", "name": "blue", "image": "blue.png", "cell": [0, 0, 20, 20]}]})");
    Objects::LayoutObject layout;
    layout.Load("two");
    layout.m_x = 50;
    layout.m_y = 40;
    layout.m_alpha = 255;
    auto frame = [&] {
        BeginFrame(kBlack);
        layout.Draw();
        return EndFrame();
    };
    // At (50, 40) red covers x 50..69 and blue x 60..79, both y 40..59. So 55 is red alone, 65 is
    // shared and 45 is outside the layout.
    Platform::Image image = frame();
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(55, 45), kRed));
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(65, 45), kBlue));  // drawn later, on top
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(45, 45), kBlack));

    // A part with its own alpha keeps it; a hidden one is drawn at alpha 0, and shows at the layout's
    // alpha once visible again.
    Objects::Object* red = layout.FindPart("red");
    Objects::Object* blue = layout.FindPart("blue");
    red->m_ownAlpha = 1;
    red->m_alpha = 255;
    blue->m_visible = 0;
    // The layout is now fully transparent, so red can show only through its own alpha. At x = 65
    // red appears where blue was, since blue is hidden.
    layout.m_alpha = 0;
    image = frame();
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(55, 45), kRed));
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(65, 45), kRed));
    EXPECT_EQ(blue->m_alpha, 0);
    blue->m_visible = 1;
    layout.m_alpha = 255;
    image = frame();
    // Drawing is what passes the layout's alpha on: blue, which has no alpha of its own, goes from
    // 0 back to 255.
    EXPECT_EQ(blue->m_alpha, 255);
    EXPECT_TRUE(TestSupport::RgbNear(image.Pixel(65, 45), kBlue));
}

}  // namespace

// Object files written by the qmobj writer and read back by the object loader: every field of every
// type, damaged and hostile files, and the character patch folder.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/io/FileManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"
#include "engine/objects/controls/Scrollbar.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/ResourceTree.h"
#include "tests/support/SchemaDataBase.h"
#include "tools/common/BinaryWriter.h"

namespace {

using nlohmann::json;

// Positions and cells differ between the entries, so swapped or shifted fields show up. It also
// holds the edge cases: negative coordinates, a duration of 0 and an animation without frames. The
// damage tests below start from the same description.
const char* const kCharacter = R"({
  "type": "character", "name": "hero", "image": "hero.png", "hotSpot": [100, 20],
  "body": [0, 0, 64, 96],
  "faces":  [{"name": "smile", "position": [10, 12], "cells": [[64, 0, 16, 8]]},
             {"name": "angry", "position": [11, 13], "cells": [[80, 0, 16, 8]]}],
  "eyes":   [{"name": "eyes0", "position": [20, 30], "cells": [[64, 8, 16, 4], [64, 12, 16, 4], [64, 16, 16, 4]]}],
  "cheeks": [{"name": "red", "position": [5, 40], "cells": [[96, 0, 8, 8]]},
             {"name": "pale", "position": [6, 41], "cells": [[104, 0, 8, 8]]}],
  "mouths": [{"name": "m", "position": [28, 50], "cells": [[64, 20, 8, 4], [72, 20, 8, 4], [80, 20, 8, 4]]}],
  "back":   [{"name": "hair", "position": [0, -4], "frames": [{"duration": 3, "cell": [0, 100, 10, 10]},
                                                            {"duration": 0, "cell": [10, 100, 10, 10]}]}],
  "front":  [{"name": "sweat", "position": [-10, 5], "frames": [{"duration": 1, "cell": [20, 100, 20, 6]}]},
             {"name": "blush", "position": [3, 4], "frames": []}]
})";

// A cell is written as u, v, width, height: [64, 0, 16, 8] is a 16 by 8 piece taken from (64, 0)
// of the image.
void ExpectCell(const json& cell, const Objects::Board& board, const std::string& what) {
    EXPECT_EQ(board.m_u, cell[0].get<int>()) << what;
    EXPECT_EQ(board.m_v, cell[1].get<int>()) << what;
    EXPECT_EQ(board.m_width, cell[2].get<int>()) << what;
    EXPECT_EQ(board.m_height, cell[3].get<int>()) << what;
}

void ExpectParts(const json& parts, const std::vector<std::unique_ptr<Objects::BodyParts>>& loaded,
                 const std::string& what) {
    // The sizes are asserted before the loop because the loaded list is indexed by the
    // description's count; a shorter list would be read past its end. The order of the entries has
    // to match as well.
    ASSERT_EQ(loaded.size(), parts.size()) << what;
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& part = parts[i];
        EXPECT_EQ(loaded[i]->m_name, part["name"].get<std::string>()) << what;
        EXPECT_EQ(loaded[i]->m_x, part["position"][0].get<int>()) << what;
        EXPECT_EQ(loaded[i]->m_y, part["position"][1].get<int>()) << what;
        ASSERT_EQ(loaded[i]->m_cells.size(), part["cells"].size()) << what;
        for (size_t c = 0; c < part["cells"].size(); ++c)
            ExpectCell(part["cells"][c], *loaded[i]->m_cells[c], what);
    }
}

// Does for animations what ExpectParts does for body parts, with frames in place of plain cells:
// each frame adds a duration to its cell.
void ExpectAnimations(const json& animations, const std::vector<std::unique_ptr<Objects::Animation>>& loaded,
                      const std::string& what) {
    ASSERT_EQ(loaded.size(), animations.size()) << what;
    for (size_t i = 0; i < animations.size(); ++i) {
        const json& animation = animations[i];
        EXPECT_EQ(loaded[i]->m_name, animation["name"].get<std::string>()) << what;
        // Read as float to compare like with like; whole numbers this small are exact in a float,
        // so plain equality is enough.
        EXPECT_EQ(loaded[i]->m_x, animation["position"][0].get<float>()) << what;
        EXPECT_EQ(loaded[i]->m_y, animation["position"][1].get<float>()) << what;
        ASSERT_EQ(loaded[i]->m_frames.size(), animation["frames"].size()) << what;
        for (size_t f = 0; f < animation["frames"].size(); ++f) {
            EXPECT_EQ(loaded[i]->m_frames[f]->m_duration, animation["frames"][f]["duration"].get<int>())
                << what;
            ExpectCell(animation["frames"][f]["cell"], loaded[i]->m_frames[f]->m_cell, what);
        }
    }
}

// Fixture that goes through real files: a test gives bytes, they are stored in the resource tree,
// and a fresh ObjectLoader reads them back by path. A null result means the loader refused the
// file.
class ObjectLoading : public testing::Test {
protected:
    // Writes the bytes below the object folder and loads them.
    std::unique_ptr<Objects::Object> LoadBytes(const std::string& relative, const std::string& bytes) {
        // Several tests reuse one name in a loop, so a later Put has to replace the earlier
        // contents.
        m_tree.Put("Object\\" + relative, bytes);
        Objects::ObjectLoader loader;
        // The loader returns a raw pointer that the caller must delete, so it goes straight into a
        // unique_ptr.
        return std::unique_ptr<Objects::Object>(loader.Load(ObjectFolder() + relative));
    }

    // Callers append the relative path directly, so the folder has to come with its closing
    // separator.
    std::string ObjectFolder() { return m_tree.Files().GetPath(IO::FileManager::Object); }

    TestSupport::ResourceTree m_tree{0};
};

TEST_F(ObjectLoading, ACharacterReadsBackEveryFieldItWasWrittenWith) {
    const json description = json::parse(kCharacter);
    auto object = LoadBytes("Character\\hero.qmobj", TestSupport::ObjectFileBytes(kCharacter));
    // The cast checks that the type text in the file led to the right class; a null object gives a
    // null cast, so one assertion covers both.
    auto* character = dynamic_cast<Objects::Character*>(object.get());
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->m_name, "hero");
    EXPECT_EQ(character->m_imageName, "hero.png");
    // Only the hot spot's x is negated.
    EXPECT_EQ(character->m_offsetX, -100.0f);
    // From the hot spot [100, 20] the offsets become -100 and 20.
    EXPECT_EQ(character->m_offsetY, 20.0f);
    ExpectCell(description["body"], character->m_body, "body");
    ExpectParts(description["faces"], character->m_faceParts.m_parts, "faces");
    ExpectParts(description["eyes"], character->m_eyes.m_parts, "eyes");
    ExpectParts(description["cheeks"], character->m_cheeks.m_parts, "cheeks");
    ExpectParts(description["mouths"], character->m_mouth.m_parts, "mouths");
    ExpectAnimations(description["back"], character->m_backAnimations, "back");
    ExpectAnimations(description["front"], character->m_frontAnimations, "front");
    // Initialised: the first animation of each list shows, the others wait.
    EXPECT_EQ(character->m_backAnimations[0]->m_visible, 1);
    EXPECT_EQ(character->m_frontAnimations[0]->m_visible, 1);
    // Blush is the second entry of its list, so it is loaded but hidden.
    EXPECT_EQ(character->m_frontAnimations[1]->m_visible, 0);
}

TEST_F(ObjectLoading, EmptyListsLoadAsEmpty) {
    // Eyes, cheeks, mouths and both animation lists are left out of the description. The loader
    // refuses a file that ends early, so the writer has to put a count of 0 for each of them.
    auto object = LoadBytes("Character\\bare.qmobj", TestSupport::ObjectFileBytes(R"({
      "type": "character", "name": "bare", "image": "b.png", "hotSpot": [0, 0], "body": [0, 0, 8, 8],
      "faces": [{"name": "f", "position": [0, 0], "cells": [[0, 0, 1, 1]]}]})"));
    auto* character = dynamic_cast<Objects::Character*>(object.get());
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->m_faceParts.m_parts.size(), 1u);
    EXPECT_TRUE(character->m_cheeks.m_parts.empty());
    EXPECT_TRUE(character->m_frontAnimations.empty());
}

TEST_F(ObjectLoading, TypesAreComparedExactlyAndUnknownOnesRefused) {
    std::string bytes = TestSupport::ObjectFileBytes(kCharacter);
    // A string is a 4-byte length followed by its characters, so index 4 is the first letter of
    // the type.
    bytes[4] = 'C';  // "Character"
    EXPECT_EQ(LoadBytes("Character\\capital.qmobj", bytes), nullptr);
    // Three kinds of nothing follow: a type of length 0, a file without any bytes, and a path
    // where no file exists. All have to end in null.
    ToolSupport::BinaryWriter empty;
    empty.String("");
    EXPECT_EQ(LoadBytes("Character\\empty.qmobj", empty.Bytes()), nullptr);
    EXPECT_EQ(LoadBytes("Character\\nothing.qmobj", ""), nullptr);
    Objects::ObjectLoader loader;
    EXPECT_EQ(loader.Load(ObjectFolder() + "Character\\missing.qmobj"), nullptr);
}

// A file cut anywhere short of its end is refused whole, and nothing read before the cut leaks
// (the sanitizer build checks that).
TEST_F(ObjectLoading, ACharacterCutAtAnyByteIsRefused) {
    const std::string bytes = TestSupport::ObjectFileBytes(kCharacter);
    // Runs from the empty file to one that lacks only its last byte, so the cut falls inside every
    // length, text, number and count in turn.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(LoadBytes("Character\\cut.qmobj", bytes.substr(0, length)), nullptr) << length;
    // The control: the full bytes load, so the refusals above come from the cuts.
    EXPECT_NE(LoadBytes("Character\\whole.qmobj", bytes), nullptr);
}

TEST_F(ObjectLoading, HugeCountsAndLengthsFailWithoutAllocatingForThem) {
    // A character with no parts, followed by one hostile value in each place a count or length sits.
    auto character = [](int32_t partCount, int32_t animationCount, int32_t frameCount, int32_t nameLength) {
        // Follows the file layout by hand, because the writer derives its counts from real lists
        // and could not be made to state a false one. The order of the calls is the format: type,
        // name, image, hot spot, body, four part lists, then the back and front animations.
        ToolSupport::BinaryWriter out;
        out.String("character");
        out.String("c");
        out.String("c.png");
        out.Pair(0, 0);
        for (int i = 0; i < 4; ++i) out.Int(0);  // body cell
        // The first of the four part lists; the loop below leaves the other three empty.
        out.Int(partCount);
        for (int i = 0; i < 3; ++i) out.Int(0);
        out.Int(animationCount);  // back animations
        // Only the length is written, with no characters after it. For 0 this is a complete empty
        // string; for any other value the reader is promised text that is not there.
        out.Int(nameLength);      // the first animation's name
        out.Pair(0, 0);
        out.Int(frameCount);
        out.Int(0);  // front animations
        return out.Bytes();
    };
    // The largest positive 32-bit signed value. It passes a check for negative counts, so the
    // loader has to measure it against what the file can hold.
    constexpr int32_t kHuge = 0x7FFFFFFF;
    // The control: one animation with an empty name and no frames is valid, so each null below is
    // due to the one value that was changed.
    EXPECT_NE(LoadBytes("Character\\sane.qmobj", character(0, 1, 0, 0)), nullptr);
    EXPECT_EQ(LoadBytes("Character\\animations.qmobj", character(0, kHuge, 0, 0)), nullptr);
    EXPECT_EQ(LoadBytes("Character\\frames.qmobj", character(0, 1, kHuge, 0)), nullptr);
    EXPECT_EQ(LoadBytes("Character\\name.qmobj", character(0, 1, 0, kHuge)), nullptr);
    // A negative length would turn into an enormous size if it were converted to an unsigned type
    // before being checked.
    EXPECT_EQ(LoadBytes("Character\\negative.qmobj", character(0, 1, 0, -1)), nullptr);
    EXPECT_EQ(LoadBytes("Character\\parts.qmobj", character(kHuge, 1, 0, 0)), nullptr);
}

// Every 32-bit value of a good file replaced by a huge one: whatever loads holds no more items than
// the bytes of the file could describe.
TEST_F(ObjectLoading, AHugeValueAnywhereNeverOutgrowsTheFile) {
    const std::string good = TestSupport::ObjectFileBytes(kCharacter);
    // Moves by one byte, not four, because the names have odd lengths and the numbers after them
    // do not sit at multiples of four.
    for (size_t at = 0; at + 4 <= good.size(); ++at) {
        std::string bytes = good;
        // These are the bytes of 0x7FFFFFFF, lowest first. None of them is zero, so the literal
        // counts as four characters and the file keeps its size.
        bytes.replace(at, 4, "\xFF\xFF\xFF\x7F");
        auto object = LoadBytes("Character\\patched.qmobj", bytes);
        auto* character = dynamic_cast<Objects::Character*>(object.get());
        // A refusal is a good outcome too. A huge value in a coordinate or a duration may still
        // load, and such objects go on to the count.
        if (character == nullptr) continue;
        // Counts each part, cell, animation and frame as one item.
        size_t items = 0;
        const Objects::CharacterBodyParts* lists[] = {&character->m_faceParts, &character->m_eyes,
                                                      &character->m_cheeks, &character->m_mouth};
        for (const Objects::CharacterBodyParts* parts : lists)
            for (const auto& part : parts->m_parts) items += 1 + part->m_cells.size();
        for (const auto* list : {&character->m_backAnimations, &character->m_frontAnimations})
            for (const auto& animation : *list) items += 1 + animation->m_frames.size();
        // An item takes at least 16 bytes in the file. A cell is four 32-bit numbers; a part or an
        // animation with an empty name is a length, a pair for the position and a count; a frame
        // is a cell and a duration. More items than size / 16 would therefore not have come from
        // the file.
        EXPECT_LE(items * 16, bytes.size()) << at;
    }
}

TEST_F(ObjectLoading, ANameThatLeavesItsFolderIsRefused) {
    TestSupport::LogCapture log;
    // The four forms are parent steps with backslashes, an absolute path, a drive letter, and a
    // path that first enters a folder and then climbs out: a/../../b.png goes one level down and
    // two up.
    for (const char* image : {"..\\..\\secret.png", "/etc/passwd", "C:\\x.png", "a/../../b.png"}) {
        // Only the image name is changed, so the rest of the file is known to load and the refusal
        // has to come from the name.
        json description = json::parse(kCharacter);
        description["image"] = image;
        EXPECT_EQ(LoadBytes("Character\\escape.qmobj", ToolSupport::WriteObjectFile(description)), nullptr)
            << image;
    }
    // The sound a button plays is looked for by its name below the sound folder.
    EXPECT_EQ(LoadBytes("UI\\escape.qmobj", TestSupport::ObjectFileBytes(R"({"type": "button", "name": "b",
      "image": "b.png", "sound": "..\\..\\..\\x",
      "cells": {"normal": [0, 0, 1, 1], "hover": [0, 0, 1, 1], "decided": [0, 0, 1, 1], "disabled": [0, 0, 1, 1]}})")),
              nullptr);
    EXPECT_TRUE(log.Contains("resource name rejected"));
}

// Adds a game database with the CharacterPatch variable to the loading fixture, and puts files
// called a.qmobj into three folders. They differ only in the object's name, so the name that comes
// back tells which folder was read.
class CharacterPatch : public ObjectLoading {
protected:
    void SetUp() override {
        TestSupport::OpenWithSchema(m_game, "gamedata");
        // The row has to be in the table before m_variables is initialised from this database.
        auto insert =
            SQLite::Prepare("INSERT INTO systemvariable (name, value) VALUES ('CharacterPatch', 0)", m_game);
        ASSERT_TRUE(insert);
        ASSERT_TRUE(insert->Execute());
        m_variables.Initialize(m_game);
        json original = json::parse(kCharacter);
        original["name"] = "original";
        json patched = original;
        patched["name"] = "patched";
        m_tree.Put("Object\\Character\\a.qmobj", ToolSupport::WriteObjectFile(original));
        m_tree.Put("Object\\PatchedCharacter\\a.qmobj", ToolSupport::WriteObjectFile(patched));
        // Holds the original under a folder that is not Character, to show that the variable
        // leaves other folders alone.
        m_tree.Put("Object\\Other\\a.qmobj", ToolSupport::WriteObjectFile(original));
    }

    std::string NameLoaded(const std::string& path) {
        // A new loader for each call, so nothing carries over between values of the variable. A
        // refused or absent file gives "(none)", which no stored object is called.
        Objects::ObjectLoader loader;
        std::unique_ptr<Objects::Object> object(loader.Load(path));
        return object ? object->m_name : "(none)";
    }

    SQLite::Connection m_game;
    // Declared after m_game, so it is destroyed first and does not outlive the connection it was
    // initialised with.
    Variable::SystemVariableManager m_variables;
};

TEST_F(CharacterPatch, ThePatchFolderReplacesTheCharacterFolderOnlyWhileTheVariableIsSet) {
    struct Case {
        int patch;
        const char* relative;
        const char* expected;
    };
    // With the variable at 1, Character\a.qmobj is read from PatchedCharacter\a.qmobj. The last
    // case asks for the patch folder by its own name, which works with the variable at 0.
    const Case cases[] = {
        {0, "Character\\a.qmobj", "original"},
        {1, "Character\\a.qmobj", "patched"},
        {1, "Other\\a.qmobj", "original"},
        {0, "PatchedCharacter\\a.qmobj", "patched"},
    };
    for (const Case& c : cases) {
        m_variables.SetValue("CharacterPatch", c.patch);
        EXPECT_EQ(NameLoaded(ObjectFolder() + c.relative), c.expected) << c.patch << " " << c.relative;
    }
    // b.qmobj is put into the plain folder only, so with the variable set a fallback to that
    // folder would return "hero".
    m_tree.Put("Object\\Character\\b.qmobj", ToolSupport::WriteObjectFile(json::parse(kCharacter)));
    m_variables.SetValue("CharacterPatch", 1);
    // The patched path alone is tried.
    EXPECT_EQ(NameLoaded(ObjectFolder() + "Character\\b.qmobj"), "(none)");
}

}  // namespace

namespace {

TEST_F(ObjectLoading, AnAccessoryReadsBackItsPictureHotSpotCellAndParts) {
    const char* const description = R"({
      "type": "accessory", "name": "bird", "image": "bird.png", "hotSpot": [8, 4], "cell": [1, 2, 30, 20],
      "animations": [{"name": "wing", "position": [3, -2],
                      "frames": [{"duration": 2, "cell": [30, 0, 10, 10]}, {"duration": 5, "cell": [40, 0, 10, 10]}]}]})";
    auto object = LoadBytes("Accessory\\bird.qmobj", TestSupport::ObjectFileBytes(description));
    auto* accessory = dynamic_cast<Controls::Accessory*>(object.get());
    ASSERT_NE(accessory, nullptr);
    const json expected = json::parse(description);
    EXPECT_EQ(accessory->m_name, "bird");
    EXPECT_EQ(accessory->m_image, "bird.png");
    // The hot spot [8, 4] follows the same rule as a character's: x changes its sign, y does not.
    EXPECT_EQ(accessory->m_offsetX, -8.0f);
    EXPECT_EQ(accessory->m_offsetY, 4.0f);
    ExpectCell(expected["cell"], accessory->m_cell, "cell");
    // ExpectAnimations takes a list of unique_ptr, while the accessory keeps raw pointers to the
    // base type. The parts are cast and wrapped for the length of the check only.
    std::vector<std::unique_ptr<Objects::Animation>> parts;
    for (Objects::Object* part : accessory->m_parts) {
        auto* animation = dynamic_cast<Objects::Animation*>(part);
        ASSERT_NE(animation, nullptr);
        parts.emplace_back(animation);
    }
    ExpectAnimations(expected["animations"], parts, "parts");
    // Without the release each part would be deleted twice. A failed assertion inside
    // ExpectAnimations leaves only that function, so this loop still runs.
    for (auto& part : parts) part.release();  // the accessory owns them
}

// The two texts after the cells are optional in a fixed order: the effect can stand alone, and the
// spare text follows it. A text that the file lacks has to read as empty.
TEST_F(ObjectLoading, AButtonReadsBackItsCellsAndItsOptionalTexts) {
    struct Case {
        const char* name;
        const char* tail;  // JSON members after the cells
        const char* effect;
        const char* spare;
    };
    const Case cases[] = {
        {"ends after the fourth cell", "", "", ""},
        {"with a decide effect", R"(, "effect": "zoom")", "zoom", ""},
        {"with both texts", R"(, "effect": "zoom", "spare": "kept")", "zoom", "kept"},
    };
    for (const Case& c : cases) {
        // The tail is joined in before the closing brace, so each case begins with a comma of its
        // own. The four cells differ in v (0, 20, 40, 60), which would show two of them swapped.
        const std::string description = std::string(R"({"type": "button", "name": "ok", "image": "ok.png",
          "sound": "se_ok", "cells": {"normal": [0, 0, 40, 20], "hover": [0, 20, 40, 20],
                                      "decided": [0, 40, 40, 20], "disabled": [0, 60, 40, 20]})") +
                                        c.tail + "}";
        auto object = LoadBytes("UI\\ok.qmobj", TestSupport::ObjectFileBytes(description));
        auto* button = dynamic_cast<Controls::Button*>(object.get());
        ASSERT_NE(button, nullptr) << c.name;
        const json cells = json::parse(description)["cells"];
        EXPECT_EQ(button->m_name, "ok") << c.name;
        EXPECT_EQ(button->m_image, "ok.png") << c.name;
        EXPECT_EQ(button->m_decideSound, "se_ok") << c.name;
        ExpectCell(cells["normal"], button->m_normalCell, c.name);
        ExpectCell(cells["hover"], button->m_hoverCell, c.name);
        ExpectCell(cells["decided"], button->m_decidedCell, c.name);
        ExpectCell(cells["disabled"], button->m_disabledCell, c.name);
        EXPECT_EQ(button->m_decideEffect, c.effect) << c.name;
        EXPECT_EQ(button->m_spareText, c.spare) << c.name;
    }
}

TEST_F(ObjectLoading, AScrollbarReadsBackItsAxisLimitsAndCells) {
    const char* const description = R"({"type": "scrollbar", "name": "bar", "image": "bar.png", "vertical": 1,
      "minimum": 4, "maximum": 300,
      "cells": {"track": [0, 0, 16, 320], "knob": [16, 0, 16, 24], "knobPressed": [32, 0, 16, 24]}})";
    auto object = LoadBytes("UI\\bar.qmobj", TestSupport::ObjectFileBytes(description));
    auto* bar = dynamic_cast<Controls::Scrollbar*>(object.get());
    ASSERT_NE(bar, nullptr);
    const json cells = json::parse(description)["cells"];
    EXPECT_EQ(bar->m_name, "bar");
    EXPECT_EQ(bar->m_image, "bar.png");
    EXPECT_EQ(bar->m_vertical, 1);
    EXPECT_EQ(bar->m_minimum, 4);
    EXPECT_EQ(bar->m_maximum, 300);
    // The description has no such member, so this checks the value the object has after loading
    // without one.
    EXPECT_EQ(bar->m_reversed, 0);
    ExpectCell(cells["track"], bar->m_trackCell, "track");
    ExpectCell(cells["knob"], bar->m_knobCell, "knob");
    ExpectCell(cells["knobPressed"], bar->m_knobPressedCell, "knobPressed");
}

// Cut anywhere before the end of its cells a button is refused; cut inside its optional texts it loads.
TEST_F(ObjectLoading, AControlFileCutShortIsRefusedUpToItsOptionalTail) {
    // Builds by hand the part of a button file that is required: type, name, image, sound and the
    // four cells. Its length is the point from which a cut file has to load.
    ToolSupport::BinaryWriter head;
    head.String("button");
    head.String("ok");
    head.String("ok.png");
    // The description below names no sound, which the file holds as an empty string.
    head.String("");
    // Four cells of four numbers, 0 to 15 in file order, matching the cells of the description.
    for (int i = 0; i < 16; ++i) head.Int(i);
    const std::string button =
        TestSupport::ObjectFileBytes(R"({"type": "button", "name": "ok", "image": "ok.png",
      "cells": {"normal": [0, 1, 2, 3], "hover": [4, 5, 6, 7], "decided": [8, 9, 10, 11], "disabled": [12, 13, 14, 15]},
      "effect": "zoom", "spare": "kept"})");
    // Makes sure the hand-built bytes really are the start of the written file; otherwise the
    // limit in the loop would be wrong.
    ASSERT_EQ(button.substr(0, head.Bytes().size()), head.Bytes());
    for (size_t length = 0; length < button.size(); ++length) {
        // The strings take 10 + 6 + 10 + 4 bytes and the cells 64, so the limit is 94: a cut at 93
        // is refused, one at 94 loads, and so does one in the middle of "zoom".
        const bool loads = length >= head.Bytes().size();
        EXPECT_EQ(LoadBytes("UI\\cut.qmobj", button.substr(0, length)) != nullptr, loads) << length;
    }
    // Scrollbars and accessories have no optional tail, so for them every length short of the
    // whole is refused.
    for (const char* description :
         {R"({"type": "scrollbar", "name": "b", "image": "b.png", "vertical": 0, "minimum": 0, "maximum": 9,
              "cells": {"track": [0, 0, 1, 1], "knob": [0, 0, 1, 1], "knobPressed": [0, 0, 1, 1]}})",
          R"({"type": "accessory", "name": "a", "image": "a.png", "hotSpot": [0, 0], "cell": [0, 0, 1, 1],
              "animations": [{"name": "p", "position": [0, 0], "frames": [{"duration": 1, "cell": [0, 0, 1, 1]}]}]})"}) {
        const std::string bytes = TestSupport::ObjectFileBytes(description);
        for (size_t length = 0; length < bytes.size(); ++length)
            EXPECT_EQ(LoadBytes("UI\\cut.qmobj", bytes.substr(0, length)), nullptr) << length << description;
    }
}

}  // namespace

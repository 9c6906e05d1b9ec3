/*
 * Exercises SettingManager by writing small preference folders to disk, loading them, and
 * comparing every field with the document they came from. PreferenceDocument builds the complete
 * XML, a test spoils or edits one spot, and LoadXml hands back whatever the load threw while the
 * caller's manager keeps its partly filled state. The table from Fields() then reads each field as
 * text, so one loop can check them against FileValues (what the file says) or DefaultOf (what an
 * unread field holds). The later tests leave LoadXml aside where they need pf.dat, a missing file,
 * the executable's folder or a watched temporary folder, and the last ones cut or damage the file
 * at many positions.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/archive/archive_exception.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <new>

#include "engine/core/io/FileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/platform/TextCodec.h"
#include "tests/core/setting/SettingFields.h"
#include "tests/support/PreferenceDocument.h"
#include "tests/support/TempDir.h"

namespace {

using Setting::SettingManager;
using SettingTest::Fields;
using TestSupport::PreferenceDocument;

// DescribeLoadFailure's result is compared with this byte for byte, and that result is in code
// page 932, as the tests that print it convert it with Cp932ToUtf8. The literal therefore has to
// reach the program in that code page as well.
const std::string kFirstSentence = "設定ファイルが不正です。修正してから再度起動してください。";

// A leaf's value as the field shows it: colours in decimal.
std::string Expected(const PreferenceDocument::Leaf& leaf) {
    // The fields show a colour as a decimal number, so "FF00AA11" becomes "4278233617" here.
    // std::stoul throws on a text without hex digits, so a document with an empty or wordy colour
    // cannot go through FileValues; ColourValues lists its expected numbers by hand for that
    // reason.
    if (leaf.kind == PreferenceDocument::Kind::Colour)
        return std::to_string(std::stoul(leaf.value, nullptr, 16));
    return leaf.value;
}

// The value a field has before anything is read.
std::string DefaultOf(const std::string& path) {
    // Built once, on the first call, and never loaded into, so it keeps the constructor's values
    // for all later calls.
    static const SettingManager defaults;
    for (const auto& field : Fields())
        if (field.path == path) return field.get(defaults);
    // Marks a path that the field table does not have, so a misspelt path shows up as "?" in a
    // failed comparison instead of passing for an empty text.
    return "?";
}

// Keys are full paths such as "System/GameFps" or "TextBox/TextBox/item#0/Type", so list entries
// stay apart by their index. Callers use at(), which throws for a path the document lacks, so a
// gap between the field table and the document ends the test loudly.
std::map<std::string, std::string> FileValues(const PreferenceDocument& doc) {
    std::map<std::string, std::string> values;
    for (const auto& leaf : doc.Leaves()) values[leaf.path] = Expected(leaf);
    return values;
}

// Gives the place of a top-level record in file order, which is also the order of loading. An
// unknown name yields the number of records, which sorts after all real ones.
size_t RecordIndex(const PreferenceDocument& doc, const std::string& record) {
    const auto& records = doc.root.children;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].name == record) return i;
    return records.size();
}

// Writes `xml` as the folder's Preference.xml and loads it; returns the exception the load threw.
std::exception_ptr LoadXml(SettingManager& manager, const std::string& xml) {
    // One folder for the whole program, so that the many loads here do not churn the shared
    // temporary folder that other tests watch.
    static const TestSupport::TempDir dir;
    // Each call replaces the file of the call before, so only the newest XML is there to be read.
    // No pf.dat is ever written to this folder; one would be preferred to the plain file.
    dir.Write("Preference.xml", xml);
    try {
        manager.LoadFromFolder(dir.Folder());
    } catch (...) {
        // Catches whatever type was thrown, so callers must still check that it is the archive
        // library's. The manager belongs to the caller and outlives the throw, which lets a test
        // look at the fields read before the fault. A null result means the load succeeded.
        return std::current_exception();
    }
    return nullptr;
}

TEST(SettingManagerTest, InstanceIsPublishedWhileTheManagerLives) {
    {
        SettingManager manager;
        EXPECT_EQ(SettingManager::instance, &manager);
    }
    // The inner block has ended by now, so the destructor has run and must have cleared the
    // pointer.
    EXPECT_EQ(SettingManager::instance, nullptr);
}

TEST(SettingManagerTest, EveryRecordStartsWithItsDefaults) {
    // Texts are empty and numbers 0, except the font switches (on) and the tip colour (opaque white).
    std::map<std::string, PreferenceDocument::Kind> kinds;
    for (const auto& leaf : PreferenceDocument::Complete().Leaves()) kinds[leaf.path] = leaf.kind;
    const SettingManager manager;
    for (const auto& field : Fields()) {
        const std::string& path = field.path;
        // Colours count as numbers here, since the field table shows them in decimal. at() throws
        // if the table names a path that the complete document does not contain.
        std::string expected = kinds.at(path) == PreferenceDocument::Kind::Text ? "" : "0";
        // The slash in front makes the whole element name match, not just the end of a longer one.
        if (path.ends_with("/WithShadow") || path.ends_with("/WithLine")) expected = "1";
        if (path == "Tips/TextBoxColor") expected = "4294967295";
        EXPECT_EQ(field.get(manager), expected) << path;
    }
    // The three lists are not part of the field table, so they are checked by hand.
    EXPECT_TRUE(manager.Voice.CharacterVoiceName.empty());
    EXPECT_TRUE(manager.Bgm.Bgm.empty());
    EXPECT_TRUE(manager.TextBox.TextBox.empty());
}

TEST(SettingManagerTest, CompleteFileFillsEveryField) {
    const PreferenceDocument doc = PreferenceDocument::Complete();
    SettingManager manager;
    ASSERT_EQ(LoadXml(manager, doc.Xml()), nullptr);

    const auto values = FileValues(doc);
    for (const auto& field : Fields()) {
        const auto found = values.find(field.path);
        ASSERT_NE(found, values.end()) << field.path << " is not in the file";
        EXPECT_EQ(field.get(manager), found->second) << field.path;
        // A field that the load skipped would otherwise go unnoticed when the file happens to hold
        // its default. The complete document must therefore give every field in the table a value
        // other than its default; a new number field with 0 in the document would fail here.
        EXPECT_NE(field.get(manager), DefaultOf(field.path)) << field.path << " kept its default";
    }
    // Every element of the file outside the lists reaches a field of the table above.
    std::map<std::string, bool> known;
    for (const auto& field : Fields()) known[field.path] = true;
    for (const auto& leaf : doc.Leaves()) {
        // Leaves inside lists have no row in the field table; ListsKeepTheirFileOrder checks them
        // instead. The search is case-sensitive and includes the slash, so "Bgm/Bgm/count" is left
        // out while "Special/TipsWordsCount" is still checked.
        const bool inList = leaf.path.find("/count") != std::string::npos ||
                            leaf.path.find("/item_version") != std::string::npos ||
                            leaf.path.find("/item#") != std::string::npos;
        if (!inList) {
            EXPECT_TRUE(known.count(leaf.path)) << leaf.path;
        }
    }
}

TEST(SettingManagerTest, TextsAreConvertedToTheEngineCodePage) {
    PreferenceDocument doc = PreferenceDocument::Complete();
    // ソ, 能 and 表 end in the byte 0x5C in code page 932, the same byte as a backslash. Code that
    // handles the text byte by byte and treats that value as an escape or a separator would damage
    // this title.
    doc.Set("System/Window/Title", "ＦＥＮＮＡ＝ＦＥＮＮＡ 表示ソ能");
    doc.SetRaw("System/CompanyName", "A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;");
    doc.Set("System/DiskName", "");
    SettingManager manager;
    ASSERT_EQ(LoadXml(manager, doc.Xml()), nullptr);
    EXPECT_EQ(manager.System.Window.Title, "ＦＥＮＮＡ＝ＦＥＮＮＡ 表示ソ能");
    EXPECT_EQ(manager.System.CompanyName, "A & B <c> \"d\" 'e'");
    EXPECT_EQ(manager.System.DiskName, "");
}

TEST(SettingManagerTest, FilesAsEditorsLeaveThemStillLoad) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> edit;
    };
    const auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text. When "\n" becomes "\r\n" the new text
        // contains the old one, and starting again at the same place would find it for ever.
        for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
            text.replace(pos, from.size(), to);
        return text;
    };
    const Case cases[] = {
        {"as written", [](const std::string& xml) { return xml; }},
        {"byte-order mark", [](const std::string& xml) { return "\xEF\xBB\xBF" + xml; }},
        {"CR LF line ends", [&](const std::string& xml) { return replaceAll(xml, "\n", "\r\n"); }},
        {"no class attributes",
         [&](const std::string& xml) { return replaceAll(xml, " tracking_level=\"0\" version=\"0\"", ""); }},
        {"no indentation", [&](const std::string& xml) { return replaceAll(xml, "\t", ""); }},
        {"code page 932, as written for the original program",
         [](const std::string& xml) { return Platform::TextCodec::Utf8ToCp932(xml); }},
    };
    const PreferenceDocument doc = PreferenceDocument::Complete();
    // Taken once from the unedited document: none of the edits may change a value, only the way
    // the file is written. Removing all tabs, for instance, relies on no value containing one.
    const auto values = FileValues(doc);
    for (const auto& c : cases) {
        std::string xml = c.edit(doc.Xml());
        // Must stay the same text as the name of the case above, or the class_id attributes
        // silently remain in the file.
        if (std::string(c.name) == "no class attributes") {
            // class_id="n" remains; take it out too.
            for (size_t pos = xml.find(" class_id=\""); pos != std::string::npos;
                 pos = xml.find(" class_id=\""))
                xml.erase(pos, xml.find('"', pos + 11) - pos + 1);
            ASSERT_EQ(xml.find("class_id"), std::string::npos);
        }
        SettingManager manager;
        ASSERT_EQ(LoadXml(manager, xml), nullptr) << c.name;
        for (const auto& field : Fields())
            EXPECT_EQ(field.get(manager), values.at(field.path)) << c.name << ": " << field.path;
    }
}

TEST(SettingManagerTest, CharacterReferencesAndNumbersWithBlanks) {
    PreferenceDocument doc = PreferenceDocument::Complete();
    // Mixes decimal references with hexadecimal ones in upper and lower case: 12501 is フ, 30A7 is
    // ェ, 30f3 is ン and 12490 is ナ. The references for <, > and & must come out as plain characters
    // and not be taken for markup a second time.
    doc.SetRaw("System/Window/Title", "&#12501;&#x30A7;&#X30f3;&#12490;&#60;&#x3E;&#38;x");
    doc.SetRaw("System/ProductName", "&#x1F600;");
    doc.Set("System/GameFps", "  60");
    // Blanks, tabs and line ends around a number are accepted, and so is a plus sign. Anything
    // else behind the digits is a fault, as the case "1 0" among the malformed files shows.
    doc.Set("System/Version", "\n\t+105 ");
    doc.Set("Special/TipsWordsCount", " 4294967295\n");
    SettingManager manager;
    const auto error = LoadXml(manager, doc.Xml());
    ASSERT_EQ(error, nullptr) << Platform::TextCodec::Cp932ToUtf8(SettingManager::DescribeLoadFailure(error));
    // A character the code page lacks becomes '?'.
    EXPECT_EQ(manager.System.Window.Title, "フェンナ<>&x");
    EXPECT_EQ(manager.System.ProductName, "?");
    EXPECT_EQ(manager.System.GameFps, 60);
    EXPECT_EQ(manager.System.Version, 105);
    EXPECT_EQ(manager.Special.TipsWordsCount, 4294967295u);

    // The same references in a file of code page 932 give the same engine text.
    SettingManager legacy;
    // The references are plain ASCII, so the conversion leaves them as they are and the loader has
    // to resolve them to the same characters in this encoding too.
    const auto legacyError = LoadXml(legacy, Platform::TextCodec::Utf8ToCp932(doc.Xml()));
    ASSERT_EQ(legacyError, nullptr) << Platform::TextCodec::Cp932ToUtf8(
        SettingManager::DescribeLoadFailure(legacyError));
    EXPECT_EQ(legacy.System.Window.Title, "フェンナ<>&x");
    EXPECT_EQ(legacy.System.CompanyName, manager.System.CompanyName);
}

// Colours are read more leniently than numbers: hex digits are taken up to the first other
// character, so "12zz" gives 0x12, and a text without digits leaves the field alone while the load
// goes on. An empty or wordy number field makes the load fail instead. The tip colour suits this
// test because its default, 0xFFFFFFFF, differs from 0 and so tells "kept" from "read as zero".
TEST(SettingManagerTest, ColourValues) {
    struct Case {
        const char* name;
        const char* text;
        uint32_t expected;
    };
    const Case cases[] = {
        {"upper case", "FF00AA11", 0xFF00AA11u},
        {"lower case", "ff00aa11", 0xFF00AA11u},
        {"prefix", "0xFF00aa11", 0xFF00AA11u},
        {"upper-case prefix", "0XFF00AA11", 0xFF00AA11u},
        {"leading blanks", "  80FFFFFF", 0x80FFFFFFu},
        {"short", "1a", 0x1Au},
        {"trailing text", "12zz", 0x12u},
        {"empty keeps the default", "", 0xFFFFFFFFu},
        {"no digits keeps the default", "zz", 0xFFFFFFFFu},
        {"prefix alone keeps the default", "0x", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        PreferenceDocument doc = PreferenceDocument::Complete();
        doc.Set("Tips/TextBoxColor", c.text);
        SettingManager manager;
        ASSERT_EQ(LoadXml(manager, doc.Xml()), nullptr) << c.name;
        EXPECT_EQ(manager.Tips.TextBoxColor, c.expected) << c.name;
    }
}

TEST(SettingManagerTest, ListsKeepTheirFileOrder) {
    PreferenceDocument doc = PreferenceDocument::Complete();
    SettingManager manager;
    ASSERT_EQ(LoadXml(manager, doc.Xml()), nullptr);
    EXPECT_EQ(manager.Voice.CharacterVoiceName, (std::vector<std::string>{"さくら", "あおい", "ソラ"}));
    ASSERT_EQ(manager.Bgm.Bgm.size(), 2u);
    EXPECT_EQ(manager.Bgm.Bgm[0].Name, "曲01");
    EXPECT_EQ(manager.Bgm.Bgm[0].LoopStart, 1000u);
    EXPECT_EQ(manager.Bgm.Bgm[0].LoopEnd, 2000u);
    // Above 2147483647, so it survives only if the loop points are read and stored as unsigned
    // 32-bit numbers.
    EXPECT_EQ(manager.Bgm.Bgm[1].LoopEnd, 4000000000u);
    ASSERT_EQ(manager.TextBox.TextBox.size(), 2u);
    const auto values = FileValues(doc);
    for (int i = 0; i < 2; ++i) {
        const auto& box = manager.TextBox.TextBox[i];
        // Builds the path of one entry, such as "TextBox/TextBox/item#1/", which the element names
        // below complete. Numbers are turned into text because FileValues holds text, and AsText
        // gives the colour in the same decimal form.
        const std::string item = "TextBox/TextBox/item#" + std::to_string(i) + "/";
        EXPECT_EQ(box.Type, values.at(item + "Type"));
        EXPECT_EQ(box.Font.Name, values.at(item + "Font/Name"));
        EXPECT_EQ(SettingTest::AsText(box.Font.ForeColor), values.at(item + "Font/ForeColor"));
        EXPECT_EQ(std::to_string(box.TextPosition.Y), values.at(item + "TextPosition/Y"));
        EXPECT_EQ(box.NameFont.Name, values.at(item + "NameFont/Name"));
        EXPECT_EQ(std::to_string(box.NamePosition.X), values.at(item + "NamePosition/X"));
        EXPECT_EQ(box.Object, values.at(item + "Object"));
        EXPECT_EQ(std::to_string(box.IsSlide), values.at(item + "IsSlide"));
        EXPECT_EQ(box.IconFile, values.at(item + "IconFile"));
        EXPECT_EQ(std::to_string(box.IconPosition.Y), values.at(item + "IconPosition/Y"));
        EXPECT_EQ(std::to_string(box.IsNameCentering), values.at(item + "IsNameCentering"));
    }
    EXPECT_EQ(manager.TextBox.TextBox[0].Type, "message");
    EXPECT_EQ(manager.TextBox.TextBox[1].Type, "history");
}

TEST(SettingManagerTest, EmptyListsAndASingleHistoryBox) {
    PreferenceDocument doc = PreferenceDocument::Complete();
    doc.SetTextItems("Voice/CharacterVoiceName", {});
    doc.SetRecordItems("Bgm/Bgm", {});
    doc.SetRecordItems("TextBox/TextBox", {PreferenceDocument::TextBoxEntry("history")});
    SettingManager manager;
    ASSERT_EQ(LoadXml(manager, doc.Xml()), nullptr);
    EXPECT_TRUE(manager.Voice.CharacterVoiceName.empty());
    EXPECT_TRUE(manager.Bgm.Bgm.empty());
    ASSERT_EQ(manager.TextBox.TextBox.size(), 1u);
    EXPECT_EQ(manager.TextBox.TextBox[0].Type, "history");
    // Place comes after the lists in the file. Its last checked value being right shows that the
    // reader was still in step after two empty lists and a shorter one.
    EXPECT_EQ(manager.Place.Object15, FileValues(doc).at("Place/Object15"));
}

// A faulty file: the load throws the archive library's exception, the fields the file holds before
// the fault keep its values, and every field from the fault on keeps its default.
struct Malformed {
    const char* name;
    // Gets a fresh complete document that it may alter, and returns the text to load. That text
    // need not come from the document at all, as in the cases "not XML" and "empty file".
    std::function<std::string(PreferenceDocument&)> make;
    std::string firstUnread;        // the first field left at its default; empty: every field was read
    std::string unsureRecord = {};  // when set, the fault lies somewhere in this record
};

std::vector<Malformed> MalformedCases() {
    return {
        {"ends after Config", [](PreferenceDocument& d) { return d.XmlEndingAfter("Config"); },
         "TextEdit/Font/Name"},
        {"misspelt end tag of a nested record in Tips",
         [](PreferenceDocument& d) {
             // The contents of WordPoint are complete before its end tag is met, so they count as
             // read and the first default is the field after the record.
             d.At("Tips/WordPoint").endName = "WordPiont";
             return d.Xml();
         },
         "Tips/ExplainFont/Name"},
        {"misspelt end tag of a text in Tips",
         [](PreferenceDocument& d) {
             // For a single value the end tag matters more: the field is filled only once the tag
             // has matched, so OpenSEFile itself keeps its default.
             d.At("Tips/OpenSEFile").endName = "OpenSeFile";
             return d.Xml();
         },
         "Tips/OpenSEFile"},
        {"elements swapped in Tips",
         [](PreferenceDocument& d) {
             auto& tips = d.At("Tips").children;
             // The test does not pin down where in Tips the load gives up. Naming the record as
             // unsure leaves out its own fields, while the records before it must be read and
             // those after it must not.
             std::swap(tips[4], tips[5]);
             return d.Xml();
         },
         "", "Tips"},
        {"record named in lower case",
         [](PreferenceDocument& d) {
             // All of System is still expected to be read, as the wrong name is refused only when
             // the record is closed. The first default is therefore in Position, the next record.
             d.At("System").name = "system";
             return d.Xml();
         },
         "Position/BackgroundLower/X"},
        {"element left out of the dialog messages",
         [](PreferenceDocument& d) {
             auto& messages = d.At("Dialog/Messages").children;
             // Elements are matched by their position, not looked up by name. With the fourth
             // message gone, the reader meets the following element when it wants Load, and stops
             // there.
             messages.erase(messages.begin() + 3);
             return d.Xml();
         },
         "Dialog/Messages/Load"},
        {"element added in Special",
         [](PreferenceDocument& d) {
             auto& special = d.At("Special").children;
             PreferenceDocument::Node extra;
             extra.name = "Extra";
             extra.kind = PreferenceDocument::Kind::Text;
             extra.value = "x";
             special.insert(special.begin() + 10, extra);
             return d.Xml();
         },
         "Special/SelectSe"},
        {"number that is no number",
         [](PreferenceDocument& d) {
             d.Set("System/GameFps", "sixty");
             return d.Xml();
         },
         "System/GameFps"},
        {"number followed by text",
         [](PreferenceDocument& d) {
             d.Set("System/Version", "1 0");
             return d.Xml();
         },
         "System/Version"},
        {"empty number",
         [](PreferenceDocument& d) {
             d.Set("Voice/MouseThresholdLow", "");
             return d.Xml();
         },
         "Voice/MouseThresholdLow"},
        {"unsigned number too large",
         [](PreferenceDocument& d) {
             // One more than 4294967295, the largest value of an unsigned 32-bit field, which
             // CharacterReferencesAndNumbersWithBlanks loads successfully.
             d.Set("Special/TipsPageCount", "4294967296");
             return d.Xml();
         },
         "Special/TipsPageCount"},
        {"number too large for its field",
         [](PreferenceDocument& d) {
             d.Set("System/GameFps", "99999999999");
             return d.Xml();
         },
         "System/GameFps"},
        {"ends inside Position",
         [](PreferenceDocument& d) { return d.XmlEndingInside("Position/Character02"); },
         "Position/Character02/X"},
        {"ends inside a text",
         [](PreferenceDocument& d) { return d.XmlEndingInside("Dialog/Messages/Title"); },
         "Dialog/Messages/Title"},
        {"root end tag missing after the last record",
         [](PreferenceDocument& d) { return d.XmlEndingAfter("TextEdit"); }, ""},
        {"wrong end tag of the root",
         [](PreferenceDocument& d) {
             std::string xml = d.Xml();
             // 22 is the length of the correct tag; the replacement lacks the n. rfind goes to the
             // last such tag, the one that closes the file.
             return xml.replace(xml.rfind("</boost_serialization>"), 22, "</boost_serializatio>");
         },
         ""},
        {"list count beyond its items",
         [](PreferenceDocument& d) {
             // The list holds two entries. The load must run out of items and report that as an
             // archive fault; making room for four billion entries first would end in another
             // exception, which the test below does not accept.
             d.Set("Bgm/Bgm/count", "4000000000");
             return d.Xml();
         },
         "TextBox/TextBox/count"},
        {"wrong signature",
         [](PreferenceDocument& d) {
             std::string xml = d.Xml();
             return xml.replace(xml.find("serialization::archive"), 22, "serialization::archivf");
         },
         "System/Window/Size/Width"},
        {"not XML", [](PreferenceDocument&) { return std::string("Preference"); },
         "System/Window/Size/Width"},
        {"empty file", [](PreferenceDocument&) { return std::string(); }, "System/Window/Size/Width"},
    };
}

TEST(SettingManagerTest, MalformedFileKeepsWhatWasReadBeforeTheFault) {
    for (const auto& c : MalformedCases()) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because make alters the document it is given.
        PreferenceDocument doc = PreferenceDocument::Complete();
        const std::string xml = c.make(doc);
        SettingManager manager;
        const std::exception_ptr error = LoadXml(manager, xml);
        ASSERT_NE(error, nullptr);

        // Order and values of the leaves in the file before it was spoilt, to tell "before the fault"
        // from "after".
        const PreferenceDocument original = PreferenceDocument::Complete();
        std::map<std::string, size_t> order;
        const auto leaves = original.Leaves();
        for (size_t i = 0; i < leaves.size(); ++i) order[leaves[i].path] = i;
        // Turns the first unread field into an index in file order: fields with a smaller index
        // must hold the file's value, the others their default. With no such field the index lies
        // behind the last leaf, so all fields count as read. The path may name a leaf outside the
        // field table, such as "TextBox/TextBox/count", since the order covers all leaves.
        const size_t fault = c.firstUnread.empty() ? leaves.size() : order.at(c.firstUnread);
        const auto values = FileValues(original);
        for (const auto& field : Fields()) {
            bool before = order.at(field.path) < fault;
            if (!c.unsureRecord.empty()) {
                // The record is the part before the first slash: "Tips/WordPoint/X" belongs to
                // "Tips".
                const std::string record = field.path.substr(0, field.path.find('/'));
                if (record == c.unsureRecord) continue;
                before = RecordIndex(original, record) < RecordIndex(original, c.unsureRecord);
            }
            const std::string expected = before ? values.at(field.path) : DefaultOf(field.path);
            EXPECT_EQ(field.get(manager), expected) << field.path << (before ? " (before the fault)" : "");
        }

        // The view shows the library's description and code after the fixed sentence.
        try {
            // Thrown once more to get at the library's own type, whose what() and code the message
            // must contain. Any other type ends in the second handler and fails the test.
            std::rethrow_exception(error);
        } catch (const boost::archive::archive_exception& e) {
            EXPECT_EQ(
                SettingManager::DescribeLoadFailure(error),
                kFirstSentence + "\nError Message:" + e.what() + "\nError Code:" + std::to_string(e.code));
            EXPECT_NE(std::string(e.what()), "");
        } catch (...) {
            ADD_FAILURE() << "not an archive exception";
        }
    }
}

}  // namespace

namespace {

std::string Scrambled(const std::string& plain) {
    // Works on a copy, as the buffer is changed in place; the caller's XML stays readable.
    std::string bytes = plain;
    IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    return bytes;
}

// Points the temporary folder at a folder of the test's own while it lives.
class TemporaryFolderScope {
public:
    TemporaryFolderScope() {
        // Copied before setenv runs, because the pointer from getenv may no longer be valid once
        // the environment changes. The folder itself already exists here, as members are built
        // before the constructor's body.
        if (const char* old = std::getenv("TMPDIR")) m_old = old;
        setenv("TMPDIR", m_dir.Folder().c_str(), 1);
    }
    ~TemporaryFolderScope() {
        // An empty string stands for "was not set". The variable is put back before m_dir is
        // destroyed, since members go after the destructor's body, so it never names a folder that
        // has been removed. The environment belongs to the whole process, so nothing else may rely
        // on TMPDIR while a scope lives.
        if (m_old.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_old.c_str(), 1);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        // Lists what is there at the time of the call, in subfolders too. A file that the load
        // created and removed again does not appear; the tests ask only that nothing is left
        // behind.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path()))
            names.push_back(entry.path().string());
        return names;
    }

private:
    TestSupport::TempDir m_dir;
    std::string m_old;
};

TEST(SettingManagerTest, ScrambledFileIsPreferredAndLeavesNoPlainCopy) {
    PreferenceDocument scrambledDoc = PreferenceDocument::Complete();
    scrambledDoc.Set("System/Window/Title", "スクランブル版");
    PreferenceDocument plainDoc = PreferenceDocument::Complete();
    plainDoc.Set("System/Window/Title", "平文版");

    // Declared before the scope, so that this folder is made while TMPDIR still has its old value
    // and cannot turn up among the entries of the watched one.
    TestSupport::TempDir dir;
    TemporaryFolderScope temporary;
    dir.Write("pf.dat", Scrambled(scrambledDoc.Xml()));
    dir.Write("Preference.xml", plainDoc.Xml());
    SettingManager manager;
    manager.LoadFromFolder(dir.Folder());
    EXPECT_EQ(manager.System.Window.Title, "スクランブル版");
    EXPECT_EQ(manager.TextBox.TextBox.size(), 2u);
    EXPECT_EQ(temporary.Entries(), std::vector<std::string>{});
}

TEST(SettingManagerTest, FaultyScrambledFileLeavesNoPlainCopy) {
    TestSupport::TempDir dir;
    TemporaryFolderScope temporary;
    // The fault lies behind Tips, so the scrambled text has been restored and partly read when the
    // exception leaves the load. Cleaning up must work on that way out as well, not only after a
    // success.
    dir.Write("pf.dat", Scrambled(PreferenceDocument::Complete().XmlEndingAfter("Tips")));
    SettingManager manager;
    EXPECT_THROW(manager.LoadFromFolder(dir.Folder()), boost::archive::archive_exception);
    EXPECT_EQ(manager.Tips.CloseSEFile, FileValues(PreferenceDocument::Complete()).at("Tips/CloseSEFile"));
    EXPECT_EQ(manager.Dialog.Object, "");
    EXPECT_EQ(temporary.Entries(), std::vector<std::string>{});
}

TEST(SettingManagerTest, PlainFileReadInPlaceWhenNotScrambled) {
    // A plain file read where it lies: nothing is copied to the temporary folder.
    TestSupport::TempDir dir;
    TemporaryFolderScope temporary;
    dir.Write("Preference.xml", PreferenceDocument::Complete().Xml());
    SettingManager manager;
    manager.LoadFromFolder(dir.Folder());
    EXPECT_EQ(manager.System.GameFps,
              std::stoi(FileValues(PreferenceDocument::Complete()).at("System/GameFps")));
    EXPECT_EQ(temporary.Entries(), std::vector<std::string>{});
}

TEST(SettingManagerTest, LoadReadsTheExecutableFolder) {
    TestSupport::TempDir base;
    PreferenceDocument doc = PreferenceDocument::Complete();
    doc.Set("System/StartSceneName", "ロゴ");
    base.Write("Module/Preference.xml", doc.Xml());
    // Load() takes no path, so the folder reaches it through this object, built from the path of a
    // program inside Module. It must exist before the call although it is not passed on. No file
    // of that name is written; only its folder matters.
    IO::FileManager files((base.Path() / "Module" / "FennaFenna").string());
    SettingManager manager;
    manager.Load();
    EXPECT_EQ(manager.System.StartSceneName, "ロゴ");
}

TEST(SettingManagerTest, MissingFileFailsAtTheHeaderAndKeepsEveryDefault) {
    TestSupport::TempDir dir;
    SettingManager manager;
    try {
        manager.LoadFromFolder(dir.Folder());
        FAIL() << "a missing file loaded";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(SettingManager::DescribeLoadFailure(std::current_exception()),
                  kFirstSentence + "\nError Message:" + e.what() + "\nError Code:" + std::to_string(e.code));
    }
    const SettingManager defaults;
    for (const auto& field : Fields()) EXPECT_EQ(field.get(manager), field.get(defaults)) << field.path;
}

// The company, product and disk names become levels of the save folder below the application-data
// folder: each must be one plain folder name, or the file is refused and the name keeps its default.
TEST(SettingManagerTest, SaveFolderNamesMustEachBeOnePlainFolderName) {
    struct NameCase {
        const char* what;
        std::string name;
        bool plain;
    };
    const NameCase cases[] = {
        {"climbs out of the data folder", "../../../../tmp/x", false},
        {"parent", "..", false},
        {"current", ".", false},
        {"slash inside", "a/b", false},
        {"backslash inside", "a\\b", false},
        {"absolute", "/tmp", false},
        {"leading backslash", "\\tmp", false},
        {"empty adds no level", "", true},
        {"spaces and dots", "Quelmar Soft v1.0", true},
        {"double-byte characters with trail byte 0x5C", "表ソ", true},
        {"dots inside", "..x..", true},
    };
    // Pairs each path in the file with a pointer to the member it fills, so that one loop can both
    // write and check all three names.
    const std::pair<const char*, std::string Setting::SystemSetting::*> fields[] = {
        {"System/CompanyName", &Setting::SystemSetting::CompanyName},
        {"System/ProductName", &Setting::SystemSetting::ProductName},
        {"System/DiskName", &Setting::SystemSetting::DiskName},
    };
    for (const auto& [path, member] : fields) {
        for (const NameCase& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.what);
            PreferenceDocument doc = PreferenceDocument::Complete();
            doc.Set(path, c.name);
            SettingManager manager;
            const std::exception_ptr error = LoadXml(manager, doc.Xml());
            if (c.plain) {
                EXPECT_EQ(error, nullptr);
                EXPECT_EQ(manager.System.*member, c.name);
            } else {
                ASSERT_NE(error, nullptr);
                EXPECT_EQ(manager.System.*member, "");
                EXPECT_TRUE(SettingManager::DescribeLoadFailure(error).starts_with(kFirstSentence +
                                                                                   "\nError Message:"));
                EXPECT_EQ(manager.System.Window.Title, doc.At("System/Window/Title").value);  // read before
            }
        }
    }
}

TEST(SettingManagerTest, FailureTextForOtherExceptionsIsTheFirstSentenceAlone) {
    EXPECT_EQ(SettingManager::DescribeLoadFailure(std::make_exception_ptr(std::bad_alloc())), kFirstSentence);
    // A thrown int is not derived from std::exception, so there is no description to add at all.
    EXPECT_EQ(SettingManager::DescribeLoadFailure(std::make_exception_ptr(42)), kFirstSentence);
    // A known archive fault, spelt out.
    const auto tagError = std::make_exception_ptr(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
    EXPECT_EQ(SettingManager::DescribeLoadFailure(tagError),
              kFirstSentence + "\nError Message:input stream error\nError Code:8");
}

TEST(SettingManagerTest, FaultInsideAListKeepsTheEntriesBeforeIt) {
    {
        // The third text box is announced but the list ends after two: both stay, later records
        // keep their defaults.
        PreferenceDocument doc = PreferenceDocument::Complete();
        doc.Set("TextBox/TextBox/count", "3");
        SettingManager manager;
        EXPECT_NE(LoadXml(manager, doc.Xml()), nullptr);
        // Each text box joins the list as soon as it is complete, so an entry that fails leaves
        // those before it in place.
        ASSERT_EQ(manager.TextBox.TextBox.size(), 2u);
        EXPECT_EQ(manager.TextBox.TextBox[1].Type, "history");
        EXPECT_EQ(manager.Place.Object05, "");
    }
    {
        // A fault in the second entry keeps the first only.
        PreferenceDocument doc = PreferenceDocument::Complete();
        // Type and the other elements before IconFile had been read for this entry, yet the entry
        // is dropped as a whole: the list never holds a half-filled box.
        doc.At("TextBox/TextBox/item#1/IconFile").endName = "Icon";
        SettingManager manager;
        EXPECT_NE(LoadXml(manager, doc.Xml()), nullptr);
        ASSERT_EQ(manager.TextBox.TextBox.size(), 1u);
        EXPECT_EQ(manager.TextBox.TextBox[0].Type, "message");
    }
    {
        // A fault inside the voice names leaves that list empty.
        PreferenceDocument doc = PreferenceDocument::Complete();
        // This is the third and last name, so two good ones came before it. Unlike the text boxes,
        // the names are kept only if the whole list was read.
        doc.At("Voice/CharacterVoiceName/item#2").endName = "itm";
        SettingManager manager;
        EXPECT_NE(LoadXml(manager, doc.Xml()), nullptr);
        EXPECT_TRUE(manager.Voice.CharacterVoiceName.empty());
        EXPECT_EQ(manager.Voice.MouseThresholdHigh,
                  std::stoi(FileValues(PreferenceDocument::Complete()).at("Voice/MouseThresholdHigh")));
    }
}

}  // namespace

namespace {

// Wherever the file is cut, the load ends in the archive library's exception, never in a crash or a
// silent success; the message then carries the library's description.
TEST(SettingManagerTest, FileCutAtAnyLineFailsCleanly) {
    const std::string xml = PreferenceDocument::Complete().Xml();
    // The condition leaves out a line end that is the last character of the file, because cutting
    // there would remove nothing but that character and the document would still be complete.
    for (size_t cut = xml.find('\n'); cut != std::string::npos && cut + 1 < xml.size();
         cut = xml.find('\n', cut + 1)) {
        // Each line end gives two cuts, one just before it and one a single character into the
        // next line. For "ab\ncd" these are "ab" and "ab\nc".
        for (const size_t end : {cut, cut + 2}) {
            SettingManager manager;
            const std::exception_ptr error = LoadXml(manager, xml.substr(0, end));
            ASSERT_NE(error, nullptr) << "cut at " << end;
            EXPECT_TRUE(
                SettingManager::DescribeLoadFailure(error).starts_with(kFirstSentence + "\nError Message:"))
                << "cut at " << end;
        }
    }
}

// The library adds the system's last error to a fault of its stream. Before the read the preference
// folder was searched for "pf.dat", so that error is "No such file or directory" of a file that was
// never meant: the message carries the archive's own text instead.
TEST(SettingManagerTest, ACutFileShowsTheArchivesOwnTextAndNoStaleSystemError) {
    const std::string xml = PreferenceDocument::Complete().Xml();
    // Copied into a string, as later calls of strerror may overwrite the buffer it returns.
    const std::string stale = std::strerror(ENOENT);
    // Cuts after 1, 38, 75 characters and so on, which also land inside tags and values and not
    // only at line ends.
    for (size_t cut = 1; cut < xml.size(); cut += 37) {
        SettingManager manager;
        errno = ENOENT;
        const std::exception_ptr error = LoadXml(manager, xml.substr(0, cut));
        ASSERT_NE(error, nullptr) << "cut at " << cut;
        const std::string message = SettingManager::DescribeLoadFailure(error);
        EXPECT_EQ(message.find(stale), std::string::npos) << "cut at " << cut << ": " << message;
    }
    SettingManager manager;
    // Set again because the loads in the loop may have changed it. Twenty characters end inside
    // the header, and the exact text shows that nothing is added to the archive's description.
    errno = ENOENT;
    EXPECT_EQ(SettingManager::DescribeLoadFailure(LoadXml(manager, xml.substr(0, 20))),
              kFirstSentence + "\nError Message:input stream error\nError Code:8");
}

// Damaged bytes anywhere: every load either succeeds or throws the archive library's exception.
TEST(SettingManagerTest, DamagedBytesNeverCrashTheLoad) {
    const std::string xml = PreferenceDocument::Complete().Xml();
    const char replacements[] = {'<', '>', '/', '&', '"', ' ', 'x', '\0', '\x82'};
    // Positions spread over the whole file by a stride prime to its length.
    for (size_t round = 0; round < 300; ++round) {
        std::string damaged = xml;
        // Round 0 changes byte 13 and round 1 byte 7932, both taken modulo the length, while the
        // nine replacements come round in turn. sizeof counts the zero byte too, as this is an
        // array of characters and not a string. Nothing is random, so a failure comes back on the
        // next run.
        damaged[(round * 7919 + 13) % damaged.size()] = replacements[round % sizeof replacements];
        SettingManager manager;
        const std::exception_ptr error = LoadXml(manager, damaged);
        // Success is a valid result as well: an x inside a text merely changes that text. A load
        // that does throw must give a message with the library's part, which other exception types
        // do not get.
        if (error) {
            // Only the archive library's own faults: nothing of ours escapes half-handled.
            EXPECT_TRUE(
                SettingManager::DescribeLoadFailure(error).starts_with(kFirstSentence + "\nError Message:"))
                << "byte " << (round * 7919 + 13) % damaged.size();
        }
    }
}

}  // namespace

// One script line into elements: tags, letters, speaker lines and the line feed that ends a text line.
#include <gtest/gtest.h>

#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementParser.h"
#include "tests/support/ElementText.h"

namespace {

// The parser fills the vector with elements made on the heap, which the caller must free, so the
// text is taken from them first and only then are they deleted. Every call uses a new parser, so
// nothing carries over from one case to the next.
std::string Parse(const std::string& line) {
    Scenario::ElementParser parser;
    std::vector<Scenario::Element*> elements;
    parser.ParseLine(line, elements);
    const std::string text = TestSupport::ElementsText(elements);
    TestSupport::DeleteAll(elements);
    return text;
}

TEST(ElementParser, TurnsALineIntoElements) {
    struct Case {
        const char* what;
        std::string line;
        std::string elements;
    };
    // The closing line feed depends on letters: a line of tags gives none, nor does a line that is
    // all speaker name, while "あ＠い" gets one after the name because of its first letter. A "<"
    // that opens no readable tag becomes a letter itself and reading goes on right behind it, so
    // the eight characters of the empty quoted value's case come out as eight letters and the line
    // feed.
    const Case cases[] = {
        {"text then a page break: the line feed comes after the tag", "あいう<pb>",
         "letter{value=あ} letter{value=い} letter{value=う} pb{} letter{value=\n}"},
        {"a line of tags only has no line feed", "<bgm file=\"m01\"><pb>", "bgm{file=m01} pb{}"},
        {"attributes are held in key order", "<set name=\"a\" file=\"b\" time=\"5\">",
         "set{file=b,name=a,time=5}"},
        {"the first value of a name wins", "<se file=\"one\" file=\"two\">", "se{file=one}"},
        {"blanks around the equals sign and the name", "<  se   file = \"x y\" >", "se{file=x y}"},
        {"a \">\" inside quotes belongs to the value", "<if cond=\"a>1\">", "if{cond=a>1}"},
        {"an empty quoted value is no tag", "<a b=\"\">",
         "letter{value=<} letter{value=a} letter{value= } letter{value=b} letter{value==} letter{value=\"} "
         "letter{value=\"} letter{value=>} letter{value=\n}"},
        {"a \"<\" without \">\" is a letter", "<x", "letter{value=<} letter{value=x} letter{value=\n}"},
        {"an attribute without quotes is no attribute", "<se file=x>", "se{}"},
        {"a tag name alone", "</if>", "/if{}"},
        {"the speaker mark makes the rest one name, tags included", "＠春香<voice>",
         "name{value=春香<voice>}"},
        {"the speaker mark alone gives an empty name", "＠", "name{value=}"},
        {"the speaker mark after text", "あ＠い", "letter{value=あ} name{value=い} letter{value=\n}"},
        {"blanks and tabs are trimmed at both ends", " \t<pb>\t ", "pb{}"},
        {"the full-width blank stays", "　あ", "letter{value=　} letter{value=あ} letter{value=\n}"},
        {"a tab and a carriage return inside are letters", "a\tb\r",
         "letter{value=a} letter{value=\t} "
         "letter{value=b} letter{value=\r} letter{value=\n}"},
        {"a blank line gives nothing", " \t ", ""},
        // Trail bytes '\\' (表, ソ), '|' (ポ), '[' (ゼ) and ']' (ゾ) inside text and values.
        {"double-byte letters whose trail byte is a sign", "表ソポゼゾ",
         "letter{value=表} letter{value=ソ} letter{value=ポ} letter{value=ゼ} letter{value=ゾ} "
         "letter{value=\n}"},
        {"the same characters inside a value", "<set file=\"表\\ポ|ゼ[ゾ]\">", "set{file=表\\ポ|ゼ[ゾ]}"},
        {"a trail byte before the closing quote", "<name value=\"ソ\" x=\"表\">", "name{value=ソ,x=表}"},
        {"a lead byte cut off at the end is one letter", std::string("a") + static_cast<char>(0x82),
         std::string("letter{value=a} letter{value=") + static_cast<char>(0x82) + "} letter{value=\n}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parse(c.line), c.elements);
    }
}

// ReadTag answers 1 and moves the position behind the ">" when a tag starts exactly there;
// otherwise it answers 0, and the caller's position stays where it was.
TEST(ElementParser, ReadsATagOnlyWhereItStarts) {
    const Scenario::ElementParser parser;
    const std::string line = "あ<pb>い";
    size_t position = 0;
    std::string tag;
    EXPECT_EQ(parser.ReadTag(line, position, tag), 0);  // the first character is no "<"
    EXPECT_EQ(position, 0u);
    // Positions count bytes, not letters: "あ" fills bytes 0 and 1, so the tag starts at 2, its
    // four bytes end at 5 and reading goes on at 6.
    position = 2;
    ASSERT_EQ(parser.ReadTag(line, position, tag), 1);
    EXPECT_EQ(tag, "pb");
    EXPECT_EQ(position, 6u);
    // The position one behind the last byte is a valid question and means no tag, so a caller may
    // ask again after the line is used up.
    position = line.size();
    EXPECT_EQ(parser.ReadTag(line, position, tag), 0);
}

// Each attribute is written as name and value in brackets with a comma behind it, the last one
// too. "time" is set first yet comes second, since the order is that of the keys and not of the
// calls.
TEST(ElementAttributeText, WritesInKeyOrderAndReadsBack) {
    Scenario::Element element("se");
    element.SetAttribute("time", "500");
    element.SetAttribute("file", "表ソ");
    element.SetAttribute("file", "ignored");  // the first value stays
    EXPECT_EQ(element.ToAttributeText(), "[file=表ソ],[time=500],");
    EXPECT_EQ(element.GetAttribute("missing"), "");

    // The text holds attributes only and not the element's name, so the attribute maps are
    // compared and not the elements.
    Scenario::Element back;
    back.ParseAttributeText(element.ToAttributeText());
    EXPECT_EQ(back.attributes, element.attributes);
    EXPECT_EQ(Scenario::Element().ToAttributeText(), "");
}

TEST(ElementAttributeText, ReadsWhatTheFormAllows) {
    struct Case {
        const char* what;
        std::string text;
        std::string attributes;
    };
    // An entry needs at least one character on each side of its equals sign, and a search for them
    // runs past brackets. In "[=1],[b=],[c=3]," the name cannot be empty, so it grows to "=1],[b";
    // the value cannot be empty either, so it grows to "],[c=3". Taken alone, "[=1]," and "[b=],"
    // have nothing further to grow into and give no attribute.
    const Case cases[] = {
        {"first value of a name wins", "[a=1],[a=2],", "x{a=1}"},
        {"a value holding \"],\" is cut there", "[a=x],y],", "x{a=x}"},
        {"an equals sign in the name is read as the value's", "[a=b=c],", "x{a=b=c}"},
        {"an empty name is no attribute", "[=1],", "x{}"},
        {"an empty value is no attribute", "[b=],", "x{}"},
        {"the shortest name, then the shortest value that fit", "[=1],[b=],[c=3],", "x{=1],[b=],[c=3}"},
        {"text around the entries is skipped", "junk[a=1],more[b=2],", "x{a=1,b=2}"},
        // ゼ ends in '[' and ゾ in ']': neither starts or ends an entry.
        {"trail bytes are never brackets", "[a=ゾ,ゼ],", "x{a=ゾ,ゼ}"},
        {"nothing to read", "no entries", "x{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario::Element element("x");
        element.ParseAttributeText(c.text);
        EXPECT_EQ(TestSupport::ElementText(element), c.attributes);
    }
}

}  // namespace

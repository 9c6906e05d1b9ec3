/*
 * Checks the parser for simple comparisons from its finished result down to its parts. Evaluate
 * needs text on both sides of one operator and throws std::invalid_argument otherwise;
 * FindOperator locates the operator, Split trims the two sides, and Compare reads them as
 * integers. Text that does not start with a number counts as 0, which explains several results
 * that look odd at first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/utility/ExpressionParser.h"

namespace {

using Utility::ExpressionParser;

TEST(ExpressionParserTest, Evaluate) {
    struct Case {
        const char* expression;
        bool expected;
    };
    // Sides compare as numbers, so 2<10 holds although it would not as text. "a==b" is true
    // because both read as 0, and "1<=>2" becomes 1 <= ">2", that is 1 <= 0. Numbers too large for
    // 32 bits stop at the limits.
    const Case cases[] = {
        {"1==1", true},
        {" 1 == 1 ", true},
        {"1==2", false},
        {"2<10", true},
        {"10<2", false},
        {"a==b", true},
        {"1!=2", true},
        {"3!=3", false},
        {"3<=3", true},
        {"4<=3", false},
        {"3>=3", true},
        {"2>=3", false},
        {"3>2", true},
        {"2>3", false},
        {"1<=>2", false},
        {"-1<0", true},
        {"+5==5", true},
        {"-3>-4", true},
        {" 7x == 7 ", true},
        {"x7==0", true},
        {"99999999999==2147483647", true},
        {"-99999999999==-2147483648", true},
        {"名前==0", true},
        {"ソ表==0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpressionParser::Evaluate(c.expression), c.expected) << c.expression;
}

TEST(ExpressionParserTest, MalformedExpressionsThrow) {
    const char* const cases[] = {
        "1<2<3",   // the right side holds another operator
        "1<2==3",  // the left side "1<2" holds one
        "==1",     // the only operator is at the start
        "1==",     // nothing after the operator
        "1=",      // shorter than 3 bytes
        "",        // empty
        "abc",     // no operator
        "1 = 2",
    };
    for (const char* expression : cases)
        EXPECT_THROW(ExpressionParser::Evaluate(expression), std::invalid_argument) << expression;
    // Blanks after the operator are something after it: an empty right side reads as 0.
    EXPECT_FALSE(ExpressionParser::Evaluate("1==  "));
    // The left side is 0 here, so it equals the blank right side.
    EXPECT_TRUE(ExpressionParser::Evaluate("0==  "));
}

TEST(ExpressionParserTest, SplitTrimsBothSides) {
    struct Case {
        const char* expression;
        const char* left;
        const char* op;
        const char* right;
    };
    const Case cases[] = {
        {" 1 == 1 ", "1", "==", "1"}, {"1<=>2", "1", "<=", ">2"},
        {"-1<0", "-1", "<", "0"},     {"\tフラグ >= 3\r\n", "フラグ", ">=", "3"},
        {"a!=b", "a", "!=", "b"},     {"x>y", "x", ">", "y"},
    };
    for (const auto& c : cases) {
        // Placeholders show that Split overwrites all three outputs.
        std::string left = "?";
        std::string op = "?";
        std::string right = "?";
        ExpressionParser::Split(c.expression, left, op, right);
        EXPECT_EQ(left, c.left) << c.expression;
        EXPECT_EQ(op, c.op) << c.expression;
        EXPECT_EQ(right, c.right) << c.expression;
    }
}

TEST(ExpressionParserTest, FindOperatorTakesTheTableOrderAndSkipsTheFirstCharacter) {
    struct Case {
        const char* expression;
        int position;
        const char* op;
    };
    const Case cases[] = {
        {"a<=b", 1, "<="},
        {"a<b==c", 3, "=="},  // "==" is looked for before "<"
        {"<a", -1, "(none)"},
        {"=<a>", 1, "<"},  // "=<" is no operator; "<" comes before ">" in the table
        {"abc", -1, "(none)"},
        {"表<1", 2, "<"},  // the trail byte 0x5C of a double-byte character is stepped over
    };
    for (const auto& c : cases) {
        // Keeps its value when nothing is found, which the "(none)" rows rely on; the position is
        // then -1.
        std::string op = "(none)";
        EXPECT_EQ(ExpressionParser::FindOperator(c.expression, op), c.position) << c.expression;
        EXPECT_EQ(op, c.op) << c.expression;
    }
}

TEST(ExpressionParserTest, CompareReadsNumbersAndRejectsUnknownCodes) {
    EXPECT_TRUE(ExpressionParser::Compare(" 12abc", 0, "12"));
    EXPECT_TRUE(ExpressionParser::Compare("abc", 0, ""));
    EXPECT_TRUE(ExpressionParser::Compare("-2", 4, "1"));
    // An unknown code gives false even for equal operands, and does not throw.
    EXPECT_FALSE(ExpressionParser::Compare("1", 6, "1"));
    EXPECT_FALSE(ExpressionParser::Compare("1", -1, "1"));
}

}  // namespace

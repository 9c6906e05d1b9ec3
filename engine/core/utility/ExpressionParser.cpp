/*
 * Evaluates one comparison such as "10 <= 12": Evaluate has Split cut the text around its
 * operator, turns the operator into its index in kOperators and passes both sides to Compare,
 * which reads them as integers and picks the test by that index. FindOperator serves twice, to
 * locate the operator and then to reject a side that holds another. Malformed text ends in
 * std::invalid_argument, but a side that is not a number simply counts as 0.
 */
#include "engine/core/utility/ExpressionParser.h"

#include <climits>
#include <stdexcept>

#include "engine/core/utility/StringUtility.h"
#include "engine/platform/Cp932.h"

namespace Utility {

namespace {

// Order and index both matter. The two-character operators are tried before "<" and ">", or "a<=b"
// would split at "<" and leave "=b" on the right; the indexes are the case numbers in Compare.
const char* const kOperators[] = {"==", "!=", "<=", ">=", "<", ">"};
constexpr int kOperatorCount = 6;

// Like "%d": leading blanks, an optional sign, decimal digits; 0 without digits. Out-of-range values
// are clamped rather than left undefined.
int ReadInteger(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size() && IsAsciiSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Held at one above INT_MAX so that negation can still reach INT_MIN: "-99999999999" gives
        // -2147483648, "99999999999" gives 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

[[noreturn]] void Malformed(const std::string& expression) {
    throw std::invalid_argument("malformed comparison: " + expression);
}

}  // namespace

int ExpressionParser::FindOperator(const std::string& expression, std::string& op) {
    for (const char* candidate : kOperators) {
        const size_t pos = Platform::Cp932::Find(expression, candidate);
        if (pos != std::string::npos && pos > 0) {
            op = candidate;
            return static_cast<int>(pos);
        }
    }
    return -1;
}

void ExpressionParser::Split(const std::string& expression, std::string& left, std::string& op,
                             std::string& right) {
    if (expression.size() < 3) Malformed(expression);
    std::string found;
    const int pos = FindOperator(expression, found);
    if (pos < 0) Malformed(expression);
    const size_t after = static_cast<size_t>(pos) + found.size();
    // Tested before trimming: "1==" is malformed, while "1== " passes and its blank right side
    // reads as 0.
    if (expression.size() < after + 1) Malformed(expression);
    const std::string leftSide = Trim(expression.substr(0, static_cast<size_t>(pos)));
    const std::string rightSide = Trim(expression.substr(after));
    std::string ignored;
    // The outputs are assigned only after this last check, so a throw leaves the caller's strings
    // unchanged. "a<b==c" splits at "==" and fails here on "a<b".
    if (FindOperator(leftSide, ignored) >= 0 || FindOperator(rightSide, ignored) >= 0) Malformed(expression);
    left = leftSide;
    op = found;
    right = rightSide;
}

bool ExpressionParser::Compare(const std::string& left, int code, const std::string& right) {
    const int a = ReadInteger(left);
    const int b = ReadInteger(right);
    switch (code) {
        case 0:
            return a == b;
        case 1:
            return a != b;
        case 2:
            return a <= b;
        case 3:
            return a >= b;
        case 4:
            return a < b;
        case 5:
            return a > b;
        default:
            return false;
    }
}

bool ExpressionParser::Evaluate(const std::string& expression) {
    std::string left;
    std::string op;
    std::string right;
    Split(expression, left, op, right);
    int code = 0;
    for (int i = 0; i < kOperatorCount; ++i)
        if (op == kOperators[i]) code = i;
    return Compare(left, code, right);
}

}  // namespace Utility

#pragma once

#include <string>

namespace Utility {

// The two-operand integer comparisons of script conditions: a left side, an operator, a right side.
// Operators, in the order they are looked for: "==" "!=" "<=" ">=" "<" ">" (codes 0 to 5).
class ExpressionParser {
public:
    virtual ~ExpressionParser() = default;

    // The position of the first operator, in table order, whose first occurrence lies after the first
    // character; `op` becomes that operator. -1 (and `op` unchanged) when there is none.
    static int FindOperator(const std::string& expression, std::string& op);

    // Splits into the trimmed sides and the operator. A malformed expression (shorter than 3 bytes, no
    // operator, nothing after it, or a side that holds another operator) throws std::invalid_argument.
    static void Split(const std::string& expression, std::string& left, std::string& op, std::string& right);

    // Reads each side as a decimal integer (0 when it does not start with one) and compares them; a
    // code outside 0-5 is false.
    static bool Compare(const std::string& left, int code, const std::string& right);

    // Split, then Compare with the operator's code.
    static bool Evaluate(const std::string& expression);
};

}  // namespace Utility

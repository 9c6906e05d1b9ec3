#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>

namespace TestSupport {

// Readable names for the cases of value-parameterised tests. Each case type has a PrintTo (found by
// GoogleTest through argument-dependent lookup) that prints the case's own name, and
// INSTANTIATE_TEST_SUITE_P takes PrintedName as its name generator, so that a case reads the same in
// the test's name, in ctest's list and in a failure, and stays the same from run to run.
struct PrintedName {
    static constexpr size_t kMaxLength = 48;

    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        std::string name;
        for (const char c : testing::PrintToString(info.param)) {
            const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
            if (plain) {
                name += c;
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        if (name.empty()) return std::to_string(info.index);
        // A long print (a whole statement) is cut to its start; the case's place keeps it unique.
        if (name.size() > kMaxLength) {
            name.resize(kMaxLength);
            while (!name.empty() && name.back() == '_') name.pop_back();
            name += "_" + std::to_string(info.index);
        }
        return name;
    }
};

}  // namespace TestSupport

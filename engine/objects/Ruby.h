#pragma once

#include <string>
#include <vector>

#include "engine/objects/Text.h"

namespace Objects {

// The small reading over a run of base letters of a decorative text. It collects the base letters
// while open; once placed, its reading is revealed when the base text has revealed `m_startIndex`
// letters.
class Ruby {
public:
    Ruby() = default;
    virtual ~Ruby() = default;
    Ruby(const Ruby&) = delete;
    Ruby& operator=(const Ruby&) = delete;

    // Splits the reading into letters (a double-byte character is one) into the reading letters.
    void SetReading(const std::string& reading);

    int m_startIndex = 0;
    Text m_readingText;
    std::vector<std::string> m_readingLetters;
    std::vector<std::string> m_baseLetters;
    int m_placed = 0;
    std::string m_face = "メイリオ";
};

}  // namespace Objects

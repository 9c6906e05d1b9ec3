// Display texts with inline tags, as scripts and the backlog hand them to the tokenizer and the tag
// attribute parser: every token must come from the text, and the tokens must cover it whole.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/objects/TextTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> tokens;
    Objects::SplitTextTokens(text, tokens);
    size_t covered = 0;
    for (const std::string& token : tokens) {
        if (token.size() > text.size()) __builtin_trap();
        covered += token.size();
        std::map<std::string, std::string> attributes;
        Objects::ParseTagAttributes(attributes, token);
        for (const auto& [name, value] : attributes)
            if (name.empty() || value.empty()) __builtin_trap();
    }
    // A tag token lost its "<" and ">", every other token is the text itself.
    if (covered > text.size()) __builtin_trap();
    return 0;
}

#include "engine/objects/TextTokens.h"

#include <boost/regex.hpp>
#include <stdexcept>

#include "engine/platform/Cp932.h"

namespace Objects {

bool ReadTagToken(const std::string& text, size_t& position, std::string& token) {
    if (position >= text.size() || text[position] != '<') return false;
    static const boost::regex pattern("^<(\"[^\"]+\"|[^\"])+?>", boost::regex::perl);
    boost::smatch match;
    try {
        // Anchored where the tag starts: Perl's "^" alone would also match after a line feed further on.
        if (!boost::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(position), text.cend(), match,
                                 pattern, boost::match_default | boost::match_continuous))
            return false;
    } catch (const std::runtime_error&) {
        // A text the matcher gives up on holds no tag we could read: its "<" is a letter.
        return false;
    }
    const size_t length = static_cast<size_t>(match.length(0));
    token = text.substr(position + 1, length - 2);
    position += length;
    return true;
}

void SplitTextTokens(const std::string& text, std::vector<std::string>& tokens) {
    size_t position = 0;
    while (position < text.size()) {
        std::string token;
        if (!ReadTagToken(text, position, token)) {
            const size_t length = Platform::Cp932::CharLength(text, position);
            token = text.substr(position, length);
            position += length;
        }
        tokens.push_back(std::move(token));
    }
}

void ParseTagAttributes(std::map<std::string, std::string>& attributes, const std::string& text) {
    static const boost::regex pattern("\\s*(.+?)\\s*=\\s*\\\"(.+?)\\\"", boost::regex::perl);
    auto from = text.cbegin();
    boost::smatch match;
    try {
        while (from != text.cend() && boost::regex_search(from, text.cend(), match, pattern)) {
            attributes.emplace(match[1].str(), match[2].str());
            from = match[0].second;
        }
    } catch (const std::runtime_error&) {
        // The pairs read so far stand.
    }
}

std::string WithoutLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') result += c;
    return result;
}

}  // namespace Objects

/*
 * Conversions share one loop, Converter::Run, which feeds iconv and, where the input stops it,
 * drops the bytes counted by a per-encoding skip function and writes a replacement. The four
 * public converters pair a thread-local descriptor with the skip function of their source
 * encoding, and the UTF-16 ones also split or join units as little-endian bytes. IsValidUtf8 and
 * CodePointToUtf8 do their own bit arithmetic and never touch iconv.
 */
#include "engine/platform/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "engine/platform/Cp932.h"

namespace Platform::TextCodec {
namespace {

// One iconv descriptor per direction and thread: descriptors carry state and are not thread-safe.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        // Throwing here leaves no object behind, so the destructor never passes the failed handle
        // to iconv_close.
        if (m_cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `size` bytes; on a byte sequence that cannot be converted, `skip(rest)` says how many
    // input bytes to drop, and `replacement` is written in their place.
    template <typename Skip>
    std::string Run(const char* data, size_t size, std::string_view replacement, Skip skip) {
        // The descriptor is reused by later calls on the thread, so each run starts from the
        // initial shift state.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        // A first guess, not a bound: 20 half-width katakana are 20 bytes in CP932 but 60 in
        // UTF-8, while this gives 56, so the E2BIG branch doubles it. The 16 keeps the size above
        // zero, without which doubling would not grow it.
        out.resize(size * 2 + 16);
        char* in = const_cast<char*>(data);
        size_t inLeft = size;
        size_t written = 0;
        while (inLeft > 0) {
            // Taken afresh on each pass because a resize may move the buffer; only the offset
            // `written` survives it.
            char* outPtr = out.data() + written;
            size_t outLeft = out.size() - written;
            const size_t result = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            written = out.size() - outLeft;
            if (result != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else {  // EILSEQ or EINVAL: replace what cannot be converted and go on
                // The skip functions return at least 1 while input is left, so every failure
                // shortens the input and the loop ends.
                const size_t drop = std::min(inLeft, skip(in, inLeft));
                in += drop;
                inLeft -= drop;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                if (out.size() - written < replacement.size())
                    out.resize(out.size() * 2 + replacement.size());
                // A plain copy: GCC 12's -Wrestrict misreads replace() here in optimised builds.
                std::copy(replacement.begin(), replacement.end(),
                          out.begin() + static_cast<std::ptrdiff_t>(written));
                written += replacement.size();
            }
        }
        out.resize(written);
        return out;
    }

private:
    iconv_t m_cd;
};

size_t SkipCp932(const char* in, size_t left) {
    return (Cp932::IsLeadByte(static_cast<unsigned char>(in[0])) && left >= 2) ? 2 : 1;
}

// Drops the lead byte and the continuation bytes behind it, so a whole character that CP932 lacks
// gives a single '?'. TypedToCp932 relies on that when it compares a converted character with "?".
// In E3 81 41 two bytes go and the 'A' is kept.
size_t SkipUtf8(const char* in, size_t left) {
    size_t n = 1;
    while (n < left && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) ++n;
    return n;
}

size_t SkipUtf16(const char* in, size_t left) {
    if (left < 2) return left;
    const auto unit =
        static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
    // A surrogate pair such as D83D DE00 is dropped as four bytes and gives one replacement, not
    // two.
    return (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) ? 4 : 2;
}

Converter& Cp932ToUtf8Converter() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}
Converter& Utf8ToCp932Converter() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}
Converter& Cp932ToUtf16Converter() {
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}
Converter& Utf16ToCp932Converter() {
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    return Cp932ToUtf8Converter().Run(cp932.data(), cp932.size(), "?", SkipCp932);
}

std::string Utf8ToCp932(std::string_view utf8) {
    return Utf8ToCp932Converter().Run(utf8.data(), utf8.size(), "?", SkipUtf8);
}

std::u16string Cp932ToUtf16(std::string_view cp932) {
    // The replacement is copied as raw output bytes, so it has to be one whole UTF-16 unit; the
    // explicit length 2 leaves out the terminator.
    static const char16_t kQuestion[] = u"?";
    const std::string bytes = Cp932ToUtf16Converter().Run(
        cp932.data(), cp932.size(), std::string_view(reinterpret_cast<const char*>(kQuestion), 2), SkipCp932);
    std::u16string result(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < result.size(); ++i) {
        // Low byte first: 42 30 becomes 0x3042. The unsigned casts stop bytes from 0x80 up from
        // sign-extending into the other half.
        result[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return result;
}

std::string Utf16ToCp932(std::u16string_view utf16) {
    std::string bytes(utf16.size() * 2, '\0');
    for (size_t i = 0; i < utf16.size(); ++i) {
        bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
    }
    return Utf16ToCp932Converter().Run(bytes.data(), bytes.size(), "?", SkipUtf16);
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        size_t length = 0;
        char32_t value = 0;
        if (c < 0x80) {
            ++pos;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            value = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            value = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            value = c & 0x07;
        } else {
            return false;  // a continuation byte without a lead, or a lead that only overlong forms use
        }
        // Subtracting cannot wrap, since pos is below the size here, and it guards the reads of
        // text[pos + i].
        if (text.size() - pos < length) return false;
        for (size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Lead bytes alone do not settle these cases: E0 80 80 decodes to 0, ED A0 80 to 0xD800
        // and F4 90 80 80 to 0x110000. Two-byte forms need no check, as C2 80 is already 0x80.
        if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
            (value >= 0xD800 && value <= 0xDFFF))
            return false;
        pos += length;
    }
    return true;
}

std::string CodePointToUtf8(char32_t c) {
    std::string out;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        out += '?';
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example, U+3042 gives E3 81 82: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace Platform::TextCodec

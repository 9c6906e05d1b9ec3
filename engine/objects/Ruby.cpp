/*
 * Cuts a reading at CP932 character boundaries; letters are appended, so a second call extends the
 * earlier ones.
 */
#include "engine/objects/Ruby.h"

#include "engine/platform/Cp932.h"

namespace Objects {

void Ruby::SetReading(const std::string& reading) {
    for (size_t i = 0; i < reading.size();) {
        const size_t next = Platform::Cp932::NextChar(reading, i);
        m_readingLetters.push_back(reading.substr(i, next - i));
        i = next;
    }
}

}  // namespace Objects

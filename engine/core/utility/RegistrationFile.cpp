/*
 * Keeps a little-endian list on disk: an int32 record count, then for each record an int32 name
 * length, the name bytes and an int32 factory number. AppendRegistration adds one record at the
 * end and then raises the count at the front; ReadRegistrations walks the file by that count. A
 * single record named "abc" makes a file of 4 + 4 + 3 + 4 = 15 bytes.
 */
#include "engine/core/utility/RegistrationFile.h"

#include <cstdio>
#include <cstring>

#include "engine/core/debug/Log.h"
#include "engine/core/io/LittleEndian.h"
#include "engine/platform/FileSystem.h"

namespace Utility {
namespace {

namespace FS = Platform::FileSystem;

void PutInt32(unsigned char* out, int32_t value) {
    IO::LittleEndian::WriteU32(out, static_cast<uint32_t>(value));
}

int32_t GetInt32(const unsigned char* in) {
    return static_cast<int32_t>(IO::LittleEndian::ReadU32(in));
}

bool WriteAll(std::FILE* file, const void* data, size_t size) {
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

}  // namespace

bool AppendRegistration(const std::string& nativePath, const std::string& name, int32_t factory) {
    if (name.size() > static_cast<size_t>(INT32_MAX)) return false;

    // Open for update without truncating; a missing file is created owner-only.
    FS::StdioFile file = FS::OpenForUpdate(nativePath);
    if (!file) return false;

    int32_t count = 0;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long length = std::ftell(file.get());
    if (length < 0) return false;
    unsigned char field[4];
    // A file too short to hold the count, such as one just created, is started with a count of 0.
    if (length >= 4) {
        if (std::fseek(file.get(), 0, SEEK_SET) != 0 || std::fread(field, 1, 4, file.get()) != 4)
            return false;
        count = GetInt32(field);
        if (count < 0) return false;  // not a file this writer made
    } else {
        // A new file: the count comes first.
        PutInt32(field, 0);
        if (std::fseek(file.get(), 0, SEEK_SET) != 0 || !WriteAll(file.get(), field, 4)) return false;
    }

    // The record goes at the end, and only once it is complete does the count include it.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    // The seek to the end is also needed after the fread: C requires repositioning between reading
    // and writing on an update stream.
    PutInt32(field, static_cast<int32_t>(name.size()));
    if (!WriteAll(file.get(), field, 4) || !WriteAll(file.get(), name.data(), name.size())) return false;
    PutInt32(field, factory);
    // Flushing pushes the record out of the stdio buffer, so a failed write shows here, before the
    // count is raised.
    if (!WriteAll(file.get(), field, 4) || std::fflush(file.get()) != 0) return false;

    PutInt32(field, count + 1);
    if (std::fseek(file.get(), 0, SEEK_SET) != 0 || !WriteAll(file.get(), field, 4)) return false;
    // The new count may still sit in the stdio buffer, so the outcome of closing decides the
    // result.
    return FS::CloseFile(file);
}

// Records are added to whatever the vector holds, and those read before a bad one stay in it when
// the result is false.
bool ReadRegistrations(const std::string& nativePath, std::vector<Registration>& registrations) {
    std::vector<unsigned char> data;
    if (!Platform::FileSystem::ReadWholeFile(nativePath, data)) {
        Debug::Log("registration file %s cannot be read", nativePath.c_str());
        return false;
    }
    if (data.size() < 4) return true;  // nothing registered yet

    const int32_t count = GetInt32(data.data());
    if (count < 0) {
        Debug::Log("registration file %s: negative record count %d", nativePath.c_str(), count);
        return false;
    }
    size_t at = 4;
    for (int32_t i = 0; i < count; ++i) {
        // Every length is checked against the bytes present before anything is taken from them.
        if (data.size() - at < 4) {
            Debug::Log("registration file %s: record %d is truncated", nativePath.c_str(), i);
            return false;
        }
        const int32_t length = GetInt32(data.data() + at);
        at += 4;
        if (length < 0) {
            Debug::Log("registration file %s: record %d has a negative name length", nativePath.c_str(), i);
            return false;
        }
        // The extra 4 covers the factory number behind the name. These checks keep the offset
        // within the data, so the unsigned subtraction cannot wrap.
        if (data.size() - at < static_cast<size_t>(length) + 4) {
            Debug::Log("registration file %s: record %d is truncated (name length %d)", nativePath.c_str(), i,
                       length);
            return false;
        }
        Registration registration;
        const char* name = reinterpret_cast<const char*>(data.data() + at);
        // The name ends at its first zero byte, but the offset still moves by the stored length to
        // reach the factory number.
        const void* zero = std::memchr(name, 0, static_cast<size_t>(length));
        registration.name.assign(name, zero != nullptr ? static_cast<const char*>(zero) - name : length);
        at += static_cast<size_t>(length);
        registration.factory = GetInt32(data.data() + at);
        at += 4;
        registrations.push_back(std::move(registration));
    }
    return true;
}

}  // namespace Utility

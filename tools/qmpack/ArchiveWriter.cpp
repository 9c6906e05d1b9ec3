/*
 * Packs a folder into a single archive file and reads such archives back. CollectFolder turns a
 * directory tree into a sorted list of uniquely named items, and WriteArchive loads their
 * contents, builds the index and assembles the whole archive in memory before handing it to
 * ReplaceFile. Because nothing reaches the disk until that last step, a source that cannot be read
 * leaves an existing archive as it was. The sorted order matters too: equal inputs give equal
 * bytes, which is what lets ReplaceFile skip the write.
 */
#include "tools/qmpack/ArchiveWriter.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/core/io/LittleEndian.h"
#include "engine/core/io/PackedFile.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/platform/FileSystem.h"

namespace Qmpack {
namespace {

namespace FS = Platform::FileSystem;

std::vector<unsigned char> ReadAll(const std::filesystem::path& path, bool& ok) {
    std::vector<unsigned char> data;
    ok = FS::ReadWholeFile(path.string(), data);
    return data;
}

// Makes `path` hold `bytes`. A file that holds them already is left alone, time and all, so a build
// whose inputs did not change rewrites nothing; otherwise the bytes go to a temporary file beside it
// that is renamed over it, so that a game reading the old file meanwhile keeps reading the old file,
// and an interrupted write never leaves half an archive under the real name.
bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::vector<unsigned char> present;
    // The size test must come before std::equal, which walks `bytes` for as long as `present`
    // lasts. The cast matters where char is signed: byte 0xE9 would otherwise compare as -23
    // against 233. A file that cannot be read simply counts as different.
    if (FS::ReadWholeFile(path.string(), present) && present.size() == bytes.size() &&
        std::equal(present.begin(), present.end(), bytes.begin(),
                   [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        return true;
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk shows up in the check below, which
        // also catches a failed open or write. The file must be closed before it is renamed or
        // removed.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    // On failure the old archive still stands under its name, so only the temporary file has to
    // go. The removal's own error is dropped to keep the rename's message.
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot replace " + path.string() + ": " + renameError.message();
        return false;
    }
    return true;
}

}  // namespace

std::vector<PackItem> CollectFolder(const std::filesystem::path& folder, std::vector<std::string>& warnings) {
    std::map<std::string, std::filesystem::path> byName;
    // A path with a trailing slash has an empty last component: "Resource/Texture/" takes
    // "Texture" from its parent path, the same name "Resource/Texture" gives.
    const std::filesystem::path top =
        folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path relative = top / entry.path().lexically_relative(folder);
        const std::string engineName = FS::EnginePath(relative.generic_string());
        const std::string entryName = IO::ArchiveEntryName(engineName);
        const auto [it, added] = byName.emplace(entryName, entry.path());
        // emplace leaves an existing entry alone and returns it, so `it` refers to the earlier
        // source here.
        if (!added) {
            // Directory order is arbitrary: keep the byte-wise smaller source so reruns agree.
            const std::filesystem::path other = std::min(it->second, entry.path());
            // Must be worked out before `it->second` is overwritten, or the warning could name the
            // file that was kept.
            const std::filesystem::path dropped = std::max(it->second, entry.path());
            it->second = other;
            warnings.push_back("left out " + dropped.string() + ": same entry name as " + other.string());
        }
    }
    std::vector<PackItem> items;
    for (auto& [name, source] : byName) items.push_back({name, source});
    return items;
}

bool WriteArchive(const std::vector<PackItem>& items, const std::filesystem::path& archive,
                  std::string& error) {
    std::vector<std::vector<unsigned char>> contents;
    // Starts with the 4-byte entry count. Each item adds its name plus 16 bytes: name length, data
    // size, and the low and high halves of the offset, 4 bytes each.
    size_t indexSize = 4;
    for (const PackItem& item : items) {
        bool ok = false;
        contents.push_back(ReadAll(item.source, ok));
        if (!ok) {
            error = "cannot read " + item.source.string();
            return false;
        }
        // An entry's size is stored in 32 bits; its offset has 64, so the archive as a whole may
        // grow past 4 GiB.
        if (contents.back().size() > 0xFFFFFFFFu) {
            error = item.source.string() + " is larger than an entry can be";
            return false;
        }
        indexSize += 16 + item.entryName.size();
    }
    if (indexSize > 0xFFFFFFFFu) {
        error = "index too large";
        return false;
    }

    namespace LE = IO::LittleEndian;
    std::string index;
    LE::AppendU32(index, static_cast<uint32_t>(items.size()));
    // Offsets count from the start of the file, so the first data follows the 4-byte size field
    // and the index. One item named "a/b.txt" gives an index of 4 + 16 + 7 = 27 bytes and a first
    // offset of 31.
    uint64_t offset = 4 + indexSize;
    for (size_t i = 0; i < items.size(); ++i) {
        LE::AppendU32(index, static_cast<uint32_t>(items[i].entryName.size()));
        index += items[i].entryName;
        LE::AppendU32(index, static_cast<uint32_t>(contents[i].size()));
        LE::AppendU32(index, static_cast<uint32_t>(offset & 0xFFFFFFFFu));
        LE::AppendU32(index, static_cast<uint32_t>(offset >> 32));
        offset += contents[i].size();
    }
    // Scrambled only once complete, since the loop above appends plain fields. The size written in
    // front of it stays plain.
    IO::ScrambleBuffer(reinterpret_cast<unsigned char*>(index.data()), index.size());

    std::string bytes;
    LE::AppendU32(bytes, static_cast<uint32_t>(index.size()));
    bytes += index;
    for (auto& data : contents) {
        IO::ScrambleBuffer(data.data(), data.size());
        bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    }
    return ReplaceFile(archive, bytes, error);
}

// Appends to `entries` without clearing it; on failure, the entries read so far remain there.
bool ReadArchive(const std::filesystem::path& archive, std::vector<UnpackedEntry>& entries,
                 std::string& error) {
    IO::PackedFile file;
    if (file.Open(FS::EnginePath(archive.string())) == 0) {
        error = "cannot open " + archive.string() + " as an archive";
        return false;
    }
    for (const auto& [name, element] : file.Index()) {
        UnpackedEntry entry{name, {}};
        if (!file.Read(name, entry.data)) {
            error = "cannot read entry " + name;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace Qmpack

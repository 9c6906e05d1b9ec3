// qmpack: builds the game's packed data and takes it apart again.
//   qmpack pack <folder> <archive.zfa>     one archive from a top-level resource folder
//   qmpack pack-all <Resource folder>      <folder lower-cased>.zfa beside every folder but Movie
//   qmpack unpack <archive.zfa> <folder>   every entry written below <folder>
//   qmpack list <archive.zfa>              entry names and sizes
//   qmpack scramble <in> <out>             a scrambled copy (pf.dat, gd.dat, sd.dat); also restores one

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/io/SafeResourceName.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TextCodec.h"
#include "tools/qmpack/ArchiveWriter.h"

namespace {

namespace fs = std::filesystem;
namespace FS = Platform::FileSystem;

// Returns the exit status so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qmpack: %s\n", message.c_str());
    return 1;
}

// Files left out because of clashing names are reported on stderr but do not change the exit
// status; the archive is still written.
int Pack(const fs::path& folder, const fs::path& archive) {
    if (!fs::is_directory(folder)) return Fail(folder.string() + " is not a folder");
    std::vector<std::string> warnings;
    const auto items = Qmpack::CollectFolder(folder, warnings);
    for (const auto& warning : warnings) std::fprintf(stderr, "qmpack: %s\n", warning.c_str());
    std::string error;
    if (!Qmpack::WriteArchive(items, archive, error)) return Fail(error);
    return 0;
}

int PackAll(const fs::path& resource) {
    if (!fs::is_directory(resource)) return Fail(resource.string() + " is not a folder");
    for (const auto& entry : fs::directory_iterator(resource)) {
        // Also passes over the .zfa files this loop itself puts into the same directory.
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        const std::string lowered = Platform::Cp932::ToLowerAscii(name);  // UTF-8 letters above 0x7F stay
        if (lowered == "movie") continue;  // movies are always played from loose files
        // The first folder that fails ends the run; archives finished before it stay. "Texture"
        // becomes "texture.zfa".
        if (const int rc = Pack(entry.path(), resource / (lowered + ".zfa")); rc != 0) return rc;
    }
    return 0;
}

// The whole archive is read into memory before the first file is written, so an unreadable entry
// means no output at all. A bad name or a failed write further on leaves the files already
// unpacked in place.
int Unpack(const fs::path& archive, const fs::path& folder) {
    std::vector<Qmpack::UnpackedEntry> entries;
    std::string error;
    if (!Qmpack::ReadArchive(archive, entries, error)) return Fail(error);
    for (const auto& entry : entries) {
        // Checked before the name is joined to `folder`, because it comes from the archive and
        // decides where the file lands. An empty name is refused separately, as it names no file.
        if (!IO::IsSafeResourceName(entry.name) || entry.name.empty())
            return Fail("entry name leaves the folder: " + Platform::TextCodec::Cp932ToUtf8(entry.name));
        const fs::path target = folder / FS::NativePath(entry.name);
        // The archive lists files only, so the folders in a name such as "texture/ui/a.png" have
        // to be made here.
        fs::create_directories(target.parent_path());
        if (!FS::WriteWholeFile(target.string(), entry.data.data(), entry.data.size()))
            return Fail("cannot write " + target.string());
    }
    return 0;
}

// Sizes come from the data actually read, not from the index, so one unreadable entry fails the
// listing before anything is printed.
int List(const fs::path& archive) {
    std::vector<Qmpack::UnpackedEntry> entries;
    std::string error;
    if (!Qmpack::ReadArchive(archive, entries, error)) return Fail(error);
    for (const auto& entry : entries)
        std::printf("%10zu  %s\n", entry.data.size(), Platform::TextCodec::Cp932ToUtf8(entry.name).c_str());
    return 0;
}

int Scramble(const fs::path& in, const fs::path& out) {
    std::vector<unsigned char> data;
    if (!FS::ReadWholeFile(in.string(), data)) return Fail("cannot read " + in.string());
    // The file is treated as one buffer and changed in place, with no header added, so the output
    // is as long as the input. Running the same command on the result restores the original.
    IO::ScrambleBuffer(data.data(), data.size());
    if (!FS::WriteWholeFile(out.string(), data.data(), data.size()))
        return Fail("cannot write " + out.string());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so the counts tested below include the command itself: "pack" with
    // its two paths makes 3. A wrong count falls through to the usage text, just like an unknown
    // command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? "" : args[0];
    if (command == "pack" && args.size() == 3) return Pack(args[1], args[2]);
    if (command == "pack-all" && args.size() == 2) return PackAll(args[1]);
    if (command == "unpack" && args.size() == 3) return Unpack(args[1], args[2]);
    if (command == "list" && args.size() == 2) return List(args[1]);
    if (command == "scramble" && args.size() == 3) return Scramble(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: qmpack pack <folder> <archive.zfa>\n"
                 "       qmpack pack-all <Resource folder>\n"
                 "       qmpack unpack <archive.zfa> <folder>\n"
                 "       qmpack list <archive.zfa>\n"
                 "       qmpack scramble <in> <out>\n");
    // Separates a mistaken command line from a failed operation, for which Fail gives 1.
    return 2;
}

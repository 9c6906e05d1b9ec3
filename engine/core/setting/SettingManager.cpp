#include "engine/core/setting/SettingManager.h"

#include <boost/archive/archive_exception.hpp>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/io/FileManager.h"
#include "engine/core/io/ScrambleBuffer.h"
#include "engine/core/setting/SettingArchive.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TextCodec.h"

namespace Setting {

namespace {

const char kInvalidFile[] = "設定ファイルが不正です。修正してから再度起動してください。";
const char kInvalidFileDetail[] =
    "設定ファイルが不正です。修正してから再度起動してください。\nError Message:%s\nError Code:%d";

}  // namespace

SettingManager::SettingManager() = default;

SettingManager::~SettingManager() = default;

void SettingManager::Load() {
    LoadFromFolder(IO::FileManager::instance->GetPath(IO::FileManager::Executable));
}

void SettingManager::LoadFromFolder(const std::string& folder) {
    namespace fs = Platform::FileSystem;
    const std::string scrambled = fs::NativePath(folder + "pf.dat");
    if (!fs::FileExists(scrambled)) {
        LoadFile(fs::NativePath(folder + "Preference.xml"));
        return;
    }

    // The plain copy is made in a folder of our own, created exclusively and owner-only, and every
    // file of it goes when reading ends, whether or not it succeeded. When no copy can be made the
    // read fails at the archive header, as for a copy that could not be restored.
    struct PlainCopy {
        std::string folder = fs::CreatePrivateTemporaryFolder();
        std::string path = folder.empty() ? std::string() : fs::CreateTemporaryFile(folder);
        ~PlainCopy() {
            if (!path.empty()) {
                fs::RemoveFile(path + ".cpt");
                fs::RemoveFile(path);
            }
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove(folder, ignored);
        }
    } copy;
    if (!copy.path.empty() && fs::CopyFile(scrambled, copy.path + ".cpt", true)) {
        IO::RestoreScrambledCopy(fs::EnginePath(copy.path));
        fs::RemoveFile(copy.path + ".cpt");
    }
    LoadFile(copy.path);
}

void SettingManager::LoadFile(const std::string& nativePath) {
    // A file that cannot be read is an empty archive, which fails at its header as a missing preference
    // file should.
    std::vector<unsigned char> bytes;
    if (!nativePath.empty()) Platform::FileSystem::ReadWholeFile(nativePath, bytes);
    ReadSettingArchive(std::string(bytes.begin(), bytes.end()), *this);
}

std::string SettingManager::DescribeLoadFailure(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const boost::archive::archive_exception& archiveError) {
        const std::string description = Platform::TextCodec::Utf8ToCp932(archiveError.what());
        const int code = static_cast<int>(archiveError.code);
        const int length = std::snprintf(nullptr, 0, kInvalidFileDetail, description.c_str(), code);
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), kInvalidFileDetail, description.c_str(), code);
        return std::string(text.data(), static_cast<size_t>(length));
    } catch (...) {
    }
    return kInvalidFile;
}

}  // namespace Setting

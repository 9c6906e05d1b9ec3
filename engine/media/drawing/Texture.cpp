/*
 * Fills a texture from one of several sources: a file on disk or in the archives, blank pixels, a
 * capture of the screen, or a GPU texture handed in. The two file loaders differ only in where the
 * bytes come from and meet in CreateFromBytes, which decodes and uploads them. The filling paths
 * call ReleaseTexture before storing new contents, so path, size and image information from an
 * earlier use do not linger.
 */
#include "engine/media/drawing/Texture.h"

#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileSettings.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/DrawingMessages.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Image.h"

namespace Drawing {
namespace {

// The file name and extension of a CP932 path, as the missing-file line shows it.
std::string FileNameOf(const std::string& path) {
    // Steps by whole characters because the second byte of a CP932 character can equal a
    // backslash, which a bytewise search would take for a separator. For "data\bg.png" start ends
    // at 5, giving "bg.png".
    size_t start = 0;
    for (size_t i = 0; i < path.size(); i = Platform::Cp932::NextChar(path, i))
        if (path[i] == '\\' || path[i] == '/') start = i + 1;
    return path.substr(start);
}

bool ReadDiskFile(const std::string& path, std::vector<unsigned char>* bytes) {
    if (path.empty()) return false;
    const std::string native = Platform::FileSystem::ResolveLoose(Platform::FileSystem::NativePath(path));
    return !native.empty() && Platform::FileSystem::ReadWholeFile(native, *bytes);
}

}  // namespace

Texture::Texture() = default;

Texture::~Texture() = default;

bool Texture::CreateFromBytes(const std::string& path, const std::vector<unsigned char>& bytes, bool found) {
    Platform::GraphicsDevice* device = DirectXGraphics::CurrentDevice();
    if (device == nullptr) return false;
    Platform::Image image;
    if (!found) {
        Debug::Log(Messages::kFileNotFound, FileNameOf(path).c_str());
        return false;
    }
    if (!Platform::Image::Decode(bytes.data(), bytes.size(), &image)) {
        Debug::Log(Messages::kFileUnreadable, FileNameOf(path).c_str());
        return false;
    }
    // Released only after decoding has succeeded, so a missing or unreadable file leaves the
    // earlier contents in place.
    ReleaseTexture();
    m_imageInfo = ImageInfo{image.Width(), image.Height()};
    m_width = image.Width();
    m_height = image.Height();
    m_path = path;
    m_pTexture = device->CreateTexture(image.Width(), image.Height(), image.Data(), false);
    if (m_pTexture == nullptr) {
        Debug::Log("%s", Messages::kCreateTextureFailed);
        return false;
    }
    return true;
}

bool Texture::LoadFromFile(const std::string& path) {
    // Tested before reading, so without a device no file is touched and no missing-file line is
    // logged.
    if (DirectXGraphics::CurrentDevice() == nullptr) return false;
    std::vector<unsigned char> bytes;
    const bool found = ReadDiskFile(path, &bytes);
    return CreateFromBytes(path, bytes, found);
}

bool Texture::Load(const std::string& path) {
    if (IO::CurrentFileSettings().pack == 0 || IO::PackedFileManager::instance == nullptr)
        return LoadFromFile(path);
    if (DirectXGraphics::CurrentDevice() == nullptr) return false;
    std::vector<unsigned char> bytes;
    // With archives in use, a file they lack counts as not found; the disk is not tried instead.
    const bool found = !path.empty() && IO::PackedFileManager::instance->Read(path, bytes);
    return CreateFromBytes(path, bytes, found);
}

bool Texture::CreateBlank(int width, int height) {
    Platform::GraphicsDevice* device = DirectXGraphics::CurrentDevice();
    if (device == nullptr) return false;
    ReleaseTexture();
    m_width = width;
    m_height = height;
    // Null pixels ask for a blank texture, and the final true for the CPU copy that file textures
    // go without.
    m_pTexture = device->CreateTexture(width, height, nullptr, true);
    if (m_pTexture == nullptr) {
        Debug::Log("%s", Messages::kCreateTextureFailed);
        return false;
    }
    return true;
}

bool Texture::CreateFromScreen(int withAlpha) {
    if (DirectXGraphics::CurrentDevice() == nullptr) return false;
    ReleaseTexture();
    m_width = DirectXGraphics::instance->m_gameWidth;
    m_height = DirectXGraphics::instance->m_gameHeight;
    m_pTexture = DirectXGraphics::instance->CaptureScreen(withAlpha);
    return m_pTexture != nullptr;
}

// The release comes first, so the argument must not be the texture already held here. Afterwards
// this object owns the pointer and the caller must not delete it.
void Texture::Adopt(Platform::GpuTexture* texture) {
    ReleaseTexture();
    m_pTexture.reset(texture);
}

void Texture::ReleaseTexture() {
    m_pTexture.reset();
    m_imageInfo = ImageInfo();
    // An empty path also keeps the manager's search by path from finding this texture.
    m_path.clear();
    m_width = 0;
    m_height = 0;
}

}  // namespace Drawing

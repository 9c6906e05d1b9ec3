/*
 * Ties a movie player to the texture it fills and keeps their lifetimes in order. Open builds both
 * and starts nothing; Run and Pause then drive the player, and Close stops it before the texture
 * goes. Without an open movie the controls do nothing and the queries give fixed answers.
 */
#include "engine/media/drawing/MovieRenderer.h"

#include "engine/core/debug/Log.h"
#include "engine/media/drawing/DrawingMessages.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/MoviePlayer.h"

namespace Drawing {

MovieRenderer::MovieRenderer() = default;

MovieRenderer::~MovieRenderer() {
    Close();
}

bool MovieRenderer::Open(Platform::GraphicsDevice* device, const std::string& path, int alphaLayout,
                         Platform::AudioMixer* mixer) {
    Close();
    if (device == nullptr) return false;
    auto player = std::make_unique<Platform::MoviePlayer>();
    // Found as Windows finds it, whatever the case of the name.
    const std::string native = Platform::FileSystem::ResolveLoose(Platform::FileSystem::NativePath(path));
    std::string error;
    // An empty path means that no file was found; it shares the log line and the failure result
    // with a file the player refuses.
    if (native.empty() || !player->Open(native, alphaLayout == 1, mixer, &error)) {
        Debug::Log(Messages::kMovieLoadFailed, path.c_str());
        return false;
    }
    auto texture = device->CreateTexture(player->Width(), player->Height(), nullptr, true);
    if (texture == nullptr) {
        Debug::Log(Messages::kMovieLoadFailed, path.c_str());
        return false;
    }
    // Members are written only from here on, when nothing can fail any more, so a failed Open
    // leaves the closed state that Close set.
    m_pDevice = device;
    m_width = player->Width();
    m_height = player->Height();
    // A width of 321 takes 963 bytes, padded to 964.
    m_stride = SourceStride(m_width);
    // The player gets plain pointers to the texture and the lock, so setting m_pLock after this
    // point does not reach it.
    player->SetTarget(texture.get(), m_pLock);
    player->SetVolume(-10000);
    player->SetVolume(0);
    m_pTexture = texture.get();
    m_ownedTexture = std::move(texture);
    m_player = std::move(player);
    return true;
}

void MovieRenderer::Close() {
    // The worker writes into the texture until it is stopped, so it goes first.
    if (m_player != nullptr) m_player->Close();
    m_player.reset();
    m_ownedTexture.reset();
    m_pTexture = nullptr;
    m_pDevice = nullptr;
    m_width = m_height = m_stride = 0;
}

// Gives up ownership only: m_pTexture still points at the texture and the player still writes into
// it. The new owner must therefore keep it alive until Close has stopped the player.
void MovieRenderer::HandOverTexture() {
    (void)m_ownedTexture.release();
}

// Also 0 when no movie is open; HasControl tells the two cases apart.
int MovieRenderer::HasFinished() const {
    return m_player != nullptr && m_player->HasFinished() ? 1 : 0;
}

int MovieRenderer::HasControl() const {
    return m_player != nullptr ? 1 : 0;
}

void MovieRenderer::Run() {
    if (m_player != nullptr) m_player->Run();
}

void MovieRenderer::Pause() {
    if (m_player != nullptr) m_player->Pause();
}

double MovieRenderer::GetCurrentPosition() const {
    return m_player != nullptr ? m_player->GetPosition() : 0.0;
}

double MovieRenderer::GetStopTime() const {
    return m_player != nullptr ? m_player->GetStopTime() : 0.0;
}

bool MovieRenderer::SetCurrentPosition(double seconds) {
    if (m_player == nullptr || seconds != 0.0) return false;
    m_player->Rewind();
    return true;
}

void MovieRenderer::SetVolume(int level) {
    if (m_player != nullptr) m_player->SetVolume(level);
}

int MovieRenderer::GetVolume() const {
    return m_player != nullptr ? m_player->GetVolume() : -10000;
}

}  // namespace Drawing

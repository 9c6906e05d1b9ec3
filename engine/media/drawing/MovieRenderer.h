#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Platform {
class AudioMixer;
class GpuTexture;
class GraphicsDevice;
class MoviePlayer;
}  // namespace Platform

namespace Drawing {

// One movie file played into a texture of its own: the player of the platform layer decodes it on a
// worker thread, which writes each picture into the texture's CPU copy under the owner's lock
// (m_pLock); the texture is uploaded when it is drawn. The owner makes a board of the texture and
// hands the texture over to it (HandOverTexture); a texture no board took is released by Close.
// Main thread only.
class MovieRenderer {
public:
    MovieRenderer();
    virtual ~MovieRenderer();
    MovieRenderer(const MovieRenderer&) = delete;
    MovieRenderer& operator=(const MovieRenderer&) = delete;

    // Opens the movie (engine path) and makes its texture; the movie does not run yet. With a mixer its
    // sound plays through it, at full volume. On failure the load line is logged and nothing is left.
    bool Open(Platform::GraphicsDevice* device, const std::string& path, int alphaLayout,
              Platform::AudioMixer* mixer = nullptr);
    // Stops the decoding and releases the texture unless a board took it.
    void Close();

    Platform::GpuTexture* GetMovieTexture() const { return m_pTexture; }
    // The board made from the texture owns it from now on.
    void HandOverTexture();
    // 1 once the whole movie has been shown.
    int HasFinished() const;
    // 1 while a movie is open (it can be run, paused and moved).
    int HasControl() const;

    void Run();
    void Pause();
    // Seconds.
    double GetCurrentPosition() const;
    double GetStopTime() const;
    // Moves to the start (the only position the owners ask for); other times are refused.
    bool SetCurrentPosition(double seconds);
    // Hundredths of a decibel, −10000 silent to 0 full.
    void SetVolume(int level);
    int GetVolume() const;

    // The stride the pixels of a row of 24-bit colour would take, padded to 4 bytes.
    static int SourceStride(int width) { return ((width * 24) / 8 + 3) & ~3; }

    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    Platform::GraphicsDevice* m_pDevice = nullptr;
    // The owner's lock, set before Open.
    std::mutex* m_pLock = nullptr;
    std::unique_ptr<Platform::MoviePlayer> m_player;

private:
    Platform::GpuTexture* m_pTexture = nullptr;
    // The texture until a board takes it.
    std::unique_ptr<Platform::GpuTexture> m_ownedTexture;
};

}  // namespace Drawing

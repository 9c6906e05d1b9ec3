#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Reads one movie (any container and codecs FFmpeg knows, found by content, so the ".dat" name does
// not matter) and decodes its first video stream to B, G, R, A pictures, top row first, and its first
// audio stream to interleaved 16-bit stereo at a rate of the caller's. One thread at a time: the movie
// player runs it on its worker, the fuzz target directly.
class MovieDecoder {
public:
    // The largest picture side taken; anything larger is refused when the file is opened.
    static constexpr int kMaxSide = 4096;

    enum class Output {
        Picture,  // Picture() holds a new picture
        Audio,    // Audio() holds new sound
        End,      // nothing more: the stream ended, or a read error ended it
    };

    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // A file (UTF-8 path) or bytes in memory. `audioRate` 0 leaves any sound undecoded. False, with the
    // reason, when nothing can be read or there is no video stream that can be decoded.
    bool Open(const std::string& nativePath, int audioRate, std::string* error);
    bool OpenMemory(std::vector<uint8_t> bytes, int audioRate, std::string* error);
    void Close();

    // The picture size of the stream (the whole frame).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasAudio() const { return m_hasAudio; }
    int AudioRate() const { return m_audioRate; }
    // The length the file gives, in milliseconds; 0 when it gives none.
    int64_t DurationMs() const { return m_durationMs; }

    // Decodes on until a picture or some sound comes out, or the stream ends. A picture goes to
    // `picture` (Width × Height × 4 bytes) when given, else to the decoder's own Picture().
    Output Decode(uint8_t* picture = nullptr);
    // The decoder's own picture, its time from the start and how long it is shown.
    const uint8_t* Picture() const { return m_picture.data(); }
    int64_t PictureTimeMs() const { return m_pictureTimeMs; }
    int64_t PictureDurationMs() const { return m_frameDurationMs; }
    // The sound of the last Decode that gave Audio: stereo frames, left and right interleaved.
    const std::vector<int16_t>& Audio() const { return m_audioOut; }

    // Back to the start with both decoders flushed; false when the stream cannot seek.
    bool SeekToStart();

private:
    struct Handles;

    bool OpenInput(const std::string& url, int audioRate, std::string* error);
    bool OpenStreams(int audioRate, std::string* error);
    bool ConvertPicture(uint8_t* picture);
    bool ConvertAudio(bool flush);

    std::unique_ptr<Handles> m_h;
    // The memory being read (OpenMemory), and the read cursor in it.
    std::vector<uint8_t> m_memory;
    size_t m_memoryPosition = 0;
    bool m_hasAudio = false;
    int m_width = 0;
    int m_height = 0;
    int m_audioRate = 0;
    int64_t m_durationMs = 0;
    int64_t m_frameDurationMs = 40;
    int64_t m_pictureTimeMs = 0;
    int64_t m_nextPictureMs = 0;
    bool m_demuxEnded = false;
    bool m_videoDrained = false;
    bool m_audioDrained = false;
    std::vector<uint8_t> m_picture;
    std::vector<int16_t> m_audioOut;

    static int ReadMemory(void* opaque, uint8_t* buffer, int size);
    static int64_t SeekMemory(void* opaque, int64_t offset, int whence);
};

}  // namespace Platform

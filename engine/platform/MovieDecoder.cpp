/*
 * Turns a movie from a file or from memory into BGRA pictures and interleaved 16-bit stereo sound,
 * one piece per Decode call. Open and OpenMemory meet in OpenInput, which opens the container and
 * lets OpenStreams choose the streams and prepare the decoders and buffers. Decode empties the
 * decoders before it reads another packet, and passes frames through ConvertPicture or
 * ConvertAudio. Close releases everything and resets the state, while SeekToStart rewinds without
 * reopening.
 */
#include "engine/platform/MovieDecoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/platform/MovieCalls.h"
#include "engine/platform/MovieLibraries.h"

namespace Platform {

// Every FFmpeg object of an open movie; each is freed by its own call, in Close.
struct MovieDecoder::Handles {
    // Stays null until the input has been opened; Decode and SeekToStart take null as no movie.
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;  // only when reading from memory
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // This layout, with the format and rate below, is the input the resampler was built for.
    // ConvertAudio compares each frame with them and builds a new resampler when one differs.
    AVChannelLayout resamplerInput{};
    int resamplerInputFormat = -1;
    int resamplerInputRate = 0;
};

namespace {

// Size in bytes of the buffer through which FFmpeg reads a movie held in memory.
constexpr int kMemoryBlock = 32 * 1024;
// Each output side takes the one input channel whole.
const double kMonoToStereo[2] = {1.0, 1.0};

// The result of av_strerror can be ignored, since it writes a generic text for codes it does not
// know.
std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Movie().av_strerror(code, text, sizeof text);
    return text;
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// text.
bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
}

// Returns an opened decoder that the caller must free, or null if there is no decoder, no memory
// or the stream's parameters are refused.
AVCodecContext* OpenCodec(const AVStream* stream) {
    const AVCodec* codec = Movie().avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) return nullptr;
    AVCodecContext* context = Movie().avcodec_alloc_context3(codec);
    if (context == nullptr) return nullptr;
    // One thread: the player's worker is the decoding thread, and frames come out in order at once.
    context->thread_count = 1;
    if (Movie().avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        Movie().avcodec_open2(context, codec, nullptr) < 0) {
        Movie().avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

// Rounds to the nearest millisecond: 3003 ticks of 1/90000 s are 33.37 ms and give 33.
int64_t ToMs(int64_t value, AVRational timeBase) {
    return Movie().av_rescale_q(value, timeBase, AVRational{1, 1000});
}

}  // namespace

MovieDecoder::MovieDecoder() = default;

MovieDecoder::~MovieDecoder() {
    Close();
}

bool MovieDecoder::Open(const std::string& nativePath, int audioRate, std::string* error) {
    // Comes before loading, so the old movie is closed even if the libraries are not available.
    // Close calls FFmpeg only when Handles exist, and those are made only after a successful load.
    Close();
    if (!LoadMovieLibraries(error)) return false;
    return OpenInput(nativePath, audioRate, error);
}

bool MovieDecoder::OpenMemory(std::vector<uint8_t> bytes, int audioRate, std::string* error) {
    Close();
    if (!LoadMovieLibraries(error)) return false;
    // The bytes must stay here until Close, because the callbacks below read from them during
    // decoding as well as opening.
    m_memory = std::move(bytes);
    m_memoryPosition = 0;
    m_h = std::make_unique<Handles>();
    auto* block = static_cast<uint8_t*>(Movie().av_malloc(kMemoryBlock));
    if (block == nullptr) return Fail(error, "out of memory");
    // The 0 makes the context read-only. It keeps this object's address for the callbacks, so the
    // decoder must not move in memory while the movie is open.
    m_h->io = Movie().avio_alloc_context(block, kMemoryBlock, 0, this, &MovieDecoder::ReadMemory, nullptr,
                                         &MovieDecoder::SeekMemory);
    if (m_h->io == nullptr) {
        // Without a context nothing else owns the block yet, so Close would not free it.
        Movie().av_free(block);
        return Fail(error, "out of memory");
    }
    return OpenInput("", audioRate, error);
}

int MovieDecoder::ReadMemory(void* opaque, uint8_t* buffer, int size) {
    auto* self = static_cast<MovieDecoder*>(opaque);
    const size_t left = self->m_memory.size() - self->m_memoryPosition;
    // The end must be reported by this code; a return of 0 does not mean end of file to FFmpeg.
    if (left == 0) return AVERROR_EOF;
    const size_t count = std::min(left, static_cast<size_t>(size));
    std::memcpy(buffer, self->m_memory.data() + self->m_memoryPosition, count);
    self->m_memoryPosition += count;
    return static_cast<int>(count);
}

int64_t MovieDecoder::SeekMemory(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<MovieDecoder*>(opaque);
    const auto size = static_cast<int64_t>(self->m_memory.size());
    // FFmpeg asks for the total length this way; the position must not change.
    if ((whence & AVSEEK_SIZE) != 0) return size;
    int64_t target = offset;
    // AVSEEK_FORCE is only a hint that may be combined with the origin, so it is masked out before
    // the comparison.
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            target += static_cast<int64_t>(self->m_memoryPosition);
            break;
        case SEEK_END:
            target += size;
            break;
        default:
            return -1;
    }
    // A target equal to the size is allowed, and the next read then reports the end. Keeping the
    // position within the size also keeps the subtraction in ReadMemory from wrapping.
    if (target < 0 || target > size) return -1;
    self->m_memoryPosition = static_cast<size_t>(target);
    return target;
}

bool MovieDecoder::OpenInput(const std::string& url, int audioRate, std::string* error) {
    // OpenMemory has already made the Handles with their I/O context; for a file they are made
    // here.
    if (m_h == nullptr) m_h = std::make_unique<Handles>();
    AVFormatContext* format = Movie().avformat_alloc_context();
    if (format == nullptr) return Fail(error, "out of memory");
    if (m_h->io != nullptr) {
        format->pb = m_h->io;
        // Tells FFmpeg that the I/O context belongs to the caller, so closing the input leaves it
        // for Close to free.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // On failure avformat_open_input frees the context itself.
    const int opened = Movie().avformat_open_input(&format, url.c_str(), nullptr, nullptr);
    if (opened < 0) {
        // The format handle is still null here, so Close does not free the context a second time.
        Close();
        return Fail(error, ErrorText(opened));
    }
    m_h->format = format;
    if (!OpenStreams(audioRate, error)) {
        Close();
        return false;
    }
    return true;
}

bool MovieDecoder::OpenStreams(int audioRate, std::string* error) {
    AVFormatContext* format = m_h->format;
    const int info = Movie().avformat_find_stream_info(format, nullptr);
    if (info < 0) return Fail(error, ErrorText(info));

    m_h->videoIndex = Movie().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_h->videoIndex < 0) return Fail(error, "no video stream");
    const AVStream* video = format->streams[m_h->videoIndex];
    m_width = video->codecpar->width;
    m_height = video->codecpar->height;
    // Checked before any buffer is sized from these values.
    if (m_width <= 0 || m_height <= 0 || m_width > kMaxSide || m_height > kMaxSide)
        return Fail(error, "no usable picture size");
    m_h->video = OpenCodec(video);
    if (m_h->video == nullptr) return Fail(error, "no decoder for the video stream");

    if (audioRate > 0) {
        // Naming the video stream as the related one prefers sound from the same program when a
        // file holds several.
        m_h->audioIndex =
            Movie().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, m_h->videoIndex, nullptr, 0);
        if (m_h->audioIndex >= 0) m_h->audio = OpenCodec(format->streams[m_h->audioIndex]);
        // A movie whose sound cannot be decoded still plays, silent.
        if (m_h->audio == nullptr) m_h->audioIndex = -1;
    }
    m_hasAudio = m_h->audio != nullptr;
    m_audioRate = m_h->audio != nullptr ? audioRate : 0;
    // Without sound the audio side counts as finished from the start; otherwise Decode would try
    // to read from a null decoder.
    m_audioDrained = m_h->audio == nullptr;

    // The average rate is preferred and the stream's base rate is the fallback. 30000/1001 frames
    // per second gives 33 ms a frame; with neither rate the 40 ms set by Close remain.
    const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        m_frameDurationMs = std::max<int64_t>(1, Movie().av_rescale(1000, rate.den, rate.num));
    // The container's duration is in microseconds, the stream's in its own time base. If neither
    // is known the duration stays 0.
    if (format->duration > 0)
        m_durationMs = ToMs(format->duration, AVRational{1, AV_TIME_BASE});
    else if (video->duration > 0)
        m_durationMs = ToMs(video->duration, video->time_base);

    m_h->packet = Movie().av_packet_alloc();
    m_h->frame = Movie().av_frame_alloc();
    if (m_h->packet == nullptr || m_h->frame == nullptr) return Fail(error, "out of memory");
    // Receives the pictures when Decode is given no target; 640 by 480 takes 1,228,800 bytes.
    m_picture.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
    // Only a starting capacity: at 44100 Hz it is 8820 values, or 100 ms of stereo. ConvertAudio
    // enlarges it when needed.
    m_audioOut.reserve(static_cast<size_t>(std::max(audioRate, 0)) / 5);
    return true;
}

// Works on half-built Handles and when called twice, as the FFmpeg free calls used here accept
// null objects.
void MovieDecoder::Close() {
    if (m_h != nullptr) {
        Movie().sws_freeContext(m_h->scaler);
        Movie().swr_free(&m_h->resampler);
        Movie().av_channel_layout_uninit(&m_h->resamplerInput);
        Movie().av_frame_free(&m_h->frame);
        Movie().av_packet_free(&m_h->packet);
        Movie().avcodec_free_context(&m_h->video);
        Movie().avcodec_free_context(&m_h->audio);
        // The input is closed before its I/O context is freed, since the format context still
        // points to it.
        Movie().avformat_close_input(&m_h->format);
        if (m_h->io != nullptr) {
            // Freed through the context, not through the block first allocated, because FFmpeg may
            // have replaced the buffer meanwhile.
            Movie().av_freep(&m_h->io->buffer);
            Movie().avio_context_free(&m_h->io);
        }
        m_h.reset();
    }
    m_memory.clear();
    // Clearing alone would keep the capacity of a whole movie file.
    m_memory.shrink_to_fit();
    m_hasAudio = false;
    m_width = m_height = 0;
    m_audioRate = 0;
    m_durationMs = 0;
    // 25 frames per second, used when the stream states no rate.
    m_frameDurationMs = 40;
    m_pictureTimeMs = m_nextPictureMs = 0;
    m_demuxEnded = m_videoDrained = m_audioDrained = false;
    m_picture.clear();
    m_audioOut.clear();
}

// A non-null picture must have room for width * height * 4 bytes; null uses the internal buffer.
// Once End is returned, later calls return it too until SeekToStart or a new open.
MovieDecoder::Output MovieDecoder::Decode(uint8_t* picture) {
    if (m_h == nullptr || m_h->format == nullptr) return Output::End;
    Handles& h = *m_h;
    for (;;) {
        if (!m_videoDrained) {
            const int got = Movie().avcodec_receive_frame(h.video, h.frame);
            if (got == 0) {
                const bool ok = ConvertPicture(picture != nullptr ? picture : m_picture.data());
                Movie().av_frame_unref(h.frame);
                if (ok) return Output::Picture;
                // A picture that cannot be converted is skipped, and the loop asks the decoder for
                // the next.
                continue;
            }
            // After the end only frames or the decoder's end can come; anything else ends it as well.
            if (got != AVERROR(EAGAIN) || m_demuxEnded) m_videoDrained = true;
        }
        if (!m_audioDrained) {
            // Both decoders share one frame object, so each branch unreferences it before the loop
            // goes on.
            const int got = Movie().avcodec_receive_frame(h.audio, h.frame);
            if (got == 0) {
                const bool ok = ConvertAudio(false);
                Movie().av_frame_unref(h.frame);
                if (ok) return Output::Audio;
                continue;
            }
            if (got != AVERROR(EAGAIN) || m_demuxEnded) {
                // Set before the flush, so the resampler's remaining sound is fetched once and the
                // next call passes this branch by.
                m_audioDrained = true;
                if (ConvertAudio(true)) return Output::Audio;
            }
        }
        if (m_videoDrained && m_audioDrained) return Output::End;
        // No more packets: go round until both decoders are empty. This ends because, from now on,
        // any answer other than a frame marks a decoder as drained.
        if (m_demuxEnded) continue;

        // Reached only when each decoder is drained or has asked for more input, so neither turns
        // the packet away for being full.
        const int read = Movie().av_read_frame(h.format, h.packet);
        if (read < 0) {
            // The end of the file, or a read error that ends it: let the decoders give what they hold.
            m_demuxEnded = true;
            // A null packet switches a decoder to draining, in which it hands out the frames it
            // still holds.
            if (!m_videoDrained) Movie().avcodec_send_packet(h.video, nullptr);
            if (!m_audioDrained) Movie().avcodec_send_packet(h.audio, nullptr);
            continue;
        }
        // A packet a decoder refuses (damaged data) is dropped; the stream goes on.
        if (h.packet->stream_index == h.videoIndex && !m_videoDrained)
            Movie().avcodec_send_packet(h.video, h.packet);
        else if (h.packet->stream_index == h.audioIndex && !m_audioDrained)
            Movie().avcodec_send_packet(h.audio, h.packet);
        // Also releases packets of streams that are not played.
        Movie().av_packet_unref(h.packet);
    }
}

// Writes h.frame to the target as BGRA and sets the picture's time. On false the times are
// unchanged and Decode drops the frame.
bool MovieDecoder::ConvertPicture(uint8_t* picture) {
    Handles& h = *m_h;
    AVFrame* frame = h.frame;
    if (frame->width <= 0 || frame->height <= 0 || frame->format < 0) return false;
    // A picture of another size than the stream announced is scaled to it, so the target never moves.
    h.scaler = Movie().sws_getCachedContext(h.scaler, frame->width, frame->height,
                                            static_cast<AVPixelFormat>(frame->format), m_width, m_height,
                                            AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (h.scaler == nullptr) return false;
    // BGRA is packed in one plane, and rows follow without padding: a width of 1280 gives a stride
    // of 5120 bytes.
    uint8_t* planes[4] = {picture, nullptr, nullptr, nullptr};
    int strides[4] = {m_width * 4, 0, 0, 0};
    if (Movie().sws_scale(h.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
        return false;

    const AVStream* stream = h.format->streams[h.videoIndex];
    const int64_t stamp = frame->best_effort_timestamp;
    if (stamp != AV_NOPTS_VALUE) {
        // Times count from the stream's start. With a start of 9000 and a stamp of 12600 in
        // 1/90000 s, the picture is at 40 ms; stamps before the start become 0.
        const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        m_pictureTimeMs = std::max<int64_t>(0, ToMs(stamp - start, stream->time_base));
    } else {
        // Without a timestamp the picture follows the previous one by one frame duration.
        m_pictureTimeMs = m_nextPictureMs;
    }
    m_nextPictureMs = m_pictureTimeMs + m_frameDurationMs;
    return true;
}

// Converts h.frame, or with flush the samples the resampler still holds, into m_audioOut. The old
// content is lost on every call, and the buffer is empty whenever this returns false.
bool MovieDecoder::ConvertAudio(bool flush) {
    Handles& h = *m_h;
    m_audioOut.clear();
    if (flush) {
        // No frame was converted since opening or rewinding, so nothing is held back.
        if (h.resampler == nullptr) return false;
    } else {
        AVFrame* frame = h.frame;
        if (frame->nb_samples <= 0 || frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0)
            return false;
        const bool same = h.resampler != nullptr && h.resamplerInputFormat == frame->format &&
                          h.resamplerInputRate == frame->sample_rate &&
                          Movie().av_channel_layout_compare(&h.resamplerInput, &frame->ch_layout) == 0;
        if (!same) {
            Movie().swr_free(&h.resampler);
            Movie().av_channel_layout_uninit(&h.resamplerInput);
            // An unspecified layout carries only a channel count, so the default for that count is
            // used, such as stereo for 2.
            AVChannelLayout input{};
            if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                Movie().av_channel_layout_default(&input, frame->ch_layout.nb_channels);
            else if (Movie().av_channel_layout_copy(&input, &frame->ch_layout) < 0)
                return false;
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (Movie().swr_alloc_set_opts2(&h.resampler, &stereo, AV_SAMPLE_FMT_S16, m_audioRate, &input,
                                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                            nullptr) < 0 ||
                // A mono sound reaches both sides at its own level, not 3 dB lower as a centre would.
                (input.nb_channels == 1 && Movie().swr_set_matrix(h.resampler, kMonoToStereo, 1) < 0) ||
                Movie().swr_init(h.resampler) < 0) {
                // Leaves the resampler null, so the next frame does not match and tries to build
                // one again.
                Movie().swr_free(&h.resampler);
                Movie().av_channel_layout_uninit(&input);
                return false;
            }
            // The plain copy hands over anything the layout has allocated, so input must not be
            // uninitialised here as well.
            h.resamplerInput = input;
            h.resamplerInputFormat = frame->format;
            h.resamplerInputRate = frame->sample_rate;
        }
    }
    const int inputSamples = flush ? 0 : h.frame->nb_samples;
    // Upper bound in samples per side, including those held back from earlier frames; the vector
    // needs two values for each.
    const int room = Movie().swr_get_out_samples(h.resampler, inputSamples);
    if (room <= 0) return false;
    m_audioOut.resize(static_cast<size_t>(room) * 2);
    auto* out = reinterpret_cast<uint8_t*>(m_audioOut.data());
    const int made = Movie().swr_convert(
        h.resampler, &out, room, flush ? nullptr : const_cast<const uint8_t**>(h.frame->extended_data),
        inputSamples);
    // Cuts the buffer to what was produced: with room for 1056 and 1024 made, it shrinks from 2112
    // values to 2048. A negative error code leaves it empty.
    m_audioOut.resize(static_cast<size_t>(std::max(made, 0)) * 2);
    return made > 0;
}

// Rewinds for another pass with the same streams and decoders. If both seeks fail, it returns
// before the decoders and flags are touched.
bool MovieDecoder::SeekToStart() {
    if (m_h == nullptr || m_h->format == nullptr) return false;
    Handles& h = *m_h;
    const AVStream* stream = h.format->streams[h.videoIndex];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // First looks for a key frame at or before the video's start; if that fails, the whole
    // container is asked for any position up to 0.
    if (Movie().av_seek_frame(h.format, h.videoIndex, start, AVSEEK_FLAG_BACKWARD) < 0 &&
        Movie().avformat_seek_file(h.format, -1, INT64_MIN, 0, 0, 0) < 0)
        return false;
    // Drops frames of the old position and also ends draining; a drained decoder accepts no
    // packets until it is flushed.
    Movie().avcodec_flush_buffers(h.video);
    if (h.audio != nullptr) Movie().avcodec_flush_buffers(h.audio);
    // Sound held back by the resampler belongs to the old position.
    if (h.resampler != nullptr) {
        Movie().swr_free(&h.resampler);
        Movie().av_channel_layout_uninit(&h.resamplerInput);
    }
    m_demuxEnded = false;
    m_videoDrained = false;
    // Silent movies keep the audio side finished, as OpenStreams set it.
    m_audioDrained = h.audio == nullptr;
    m_pictureTimeMs = m_nextPictureMs = 0;
    return true;
}

}  // namespace Platform

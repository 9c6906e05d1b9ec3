/*
 * Encodes a generated signal into an Ogg Vorbis stream held in memory. Samples pass through the
 * libvorbis analysis state into blocks, from blocks into packets, and from packets into Ogg pages,
 * which are appended to the result. The three header packets must go in before any audio.
 */
#include "tools/common/OggToneEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ToolSupport {
namespace {

// The page points into memory owned by the stream, so both parts are copied before the next call
// on it.
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// A given signal replaces the sine entirely, leaving frequency and amplitude unused. With the
// defaults one cycle takes 44100 / 441 = 100 frames, so frame 25 is the peak, 0.5.
double Sample(const OggTone& tone, int channel, long frame) {
    if (tone.signal) return tone.signal(channel, frame);
    return tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.frequency * static_cast<double>(frame) /
                                     static_cast<double>(tone.sampleRate));
}

}  // namespace

std::string EncodeOggTone(const OggTone& tone) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.sampleRate, 0.6f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& entry : tone.comments) {
        const size_t equals = entry.find('=');
        // An entry without an equals sign is skipped. The split is at the first one, so "A=b=c"
        // gives tag A with value "b=c".
        if (equals == std::string::npos) continue;
        vorbis_comment_add_tag(&comment, entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str());
    }

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x51756c6d);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces out pages that are not yet full, so the audio begins on a fresh page, as
    // Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    const long kChunk = 4096;
    long written = 0;
    bool endOfStream = false;
    while (!endOfStream) {
        // With 44100 frames this gives ten chunks of 4096, one of 3140, then 0, which leads to the
        // end signal below.
        const long count = std::min(kChunk, tone.frames - written);
        if (count > 0) {
            float** buffers = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < tone.channels; ++c)
                    buffers[c][i] = static_cast<float>(Sample(tone, c, written + i));
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            written += count;
        } else {
            // Writing zero samples marks the end of the input; the encoder then flags its last
            // packet, and the page carrying that flag ends the outer loop.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) endOfStream = true;
                }
            }
        }
    }

    // Released in reverse order of setup: the block and the analysis state refer to the info, so
    // it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace ToolSupport

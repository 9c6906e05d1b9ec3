/*
 * Opens FFmpeg's five libraries at run time and fills one table of function pointers from them.
 * LoadMovieLibraries runs Load a single time, and Load leaves its outcome in g_loaded and, on
 * failure, the reason in g_error. Movie hands out the table without loading anything itself, so a
 * caller needs a true result from LoadMovieLibraries before it calls through it.
 */
#include "engine/platform/MovieLibraries.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/platform/MovieCalls.h"

namespace Platform {
namespace {

// AV_STRINGIFY expands the version macro before quoting it, and adjacent literals join: a major of
// 58 makes "libavutil.so.58".
#define QUELMAR_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

// The versions the program was built against, by their sonames (the -dev packages' unversioned
// links are not on a player's machine).
enum Library { Util, Codec, Format, Scale, Resample, kLibraryCount };
// Needs a name for each Library value: a null left here would make dlopen return the program
// itself instead of failing.
const char* const kSonames[kLibraryCount] = {
    QUELMAR_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    QUELMAR_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    QUELMAR_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
    QUELMAR_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    QUELMAR_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
};

MovieCalls g_calls;
bool g_loaded = false;
std::string g_error;
std::once_flag g_once;

// A call of the libraries, from whichever of them defines it.
template <typename F>
bool Find(void* const* libraries, const char* name, F* call) {
    // The first library that yields the symbol wins; after a miss in all of them *call is left
    // null.
    for (int i = 0; i < kLibraryCount; ++i) {
        *call = reinterpret_cast<F>(dlsym(libraries[i], name));
        if (*call != nullptr) return true;
    }
    g_error = std::string("no ") + name + " in the movie libraries";
    return false;
}

void Load() {
    void* libraries[kLibraryCount] = {};
    for (int i = 0; i < kLibraryCount; ++i) {
        // Kept for the program's life: frames and contexts of their code may be alive until the exit.
        libraries[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
        if (libraries[i] == nullptr) {
            // dlerror clears its message when read, so it is called once and kept; it may also
            // give null, which std::string must not be built from.
            const char* why = dlerror();
            g_error =
                std::string("cannot load ") + kSonames[i] + (why != nullptr ? std::string(": ") + why : "");
            return;
        }
    }
    bool found = true;
// The && skips further lookups after a miss, so g_error keeps the name of the first call not
// found.
#define QUELMAR_FIND(name) found = found && Find(libraries, #name, &g_calls.name)
    QUELMAR_FIND(av_channel_layout_compare);
    QUELMAR_FIND(av_channel_layout_copy);
    QUELMAR_FIND(av_channel_layout_default);
    QUELMAR_FIND(av_channel_layout_uninit);
    QUELMAR_FIND(av_find_best_stream);
    QUELMAR_FIND(av_frame_alloc);
    QUELMAR_FIND(av_frame_free);
    QUELMAR_FIND(av_frame_unref);
    QUELMAR_FIND(av_free);
    QUELMAR_FIND(av_freep);
    QUELMAR_FIND(av_log_set_level);
    QUELMAR_FIND(av_malloc);
    QUELMAR_FIND(av_packet_alloc);
    QUELMAR_FIND(av_packet_free);
    QUELMAR_FIND(av_packet_unref);
    QUELMAR_FIND(av_read_frame);
    QUELMAR_FIND(av_rescale);
    QUELMAR_FIND(av_rescale_q);
    QUELMAR_FIND(av_seek_frame);
    QUELMAR_FIND(av_strerror);
    QUELMAR_FIND(avcodec_alloc_context3);
    QUELMAR_FIND(avcodec_find_decoder);
    QUELMAR_FIND(avcodec_flush_buffers);
    QUELMAR_FIND(avcodec_free_context);
    QUELMAR_FIND(avcodec_open2);
    QUELMAR_FIND(avcodec_parameters_to_context);
    QUELMAR_FIND(avcodec_receive_frame);
    QUELMAR_FIND(avcodec_send_packet);
    QUELMAR_FIND(avformat_alloc_context);
    QUELMAR_FIND(avformat_close_input);
    QUELMAR_FIND(avformat_find_stream_info);
    QUELMAR_FIND(avformat_open_input);
    QUELMAR_FIND(avformat_seek_file);
    QUELMAR_FIND(avio_alloc_context);
    QUELMAR_FIND(avio_context_free);
    QUELMAR_FIND(swr_alloc_set_opts2);
    QUELMAR_FIND(swr_convert);
    QUELMAR_FIND(swr_free);
    QUELMAR_FIND(swr_get_out_samples);
    QUELMAR_FIND(swr_init);
    QUELMAR_FIND(swr_set_matrix);
    QUELMAR_FIND(sws_freeContext);
    QUELMAR_FIND(sws_getCachedContext);
    QUELMAR_FIND(sws_scale);
#undef QUELMAR_FIND
    if (!found) return;
    // What cannot be played is reported by our own log line; FFmpeg's warnings would only be noise.
    g_calls.av_log_set_level(AV_LOG_FATAL);
    // Set last, so a partly filled table never counts as loaded.
    g_loaded = true;
}

}  // namespace

// A failed Load returns normally, so call_once counts it as done: later calls do not retry and
// report the same reason.
bool LoadMovieLibraries(std::string* error) {
    std::call_once(g_once, Load);
    if (!g_loaded && error != nullptr) *error = g_error;
    return g_loaded;
}

const MovieCalls& Movie() {
    return g_calls;
}

}  // namespace Platform

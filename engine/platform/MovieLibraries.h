#pragma once

#include <string>

namespace Platform {

// FFmpeg's libraries (and the codec libraries they pull in) are loaded when a movie first needs them,
// not with the program, so that a start that shows no movie never waits for them. Thread-safe.

// Loads them once; true when every call the movie decoder makes is there, else false with the reason
// in `error`. A load already running on another thread is waited for.
bool LoadMovieLibraries(std::string* error = nullptr);

}  // namespace Platform

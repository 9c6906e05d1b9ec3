#pragma once

#include <string>

namespace Platform {

// Compiles the two GLSL stages and links them into a program of the current context. The GL name of
// the program, or 0 with the compiler's or linker's reason in `error`.
unsigned BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace Platform

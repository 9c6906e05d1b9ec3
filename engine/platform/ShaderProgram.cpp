#include "engine/platform/ShaderProgram.h"

#include <epoxy/gl.h>

namespace Platform {
namespace {

// What GL says about a failed compile or link, by the info-log call of the kind of object.
template <typename GetInfoLog>
std::string InfoLog(GLuint name, GetInfoLog getInfoLog) {
    char log[1024] = {};
    getInfoLog(name, sizeof log, nullptr, log);
    return log;
}

GLuint CompileShader(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error != nullptr) *error = InfoLog(shader, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return 0;
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs; the stages go once it is linked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        if (error != nullptr) {
            *error = InfoLog(program, glGetProgramInfoLog);
            if (error->empty()) *error = "shader link failed";
        }
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Platform

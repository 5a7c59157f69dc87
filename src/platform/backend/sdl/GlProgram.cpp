/*
 * Compiles a vertex and a fragment shader, links them into one GL program and deletes that program
 * with the object. Build gets each stage from Compile, where a result of 0 means failure and the
 * reason is already in `error`.
 */
#include "platform/backend/sdl/GlProgram.h"

#include <vector>

namespace ostrel {

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

GLuint GlProgram::Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so that data() is a valid, terminated string even when the
        // driver has no log.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // GL only marks an attached shader for deletion and frees it once the program goes. Dropping
    // both here therefore covers a good link and a failed one alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(_program, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(_program);
        // Back to 0 so that the destructor does not delete the name again and id() reports no
        // program.
        _program = 0;
        return false;
    }
    return true;
}

} // namespace ostrel

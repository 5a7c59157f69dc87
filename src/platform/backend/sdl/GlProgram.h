#pragma once
#include <string>

#include <GLES3/gl3.h>

namespace ostrel {

/// One linked GLSL ES 3.00 program. Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links the two stages; false with the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    /// Makes the program current.
    void Use() const { glUseProgram(_program); }
    /// The location of a uniform (-1 when the compiler dropped it).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
    /// The GL name (0 before a successful Build).
    GLuint id() const { return _program; }

private:
    static GLuint Compile(GLenum stage, const char* source, std::string& error);
    GLuint _program = 0;
};

} // namespace ostrel

#pragma once
// A linked GLSL program. Sources are written in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the version line and precision qualifiers are added here per target.

#include <string>
#include <string_view>

#include "app/Gl.h"

namespace app {

enum class GlslTarget { Desktop330, Es300 };

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// The source as compiled for a target: version line, precision, then the body.
    static std::string preamble(GlslTarget target, bool fragment);
    /// Compiles and links; false with error() on failure.
    bool build(std::string_view vertexBody, std::string_view fragmentBody, GlslTarget target = GlslTarget::Desktop330);
    const std::string& error() const { return error_; }

    void use() const { glUseProgram(program_); }
    /// Location of a uniform (-1 when the program does not use it).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint compile(GLenum type, const std::string& source);

    GLuint program_ = 0;
    std::string error_;
};

}  // namespace app

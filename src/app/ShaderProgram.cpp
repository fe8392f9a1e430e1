/*
 * Compiles a vertex and a fragment shader from shared bodies and links them into the program the
 * object owns. build puts the target's preamble before each body, stops at the first failure and
 * leaves the log in error_. Building and destroying both need the GL context to be current.
 */
#include "app/ShaderProgram.h"

#include <vector>

namespace app {

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// The version line has to come first in the source, so bodies must not carry their own. GLSL ES
// gives fragment shaders no default float precision, hence the qualifiers.
std::string ShaderProgram::preamble(GlslTarget target, bool fragment) {
    if (target == GlslTarget::Es300)
        return fragment ? "#version 300 es\nprecision mediump float;\nprecision mediump int;\n"
                        : "#version 300 es\nprecision highp float;\n";
    return "#version 330 core\n";
}

GLuint ShaderProgram::compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the log reads as an empty string when the driver reports no
        // length.
        std::vector<char> log(std::size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error_ = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool ShaderProgram::build(std::string_view vertexBody, std::string_view fragmentBody, GlslTarget target) {
    GLuint vs = compile(GL_VERTEX_SHADER, preamble(target, false) + std::string(vertexBody));
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, preamble(target, true) + std::string(fragmentBody));
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are merely marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace app

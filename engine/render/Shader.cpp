/*
 * Builds a GL program from two GLSL bodies and passes uniform values to it. The constructor
 * compiles both stages and links them, leaving program_ at 0 if any step fails. Each set() finds
 * its uniform through location(), which asks GL once per name, and writes to the program in use,
 * so use() comes first.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

namespace nj {
namespace {

unsigned compile(const std::string& name, GLenum kind, const char* body, const std::string& defines) {
    // GLSL wants the version line before anything else, so the defines follow it and the body
    // comes last.
    const std::string header =
        GlContext::es() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const std::string text = header + defines + body;
    const char* src = text.c_str();
    const unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("shader \"", name, "\" (", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", "): ", log);
        glDeleteShader(s);
        // No GL shader has the name 0, so the constructor can test for it.
        return 0;
    }
    return s;
}

} // namespace

Shader::Shader(std::string name, const char* vertex, const char* fragment, const std::string& defines)
    : name_(std::move(name)) {
    // Reads name_, since the parameter has been moved from. Both stages are compiled even if the
    // first fails, so one run logs the errors of both.
    const unsigned vs = compile(name_, GL_VERTEX_SHADER, vertex, defines);
    const unsigned fs = compile(name_, GL_FRAGMENT_SHADER, fragment, defines);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // Fixed slots let one vertex layout serve different programs. They take effect only at
        // linking, so they are set before it; a name the vertex shader lacks does no harm.
        glBindAttribLocation(program_, 0, "aPosition");
        glBindAttribLocation(program_, 1, "aNormal");
        glBindAttribLocation(program_, 2, "aUv");
        glBindAttribLocation(program_, 3, "aColor");
        glBindAttribLocation(program_, 4, "aExtra");
        glBindAttribLocation(program_, 5, "aRadius");
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            Log::error("shader \"", name_, "\" does not link: ", log);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // Detached as well as deleted: a shader still attached keeps its compiled form alive as long as
    // the program, and the linked program no longer needs it.
    if (program_) {
        glDetachShader(program_, vs);
        glDetachShader(program_, fs);
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

Shader::~Shader() {
    // Without a current context there is nothing to issue the delete to.
    if (program_ && GlContext::current()) glDeleteProgram(program_);
}

void Shader::use() const { glUseProgram(program_); }

int Shader::location(const char* uniform) {
    // The map's std::less<> compares the char pointer directly, so a hit builds no std::string. A
    // missing uniform is kept as -1, which glUniform calls silently ignore: a variant may lack it.
    auto it = locations_.find(uniform);
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    return it->second;
}

void Shader::set(const char* u, float v) { glUniform1f(location(u), v); }
void Shader::set(const char* u, int v) { glUniform1i(location(u), v); }
void Shader::set(const char* u, const Vec2& v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void Shader::set(const char* u, const Vec3& v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void Shader::set(const char* u, const Vec4& v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
// GL_FALSE because glm already stores matrices by column, as GL expects.
void Shader::set(const char* u, const Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void Shader::set(const char* u, std::span<const Vec2> v) {
    // An empty span has no front() to point at, so the uniform keeps its earlier values.
    if (!v.empty()) glUniform2fv(location(u), GLsizei(v.size()), glm::value_ptr(v.front()));
}

} // namespace nj

// Shader: a linked GL program from GLSL written once for both desktop GL 3.3 core and
// OpenGL ES 3.0 (the version line and precision are put in front here). Uniform locations are
// looked up once and kept. One source makes several programs through `defines` ("#define X\n"
// lines put after the version line): a variant leaves out what its surfaces never use.
#pragma once

#include "engine/core/Math.h"

#include <map>
#include <span>
#include <string>

namespace nj {

class Shader {
public:
    /// Compiles and links; on failure logs the GL message and valid() is false.
    Shader(std::string name, const char* vertex, const char* fragment, const std::string& defines = "");
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const;
    void set(const char* uniform, float v);
    void set(const char* uniform, int v);
    void set(const char* uniform, const Vec2& v);
    void set(const char* uniform, const Vec3& v);
    void set(const char* uniform, const Vec4& v);
    void set(const char* uniform, const Mat4& m);
    void set(const char* uniform, const glm::mat3& m);
    /// An array of vec2 from its first element on.
    void set(const char* uniform, std::span<const Vec2> v);

private:
    int location(const char* uniform);
    std::string name_;
    unsigned program_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

} // namespace nj

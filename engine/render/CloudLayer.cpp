/*
 * Draws noise once, in the constructor, into a small repeating texture with mipmaps, using a
 * temporary framebuffer; afterwards the object owns just that texture. A GL context must be
 * current both when it is made and when it is destroyed.
 */
#include "engine/render/CloudLayer.h"

#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

#include <string>

namespace nj {

CloudLayer::CloudLayer() {
    // Made in the middle of a frame: the target and viewport drawn to are put back afterwards.
    GLint target = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, size, size, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    unsigned fbo = 0, vao = 0;
    glGenFramebuffers(1, &fbo);
    glGenVertexArrays(1, &vao);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Hands the header's period to the shader as text, "8.000000", so the baked noise and the C++
    // constant cannot drift apart.
    Shader bake("cloud layer", shaders::fullScreenVertex, shaders::cloudLayerFragment,
                "#define PERIOD " + std::to_string(period) + "\n");
    if (bake.valid() && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, size, size);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        bake.use();
        glBindVertexArray(vao);
        // No vertex buffers are bound, but a core profile still needs a vertex array to draw.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // Has to follow the draw, since the smaller levels are computed from the one just drawn.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Deleting the framebuffer only detaches the texture, which lives on.
    glDeleteFramebuffers(1, &fbo);
    glDeleteVertexArrays(1, &vao);
}

CloudLayer::~CloudLayer() { glDeleteTextures(1, &texture_); }

} // namespace nj

/*
 * Collects GL names whose owners are gone and deletes them in one batch per kind when collect()
 * runs. The retire functions differ only in the list they hand to push(), which takes the same
 * mutex as collect(), so names may arrive from another thread.
 */
#include "engine/render/Gl.h"

namespace nj {
namespace {

struct Retired {
    std::mutex mutex;
    std::vector<unsigned> buffers, vertexArrays, textures;
};

Retired& retired() {
    static Retired r;
    return r;
}

// The member pointer picks the list, so one filter and one lock serve all three kinds.
void push(std::vector<unsigned> Retired::*list, unsigned name, unsigned made) {
    // Names of a context that is gone died with it.
    if (name == 0 || !GlContext::current() || made != GlContext::generation()) return;
    Retired& r = retired();
    std::lock_guard lock(r.mutex);
    (r.*list).push_back(name);
}

} // namespace

void GlContext::retireBuffer(unsigned name, unsigned made) { push(&Retired::buffers, name, made); }
void GlContext::retireVertexArray(unsigned name, unsigned made) { push(&Retired::vertexArrays, name, made); }
void GlContext::retireTexture(unsigned name, unsigned made) { push(&Retired::textures, name, made); }

void GlContext::collect() {
    Retired& r = retired();
    std::lock_guard lock(r.mutex);
    if (!r.buffers.empty()) glDeleteBuffers(GLsizei(r.buffers.size()), r.buffers.data());
    if (!r.vertexArrays.empty()) glDeleteVertexArrays(GLsizei(r.vertexArrays.size()), r.vertexArrays.data());
    if (!r.textures.empty()) glDeleteTextures(GLsizei(r.textures.size()), r.textures.data());
    // Emptied under the same lock, so a name is neither deleted twice nor lost if it arrives
    // meanwhile.
    r.buffers.clear();
    r.vertexArrays.clear();
    r.textures.clear();
}

} // namespace nj

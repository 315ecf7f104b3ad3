/*
 * Switches an object between a shared mesh and its own copy; instanced_ records which of them
 * drawnMesh() returns.
 */
#include "engine/render/MeshFilter.h"

namespace nj {

void MeshFilter::setSharedMesh(MeshPtr mesh) {
    shared_ = std::move(mesh);
    instance_.reset();
    instanced_ = false;
}

const MeshPtr& MeshFilter::mesh() {
    if (!instanced_) {
        instance_ = shared_ ? shared_->clone() : std::make_shared<Mesh>();
        instanced_ = true;
    }
    return instance_;
}

void MeshFilter::setMesh(MeshPtr mesh) {
    instance_ = std::move(mesh);
    // A null mesh puts the object back on the shared one.
    instanced_ = instance_ != nullptr;
}

} // namespace nj

// MeshFilter: which mesh an object draws. The scene names a shared mesh (a file or a primitive);
// mesh() gives this object its own copy the first time it is asked, and from then on draws that
// copy, so dents and edits stay on this object.
//
//   "components": [ { "type": "MeshFilter", "fields": { "mesh": {"primitive": "box", "size": [2, 1, 4], "subdivisions": 8} } } ]
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/Mesh.h"

namespace nj {

class MeshFilter : public Component {
public:
    /// The shared asset (unchanged by mesh() edits).
    const MeshPtr& sharedMesh() const { return shared_; }
    /// Draws `mesh` from now on, shared; drops this object's own copy.
    void setSharedMesh(MeshPtr mesh);
    /// This object's own copy, made on first use (an empty mesh when there is none).
    const MeshPtr& mesh();
    /// Gives the object `mesh` as its own (Deform hands back the dented copy).
    void setMesh(MeshPtr mesh);
    bool hasInstance() const { return instanced_; }
    /// What is drawn: the own copy once made, else the shared mesh.
    const MeshPtr& drawnMesh() const { return instanced_ ? instance_ : shared_; }

    static void describe(TypeInfo<MeshFilter>& t) { t.field("mesh", &MeshFilter::shared_); }

private:
    MeshPtr shared_;
    MeshPtr instance_;
    bool instanced_ = false;
};

} // namespace nj

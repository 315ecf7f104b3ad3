#include "engine/render/StaticBatches.h"

#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <functional>

namespace nj {

StaticBatches::StaticBatches() = default;
StaticBatches::~StaticBatches() = default;

std::size_t StaticBatches::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const Material*>()(k.material);
    h = h * 31 + std::hash<std::int32_t>()(k.x);
    h = h * 31 + std::hash<std::int32_t>()(k.z);
    return h * 2 + (k.castShadows ? 1 : 0);
}

bool StaticBatches::batched(const MeshRenderer* r) const {
    const auto it = tracks_.find(r);
    return it != tracks_.end() && it->second.batched;
}

void StaticBatches::update(std::span<MeshRenderer* const> renderers, const void* world) {
    // A new GL context has none of the batches' buffers: they are made again from the members.
    if (world != world_ || GlContext::generation() != glGeneration_) {
        glGeneration_ = GlContext::generation();
        tracks_.clear();
        batches_.clear();
        casters_.clear();
        list_.clear();
        casterList_.clear();
        world_ = world;
        ++generation_;
    }
    ++frame_;
    dirty_.clear();
    for (MeshRenderer* r : renderers) {
        Track& t = tracks_[r];
        MeshFilter* filter = r->filter();
        Mesh* mesh = filter ? filter->drawnMesh().get() : nullptr;
        const std::vector<MaterialPtr>& materials = r->sharedMaterials();
        const Material* material = materials.size() == 1 ? materials.front().get() : nullptr;
        const bool eligible = mesh && mesh->triangleCount() > 0 && material && !material->transparent &&
                              material->shading != Shading::Sky;
        const Mat4 model = r->transform().localToWorld();
        const std::uint64_t version = mesh ? mesh->version() : 0;
        const bool changed = t.seen == 0 || model != t.model || mesh != t.mesh || version != t.meshVersion ||
                             material != t.material || r->castShadows != t.castShadows || eligible != t.eligible;
        if (changed) {
            if (t.batched) dirty_.push_back(t.key);
            // One that had come to rest and moves again waits longer before it is batched again.
            const int wait = t.seen == 0 ? restFrames : t.rest >= t.wait ? std::min(t.wait * 4, longestRest) : t.wait;
            t = {model, mesh, version, material, r->castShadows, eligible, false, 0, wait, t.key, frame_};
            continue;
        }
        t.seen = frame_;
        if (t.rest < t.wait && ++t.rest == t.wait && eligible) {
            const Vec3 centre(model * Vec4(mesh->bounds().center(), 1));
            t.key = {std::int32_t(std::floor(centre.x / cellSize)), std::int32_t(std::floor(centre.z / cellSize)),
                     material, r->castShadows};
            dirty_.push_back(t.key);
        }
    }
    // A renderer that left the list (disabled, destroyed) leaves its batch.
    std::erase_if(tracks_, [&](const auto& entry) {
        if (entry.second.seen == frame_) return false;
        if (entry.second.batched) dirty_.push_back(entry.second.key);
        return true;
    });
    if (!dirty_.empty()) rebuild(renderers);
}

StaticBatches::Batch StaticBatches::merged(std::span<MeshRenderer* const> members, MaterialPtr material,
                                           bool castShadows) const {
    // Sized once: the merged arrays are kept as long as the batch is. A caster batch (no
    // material) is drawn only into the shadow map: positions alone.
    const bool depthOnly = !material;
    std::size_t vertexCount = 0, indexCount = 0;
    for (MeshRenderer* r : members) {
        vertexCount += tracks_.at(r).mesh->vertexCount();
        indexCount += tracks_.at(r).mesh->triangles().size();
    }
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(vertexCount);
    if (!depthOnly) {
        normals.reserve(vertexCount);
        uvs.reserve(vertexCount);
    }
    indices.reserve(indexCount);
    for (MeshRenderer* r : members) {
        const Track& t = tracks_.at(r);
        const Mesh& mesh = *t.mesh;
        // Drawn from the batch from now on: its own GPU copy goes before the batch's is made (a
        // software GL keeps buffers in the same memory), and comes back if it is drawn alone.
        t.mesh->releaseGpuCopy();
        const auto first = std::uint32_t(positions.size());
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(t.model));
        for (const Vec3& p : mesh.positionData()) positions.push_back(Vec3(t.model * Vec4(p, 1)));
        if (!depthOnly) {
            for (const Vec3& n : mesh.normalData()) {
                const Vec3 w = normalMatrix * n;
                const float length = glm::length(w);
                normals.push_back(length > 0 ? w / length : w);
            }
            const std::vector<Vec2> meshUvs = mesh.uvs();
            uvs.insert(uvs.end(), meshUvs.begin(), meshUvs.end());
        }
        // A mirrored object (negative scale) winds the other way: turned back in the copy.
        const bool mirrored = glm::determinant(glm::mat3(t.model)) < 0;
        const std::vector<std::uint32_t>& tris = mesh.triangles();
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            indices.push_back(first + tris[i]);
            indices.push_back(first + tris[mirrored ? i + 2 : i + 1]);
            indices.push_back(first + tris[mirrored ? i + 1 : i + 2]);
        }
    }
    Batch b;
    b.mesh = std::make_shared<Mesh>();
    b.mesh->setName("static batch");
    if (depthOnly) b.mesh->keepOnlyPositions();
    b.mesh->set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    b.mesh->keepOnlyOnGpu(); // made again from the members when the context is new
    // Sent at once, so that a rebuild never holds every batch's arrays on the CPU at one time.
    if (GlContext::current()) {
        b.mesh->bindForDraw();
        glBindVertexArray(0);
    }
    const Bounds& bounds = b.mesh->bounds();
    b.centre = bounds.center();
    b.radius = glm::length(bounds.size()) * 0.5f;
    b.castShadows = castShadows;
    b.members = int(members.size());
    b.material = std::move(material);
    return b;
}

void StaticBatches::rebuild(std::span<MeshRenderer* const> renderers) {
    std::sort(dirty_.begin(), dirty_.end(), [](const Key& a, const Key& b) {
        return std::tie(a.x, a.z, a.material, a.castShadows) < std::tie(b.x, b.z, b.material, b.castShadows);
    });
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    std::unordered_map<Key, std::vector<MeshRenderer*>, KeyHash> members;
    for (const Key& k : dirty_) {
        batches_.erase(k);
        members[k];
    }
    for (MeshRenderer* r : renderers) {
        Track& t = tracks_[r];
        if (!t.eligible || t.rest < t.wait) continue;
        const auto it = members.find(t.key);
        if (it == members.end()) continue;
        it->second.push_back(r);
        t.batched = false;
    }
    std::unordered_map<Key, std::vector<MeshRenderer*>, KeyHash> cellCasters;
    for (const Key& k : dirty_) cellCasters[{k.x, k.z, nullptr, true}];
    for (auto& [key, rs] : members) {
        if (int(rs.size()) < fewestMembers) continue;
        batches_.emplace(key, merged(rs, rs.front()->sharedMaterials().front(), key.castShadows));
        for (MeshRenderer* r : rs) tracks_[r].batched = true;
    }
    // A cell's casters: every batched member of it that casts, lit (what the shadow pass draws).
    for (MeshRenderer* r : renderers) {
        const Track& t = tracks_[r];
        if (!t.batched || !t.castShadows || t.material->shading != Shading::Lit) continue;
        const auto it = cellCasters.find({t.key.x, t.key.z, nullptr, true});
        if (it != cellCasters.end()) it->second.push_back(r);
    }
    for (auto& [key, rs] : cellCasters) {
        casters_.erase(key);
        if (!rs.empty()) casters_.emplace(key, merged(rs, nullptr, true));
    }
    list_.clear();
    for (const auto& [key, b] : batches_) list_.push_back(&b);
    casterList_.clear();
    for (const auto& [key, b] : casters_) casterList_.push_back(&b);
    ++generation_;
}

} // namespace nj

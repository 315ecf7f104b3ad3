// StaticBatches: the solid meshes of a scene that stay where they are, merged into a few vertex
// buffers so that a frame draws them in a few calls instead of one call an object. A renderer
// that has not moved, changed its mesh or its material for `restFrames` frames joins the batch of
// its cell (a square of `cellSize` metres on the ground) and material, its triangles copied into
// world space; the batch is culled as a whole by its bounds, which keeps the culling by cells.
// When a member moves, changes or leaves, its batch is made again from the members still at rest
// (the mover is drawn on its own until it rests again), so nothing the game moves is ever stale.
// What rests only a moment (a part that moves in steps) waits four times as long each time it
// moves again, so that batches are not made again every few frames.
// The members of a cell that cast the sun's shadow are merged once more, across materials, for
// the shadow pass.
//
// Only single-material, solid, lit or unlit renderers are batched; blended ones are sorted back
// to front each frame and stay on their own. Main thread; update() once a frame before drawing.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace nj {

class Mesh;
class MeshRenderer;

class StaticBatches {
public:
    static constexpr int restFrames = 3;      ///< frames unchanged before a renderer is first batched
    static constexpr int longestRest = 960;   ///< the most a renderer that moved again waits
    static constexpr float cellSize = 160.0f; ///< metres of ground a batch gathers
    static constexpr int fewestMembers = 2;   ///< a cell with fewer at rest draws them on its own

    struct Batch {
        std::shared_ptr<Mesh> mesh; ///< in world space
        MaterialPtr material;       ///< null for a cell's casters
        bool castShadows = false;
        Vec3 centre{0};
        float radius = 0;
        int members = 0;
    };

    StaticBatches();
    ~StaticBatches();

    /// Follows this frame's renderers (all of one scene: another scene's list starts afresh).
    void update(std::span<MeshRenderer* const> renderers, const void* world);
    /// Drawn by a batch this frame, not on its own.
    bool batched(const MeshRenderer* r) const;
    const std::vector<const Batch*>& batches() const { return list_; }
    /// The batched casters of the sun's shadow, one a cell whatever their materials: the shadow
    /// pass draws depth alone.
    const std::vector<const Batch*>& casters() const { return casterList_; }
    /// Bumped whenever the set of batches changes (the shadow map's resting casters change with it).
    std::uint64_t generation() const { return generation_; }

private:
    struct Key {
        std::int32_t x = 0, z = 0;
        const Material* material = nullptr;
        bool castShadows = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Track {
        Mat4 model{0};
        Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        const Material* material = nullptr;
        bool castShadows = false;
        bool eligible = false; ///< may join a batch once at rest
        bool batched = false;
        int rest = 0;          ///< frames unchanged, up to `wait`
        int wait = restFrames; ///< frames unchanged before it joins a batch
        Key key;               ///< its batch's, once at rest
        std::uint64_t seen = 0;
    };
    /// One mesh in world space of the members' meshes.
    Batch merged(std::span<MeshRenderer* const> members, MaterialPtr material, bool castShadows) const;
    /// Makes the batches of the `dirty` keys again from the renderers at rest in them.
    void rebuild(std::span<MeshRenderer* const> renderers);

    std::unordered_map<const MeshRenderer*, Track> tracks_;
    std::unordered_map<Key, Batch, KeyHash> batches_, casters_; ///< casters_: keyed by cell alone
    std::vector<Key> dirty_;
    std::vector<const Batch*> list_, casterList_;
    const void* world_ = nullptr;
    std::uint64_t frame_ = 0, generation_ = 0;
    unsigned glGeneration_ = 0; ///< the GL context the batches were made under
};

} // namespace nj

// Procedural meshes for level pieces, scenery and trucks. Each is centred on its local origin,
// faces are split at hard edges (so flat sides shade flat) and triangles follow Mesh's winding.
//
//   box       size [x, y, z], subdivisions n: each side an n x n grid (dents need vertices);
//             open ["+y", "-z", ...]: sides left out, where another piece always hides them
//   wedge     size [x, y, z]: a ramp rising along +z, from the bottom at -z to the top at +z
//   cylinder  radius, height, segments, axis "x" | "y" | "z" (wheels lie along x)
//   sphere    radius, segments (around), rings (pole to pole); above h: only the open cap above
//             h of the radius (a hill sunk into the ground), still centred where the sphere is
//   plane     size [x, z], subdivisions n, facing +y
#pragma once

#include "engine/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nj {

/// A box's sides, in the order of the bits of PrimitiveSpec::openFaces.
enum class BoxFace { PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ };

struct PrimitiveSpec {
    enum class Shape { Box, Wedge, Cylinder, Sphere, Plane } shape = Shape::Box;
    Vec3 size{1, 1, 1};     ///< box and wedge extents, metres; plane uses x and z
    int subdivisions = 1;   ///< grid cells per side, 1..64
    float radius = 0.5f;    ///< cylinder and sphere, metres, > 0
    float height = 1;       ///< cylinder, metres, > 0
    int segments = 24;      ///< cylinder and sphere, 3..128
    int rings = 16;         ///< sphere, 2..128
    float above = -1;       ///< sphere: only the cap above this height (of the radius), -1..0.99; -1 whole
    char axis = 'y';        ///< cylinder axis
    unsigned openFaces = 0; ///< box: bits of the BoxFace sides left out
};

namespace primitives {
MeshPtr box(Vec3 size, int subdivisions = 1, unsigned openFaces = 0);
MeshPtr wedge(Vec3 size);
MeshPtr cylinder(float radius, float height, int segments = 24, char axis = 'y');
/// `above` -1: a whole sphere, else the open cap above that height (a hill's above the ground).
MeshPtr sphere(float radius, int segments = 24, int rings = 16, float above = -1);
MeshPtr plane(Vec2 size, int subdivisions = 1);
MeshPtr build(const PrimitiveSpec& primitive);
} // namespace primitives

/// Reads {"primitive": "box", "size": [2, 1, 4], "subdivisions": 8}. On a fault returns false
/// and says why in `error` (unknown shape or key, a value out of range).
bool parsePrimitiveSpec(const nlohmann::json& j, PrimitiveSpec& out, std::string& error);

} // namespace nj

#pragma once
// The unit primitives the 3D pass places (centred, size 1): a box, a sphere, a cylinder and a
// cone standing on y, a plane in x-z; position and normal per vertex. The round ones also come
// coarser, for shapes that cover few pixels.
#include <cstdint>
#include <utility>  // std::swap
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshData {
    std::vector<float> vertices;  // position, normal
    std::vector<uint32_t> indices;
    void Add(Vector3 p, Vector3 n) { vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }
    uint32_t count() const { return uint32_t(vertices.size() / 6); }
    Vector3 Position(uint32_t i) const { return {vertices[i * 6], vertices[i * 6 + 1], vertices[i * 6 + 2]}; }
    Vector3 Normal(uint32_t i) const {
        return {vertices[i * 6 + 3], vertices[i * 6 + 4], vertices[i * 6 + 5]};
    }
    // Turns every triangle to wind counter-clockwise seen from where its normals point, so back
    // faces can be culled whichever order a builder wrote them in.
    void WindOutward() {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3 a = Position(indices[t]), b = Position(indices[t + 1]),
                          c = Position(indices[t + 2]);
            const Vector3 n = Normal(indices[t]) + Normal(indices[t + 1]) + Normal(indices[t + 2]);
            if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(indices[t + 1], indices[t + 2]);
        }
    }
    // Adds every triangle again the other way round: seen from both sides.
    // Adds the back of every triangle, wound the other way with its normals turned round, so
    // whichever side the camera sees is lit as its own face.
    void TwoSided() {
        const uint32_t base = count();
        const size_t n = indices.size();
        for (uint32_t i = 0; i < base; ++i)
            Add(Position(i), -Normal(i));
        for (size_t t = 0; t + 2 < n; t += 3)
            indices.insert(indices.end(), {base + indices[t], base + indices[t + 2], base + indices[t + 1]});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

// Detail levels of the round shapes: 0 full, each next one coarser; the last a stand-in of a
// handful of triangles for shapes a few pixels across (a far tree's trunk, a bush on the horizon).
constexpr int kMeshLevels = 5;

MeshData MakeBox();
MeshData MakeSphere(int level = 0);
MeshData MakeCylinder(int level = 0);
MeshData MakeCone(int level = 0);
MeshData MakePlane();

}  // namespace engine

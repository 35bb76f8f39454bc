/*
 * Builds the unit shapes as lists of vertices and triangle indices in a MeshData, with radii and
 * half extents of 0.5. Vertices are repeated where neighbouring faces need different normals, so
 * box edges and cap rims stay sharp. The builders do not keep to one winding: both caps use the
 * same index order though their normals are opposite. Culling back faces therefore depends on
 * running WindOutward on the result, which goes by the normals.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kSlices = 24;
// MakeCylinder and MakeCone index this table with the level as given, so it must lie in 0 to
// kMeshLevels - 1.
constexpr int kLodSlices[kMeshLevels] = {kSlices, 14, 8, 6, 4};

void AddCap(MeshData& m, float y, Vector3 n, int slices) {
    const uint32_t centre = m.count();
    m.Add({0, y, 0}, n);
    // The rim's last point repeats its first, so the last triangle needs no wrap-around index.
    for (int j = 0; j <= slices; ++j) {
        const float t = 2 * math::PI * float(j) / slices;
        m.Add({0.5f * std::cos(t), y, 0.5f * std::sin(t)}, n);
    }
    for (int j = 0; j < slices; ++j)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + j, centre + 2 + j});
}

}  // namespace

MeshData MakeBox() {
    MeshData m;
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // `u` must not be parallel to `n`, or the cross product below would be zero.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        const uint32_t base = m.count();
        m.Add(0.5f * (n - u - v), n);
        m.Add(0.5f * (n + u - v), n);
        m.Add(0.5f * (n + u + v), n);
        m.Add(0.5f * (n - u + v), n);
        m.Quad(base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData MakeSphere(int level) {
    // An octahedron's faces cut into n x n small triangles and pushed out onto the sphere: its
    // outline has 4n edges seen from any side, for a third of the triangles a latitude-longitude
    // sphere with as round an outline needs (8n^2 against 2 x stacks x slices).
    constexpr int kDivisions[kMeshLevels] = {7, 4, 3, 2, 1};
    const int n = kDivisions[std::clamp(level, 0, kMeshLevels - 1)];
    MeshData m;
    for (int octant = 0; octant < 8; ++octant) {
        const Vector3 sx((octant & 1) ? -1.0f : 1.0f, 0, 0), sy(0, (octant & 2) ? -1.0f : 1.0f, 0),
            sz(0, 0, (octant & 4) ? -1.0f : 1.0f);
        const uint32_t base = m.count();
        // Row i holds n - i + 1 points: index of (i, j) within the octant.
        auto at = [&](int i, int j) { return base + uint32_t(i * (n + 1) - i * (i - 1) / 2 + j); };
        // Row i starts after the shorter and shorter rows before it: for n = 4, row 2 starts at 5
        // + 4 = 9, and the formula gives 10 - 1.
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n - i; ++j) {
                // The three weights add up to n, so the vector is never zero and can be
                // normalised.
                const Vector3 p = glm::normalize(float(n - i - j) * sx + float(i) * sy + float(j) * sz);
                m.Add(0.5f * p, p);
            }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n - i; ++j) {
                m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                // Each row has one inverted triangle fewer than upright ones; for n = 2 the rows
                // hold 3 and 1, the n^2 = 4 expected.
                if (j + 1 < n - i)
                    m.indices.insert(m.indices.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    }
    return m;
}

MeshData MakeCylinder(int level) {
    const int slices = kLodSlices[level];
    MeshData m;
    for (int j = 0; j <= slices; ++j) {
        const float t = 2 * math::PI * float(j) / slices;
        const Vector3 n(std::cos(t), 0, std::sin(t));
        m.Add({0.5f * n.x, -0.5f, 0.5f * n.z}, n);
        m.Add({0.5f * n.x, 0.5f, 0.5f * n.z}, n);
    }
    // Each step around added a bottom and then a top vertex, so bottoms are even and tops odd.
    for (uint32_t j = 0; j < uint32_t(slices); ++j)
        m.Quad(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);
    AddCap(m, 0.5f, {0, 1, 0}, slices);
    AddCap(m, -0.5f, {0, -1, 0}, slices);
    return m;
}

MeshData MakeCone(int level) {
    const int slices = kLodSlices[level];
    MeshData m;
    // Slices share no vertices, because the tip needs a different normal in each: the one halfway
    // between its two base corners.
    for (int j = 0; j < slices; ++j) {
        const float t0 = 2 * math::PI * float(j) / slices, t1 = 2 * math::PI * float(j + 1) / slices;
        const float tm = 0.5f * (t0 + t1);
        // Height 1 over radius 0.5: the side leans by atan(0.5).
        auto normal = [](float t) { return glm::normalize(Vector3(std::cos(t), 0.5f, std::sin(t))); };
        const uint32_t base = m.count();
        m.Add({0.5f * std::cos(t0), -0.5f, 0.5f * std::sin(t0)}, normal(t0));
        m.Add({0.5f * std::cos(t1), -0.5f, 0.5f * std::sin(t1)}, normal(t1));
        m.Add({0, 0.5f, 0}, normal(tm));
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    AddCap(m, -0.5f, {0, -1, 0}, slices);
    return m;
}

// One face only, pointing up; TwoSided can add the underside.
MeshData MakePlane() {
    MeshData m;
    const Vector3 n(0, 1, 0);
    m.Add({-0.5f, 0, -0.5f}, n);
    m.Add({0.5f, 0, -0.5f}, n);
    m.Add({0.5f, 0, 0.5f}, n);
    m.Add({-0.5f, 0, 0.5f}, n);
    m.Quad(0, 1, 2, 3);
    return m;
}

}  // namespace engine

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/render/PrimitiveMeshes.h"

using engine::MeshData;
using engine::Vector3;

namespace {

// Vertices at one place are one corner, whatever their normal: the sphere repeats its seams.
std::tuple<long, long, long> Corner(const Vector3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Each edge between two corners, counted once per triangle that has it, with the direction
// the triangle walks it.
std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> DirectedEdges(
    const MeshData& m) {
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{Corner(m.Position(m.indices[t + k])), Corner(m.Position(m.indices[t + (k + 1) % 3]))}];
    return edges;
}

struct Round {
    std::string name;
    std::function<MeshData(int)> make;
    friend void PrintTo(const Round& r, std::ostream* os) { *os << r.name; }
};

class RoundShapeTest : public ::testing::TestWithParam<Round> {};

// Closed and wound one way: every edge is walked once each way, so no gap shows and back faces
// can be culled.
TEST_P(RoundShapeTest, EveryLevelIsClosedAndWoundOutward) {
    for (int level = 0; level < engine::kMeshLevels; ++level) {
        MeshData m = GetParam().make(level);
        m.WindOutward();
        ASSERT_FALSE(m.indices.empty()) << "level " << level;
        for (uint32_t i : m.indices)
            ASSERT_LT(i, m.count()) << "level " << level;
        const auto edges = DirectedEdges(m);
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << GetParam().name << " level " << level << ": an edge walked twice one way";
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1)
                << GetParam().name << " level " << level << ": an open edge";
        }
    }
}

TEST_P(RoundShapeTest, CoarserLevelsHaveFewerTriangles) {
    size_t before = GetParam().make(0).indices.size();
    for (int level = 1; level < engine::kMeshLevels; ++level) {
        const size_t now = GetParam().make(level).indices.size();
        EXPECT_LE(now, before) << GetParam().name << " level " << level;
        before = now;
    }
    EXPECT_LT(GetParam().make(engine::kMeshLevels - 1).indices.size(), GetParam().make(0).indices.size());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundShapeTest,
                         ::testing::Values(Round{"sphere", engine::MakeSphere},
                                           Round{"cylinder", engine::MakeCylinder},
                                           Round{"cone", engine::MakeCone}),
                         [](const auto& info) { return info.param.name; });

// The unit sphere: every corner on radius 0.5 with its normal pointing out of the centre, and an
// outline about as round as its level promises (no corner far from its neighbours).
TEST(SphereMesh, CornersLieOnTheSurfaceWithRadialNormals) {
    for (int level = 0; level < engine::kMeshLevels; ++level) {
        const MeshData m = engine::MakeSphere(level);
        for (uint32_t i = 0; i < m.count(); ++i) {
            const Vector3 p = m.Position(i), n = m.Normal(i);
            EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f) << "level " << level;
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << "level " << level;
            EXPECT_GT(glm::dot(glm::normalize(p), n), 0.9999f) << "level " << level;
        }
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const float edge =
                    glm::distance(m.Position(m.indices[t + k]), m.Position(m.indices[t + (k + 1) % 3]));
                // At most a quarter turn: the octahedron of the last level.
                EXPECT_LT(edge, 0.71f) << "level " << level << ": a triangle spans too much of the sphere";
                EXPECT_GT(edge, 1e-4f) << "level " << level << ": a degenerate triangle";
            }
    }
}

}  // namespace

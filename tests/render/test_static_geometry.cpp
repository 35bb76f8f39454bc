// Static instances live in GPU buffers the backend keeps between frames: they must look as the
// moving ones do, and follow when they move, change colour or go. Shapes nobody can see past the
// fog's end are left out.
#include <glm/gtc/matrix_transform.hpp>

#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

class StaticGeometryTest : public RenderFixture {
  protected:
    RenderList List() const {
        RenderList list;
        list.windowWidth = list.renderWidth = kWidth;
        list.windowHeight = list.renderHeight = kHeight;
        list.view.cameraPosition = {0, 0, 0};
        list.view.cameraRotation = Quaternion(1, 0, 0, 0);  // looking along +z
        return list;
    }
    static MeshInstance Shape(uint64_t id, MeshShape shape, Vector3 at, Color color, bool isStatic) {
        MeshInstance in;
        in.id = id;
        in.shape = shape;
        in.color = color;
        in.isStatic = isStatic;
        in.model = glm::translate(Matrix4(1), at);
        return in;
    }
    PixelImage Draw(const RenderList& list) {
        renderer->Draw(list);
        return renderer->ReadPixels();
    }
};

TEST_F(StaticGeometryTest, StaticShapesLookAsMovingOnesDo) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Cone}) {
        SCOPED_TRACE(int(shape));
        RenderList list = List();
        // A field of them, in several cells of ground, lit from the side.
        for (int i = 0; i < 6; ++i)
            list.meshes.push_back(Shape(uint64_t(i + 1) * 4, shape,
                                        {float(i % 3 - 1) * 1.5f, float(i / 3) - 0.5f, 4 + 30.0f * (i / 3)},
                                        Color(0.8f, 0.3f + 0.1f * i, 0.2f), false));
        const PixelImage moving = Draw(list);
        for (MeshInstance& in : list.meshes)
            in.isStatic = true;
        const PixelImage still = Draw(list);
        ASSERT_EQ(still.rgba.size(), moving.rgba.size());
        int differ = 0;
        for (size_t i = 0; i < still.rgba.size(); i += 4)
            differ += std::abs(int(still.rgba[i]) - int(moving.rgba[i])) > 2 ||
                      std::abs(int(still.rgba[i + 1]) - int(moving.rgba[i + 1])) > 2;
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(renderer->lastInstanceCount(), 6);
    }
}

// Kept on the GPU either way: a shape marked static at once, a moving one once it has held still
// for a while. Both must follow when they move, change colour or go.
// A cell crowded past what 16-bit indices reach still draws every shape in it.
TEST_F(StaticGeometryTest, ACrowdedCellLooksAsItsMovingShapesDo) {
    RenderList list = List();
    list.view.cameraPosition = {3, 2.4f, 0};
    uint64_t id = 4;
    // All in the one cell of 20 m from the origin, near enough to be drawn in full detail.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 16; ++y) {
            MeshInstance in = Shape(id += 4, MeshShape::Sphere, {0.15f + 0.3f * x, 0.15f + 0.3f * y, 6},
                                    Color(0.3f + 0.03f * x, 0.8f - 0.04f * y, 0.4f), false);
            in.model = glm::scale(in.model, Vector3(2));
            list.meshes.push_back(in);
        }
    const PixelImage moving = Draw(list);
    // 392 triangles over 288 corners a sphere at full detail: past 65 536 corners.
    ASSERT_GT(renderer->lastTriangleCount(), 65536 * 392 / 288) << "the cell must outgrow 16-bit indices";
    for (MeshInstance& in : list.meshes)
        in.isStatic = true;
    const PixelImage still = Draw(list);
    EXPECT_EQ(renderer->lastPlacedCount(), 0);
    int differ = 0;
    for (size_t i = 0; i < still.rgba.size(); i += 4)
        differ += std::abs(int(still.rgba[i]) - int(moving.rgba[i])) > 2 ||
                  std::abs(int(still.rgba[i + 1]) - int(moving.rgba[i + 1])) > 2;
    // Where the spheres cut through each other the packed normals may tip a pixel's shade.
    EXPECT_LT(differ, 40);
}

TEST_F(StaticGeometryTest, AKeptShapeFollowsWhenItMovesChangesOrGoes) {
    for (bool isStatic : {true, false}) {
        SCOPED_TRACE(isStatic ? "marked static" : "moving, held still");
        RenderList list = List();
        const Color red(1, 0, 0), blue(0, 0, 1);
        MeshInstance box = Shape(8, MeshShape::Box, {-1, 0, 5}, red, isStatic);
        box.emission = 1;
        list.meshes.push_back(box);
        const int left = kWidth / 2 - 40, right = kWidth / 2 + 40, y = kHeight / 2;
        PixelImage img = Draw(list);
        EXPECT_EQ(renderer->lastPlacedCount(), isStatic ? 0 : 1);
        for (int frame = 0; frame < 40; ++frame)
            renderer->Draw(list);
        EXPECT_EQ(renderer->lastPlacedCount(), 0) << "still placed on the CPU every frame";
        img = renderer->ReadPixels();
        EXPECT_TRUE(Near(img.At(left, y), red));
        EXPECT_TRUE(Near(img.At(right, y), list.view.background));

        list.meshes[0].model = glm::translate(Matrix4(1), Vector3(1, 0, 5));  // the tile moved
        img = Draw(list);
        EXPECT_TRUE(Near(img.At(left, y), list.view.background)) << "nothing left at the old place";
        EXPECT_TRUE(Near(img.At(right, y), red));
        EXPECT_EQ(renderer->lastInstanceCount(), 1);

        list.meshes[0].color = blue;
        img = Draw(list);
        EXPECT_TRUE(Near(img.At(right, y), blue));

        list.meshes.clear();  // broken and gone
        img = Draw(list);
        EXPECT_TRUE(Near(img.At(right, y), list.view.background));
        EXPECT_EQ(renderer->lastInstanceCount(), 0);
    }
}

TEST_F(StaticGeometryTest, NothingPastTheFogsEndWhereTheSkyIsTheFog) {
    struct Case {
        const char* name;
        bool isStatic;
        float z;
        bool skyIsFog;
        int drawn;
    };
    const Case cases[] = {
        {"moving, past the fog, sky of the fog", false, 60, true, 0},
        {"static, past the fog, sky of the fog", true, 60, true, 0},
        {"moving, past the fog, another sky", false, 60, false, 1},
        {"static, past the fog, another sky", true, 60, false, 1},
        {"static, inside the fog", true, 30, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderList list = List();
        list.view.fog = true;
        list.view.fogStart = 10;
        list.view.fogEnd = 40;
        list.view.fogColor = Color(0.7f, 0.75f, 0.8f);
        list.view.background = c.skyIsFog ? list.view.fogColor : Color(0.2f, 0.3f, 0.6f);
        MeshInstance big = Shape(12, MeshShape::Sphere, {0, 0, c.z}, Color(0.1f, 0.6f, 0.1f), c.isStatic);
        big.model = glm::scale(big.model, Vector3(6));
        list.meshes.push_back(big);
        const PixelImage img = Draw(list);
        EXPECT_EQ(renderer->lastInstanceCount(), c.drawn);
        // Left out or drawn, a shape past the fog's end shows as the fog does.
        if (c.z - 6 > list.view.fogEnd) {
            EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight / 2), list.view.fogColor, 3));
        }
    }
}

// A camera moving away takes a cell through bands of distance: its buffers are placed again only
// when a member's level of detail changes (boxes have one level), and what it draws is what a
// renderer meeting the cell first at that distance draws.
TEST_F(StaticGeometryTest, ACellIsPlacedAgainOnlyWhenItsDetailChanges) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere}) {
        SCOPED_TRACE(shape == MeshShape::Box ? "boxes" : "spheres");
        RenderList list = List();
        for (int i = 0; i < 3; ++i)
            list.meshes.push_back(Shape(uint64_t(i + 1) * 4, shape, {float(i - 1) * 1.2f, 0, 6},
                                        Color(0.8f, 0.3f + 0.2f * i, 0.2f), true));
        auto from = [&](float back) {
            list.view.cameraPosition = {0, 0, -back};
            return Draw(list);
        };
        NewWorld();
        from(0);
        const int first = renderer->cellPlacements();
        PixelImage last;
        for (float back : {1.0f, 3.0f, 6.0f, 10.0f, 16.0f, 24.0f, 36.0f})
            last = from(back);
        const int again = renderer->cellPlacements() - first;
        if (shape == MeshShape::Box)
            EXPECT_EQ(again, 0);
        else
            EXPECT_GT(again, 0);
        NewWorld();
        const PixelImage fresh = from(36.0f);
        ASSERT_EQ(fresh.rgba.size(), last.rgba.size());
        EXPECT_TRUE(fresh.rgba == last.rgba);
        EXPECT_GT(Drawn(fresh, 0, 0, kWidth, kHeight), 20);
    }
}

// The levels of detail follow a shape's size on the screen as a phone shows it: a screen of twice
// the pixels hands the driver the same triangles, a smaller one fewer. Moving and static shapes
// alike.
TEST_F(StaticGeometryTest, DetailFollowsTheShapesSizeNotThePixelCount) {
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "moving");
        auto triangles = [&](int renderHeight) {
            RenderList list = List();
            list.renderHeight = renderHeight;
            list.renderWidth = renderHeight * 9 / 16;
            uint64_t id = 4;
            for (float z : {5.0f, 10.0f, 20.0f, 40.0f, 60.0f})
                list.meshes.push_back(
                    Shape(id += 4, MeshShape::Sphere, {0, 0, z}, Color(0.8f, 0.4f, 0.2f), isStatic));
            renderer->Draw(list);
            return renderer->lastTriangleCount();
        };
        const int64_t phone = triangles(960);
        EXPECT_EQ(triangles(1920), phone);
        EXPECT_LT(triangles(480), phone);
    }
}

}  // namespace
}  // namespace engine::test

// The 3D pass: background, meshes, the collider view and what it leaves out; screenshots.
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

class SceneRenderTest : public RenderFixture {
  protected:
    // Straight ahead of the default camera, near the middle of the frame.
    GameObject* Ahead(const char* name) {
        GameObject* go = world->CreateGameObject(name);
        go->transform().SetPosition({0, 1, 5});
        return go;
    }
};

TEST_F(SceneRenderTest, ClearsToTheViewBackground) {
    // Through the renderer's own framebuffer, then straight into the window's (same size here).
    for (auto [bg, direct] : {std::pair{Color(0.2f, 0.4f, 0.6f), false}, {Color(0.9f, 0.1f, 0.3f), true}}) {
        renderer->directToWindow = direct;
        view.background = bg;
        const PixelImage img = Frame();
        ASSERT_EQ(img.width, kWidth);
        ASSERT_EQ(img.height, kHeight);
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}, {7, 400}})
            EXPECT_TRUE(Near(img.At(x, y), bg)) << x << "," << y << " = " << int(img.At(x, y)[0]) << " "
                                                << int(img.At(x, y)[1]) << " " << int(img.At(x, y)[2]);
    }
}

TEST_F(SceneRenderTest, SmallSceneShowsLitMeshesAndColliders) {
    GameObject* ground = world->CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 50});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 120});
    auto* ball = Ahead("Ball")->AddComponent<MeshRenderer>();
    ball->primitive = MeshRenderer::Primitive::Sphere;
    ball->size = Vector3(2);
    ball->color = Color(1, 0, 0);
    const PixelImage img = Frame();
    EXPECT_EQ(renderer->lastInstanceCount(), 2);
    EXPECT_GT(Drawn(img, 0, 0, kWidth, kHeight), kWidth * kHeight / 4);  // the ground fills the lower part
    // The ball's centre: red, shaded (neither black nor the flat colour of an unlit fill).
    const uint8_t* c = img.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c[0], 100);
    EXPECT_LT(c[1], 40);
    EXPECT_LT(c[2], 40);
    // The ground under the ball: the collider's neutral grey.
    const uint8_t* g = img.At(kWidth / 2, 20);
    EXPECT_NEAR(g[0], g[1], 12);
    EXPECT_NEAR(g[1], g[2], 20);
    EXPECT_GT(g[0], 60);
}

TEST_F(SceneRenderTest, ColliderViewDrawsOnlySolidBareColliders) {
    struct Case {
        const char* name;
        bool trigger, meshRenderer, active, drawn;
    };
    const Case cases[] = {
        {"solid box", false, false, true, true},
        {"trigger", true, false, true, false},
        {"has an invisible MeshRenderer", false, true, true, false},
        {"inactive object", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        GameObject* go = Ahead("Thing");
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(c.trigger);
        if (c.meshRenderer) go->AddComponent<MeshRenderer>()->visible = false;
        go->SetActive(c.active);
        const PixelImage img = Frame();
        EXPECT_EQ(Drawn(img, 0, 0, kWidth, kHeight) > 100, c.drawn);
    }
}

TEST_F(SceneRenderTest, ShapesOfEachKindCoverTheirPlace) {
    using P = MeshRenderer::Primitive;
    for (P kind : {P::Box, P::Sphere, P::Cylinder, P::Cone, P::Capsule, P::Plane}) {
        SCOPED_TRACE(int(kind));
        NewWorld();
        auto* mr = Ahead("Shape")->AddComponent<MeshRenderer>();
        mr->primitive = kind;
        mr->size = Vector3(2, 2, 2);
        mr->color = Color(0, 0.8f, 0);
        const PixelImage img = Frame();
        // Something green near the middle, nothing at the top corners.
        EXPECT_GT(Drawn(img, kWidth / 2 - 10, kHeight / 2 - 30, kWidth / 2 + 10, kHeight / 2 + 10), 50);
        EXPECT_EQ(Drawn(img, 0, kHeight - 40, 40, kHeight), 0);
    }
}

TEST_F(SceneRenderTest, FogBlendsDistantShapesIntoTheFogColour) {
    auto* mr = Ahead("Far")->AddComponent<MeshRenderer>();
    mr->color = Color(1, 0, 0);
    mr->size = Vector3(3);
    view.fog = true;
    view.fogColor = Color(0, 0, 1);
    view.fogStart = 1;
    view.fogEnd = 5;  // the shape is ~15 units away: all fog
    const PixelImage img = Frame();
    EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight / 2), view.fogColor, 3));
}

TEST_F(SceneRenderTest, RenderResolutionSetsTheFrameSize) {
    world->screen().SetResolution(135, 240, false);
    const PixelImage img = Frame();
    EXPECT_EQ(img.width, 135);
    EXPECT_EQ(img.height, 240);
}

TEST_F(SceneRenderTest, ScreenshotWritesTheFrameAsPng) {
    view.background = Color(0.1f, 0.7f, 0.3f);
    auto* mr = Ahead("Box")->AddComponent<MeshRenderer>();
    mr->color = Color(1, 1, 0);
    Frame();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("lt_render_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(renderer->Screenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // PNG rows run top first: the top-left corner is sky, the middle the box.
    EXPECT_TRUE(Near(data, view.background));
    EXPECT_FALSE(Near(data + (size_t(h / 2) * w + w / 2) * 4, view.background));
    stbi_image_free(data);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace engine::test

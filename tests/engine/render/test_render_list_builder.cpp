// The draw data a frame's scene becomes, without GL: what a backend is handed.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderListBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace engine::test {
namespace {

// Holds one world and one builder for a test. Scenes are put together through the helpers, then
// turned into a RenderList whose contents are checked directly.
class RenderListBuilderTest : public ::testing::Test {
  protected:
    // The window size is fixed because the UI tests work out positions from it: half of it, 270 by
    // 480 pixels, spans one unit of the quads' coordinates along each axis.
    RenderListBuilderTest() { world.screen().SetWindowSize(540, 960); }

    // Each call fills a new list with the same builder, so whatever two results share comes from
    // the world and the builder, not from a reused list.
    RenderList Build(const ViewParams& view = {}) {
        RenderList list;
        builder.Build(world, view, list);
        return list;
    }
    MeshRenderer* Mesh(const std::string& name, MeshRenderer::Primitive p, Vector3 at = {0, 0, 0}) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->primitive = p;
        return mr;
    }

    World world;
    RenderListBuilder builder;
};

// The scene is built twice with nothing changed between, so each part must come back at the same
// index with the same id. The capsule yields three instances from one renderer, which therefore
// needs three different ids.
TEST_F(RenderListBuilderTest, MeshInstancesKeepTheirIdsFromFrameToFrame) {
    MeshRenderer* box = Mesh("box", MeshRenderer::Primitive::Box, {1, 2, 3});
    box->size = {2, 1, 1};
    box->isStatic = true;
    Mesh("capsule", MeshRenderer::Primitive::Capsule, {0, 0, 5})->size = {1, 3, 1};

    const RenderList first = Build(), second = Build();
    ASSERT_EQ(first.meshes.size(), 4u) << "a box, and a capsule as a body and two ends";
    ASSERT_EQ(second.meshes.size(), first.meshes.size());
    std::set<uint64_t> ids;
    for (size_t i = 0; i < first.meshes.size(); ++i) {
        EXPECT_EQ(first.meshes[i].id, second.meshes[i].id);
        ids.insert(first.meshes[i].id);
    }
    EXPECT_EQ(ids.size(), 4u) << "every part has an id of its own";

    // Instances come in the order the objects were created: the box at 0, then the capsule's body
    // and its two ends.
    const MeshInstance& b = first.meshes[0];
    EXPECT_EQ(b.shape, MeshShape::Box);
    EXPECT_TRUE(b.isStatic);
    EXPECT_FALSE(first.meshes[1].isStatic);
    const Matrix4 expected = box->PrimitiveMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(b.model[c][r], expected[c][r], 1e-5f);
    EXPECT_EQ(first.meshes[1].shape, MeshShape::Cylinder);
    EXPECT_EQ(first.meshes[2].shape, MeshShape::Sphere);
    EXPECT_EQ(first.meshes[3].shape, MeshShape::Sphere);

    // A renderer made after another is gone never takes its ids.
    world.DestroyImmediate(&box->gameObject());
    Mesh("new box", MeshRenderer::Primitive::Box);
    // The new box is found by its shape instead of its index; the old one is gone and the capsule
    // has no box part. The set still holds the destroyed box's id, so a recycled id would be
    // caught here.
    for (const MeshInstance& in : Build().meshes)
        if (in.shape == MeshShape::Box) {
            EXPECT_FALSE(ids.count(in.id));
        }
}

TEST_F(RenderListBuilderTest, LeavesOutWhatCannotBeSeen) {
    struct Case {
        const char* name;
        // Fills an empty world with the scene of the case.
        std::function<void(World&)> build;
        bool drawColliders;
        size_t meshes;
    };
    auto boxAt = [](World& w, const char* name) {
        GameObject* go = w.CreateGameObject(name);
        go->AddComponent<MeshRenderer>();
        return go;
    };
    // A collider on an object without a mesh renderer, which is drawn only when the collider view
    // is on and it is not a trigger.
    auto bare = [](World& w, bool trigger) {
        GameObject* go = w.CreateGameObject("bare");
        go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
    };
    // The last case guards against drawing twice: an object with both a mesh and a collider counts
    // once even with the collider view on.
    const Case cases[] = {
        {"a box", [&](World& w) { boxAt(w, "box"); }, true, 1},
        {"inactive", [&](World& w) { boxAt(w, "box")->SetActive(false); }, true, 0},
        {"under an inactive parent",
         [&](World& w) {
             // Only the parent is switched off, after the box was attached. The box's own flag
             // stays on, so the builder has to heed the whole chain of parents.
             GameObject* parent = w.CreateGameObject("parent");
             boxAt(w, "box")->transform().SetParent(&parent->transform());
             parent->SetActive(false);
         },
         true, 0},
        {"invisible", [&](World& w) { boxAt(w, "box")->GetComponent<MeshRenderer>()->visible = false; }, true,
         0},
        {"zero scale",
         [&](World& w) {
             // Zero on a single axis is enough to flatten the box to no volume, and it must be
             // left out.
             boxAt(w, "box")->transform().SetLocalScale({1, 0, 1});
         },
         true, 0},
        {"bare collider", [&](World& w) { bare(w, false); }, true, 1},
        {"bare collider, collider view off", [&](World& w) { bare(w, false); }, false, 0},
        {"trigger", [&](World& w) { bare(w, true); }, true, 0},
        {"collider under a mesh shows as the mesh",
         [&](World& w) { boxAt(w, "box")->AddComponent<BoxCollider>(); }, true, 1},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the counts from adding up; the builder is shared, so it
        // must also cope with a change of world.
        World w;
        c.build(w);
        ViewParams view;
        view.drawColliders = c.drawColliders;
        RenderList list;
        builder.Build(w, view, list);
        EXPECT_EQ(list.meshes.size(), c.meshes) << c.name;
    }
}

TEST_F(RenderListBuilderTest, ParticlesArriveInTheWorldWhateverTheirSpace) {
    GameObject* go = world.CreateGameObject("fx");
    go->transform().SetPosition({10, 0, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    // With the emitter at x = 10, handing on the raw local positions would put the particles about
    // ten units off.
    ps->simulationSpace = ParticleSystem::Space::Local;
    ps->burst = 12;
    ps->stretchWithVelocity = true;
    ps->Play();
    ASSERT_GT(ps->particleCount(), 0);
    const RenderList list = Build();
    // Must hold before the loop, which uses one index for both the list and the emitter's
    // particles.
    ASSERT_EQ(list.particles.size(), size_t(ps->particleCount()));
    for (size_t i = 0; i < list.particles.size(); ++i) {
        const Vector3 expected = ps->WorldPosition(ps->particles()[i]);
        EXPECT_NEAR(glm::length(list.particles[i].centre - expected), 0, 1e-4f);
        EXPECT_GT(list.particles[i].stretch, 0);
    }
    ps->Clear();
    EXPECT_TRUE(Build().particles.empty());
}

TEST_F(RenderListBuilderTest, ImagesBecomeQuadsWhereTheyShowOnTheWindow) {
    GameObject* canvas = UI::CreateCanvas(world, "Canvas");
    // 200 x 100 canvas units in the middle; the canvas is drawn at half size on 540 x 960.
    GameObject* card = UI::CreateImage(canvas, "card", UI::Centered({0, 0}, {200, 100}), "no such sprite",
                                       Color(1, 0, 0, 0.8f));
    const RenderList list = Build();
    EXPECT_EQ(list.windowWidth, 540);
    EXPECT_EQ(list.renderHeight, 960);
    ASSERT_EQ(list.ui.size(), 1u);
    EXPECT_EQ(list.ui[0].texture, UiDraw::Texture::None);
    ASSERT_EQ(list.ui[0].quadCount, 1u);
    // All draws share one quad array; a draw names its part of it by a first index and a count.
    const UiQuad& q = list.uiQuads[list.ui[0].firstQuad];
    // 50 x 25 window pixels either side of the middle.
    const float x = 50.0f / 270, y = 25.0f / 480;
    // Corners run counter-clockwise from the bottom left with y up, at about 0.185 across and
    // 0.052 up from the middle.
    const Vector2 corners[4] = {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.position[i].x, corners[i].x, 1e-5f) << i;
        EXPECT_NEAR(q.position[i].y, corners[i].y, 1e-5f) << i;
    }
    // Width and height of the card in window pixels: 200 x 100 canvas units at half size.
    EXPECT_FLOAT_EQ(q.shape[0], 100);
    EXPECT_FLOAT_EQ(q.shape[1], 50);
    EXPECT_GT(q.shape[2], 0) << "an unknown sprite stands in as a rounded card";
    EXPECT_FLOAT_EQ(q.bottom.a, 0.8f);

    // The group's alpha multiplies the image's own: 0.8 x 0.5 = 0.4.
    card->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const RenderList faded = Build();
    ASSERT_EQ(faded.uiQuads.size(), 1u);
    EXPECT_FLOAT_EQ(faded.uiQuads[0].top.a, 0.4f);
    // At zero the whole draw disappears, rather than staying as a quad with no alpha.
    card->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Build().ui.empty()) << "nothing of a hidden group is handed on";
}

TEST_F(RenderListBuilderTest, ASpriteAsksForThePixelsItCoversAlongEachAxis) {
    SpriteDef def;
    def.size = {64, 32};
    def.paint = [](SpritePainter& p) { p.Fill(sdf::Circle({32, 16}, 16), Paint::Solid({})); };
    // The shared library outlives this test, so the recipe stays registered there; the name is one
    // that other sprites are unlikely to use.
    SpriteLibrary::Shared().Register("Test/Stretched", def);
    GameObject* canvas = UI::CreateCanvas(world, "Canvas");
    // 256 x 32 canvas units, drawn at half size: 128 x 16 render pixels over a 64 x 32 design.
    GameObject* bar = UI::CreateImage(canvas, "bar", UI::Centered({0, 0}, {256, 32}), "Test/Stretched");
    struct Case {
        bool preserveAspect;
        Vector2 scale;
    };
    // Stretched, the scale is 128 / 64 = 2 across and 16 / 32 = 0.5 up. With the aspect kept, the
    // height limits the picture to 32 x 16 pixels, so both axes come to 0.5.
    for (const Case& c : {Case{false, {2.0f, 0.5f}}, Case{true, {0.5f, 0.5f}}}) {
        SCOPED_TRACE(c.preserveAspect);
        bar->GetComponent<Image>()->preserveAspect = c.preserveAspect;
        const RenderList list = Build();
        ASSERT_EQ(list.ui.size(), 1u);
        EXPECT_EQ(list.ui[0].texture, UiDraw::Texture::Sprite);
        EXPECT_NEAR(list.ui[0].spriteScale.x, c.scale.x, 1e-4f);
        EXPECT_NEAR(list.ui[0].spriteScale.y, c.scale.y, 1e-4f);
    }
}

TEST_F(RenderListBuilderTest, LabelsBecomeGlyphQuadsShadowAndOutlineFirst) {
    GameObject* canvas = UI::CreateCanvas(world, "Canvas");
    GameObject* label = UI::CreateText(canvas, "label", "A B", UI::Centered({0, 0}, {600, 200}), 60);
    Text* text = label->GetComponent<Text>();
    text->color = Color(1, 1, 0, 1);
    text->shadow = Text::Shadow{Color(0, 0, 0, 0.5f), {3, -4}};
    text->outline = Text::Outline{Color(0, 0, 1, 1), 2};

    const RenderList list = Build();
    ASSERT_EQ(list.ui.size(), 1u);
    const UiDraw& run = list.ui[0];
    EXPECT_EQ(run.texture, UiDraw::Texture::Glyphs);
    EXPECT_EQ(run.atlasSize, 30) << "60 canvas units at half scale";
    // Two glyphs (the space draws nothing) for the shadow, eight outline copies and the label.
    ASSERT_EQ(run.quadCount, 2u * 10);
    // Takes an index within the run. Quads 0 and 1 are the shadow, 2 to 17 the eight outline
    // copies and 18 and 19 the label, two glyphs each time.
    auto quad = [&](uint32_t i) { return list.uiQuads[run.firstQuad + i]; };
    EXPECT_EQ(quad(0).kind, UiQuad::Kind::Glyph);
    EXPECT_FLOAT_EQ(quad(0).bottom.a, 0.5f) << "the shadow";
    EXPECT_FLOAT_EQ(quad(2).bottom.b, 1) << "then the outline";
    EXPECT_EQ(quad(19).top, Color(1, 1, 0, 1)) << "the label's own glyphs last";
    // The shadow sits 3 right and 4 down of the glyph it copies (half that in window pixels).
    EXPECT_NEAR((quad(0).position[0].x - quad(18).position[0].x) * 270, 1.5f, 1e-3f);
    // Quads 0 and 18 are the same letter, so their difference is the shadow's offset alone.
    // Multiplying by half the window height gives pixels: -4 canvas units become -2.
    EXPECT_NEAR((quad(0).position[0].y - quad(18).position[0].y) * 480, -2.0f, 1e-3f);

    // Empty text makes no run at all, not even for its shadow or outline.
    text->text.clear();
    EXPECT_TRUE(Build().ui.empty());
}

}  // namespace
}  // namespace engine::test

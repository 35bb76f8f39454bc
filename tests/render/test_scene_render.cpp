// The 3D pass: background, meshes, the collider view and what it leaves out, particles, the
// post-processing profiles; screenshots.
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UI.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

// Draws small scenes into an offscreen frame and judges single pixels, pixel counts and the
// renderer's own counters. A test fills the world, sets the shared view or the post-processing
// profile, and calls Frame() to draw and read back the picture. Where several cases are compared,
// NewWorld() usually comes first so that shapes of the last case do not count, and a profile is
// set only after it. Several tests set the view before NewWorld(), so they rely on that call
// leaving the view alone. The last test does without the fixture: it opens a desktop GL and a GLES
// window in turn and compares their frames.
class SceneRenderTest : public RenderFixture {
  protected:
    // Straight ahead of the default camera, near the middle of the frame.
    GameObject* Ahead(const char* name) {
        GameObject* go = world->CreateGameObject(name);
        go->transform().SetPosition({0, 1, 5});
        return go;
    }
    // A still cloud of opaque particles of one colour at `at`.
    ParticleSystem* Cloud(const Vector3& at, const Color& c, float size = 1.0f) {
        // A rate of 0 leaves the burst as the only source, so the count is known: 40. With speed 0
        // and a point shape the particles stay stacked on one spot, and equal start and end values
        // keep colour and size the same at any age.
        GameObject* go = world->CreateGameObject("Fx");
        go->transform().SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emissionRateOverTime = 0;
        ps->burst = 40;
        ps->shape = ParticleSystem::Shape::Point;
        ps->startSpeed = 0;
        ps->lifetime = 10;
        ps->startColor = ps->endColor = c;
        ps->startSize = ps->endSize = size;
        ps->Play();
        return ps;
    }
    // Switches on just the effects asked for, so that a test measures one at a time. Fields not
    // set here keep the profile's defaults.
    static PostProcessProfile Only(bool grading, bool vignette, bool bloom, int samples, float scale = 1.0f) {
        PostProcessProfile p;
        p.colorGrading = grading;
        p.vignette = vignette;
        p.bloom = bloom;
        p.antiAliasing = samples;
        p.renderScale = scale;
        return p;
    }
    // Brightness with the Rec. 709 weights in whole numbers. The weights add up to 10000, so white
    // gives 255, while pure green gives 255 * 7152 / 10000 = 182, rounded down.
    static int Luma(const uint8_t* px) { return (px[0] * 2126 + px[1] * 7152 + px[2] * 722) / 10000; }
};

TEST_F(SceneRenderTest, ClearsToTheViewBackground) {
    // Through the renderer's own framebuffer, then straight into the window's (same size here).
    for (auto [bg, direct] : {std::pair{Color(0.2f, 0.4f, 0.6f), false}, {Color(0.9f, 0.1f, 0.3f), true}}) {
        renderer->directToWindow = direct;
        view.background = bg;
        const PixelImage img = Frame();
        ASSERT_EQ(img.width, kWidth);
        ASSERT_EQ(img.height, kHeight);
        // Two opposite corners, the centre and one point off both axes, so a clear that covers
        // only part of the frame is noticed.
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2}, {7, 400}})
            EXPECT_TRUE(Near(img.At(x, y), bg)) << x << "," << y << " = " << int(img.At(x, y)[0]) << " "
                                                << int(img.At(x, y)[1]) << " " << int(img.At(x, y)[2]);
    }
}

TEST_F(SceneRenderTest, SmallSceneShowsLitMeshesAndColliders) {
    GameObject* ground = world->CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at height 0. In depth it runs from 50
    // - 60 = -10 to 50 + 60 = 110, well past the ball at 5.
    ground->transform().SetPosition({0, -0.5f, 50});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 120});
    auto* ball = Ahead("Ball")->AddComponent<MeshRenderer>();
    ball->primitive = MeshRenderer::Primitive::Sphere;
    ball->size = Vector3(2);
    ball->color = Color(1, 0, 0);
    const PixelImage img = Frame();
    // One instance is the ball; the other is the ground, which has no MeshRenderer and shows only
    // through its collider.
    EXPECT_EQ(renderer->lastInstanceCount(), 2);
    EXPECT_GT(Drawn(img, 0, 0, kWidth, kHeight), kWidth * kHeight / 4);  // the ground fills the lower part
    // The ball's centre: red, shaded (neither black nor the flat colour of an unlit fill).
    const uint8_t* c = img.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c[0], 100);
    EXPECT_LT(c[1], 40);
    EXPECT_LT(c[2], 40);
    // The ground under the ball: the collider's neutral grey.
    const uint8_t* g = img.At(kWidth / 2, 20);
    // Grey is judged by how close the channels lie to each other, so the check does not depend on
    // how bright the light makes the ground.
    EXPECT_NEAR(g[0], g[1], 12);
    EXPECT_NEAR(g[1], g[2], 20);
    EXPECT_GT(g[0], 60);
}

TEST_F(SceneRenderTest, ColliderViewDrawsOnlySolidBareColliders) {
    struct Case {
        const char* name;
        bool trigger, meshRenderer, active, drawn;
    };
    // Each later row changes a single flag of the first, so a failing row names the rule that
    // broke.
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
        // The invisible renderer draws nothing itself, so any pixels in this case would come from
        // the collider. Having the component is enough to keep the collider out of the picture.
        if (c.meshRenderer) go->AddComponent<MeshRenderer>()->visible = false;
        go->SetActive(c.active);
        const PixelImage img = Frame();
        // Comparing the two truth values checks both directions: drawn cases must cover more than
        // 100 pixels, the others at most 100.
        EXPECT_EQ(Drawn(img, 0, 0, kWidth, kHeight) > 100, c.drawn);
    }
}

TEST_F(SceneRenderTest, ShapesOfEachKindCoverTheirPlace) {
    using P = MeshRenderer::Primitive;
    // The cone and the plane fill much less of their place than the box, so the check below asks
    // for only a little over 50 of the 800 pixels in its 20 by 40 window.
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
        // Rows count from the bottom, so this 40 by 40 square lies at the top left.
        EXPECT_EQ(Drawn(img, 0, kHeight - 40, 40, kHeight), 0);
    }
}

// Back faces are culled and shapes are merged in world space, so a mirroring scale, a turned
// shape, a plane seen from behind and a far shape drawn coarser must all still show; a shape
// outside the view is not drawn at all.
TEST_F(SceneRenderTest, ShapesShowFromEverySideAndOnlyInView) {
    using P = MeshRenderer::Primitive;
    struct Case {
        const char* name;
        P kind;
        Vector3 position, scale, euler;
        bool drawn;
    };
    // A negative scale mirrors the shape and reverses the winding of its triangles, which decides
    // what is culled. For the mirrored box the factors multiply to -2 * 2 * 2 = -8, so the winding
    // turns; for the cone they give -2 * -2 * 2 = 8, so it must stay as it is. The two turned
    // planes show opposite faces to the camera.
    const Case cases[] = {
        {"box mirrored in x", P::Box, {0, 1, 5}, {-2, 2, 2}, {0, 0, 0}, true},
        {"sphere mirrored in y", P::Sphere, {0, 1, 5}, {2, -2, 2}, {0, 0, 0}, true},
        {"cylinder upside down", P::Cylinder, {0, 1, 5}, {2, 2, 2}, {180, 0, 0}, true},
        {"cone mirrored twice", P::Cone, {0, 1, 5}, {-2, -2, 2}, {0, 0, 0}, true},
        {"plane facing the camera", P::Plane, {0, 1, 5}, {3, 1, 3}, {-90, 0, 0}, true},
        {"plane facing away", P::Plane, {0, 1, 5}, {3, 1, 3}, {90, 0, 0}, true},
        {"far sphere, drawn coarse", P::Sphere, {0, 1, 200}, {12, 12, 12}, {0, 0, 0}, true},
        {"behind the camera", P::Box, {0, 1, -40}, {2, 2, 2}, {0, 0, 0}, false},
        {"far off to the side", P::Sphere, {400, 1, 5}, {2, 2, 2}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        GameObject* go = world->CreateGameObject("Shape");
        go->transform().SetPosition(c.position);
        go->transform().SetEulerAngles(c.euler);
        go->transform().SetLocalScale(c.scale);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->primitive = c.kind;
        mr->color = Color(0.9f, 0.2f, 0.1f);
        // A green ball inside a closed shape: its near faces must hide it (culling the wrong
        // side would show the inside and the ball).
        const bool closed = c.kind != P::Plane && c.drawn;
        if (closed) {
            GameObject* inner = world->CreateGameObject("Inner");
            inner->transform().SetPosition(c.position);
            auto* ball = inner->AddComponent<MeshRenderer>();
            ball->primitive = P::Sphere;
            // The absolute value keeps the ball's size positive in mirrored cases. A scale of -2
            // gives 0.6 and the far sphere's 12 gives 3.6, so the ball stays in proportion to its
            // shell.
            ball->size = Vector3(0.3f * std::abs(c.scale.x));
            ball->color = Color(0, 1, 0);
        }
        const PixelImage img = Frame();
        EXPECT_EQ(Drawn(img, 0, 0, kWidth, kHeight) > 20, c.drawn);
        // An empty picture alone would also come from shapes that were sent and then clipped. The
        // count shows that shapes outside the view are dropped before drawing.
        EXPECT_EQ(renderer->lastInstanceCount() > 0, c.drawn);
        if (closed) {
            // The shell's colour has far more red than green, so a pixel with strong green and
            // little red can only be the inner ball. Even one such pixel fails the case.
            int green = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    green += img.At(x, y)[1] > 150 && img.At(x, y)[0] < 100;
            EXPECT_EQ(green, 0);
        }
    }
}

// A plane has two faces: whichever the camera sees is lit as its own, by a light on its side,
// and only ambient when the light is on the other side.
TEST_F(SceneRenderTest, EitherSideOfAPlaneIsLitAsItsOwnFace) {
    // A low ambient keeps the two outcomes far apart: above 150 with the light on the visible
    // side, below 70 without it.
    view.ambient = Color(0.2f, 0.2f, 0.2f);
    view.lightIntensity = 1;
    // Draws one plane with the given tilt and light and returns the brightness in the middle of
    // the frame. The scale of 6 makes the plane cover that pixel.
    auto centre = [&](float tilt, const Vector3& lightDirection) {
        view.lightDirection = lightDirection;
        NewWorld();
        GameObject* go = Ahead("Plane");
        go->transform().SetEulerAngles({tilt, 0, 0});
        go->transform().SetLocalScale({6, 1, 6});
        go->AddComponent<MeshRenderer>()->primitive = MeshRenderer::Primitive::Plane;
        return Luma(Frame().At(kWidth / 2, kHeight / 2));
    };
    const Vector3 fromCamera(0, 0, 1), fromBehind(0, 0, -1);  // the way the light travels
    // The tilts -90 and 90 turn opposite faces to the camera. Both must come out within 2 levels
    // of each other, which fails if the back face is lit with the front face's normal.
    const int facing = centre(-90, fromCamera), away = centre(90, fromCamera);
    EXPECT_GT(facing, 150);
    EXPECT_NEAR(away, facing, 2);
    // With the light travelling towards the camera, the visible face is turned away from it at
    // either tilt, so only ambient light is left.
    for (float tilt : {-90.0f, 90.0f}) {
        SCOPED_TRACE(tilt);
        EXPECT_LT(centre(tilt, fromBehind), 70);
    }
}

// With no light at all a shape is black, unless it has light of its own.
TEST_F(SceneRenderTest, EmissionShowsTheColourWithoutLight) {
    view.lightIntensity = 0;
    view.ambient = Color(0, 0, 0);
    // With light and ambient at zero the pixel is simply colour times emission. At 0.5 the colour
    // 0.2, 0.8, 1.0 must show as 0.1, 0.4, 0.5, and at 0 as black.
    for (float emission : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(emission);
        NewWorld();
        auto* mr = Ahead("Glow")->AddComponent<MeshRenderer>();
        mr->primitive = MeshRenderer::Primitive::Sphere;
        mr->size = Vector3(3);
        mr->color = Color(0.2f, 0.8f, 1.0f);
        mr->emission = emission;
        const PixelImage img = Frame();
        EXPECT_TRUE(
            Near(img.At(kWidth / 2, kHeight / 2), Color(0.2f * emission, 0.8f * emission, emission), 3));
    }
}

TEST_F(SceneRenderTest, FogBlendsDistantShapesIntoTheFogColour) {
    auto* mr = Ahead("Far")->AddComponent<MeshRenderer>();
    // Red and blue share no channel, so any part of the shape's own colour left in the fog would
    // show up as red.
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
    // The frame read back must take its size from the screen's resolution and not from the window,
    // which stays as it was.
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
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("lt_render_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(renderer->Screenshot(path));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes every pixel 4 bytes long whatever the file holds, which the
    // offset below depends on; n receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // PNG rows run top first: the top-left corner is sky, the middle the box.
    EXPECT_TRUE(Near(data, view.background));
    // The offset is row h / 2 times w plus column w / 2, times 4 bytes. The cast comes first so
    // that the product is computed as size_t.
    EXPECT_FALSE(Near(data + (size_t(h / 2) * w + w / 2) * 4, view.background));
    stbi_image_free(data);
    std::filesystem::remove(path);
    // A folder that does not exist must give false as a result, not an exception or a crash.
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-dir/x.png"));
}

TEST_F(SceneRenderTest, ParticlesShowInTheirColourWhereEmittedUnlessHidden) {
    struct Case {
        const char* what;
        bool wallInFront, fog, red;
    };
    // The wall stands at depth 3, between the camera and the cloud at 5, so it hides the particles
    // only if they are tested against the depth of the meshes. The fog ends at 5 as in the fog
    // test, and c.fog alone decides whether it applies.
    const Case cases[] = {{"in the open", false, false, true},
                          {"behind a wall", true, false, false},
                          {"deep in fog", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewWorld();
        view.fog = c.fog;
        view.fogColor = Color(0, 0, 1);
        view.fogStart = 1;
        view.fogEnd = 5;
        if (c.wallInFront) {
            GameObject* wall = world->CreateGameObject("Wall");
            wall->transform().SetPosition({0, 1, 3});
            auto* mr = wall->AddComponent<MeshRenderer>();
            mr->size = Vector3(3, 3, 0.2f);
            mr->color = Color(0, 1, 0);
        }
        Cloud({0, 1, 5}, Color(1, 0, 0), 3.0f);
        const PixelImage img = Frame();
        // Hidden and fogged particles are still sent to the renderer, so the count is 40 in each
        // case and only the pixel tells them apart.
        EXPECT_EQ(renderer->lastParticleCount(), 40);
        // In the open the centre must be pure red within 3 levels, so the particles may not be
        // darkened by the scene's light.
        EXPECT_EQ(Near(img.At(kWidth / 2, kHeight / 2), Color(1, 0, 0), 3), c.red);
    }
}

TEST_F(SceneRenderTest, ClearedParticlesLeaveNothing) {
    ParticleSystem* ps = Cloud({0, 1, 5}, Color(1, 1, 0));
    EXPECT_GT(Drawn(Frame(), 0, 0, kWidth, kHeight), 200);
    // The burst is already spent and the rate is 0, so after Clear() the next frame has nothing to
    // emit and must match the bare background.
    ps->Clear();
    EXPECT_EQ(Drawn(Frame(), 0, 0, kWidth, kHeight), 0);
    EXPECT_EQ(renderer->lastParticleCount(), 0);
}

TEST_F(SceneRenderTest, StretchedParticlesStreakAlongTheirMotion) {
    // Returns the width and height in pixels of the smallest box around all that differs from the
    // background.
    auto extent = [&](bool stretch) {
        NewWorld();
        ParticleSystem* ps = Cloud({0, 1, 5}, Color(1, 1, 1), 0.1f);
        ps->simulationSpace = ParticleSystem::Space::Local;
        ps->shape = ParticleSystem::Shape::Box;
        // A box shape of size 0 still emits from one point but sends the particles along the
        // emitter's direction, so with no jitter they travel as one.
        ps->shapeSize = Vector3(0);
        ps->transform().SetEulerAngles({0, 90, 0});  // moving along +x, across the view
        ps->startSpeed = 40;
        ps->speedJitter = 0;
        ps->stretchWithVelocity = stretch;
        ps->transform().SetPosition({-1, 1, 5});
        // Cloud() has already called Play() with speed 0 and the point shape. Clearing and playing
        // again makes the burst start with the settings made here.
        ps->Clear();
        ps->Play();
        const PixelImage img = Frame();
        // The box starts inside out, with its minimum at the far edge and its maximum at 0, so the
        // first pixel found sets all four sides.
        int x0 = kWidth, x1 = 0, y0 = kHeight, y1 = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!Near(img.At(x, y), view.background, 20)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return std::pair{x1 - x0 + 1, y1 - y0 + 1};
    };
    const auto [dotW, dotH] = extent(false);
    const auto [streakW, streakH] = extent(true);
    EXPECT_LT(std::abs(dotW - dotH), 3) << "round without stretching";
    EXPECT_GT(streakW, 4 * streakH) << streakW << " x " << streakH;
    // Stretching may lengthen the particle only along its motion; across it, one pixel of rounding
    // is allowed.
    EXPECT_LE(streakH, dotH + 1);
}

TEST_F(SceneRenderTest, LowDrawsTheSceneSmallerButFillsTheFrame) {
    // The scene's width may shrink at level 0 only. The frame handed back keeps its full size at
    // each level, so the smaller scene must have been scaled up.
    struct Case {
        int level;
        int sceneWidth;
    };
    for (const Case& c : {Case{0, int(std::lround(kWidth * PostProcessProfile::Preset(0).renderScale))},
                          Case{1, kWidth}, Case{2, kWidth}}) {
        SCOPED_TRACE(c.level);
        NewWorld();
        RenderSettings::SetPostProcess(PostProcessProfile::Preset(c.level));
        auto* mr = Ahead("Box")->AddComponent<MeshRenderer>();
        mr->color = Color(1, 1, 0);
        const PixelImage img = Frame();
        EXPECT_EQ(renderer->lastSceneWidth(), c.sceneWidth);
        EXPECT_EQ(img.width, kWidth);
        EXPECT_EQ(img.height, kHeight);
        // Scaled up, the box is still where it was.
        EXPECT_FALSE(Near(img.At(kWidth / 2, kHeight / 2), view.background, 20));
        EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight - 30), view.background, 20));
    }
    // Without this the level 0 case would prove nothing: at a scale of 1 its scene would be as
    // wide as the others.
    EXPECT_LT(PostProcessProfile::Preset(0).renderScale, 1.0f);
}

TEST_F(SceneRenderTest, MultisamplingSmoothsEdges) {
    // A turned flat plate: one uniform colour, so any pixel between it and the sky is an edge blend.
    auto mixed = [&](int samples) {
        // Counts the pixels that are neither sky nor plate, which are the blended ones along the
        // edges.
        NewWorld();
        RenderSettings::SetPostProcess(Only(false, false, false, samples));
        GameObject* go = Ahead("Plate");
        go->transform().SetEulerAngles({0, 30, 0});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->primitive = MeshRenderer::Primitive::Plane;
        mr->size = Vector3(4, 1, 4);
        mr->color = Color(1, 0, 0);
        const PixelImage img = Frame();
        // The light changes the plate's red, so its real colour is taken from the middle of the
        // frame instead of from the material.
        const uint8_t* inside = img.At(kWidth / 2, kHeight / 2);
        const Color plate(inside[0] / 255.0f, inside[1] / 255.0f, inside[2] / 255.0f);
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += !Near(img.At(x, y), view.background, 8) && !Near(img.At(x, y), plate, 8);
        return n;
    };
    EXPECT_LT(mixed(0), 5);
    const int smoothed = mixed(4);
    // The number of samples really used is known only once a frame has been drawn, so the skip
    // comes after the second mixed().
    if (renderer->lastSceneSamples() < 2) GTEST_SKIP() << "no multisampling on this context";
    EXPECT_GT(smoothed, 60);
}

TEST_F(SceneRenderTest, VignetteDarkensTheCornersButNotTheMiddleNorTheUi) {
    RenderSettings::SetPostProcess(Only(false, true, false, 0));
    view.background = Color(0.6f, 0.6f, 0.6f);
    GameObject* canvas = UI::CreateCanvas(*world, "Canvas");
    // The badge is anchored to the top right corner and has the same grey as the background. If
    // the vignette were applied after the UI, it would darken there like the other corners.
    UI::CreateImage(canvas, "Badge", UI::Span({1, 1}, {1, 1}, {-200, -200}, {0, 0}), "",
                    Color(0.6f, 0.6f, 0.6f));
    const PixelImage img = Frame();
    EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight / 2), view.background));
    EXPECT_TRUE(Near(img.At(kWidth / 2, kHeight * 3 / 4), view.background))
        << "the upper middle keeps the sky";
    // The fourth corner is left out because the badge covers it. The grey of 0.6 has a brightness
    // of about 153, so these corners must fall below about 123.
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}})
        EXPECT_LT(Luma(img.At(x, y)), Luma(img.At(kWidth / 2, kHeight / 2)) - 30) << x << "," << y;
    EXPECT_TRUE(Near(img.At(kWidth - 3, kHeight - 3), Color(0.6f, 0.6f, 0.6f))) << "the UI is drawn after";
}

TEST_F(SceneRenderTest, ColourGradingIsGentleAndWarm) {
    struct Case {
        Color colour;
        bool grey;
    };
    const Case cases[] = {{{0.5f, 0.5f, 0.5f}, true},
                          {{0.3f, 0.3f, 0.3f}, true},
                          {{0.2f, 0.4f, 0.8f}, false},
                          {{0.53f, 0.78f, 0.95f}, false},
                          {{0.1f, 0.6f, 0.2f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.b);
        NewWorld();
        RenderSettings::SetPostProcess(Only(true, false, false, 0));
        view.background = c.colour;
        const PixelImage img = Frame();
        const uint8_t* px = img.At(kWidth / 2, kHeight / 2);
        // The input in the same 0 to 255 scale as the pixels: 0.2, 0.4, 0.8 becomes 51, 102, 204,
        // whose strongest channel is number 2, blue.
        const int in[3] = {int(c.colour.r * 255), int(c.colour.g * 255), int(c.colour.b * 255)};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(px[k], in[k], 30) << k;
        // A grey has no strongest channel, so it is checked for its tint instead: red must end
        // more than 3 levels above blue.
        if (c.grey) {
            EXPECT_GT(px[0], px[2] + 3) << "greys turn warm";
        } else {
            // The strongest channel stays the strongest.
            const int top = int(std::max_element(in, in + 3) - in);
            EXPECT_EQ(int(std::max_element(px, px + 3) - px), top);
        }
    }
}

TEST_F(SceneRenderTest, BloomGlowsAroundBrightShapesOnly) {
    auto frame = [&](bool bloom, const Color& c) {
        NewWorld();
        RenderSettings::SetPostProcess(Only(false, false, bloom, 0));
        view.background = Color(0.05f, 0.05f, 0.1f);
        // Full white ambient lifts the lamp to its own colour, so the white one is bright enough
        // to glow while the 0.4 grey one stays too dim.
        view.ambient = Color(1, 1, 1);
        auto* mr = Ahead("Lamp")->AddComponent<MeshRenderer>();
        mr->primitive = MeshRenderer::Primitive::Sphere;
        mr->color = c;
        return Frame();
    };
    for (const Color& c : {Color(1, 1, 1), Color(0.4f, 0.4f, 0.4f)}) {
        SCOPED_TRACE(c.r);
        const PixelImage plain = frame(false, c), glowing = frame(true, c);
        // A few pixels beside the sphere's right edge.
        int x = kWidth / 2;
        // Walks right from the centre until the frame without bloom shows plain background. The
        // limit of kWidth - 6 keeps x + 3 inside the frame.
        while (x < kWidth - 6 && !Near(plain.At(x, kHeight / 2), view.background, 3))
            ++x;
        // The same pixel is compared in both frames, so what is measured is the light that bloom
        // adds and not the background itself.
        const int gain = Luma(glowing.At(x + 3, kHeight / 2)) - Luma(plain.At(x + 3, kHeight / 2));
        if (c.r > 0.9f)
            EXPECT_GT(gain, 8);
        else
            EXPECT_LE(gain, 1);
    }
}

TEST_F(SceneRenderTest, EffectsOnTheOutputItselfLookAsWhenTheSceneIsDrawnApart) {
    auto frame = [&](int level, bool inPlace) {
        NewWorld();
        // This is only a request; lastPostInPlace() tells after the frame which way was really
        // taken.
        renderer->postInPlace = inPlace;
        RenderSettings::SetPostProcess(PostProcessProfile::Preset(level));
        view.background = Color(0.3f, 0.5f, 0.8f);
        auto* lamp = Ahead("Lamp")->AddComponent<MeshRenderer>();  // glows on HIGH
        lamp->primitive = MeshRenderer::Primitive::Sphere;
        lamp->color = Color(1, 1, 1);
        lamp->emission = 1;
        GameObject* box = world->CreateGameObject("Box");
        box->transform().SetPosition({1.5f, 0, 6});
        box->AddComponent<MeshRenderer>()->color = Color(0.8f, 0.3f, 0.1f);
        return Frame();
    };
    // LOW draws the scene smaller, so always apart.
    for (const auto& [level, inPlace] : {std::pair{1, true}, {2, true}, {0, false}}) {
        SCOPED_TRACE(level);
        const PixelImage apart = frame(level, false);
        EXPECT_FALSE(renderer->lastPostInPlace());
        const PixelImage onOutput = frame(level, true);
        // A driver may lack the feature, and then both frames would be drawn apart and their
        // equality would say nothing.
        if (inPlace && !renderer->lastPostInPlace())
            GTEST_SKIP() << "the driver cannot read its output in a shader";
        EXPECT_EQ(renderer->lastPostInPlace(), inPlace);
        ASSERT_EQ(apart.rgba.size(), onOutput.rgba.size());
        size_t differing = 0;
        // Each fourth byte is alpha and is left out; the colour bytes must match exactly, with no
        // tolerance.
        for (size_t i = 0; i < apart.rgba.size(); ++i)
            differing += i % 4 != 3 && apart.rgba[i] != onOutput.rgba[i];
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(SceneRenderTest, ProfilesSwitchedBackAndForthDrawWhatTheyDrewFirst) {
    view.background = Color(0.3f, 0.5f, 0.8f);
    auto* lamp = Ahead("Lamp")->AddComponent<MeshRenderer>();
    lamp->primitive = MeshRenderer::Primitive::Sphere;
    lamp->emission = 1;
    // The first round stores one frame per level and the second compares with it byte for byte.
    // The world is not rebuilt, so a difference can only come from state left over by the profiles
    // drawn between.
    std::vector<PixelImage> first(3);
    for (int round = 0; round < 2; ++round)
        for (int level : {2, 0, 1}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " level " << level);
            RenderSettings::SetPostProcess(PostProcessProfile::Preset(level));
            const PixelImage img = Frame();
            if (round == 0) {
                first[level] = img;
            } else {
                ASSERT_EQ(img.rgba.size(), first[level].rgba.size());
                EXPECT_TRUE(img.rgba == first[level].rgba);
            }
        }
    // If the profiles had no effect, all frames would be equal and the comparisons above would
    // pass for nothing.
    EXPECT_FALSE(first[0].rgba == first[2].rgba) << "LOW and HIGH differ";
}

TEST_F(SceneRenderTest, NonsenseProfilesStillDrawTheFrame) {
    // Covers a scale that is not a number, a negative and a huge one, and sample counts far too
    // high and below zero. A NaN fails every ordinary comparison, so a plain range check can let
    // it through.
    const PostProcessProfile profiles[] = {Only(false, false, false, 0, std::nanf("")),
                                           Only(false, false, false, 0, -3), Only(true, true, true, 1000, 50),
                                           Only(false, false, false, -4)};
    view.background = Color(0.2f, 0.3f, 0.4f);
    for (const PostProcessProfile& p : profiles) {
        SCOPED_TRACE(p.renderScale);
        RenderSettings::SetPostProcess(p);
        auto* mr = Ahead("Box")->AddComponent<MeshRenderer>();
        mr->color = Color(1, 0, 0);
        const PixelImage img = Frame();
        ASSERT_EQ(img.width, kWidth);
        EXPECT_GT(img.At(kWidth / 2, kHeight / 2)[0], 100);
        EXPECT_GT(renderer->lastSceneWidth(), 0);
        // A scale of 50 taken as it is would make the scene 50 * kWidth wide, so this bound shows
        // that the renderer limits it.
        EXPECT_LE(renderer->lastSceneWidth(), 2 * kWidth);
    }
}

// The GLES 3.0 context runs the same particle and HIGH post-processing passes (its blits and
// multisampled buffers follow stricter rules) and draws the frame the desktop one does.
TEST(GlesPostProcessTest, HighProfileWithParticlesMatchesTheDesktopFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PixelImage frames[2];
    for (bool gles : {false, true}) {
        platform::WindowConfig config;
        config.width = 200;
        config.height = 300;
        config.gles = gles;
        std::string error;
        auto window = platform::SdlWindow::Open(config, &error);
        if (!window) GTEST_SKIP() << (gles ? "no GLES 3 context: " : "no GL context: ") << error;
        World world;
        window->PollEvents(world);
        auto renderer = window->CreateRenderer(&error);
        ASSERT_TRUE(renderer) << error;
        // The world takes over the renderer below, so a plain pointer is kept for reading the
        // pixels and the counter.
        GlRenderer* r = renderer.get();
        world.SetRenderer(std::move(renderer));
        RenderSettings::SetPostProcess(PostProcessProfile::Preset(2));
        GameObject* ball = world.CreateGameObject("Ball");
        ball->transform().SetPosition({0, 1, 5});
        auto* mesh = ball->AddComponent<MeshRenderer>();
        mesh->primitive = MeshRenderer::Primitive::Sphere;
        mesh->size = Vector3(3);
        GameObject* fx = world.CreateGameObject("Fx");
        fx->transform().SetPosition({0, 3, 3});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->burst = 30;
        ps->startColor = ps->endColor = Color(1, 0.2f, 0.2f);
        ps->startSize = ps->endSize = 0.6f;
        // Both contexts need the same random spread, or the particles would land in different
        // places and the frames could not be compared.
        ps->SetRandomSeed(5);
        ps->Play();
        world.Step(1.0f / 30.0f);
        frames[gles] = r->ReadPixels();
        EXPECT_EQ(r->lastParticleCount(), 30);
        // The renderer is given up while the window still holds the GL context that its objects
        // belong to.
        world.SetRenderer(nullptr);
    }
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    size_t reddish = 0, differing = 0;
    for (int y = 0; y < frames[1].height; ++y)
        for (int x = 0; x < frames[1].width; ++x) {
            const uint8_t* p = frames[1].At(x, y);
            // Counts the particles' red in the GLES frame, so that two frames both lacking
            // particles cannot pass as a match.
            reddish += p[0] > 150 && p[1] < 120;
        }
    // Small rounding differences of up to 8 levels are ignored. Of the rest, fewer than one byte
    // in 200 may differ: a frame of 200 by 300 has 240000 bytes, so the limit is 1200.
    for (size_t i = 0; i < frames[0].rgba.size(); ++i)
        differing += std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i])) > 8;
    EXPECT_GT(reddish, 100u);
    EXPECT_LT(differing, frames[0].rgba.size() / 200);
}

}  // namespace
}  // namespace engine::test

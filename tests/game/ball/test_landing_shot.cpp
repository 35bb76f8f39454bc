// What the camera shows at the end of a throw and from high up: the stopped ball with the
// distance flag on it, small and near the middle of the screen whatever its shape, and land
// under the camera as far as it draws.
#include <cmath>

#include "engine/render/Camera.h"
#include "game/world/FarGround.h"
#include "tests/game/ball/CameraFixture.h"

namespace {

using cameratest::CameraFixture;
using engine::Vector3;

// A point in normalised screen coordinates (-1..1 on each axis, +y up) of a camera.
struct Projected {
    float x, y;
    bool inFront;
};
Projected Project(const engine::Camera& cam, float aspect, const Vector3& world) {
    const Vector3 local = glm::inverse(cam.transform().rotation()) * (world - cam.transform().position());
    const float t = std::tan(0.5f * cam.fieldOfView * engine::math::Deg2Rad);
    return {local.x / (local.z * t * aspect), local.y / (local.z * t), local.z > 0};
}

class LandingShot : public CameraFixture {};

TEST_F(LandingShot, FramesTheBallAndItsFlagSmallNearTheMiddleOnEveryScreenShape) {
    engine::GameObject* ballObject = Object("Ball");
    const Vector3 ball{0.3f, 0.5f, 57.0f};  // at rest on the turf, somewhere down the line
    ballObject->transform().SetPosition(ball);
    rig->target = ballObject;
    gm->SetIsGameStarted(true);
    rig->ThrowBallv2();
    rig->LandingBall();
    Seconds(2.2);  // both the flight turn and the landing move are done
    engine::Camera* cam = rig->cam.get();
    ASSERT_NE(cam, nullptr);

    // The ball's top and bottom, the flag's pole top and its far corner (the flag hangs to the
    // right of a 1.3 pole standing on the ball).
    const Vector3 points[] = {ball + Vector3(0, 0.5f, 0), ball - Vector3(0, 0.5f, 0),
                              ball + Vector3(0, 1.9f, 0.2f), ball + Vector3(1.25f, 1.25f, 0.2f),
                              ball + Vector3(-0.5f, 0, 0)};
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{540, 960}, Screen{1080, 1920}, Screen{1080, 2340}, Screen{1200, 1600}}) {
        const float aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
        for (const Vector3& p : points) {
            const Projected q = Project(*cam, aspect, p);
            ASSERT_TRUE(q.inFront);
            // Well inside the frame: the middle half of the width, the middle half of the height.
            EXPECT_LT(std::abs(q.x), 0.5f) << s.w << "x" << s.h;
            EXPECT_LT(std::abs(q.y), 0.5f) << s.w << "x" << s.h;
        }
        // Small: the ball takes less than a tenth of the screen's height (a fifth of -1..1).
        const float ballHeight = Project(*cam, aspect, points[0]).y - Project(*cam, aspect, points[1]).y;
        EXPECT_GT(ballHeight, 0.02f) << "too far to see";
        EXPECT_LT(ballHeight, 0.2f) << s.w << "x" << s.h;
    }
}

TEST_F(LandingShot, LandReachesAsFarAsTheCameraDrawsWhereverItFlies) {
    engine::GameObject* land = Object("FarGround");
    land->AddComponent<lt::FarGround>();
    engine::Camera* cam = rig->cam.get();
    ASSERT_NE(cam, nullptr);
    gm->camC = cam;
    EXPECT_LE(cam->farClipPlane, lt::FarGround::HALF_SIZE);
    for (const Vector3 at : {Vector3(0, 3, -8), Vector3(-4, 400, 1800), Vector3(12, 60, 9000)}) {
        rigObject->transform().SetPosition(at);
        Frames(1);
        const Vector3 camAt = cam->transform().position();
        const Vector3 landAt = land->transform().position();
        EXPECT_FLOAT_EQ(landAt.x, camAt.x);
        EXPECT_FLOAT_EQ(landAt.z, camAt.z);
        // Under the tiles' turf, which is at 0.
        EXPECT_FLOAT_EQ(landAt.y, lt::FarGround::TOP);
        EXPECT_LT(landAt.y, 0.0f);
    }
}

}  // namespace

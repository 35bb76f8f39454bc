/*
 * Drives the camera rig through its poses and its graphics quality switch, and checks where things
 * stand after a given time. The rig object follows the ball or moves between menu, shop and
 * origin, while a child under it holds the local flight, landing and normal poses, so the tests
 * look at the two separately. Most moves are timed: a call starts one, and Frames or Seconds must
 * run before its result shows. The quality tests add a settings panel and follow one ChangeQuality
 * call to the render settings, the label, the slider, the stored preference and the analytics log.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ball/FollowBall.h"
#include "game/ball/ParentBall.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIManager.h"
#include "platform/AnalyticsLog.h"
#include "tests/game/ball/CameraFixture.h"

using cameratest::AngleBetween;
using cameratest::Dist;
using engine::Vector3;

namespace {

// Moves its object every frame in Update, as the physics-driven ball does.
class Mover : public engine::Behaviour {
  public:
    // Added once per frame without regard to frame time, so five frames carry the object 15 units
    // along z.
    Vector3 step{0, 0.5f, 3};
    void Update() override { transform().Translate(step); }
};

class CameraRigTest : public cameratest::CameraFixture {
  protected:
    // Stands in for the ball with a plain object that has no physics, and makes it the rig's
    // target. It stays where a test puts it unless a Mover is added.
    engine::GameObject* Ball() {
        auto* b = Object("ballTarget");
        b->transform().SetPosition({0, 2, 1});
        rig->target = b;
        return b;
    }
};

TEST_F(CameraRigTest, FollowsTheBallOnlyWhileTheGameIsStarted) {
    engine::GameObject* ball = Ball();
    ball->AddComponent<Mover>();
    const Vector3 menu = rigObject->transform().position();

    // The ball is already moving in these frames, so a rig that followed too early would be seen
    // to leave its place.
    Frames(5);
    EXPECT_LT(Dist(rigObject->transform().position(), menu), 1e-5f) << "not started: the rig stays";

    gm->SetIsGameStarted(true);
    for (int i = 0; i < 4; ++i) {
        // The rig keeps 5 units behind the ball. One step is about 3.04 units long, so a lag of a
        // single frame would miss the tolerance by far.
        Frames(1);
        // The follow runs after the mover's Update of the same frame: no lag of a frame.
        EXPECT_LT(Dist(rigObject->transform().position(), ball->transform().position() + Vector3(0, 0, -5)),
                  1e-4f);
    }

    gm->SetIsGameStarted(false);
    const Vector3 stopped = rigObject->transform().position();
    Frames(5);
    EXPECT_LT(Dist(rigObject->transform().position(), stopped), 1e-5f);
    // Adding the 5 units back gives the place of the ball when the game stopped. It has since gone
    // five steps, about 15 units, so the rig stood still while its target moved on.
    EXPECT_GT(Dist(ball->transform().position(), stopped + Vector3(0, 0, 5)), 1.0f);
}

TEST_F(CameraRigTest, ClosingTheShopHalfWayReturnsFromWhereTheRigIs) {
    const Vector3 menuPos = rig->normalPos;
    const engine::Quaternion menuRot = rig->normalRot;
    const Vector3 shopPos(-3.61f, -3.01f, -0.52f);

    rig->ShopCamera();
    Seconds(0.4);
    const Vector3 halfWay = rigObject->transform().position();
    // Both distances must be large, or the rig would not be half way and the return below could
    // not tell its starting pose from either end.
    ASSERT_GT(Dist(halfWay, menuPos), 0.5f);
    ASSERT_GT(Dist(halfWay, shopPos), 0.5f);

    rig->BackToMainMenu();
    Frames(1);
    // The return starts at the half-done pose, not at the shop pose.
    EXPECT_LT(Dist(rigObject->transform().position(), halfWay), 0.5f);
    // Enough for the whole return, which starts anew at BackToMainMenu whatever part of the shop
    // move was done.
    Seconds(1.1);
    EXPECT_LT(Dist(rigObject->transform().position(), menuPos), 1e-4f);
    EXPECT_LT(AngleBetween(rigObject->transform().rotation(), menuRot), 0.05f);
    // The shop animation was stopped: nothing pulls the rig away afterwards.
    Seconds(1.0);
    EXPECT_LT(Dist(rigObject->transform().position(), menuPos), 1e-4f);
}

TEST_F(CameraRigTest, ShopPoseIsReachedInOneSecond) {
    rig->ShopCamera();
    // A little over the second, so that the last frame of the move is included.
    Seconds(1.05);
    EXPECT_LT(Dist(rigObject->transform().position(), {-3.61f, -3.01f, -0.52f}), 1e-4f);
    EXPECT_LT(
        AngleBetween(rigObject->transform().rotation(), engine::math::Euler(22.041f, -103.619f, 7.847f)),
        0.05f);
}

TEST_F(CameraRigTest, HomePathKeepsTheFlightRotationUntilChangeNormal) {
    rig->ThrowBallv2();
    Seconds(1.05);
    const engine::Quaternion flight = engine::math::Euler(0, 5, 0);
    // The child must really have turned to the flight rotation first; otherwise finding it
    // unchanged after the return would mean nothing.
    ASSERT_LT(AngleBetween(child->transform().localRotation(), flight), 0.05f);

    // Set so that ResetPos can be seen to clear it, which it does within the call, before a frame
    // runs.
    gm->SetIsGameStarted(true);
    rig->ResetPos();  // the home path: no ChangeNormal
    EXPECT_FALSE(gm->isGameStarted());
    Seconds(1.2);
    EXPECT_FALSE(rig->isReturning());
    EXPECT_LT(AngleBetween(child->transform().localRotation(), flight), 0.05f);
    // The return brings back the rig's position and rotation and the child's local position, but
    // leaves the child's rotation to ChangeNormal.
    EXPECT_LT(Dist(rigObject->transform().position(), {0, 0, 0}), 1e-5f);
    EXPECT_LT(Dist(child->transform().localPosition(), rig->offsetPos), 1e-5f);
    EXPECT_LT(AngleBetween(rigObject->transform().rotation(), engine::math::Euler(rig->resetRot)), 0.05f);

    rig->ChangeNormal();
    // No frame runs between the call and this check: ChangeNormal sets the rotation at once
    // instead of animating it.
    EXPECT_LT(AngleBetween(child->transform().localRotation(), engine::Quaternion(1, 0, 0, 0)), 1e-3f);
}

TEST_F(CameraRigTest, ReturnWithChangeNormalShowsTheNormalPoseFirstThenTheOffset) {
    rig->offsetPos = {0.5f, 6, -10};  // apart from the start pose, so the two can be told
    const Vector3 normal = rig->childNormalPos;
    rig->LandingBall();
    // Lets the landing move finish, so the child starts the return from a pose that is neither the
    // normal one nor the offset.
    Seconds(2.1);
    ASSERT_LT(Dist(child->transform().localPosition(), rig->landingPosCam), 1e-4f);
    // Far from the origin, so that the moment the rig jumps back is plain to see.
    rigObject->transform().SetPosition({0, 40, 900});

    rig->ResetPos();
    // Called after ResetPos, while the return is still waiting. The child takes the normal pose
    // for that wait, and the return then overwrites it with the offset.
    rig->ChangeNormal();
    Seconds(0.3);
    EXPECT_LT(Dist(child->transform().localPosition(), normal), 1e-5f);
    EXPECT_LT(Dist(rigObject->transform().position(), {0, 40, 900}), 1e-5f) << "the rig waits where it is";
    // 0.6 s after the reset the wait is over, and the rig and its child have both been placed.
    Seconds(0.3);
    EXPECT_LT(Dist(child->transform().localPosition(), rig->offsetPos), 1e-5f);
    EXPECT_LT(Dist(rigObject->transform().position(), {0, 0, 0}), 1e-5f);
}

TEST_F(CameraRigTest, ResetStopsTheLandingMoveHalfWay) {
    rig->LandingBall();
    // Well short of the 2.1 s the landing move is given in the test above, so it is still running
    // when the reset comes.
    Seconds(0.5);
    rig->ResetPos();
    Seconds(1.2);
    // A landing move left running would keep writing the child's local position and pull it away
    // from the offset.
    EXPECT_LT(Dist(child->transform().localPosition(), rig->offsetPos), 1e-5f);
}

TEST_F(CameraRigTest, ConfettiShowsForThreeSeconds) {
    auto* confetti = rig->confetti.get();
    ASSERT_NE(confetti, nullptr);
    rig->ConfettiShowUp();
    Seconds(0.5);
    EXPECT_TRUE(confetti->activeSelf());
    auto* ps = confetti->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    // At least, not exactly, one burst: the emitter may have given off more in the half second.
    EXPECT_GE(ps->emittedTotal(), ps->burst);
    // Brings the total to 3.2 s, just past the three seconds.
    Seconds(2.7);
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(CameraRigTest, SpeedEffectRatesReachEveryEmitterOfTheList) {
    ASSERT_EQ(rig->particleSystem.size(), 2u);
    rig->SetSpeedEffect(40);
    Seconds(1.0);
    for (auto& ref : rig->particleSystem) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->emissionRateOverTime, 40);
        EXPECT_GT(ref->particleCount(), 0);
    }
    rig->SetSpeedEffect(0);
    // The running total is compared and not the live count, because particles given off earlier
    // may still be alive after the rate drops to zero.
    const long long before = rig->particleSystem[0]->emittedTotal();
    Seconds(1.0);
    EXPECT_EQ(rig->particleSystem[0]->emittedTotal(), before);
}

TEST_F(CameraRigTest, SkyZoneSticksToTheBallOnlyWhileFlagged) {
    engine::GameObject* ball = Ball();
    auto* sky = Object("zoneSkyObject")->AddComponent<lt::FollowBall>();
    sky->target = ball;
    ball->transform().SetPosition({0, 160, 400});
    Frames(1);
    // The flag has not been touched yet, so following is the default. Unlike the rig, the zone
    // sits on the ball itself with no offset.
    EXPECT_LT(Dist(sky->transform().position(), {0, 160, 400}), 1e-5f);
    sky->isSkyObject = false;
    ball->transform().SetPosition({0, 20, 600});
    Frames(1);
    // Once the flag is off the zone keeps its last place; it does not go back to where it began.
    EXPECT_LT(Dist(sky->transform().position(), {0, 160, 400}), 1e-5f);
}

TEST_F(CameraRigTest, BallRootRegistersThePhotoCameraOfItsWorld) {
    auto* photoRig = Object("photoModeCameraParent");
    auto* photoCam = Object("photoModeCamera", &photoRig->transform())->AddComponent<engine::Camera>();
    world.BeginBuild();
    auto* root = Object("ParentBall")->AddComponent<lt::ParentBall>();
    // Both fields are filled in before EndBuild, and the registration is looked up only after that
    // and one frame.
    root->photoModeCameraParent = photoRig;
    root->photoModeCamera = photoCam;
    world.EndBuild();
    Frames(1);
    EXPECT_EQ(lt::ParentBall::RegisteredParent(), photoRig);
    EXPECT_EQ(lt::ParentBall::RegisteredCamera(), photoCam);
    {
        // The registered camera still exists, but the lookup goes by world, so a second one finds
        // nothing. The inner block ends that world before the fixture takes down its own.
        engine::World other;
        EXPECT_EQ(lt::ParentBall::RegisteredCamera(), nullptr) << "another world sees none";
    }
}

TEST_F(CameraRigTest, RestartParticlesReplaysEveryEmitterUnderTheRig) {
    // Stopped first, so that an emitter found playing was started by RestartParticles.
    for (auto& ref : rig->particleSystem)
        ref->Stop();
    rig->RestartParticles();
    for (auto& ref : rig->particleSystem)
        EXPECT_TRUE(ref->isPlaying());
}

// ---- graphics quality ----

class QualityTest : public cameratest::CameraFixture {
  protected:
    // The base comes first because the panel is built in the world it sets up. The controls are
    // wired to the settings component, and the panel to the manager, before EndBuild.
    void SetUp() override {
        CameraFixture::SetUp();
        // The settings panel's two controls, reached through the screen manager.
        world.BeginBuild();
        auto* uiObject = Object("UIManager");
        ui = uiObject->AddComponent<lt::UIManager>();
        auto* canvas = engine::UI::CreateCanvas(world, "Canvas");
        auto* panel = engine::UI::CreateObject(canvas, "Settings", engine::UI::Centered({0, 0}, {900, 1100}));
        // Runs from 0 to 1 and starts at 0, so the three levels lie at 0, 0.5 and 1.
        slider =
            engine::UI::CreateSlider(panel, "graphicSlider", engine::UI::Centered({0, 0}, {480, 60}), 0, 1, 0)
                ->GetComponent<engine::Slider>();
        // The placeholder is none of the three level names, so a label that was never written
        // cannot pass.
        label = engine::UI::CreateText(panel, "qualityText", "?", engine::UI::Centered({0, -100}, {400, 80}))
                    ->GetComponent<engine::Text>();
        // The panel's own component shows the quality the rig applies.
        auto* settings = panel->AddComponent<lt::SettingsUI>();
        settings->graphicSlider = slider;
        settings->qualityText = label;
        ui->settingsUI = panel;
        world.EndBuild();
    }
    // Counts the logged quality events of one service and kind whose parameter holds the value.
    // The parameter is looked for before it is read, so events without it are passed over. Numbers
    // are compared as floats, which is exact for levels this small.
    static int EventsNamed(const std::string& service, const std::string& kind, const std::string& param,
                           int value) {
        int n = 0;
        for (auto& e : platform::AnalyticsLog::Recent())
            if (e.service == service && e.kind == kind && e.name == "Quality Graphic" &&
                e.parameters.contains(param) && e.parameters[param].get<float>() == static_cast<float>(value))
                ++n;
        return n;
    }
    lt::UIManager* ui = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* label = nullptr;
};

// q is the level handed to ChangeQuality, the index into the rig's qualityProfile and the number
// stored as the preference.
struct QualityCase {
    int q;
    const char* label;
    bool fog;
    engine::PostProcessProfile::Level level;
};

TEST_F(QualityTest, EachLevelSetsProfileFogLabelSliderPreferenceAndAnalytics) {
    // Each level differs from the one before, so each step has something to change. Coming back to
    // 2 at the end shows that fog is switched on again after two levels without it.
    const QualityCase cases[] = {
        {2, "HIGH", true, engine::PostProcessProfile::Level::HIGH},
        {0, "LOW", false, engine::PostProcessProfile::Level::LOW},
        {1, "MID", false, engine::PostProcessProfile::Level::MID},
        {2, "HIGH", true, engine::PostProcessProfile::Level::HIGH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q);
        rig->ChangeQuality(c.q);
        EXPECT_EQ(engine::RenderSettings::fog(), c.fog);
        EXPECT_EQ(engine::RenderSettings::postProcess().level, c.level);
        EXPECT_EQ(engine::RenderSettings::postProcess(), rig->qualityProfile[static_cast<size_t>(c.q)]);
        EXPECT_EQ(label->text, c.label);
        // The fallback of 4 is not a level, so a preference that was never written fails here
        // instead of passing as one.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", 4), c.q);
        // The slider glides to its value, unlike the label and the render settings checked above
        // without a wait.
        Seconds(0.35);
        EXPECT_FLOAT_EQ(slider->value(), c.q * 0.5f);
        // At least one, since level 2 is applied twice and both events may be in the log. The two
        // services carry the level under different parameter names.
        EXPECT_GE(EventsNamed("progression", "design", "value", c.q), 1);
        EXPECT_GE(EventsNamed("social", "app_event", "Quality Graphic", c.q), 1);
    }
}

TEST_F(QualityTest, SliderAnimatesRatherThanJumps) {
    rig->ChangeQuality(2);
    Seconds(0.15);
    // From 0 towards 1, a jump would already read 1 and a slider that never started would still
    // read 0.
    EXPECT_GT(slider->value(), 0.05f);
    EXPECT_LT(slider->value(), 0.95f);
}

TEST_F(QualityTest, OutOfRangeLevelsFallToTheNearestOne) {
    // Below the range gives level 0 and above it level 2. The preference stores the corrected
    // level, not the number passed in.
    rig->ChangeQuality(-3);
    EXPECT_EQ(label->text, "LOW");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", 4), 0);
    rig->ChangeQuality(9);
    EXPECT_EQ(label->text, "HIGH");
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", 4), 2);
}

TEST(QualityLabels, WithoutASettingsPanelTheSwitchStillApplies) {
    // Without the fixture nothing else clears what earlier tests left behind, and a UIManager
    // remembered from their worlds would defeat a test that needs no panel.
    cameratest::CameraFixture::ForgetSingletonsOfEarlierWorlds();
    testsupport::TestWorld tw;
    engine::Log::SetQuiet(true);
    auto* rig = lt::BuildCameraRig(tw.world)->GetComponent<lt::CameraBullet>();
    tw.Frames(1);
    rig->ChangeQuality(1);
    EXPECT_FALSE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::postProcess().level, engine::PostProcessProfile::Level::MID);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", 4), 1);
    // Waits for the analytics check, if the world has such a controller, even an inactive one,
    // before tw is destroyed at the end of the test.
    if (auto* c = tw.world.FindObjectOfType<lt::SDKController>(true)) c->WaitForAnalyticsCheck();
}

}  // namespace

// The ball's per-frame tests and ground contacts, each set up directly on a placed world.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/ball/FollowBall.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using engine::Vector3;
using worldtest::WorldFixture;

// Place needs the booted world, but booting is left to each test instead of SetUp, so a test can
// set manager values first, as the ground contact test does with the bounce level.
class BallFlight : public WorldFixture {
  protected:
    // The ball shown and standing still at p, as after a launch from there.
    lt::Ball* Place(Vector3 p) {
        lt::Ball* b = ball();
        b->SetActive(true);
        b->transform().SetPosition(p);
        // Distances are counted along z from this point, two metres to the unit: a ball at z 20
        // gives (20 - 1) * 2 = 38.
        b->originalPos = {0, 2, 1};
        b->rb->SetVelocity({0, 0, 0});
        b->rb->SetAngularVelocity({0, 0, 0});
        return b;
    }
};

TEST_F(BallFlight, RestBeforeTheTopOfTheArcIsNotAStop) {
    Boot();
    lt::Ball* b = Place({0, 0.5f, 20});
    gm->SetIsGameStarted(true);
    b->peaked = true;  // handled, but the stop test stays disarmed until flying
    b->flying = false;
    Frames(30);
    EXPECT_EQ(b->stopSequences, 0);
    // Only this flag changes between the two halves, so the stop that follows comes from it and
    // not from the longer wait.
    b->flying = true;
    Frames(2);
    EXPECT_GT(b->stopSequences, 0);
    EXPECT_EQ(b->rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(gm->distance(), 38);  // (20 - 1) * 2
}

TEST_F(BallFlight, FallingOutOfTheWorldEndsTheThrowWhateverTheFlags) {
    Boot();
    lt::Ball* b = Place({100, 5, 60});  // beside the tiles: nothing below
    gm->SetIsGameStarted(false);
    gm->SetIsBouncing(false);
    // Gravity is still on here, since Place leaves it alone. The loop ends at the first stop, so
    // the checks below see the ball where it was caught.
    for (int i = 0; i < 300 && b->stopSequences == 0; ++i)
        Frames(1);
    ASSERT_GT(b->stopSequences, 0);
    EXPECT_LT(b->transform().position().y, -30.0f);
    EXPECT_EQ(b->rb->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(gm->distance(), engine::math::RoundToInt(b->distanceTravelled));
    // (60 - 1) * 2: neither the 100 units to the side nor the depth of the fall counts as
    // distance.
    EXPECT_EQ(gm->distance(), 118);
}

TEST_F(BallFlight, LandingCameraIsRequestedOnceEvenWhenTheBallSpeedsUpAgain) {
    Boot();
    gm->SetThrowPower(19.0f);
    ball()->SetActive(true);
    ball()->BallThrow();
    for (int i = 0; i < 600 && ball()->landingCameraRequests == 0; ++i)
        Frames(1);
    ASSERT_EQ(ball()->landingCameraRequests, 1);
    // A new push up and forward makes the grounded ball slow down a second time, which must not
    // bring a second camera request.
    ball()->rb->SetVelocity({0, 3, 40});
    Frames(5);
    for (int i = 0; i < 1800 && ball()->stopSequences == 0; ++i)
        Frames(1);
    EXPECT_GT(ball()->stopSequences, 0);
    EXPECT_EQ(ball()->landingCameraRequests, 1);
    EXPECT_FALSE(ball()->IsCall);
}

TEST_F(BallFlight, FourGroundContactsAreBoostedAndTheFifthIsNot) {
    gm->SetBounceLevel(10);  // bounce 1.0
    // The level alone changes nothing until this turns it into the value that gm->bounce()
    // returns.
    gm->ComputeDerivedValues();
    Boot();
    lt::Ball* b = Place({0, 30, 20});
    // The contacts are handed straight to the ball with no frame in between, so each change of
    // velocity is the impulse of that one call.
    b->rb->SetUseGravity(false);
    b->bounceRate = 1.0f;
    engine::Collision contact;
    contact.collider = rm->environment[0]->Find("Ground")->GetComponent<engine::BoxCollider>();
    ASSERT_NE(contact.collider, nullptr);
    // Each contact gives 0.3 less than the one before, down to nothing at the fifth.
    const float factors[] = {1.0f, 0.7f, 0.4f, 0.1f, 0.0f};
    for (float f : factors) {
        SCOPED_TRACE(f);
        const Vector3 before = b->rb->velocity();
        b->OnCollisionEnter(contact);
        const Vector3 dv = b->rb->velocity() - before;
        // An impulse changes velocity by impulse over mass. At bounce 1.0 the third contact gives
        // 0.4 * 2.5 = 1.0 up and 0.4 * 5 = 2.0 forward, each divided by the mass.
        const float perMass = gm->bounce() * f / b->rb->mass();
        EXPECT_NEAR(dv.y, 2.5f * perMass, 1e-4f);
        EXPECT_NEAR(dv.z, 5.0f * perMass, 1e-4f);
    }
    EXPECT_EQ(b->boostedContacts, 4);
    // The fifth contact still counts as a touch of the ground, though it adds no speed.
    EXPECT_EQ(b->groundContacts, 5);
    EXPECT_TRUE(b->touchGround);
    EXPECT_FLOAT_EQ(b->rb->drag(), 0.75f);
}

TEST_F(BallFlight, DistanceIsNegativeBehindTheLaunchPoint) {
    Boot();
    lt::Ball* b = Place({0, 10, -4});
    b->rb->SetUseGravity(false);
    Frames(1);
    // (-4 - 1) * 2 = -10: the sign is kept, not clamped at zero.
    EXPECT_FLOAT_EQ(b->distanceTravelled, -10.0f);
    // 10 * 2: height is measured from y 0, not from the launch height of 2, which would give 16.
    EXPECT_FLOAT_EQ(b->ballHeight, 20.0f);
}

TEST_F(BallFlight, PerfectThrowOpensTheObstaclesAndTheNextThrowClosesThem) {
    Boot();
    auto obstaclesOpen = [&](bool open) {
        for (auto& zone : rm->environmentScript)
            for (auto& c : zone->colliderChecking)
                if (c->isTrigger() != open) return false;
        return true;
    };
    gm->SetThrowPower(19.0f);
    // The manager's flag has to be set before BallThrow, which takes it over into the ball's own
    // isPerfect.
    gm->SetIsPerfect(true);
    ball()->SetActive(true);
    ball()->BallThrow();
    EXPECT_TRUE(ball()->isPerfect);
    Frames(3);
    EXPECT_TRUE(obstaclesOpen(true));
    Seconds(1.1);
    EXPECT_FALSE(ball()->isPerfect);  // the perfect window lasts one second
    gm->SetIsPerfect(false);
    ball()->BallThrow();
    Frames(3);
    EXPECT_TRUE(obstaclesOpen(false));
}

TEST_F(BallFlight, SkySceneryShowsFromThreeHundredMetresUp) {
    Boot();
    lt::Ball* b = Place({0, 149.95f, 20});  // 299.9 m
    auto* sky = world.CreateGameObject("SkyZone")->AddComponent<lt::FollowBall>();
    sky->target = &b->gameObject();
    // Starts off, so that finding it on later shows the ball switched it.
    sky->isSkyObject = false;
    b->zoneSkyObject = sky;
    b->rb->SetUseGravity(false);
    Frames(1);
    EXPECT_FALSE(b->skyNonInteraction->activeSelf());
    EXPECT_FALSE(sky->isSkyObject);
    // Exactly 300 m, so the limit itself already counts as high enough.
    b->transform().SetPosition({0, 150, 20});
    Frames(1);
    EXPECT_TRUE(b->skyNonInteraction->activeSelf());
    EXPECT_TRUE(sky->isSkyObject);  // the sky zone follows the ball now
    b->transform().SetPosition({0, 10, 20});
    Frames(1);
    EXPECT_TRUE(b->skyNonInteraction->activeSelf());  // stays until the scene restarts
    EXPECT_FALSE(sky->isSkyObject);
    // The reset hides the ball with its root; the scenery stays up.
    b->ReturnPos();
    b->SetActive(false);
    Frames(1);
    // Scenery placed under the ball would be inactive here while its own activeSelf stayed true,
    // so the whole chain of parents is asked.
    EXPECT_TRUE(b->skyNonInteraction->activeInHierarchy());
}

TEST_F(BallFlight, ReturnPutsBallAndCheckZoneBackAtTheLaunchPose) {
    Boot();
    gm->SetThrowPower(19.0f);
    ball()->SetActive(true);
    ball()->BallThrow();
    const Vector3 launch = ball()->originalPos;
    for (int i = 0; i < 1800 && ball()->stopSequences == 0; ++i)
        Frames(1);
    // Makes sure the ball really left the launch point; otherwise the position check after the
    // return would prove nothing.
    ASSERT_GT(ball()->distanceTravelled, 10.0f);
    ball()->ReturnPos();
    EXPECT_EQ(ball()->transform().position(), launch);
    EXPECT_FALSE(ball()->flying);
    EXPECT_FALSE(ball()->touchGround);
    // The stop froze the body completely, and a ball left frozen could not be thrown again.
    EXPECT_EQ(ball()->rb->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(checkZone->transform().position(), launch);
}

}  // namespace

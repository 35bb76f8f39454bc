// The bird carry: attaching the bird, the level hold, the release and the ride counters.
#include "engine/anim/Animator.h"
#include "game/ball/BirdSpot.h"
#include "tests/game/ball/FlightFixture.h"

namespace {

using engine::RigidbodyConstraints;
using flighttest::FlightFixture;

class BirdCarry : public FlightFixture {
  protected:
    // A ball flying up and forward under gravity, with its bird attached.
    lt::Ball* Launch() {
        lt::Ball* b = ball();
        b->Init();
        Fly(0, 20);
        b->rb->SetUseGravity(true);
        b->rb->SetVelocity({0, 6, 20});
        return b;
    }
    // A waiting bird 12 m down the ball's lane, fixed there: joining an active object it drew a
    // place at once, so it is put back.
    lt::BirdSpot* SpotInTheLane() {
        engine::GameObject* spotObj = Volume("Untagged", 12, {16, 24, 6});
        auto* spot = spotObj->AddComponent<lt::BirdSpot>();
        spot->randomise = false;
        spotObj->SetActive(false);
        spotObj->transform().SetPosition({kLaneX, kLaneY, 12});
        spotObj->SetActive(true);
        return spot;
    }
};

TEST_F(BirdCarry, InitAttachesOneHiddenBirdWithItsAnimator) {
    lt::Ball* b = ball();
    b->Init();
    engine::GameObject* first = b->birdBoosting.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &b->birdBoostingParent->transform());
    EXPECT_FALSE(first->activeSelf());
    ASSERT_TRUE(b->birdAnim);
    // A second Init replaces the bird rather than adding one.
    b->Init();
    Frames(1);
    EXPECT_NE(b->birdBoosting.get(), first);
    EXPECT_EQ(b->birdBoostingParent->transform().childCount(), 1);
}

TEST_F(BirdCarry, TheSnowFolderBirdIsTakenFromThePathAtThatMoment) {
    rm->PATH_BOOSTING = "Prefabs/Environment/Snow/BoostingBirdParents";
    ball()->Init();
    EXPECT_TRUE(ball()->birdBoosting);
    rm->PATH_BOOSTING = "Prefabs/Environment/NoSuchBird";
    ball()->Init();
    EXPECT_FALSE(ball()->birdBoosting);
    EXPECT_FALSE(ball()->birdAnim);
    // Without a bird the carry still holds the ball.
    Fly(0, 20);
    EXPECT_TRUE(ball()->StartCarry());
    Frames(3);
    EXPECT_TRUE(ball()->isBoosting);
}

TEST_F(BirdCarry, ACarryHoldsTheHeightAndKeepsTheHorizontalSpeed) {
    lt::Ball* b = Launch();
    Frames(5);
    const float y0 = b->transform().position().y;
    const float vz = b->rb->velocity().z;
    ASSERT_TRUE(b->StartCarry());
    EXPECT_FALSE(b->StartCarry());  // one bird at a time
    EXPECT_TRUE(b->birdBoosting->activeSelf());
    EXPECT_EQ(b->rb->constraints(), RigidbodyConstraints::FreezePositionY);
    const float z0 = b->transform().position().z;
    Seconds(2.5);
    EXPECT_TRUE(b->isBoosting);
    EXPECT_NEAR(b->transform().position().y, y0, 0.05f);
    EXPECT_NEAR(b->rb->velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(b->rb->velocity().z, vz, 0.05f);  // no drag in flight
    EXPECT_NEAR(b->transform().position().z - z0, vz * 2.5f, 1.5f);
    // Release after 3 s: free again, the bird flies away, the ball falls.
    Seconds(0.7);
    EXPECT_FALSE(b->isBoosting);
    EXPECT_EQ(b->rb->constraints(), RigidbodyConstraints::None);
    EXPECT_TRUE(b->birdAnim->IsPlaying("BirdFlyingAway"));
    Seconds(1.0);
    EXPECT_LT(b->transform().position().y, y0 - 1.0f);
    EXPECT_LT(b->rb->velocity().y, -1.0f);
}

// The carry's three seconds are game time: a pause holds the ball in the bird's grip.
TEST_F(BirdCarry, APauseHoldsTheCarryForAsLongAsItLasts) {
    lt::Ball* b = Launch();
    ASSERT_TRUE(b->StartCarry());
    Seconds(1.0);
    world.time.timeScale = 0;
    Seconds(5.0);  // real time
    EXPECT_TRUE(b->isBoosting);
    EXPECT_EQ(b->rb->constraints(), RigidbodyConstraints::FreezePositionY);
    EXPECT_TRUE(b->birdBoosting->activeSelf());
    world.time.timeScale = 1;
    Seconds(1.7);
    EXPECT_TRUE(b->isBoosting);
    Seconds(0.5);  // three seconds of game time in all
    EXPECT_FALSE(b->isBoosting);
    EXPECT_EQ(b->rb->constraints(), RigidbodyConstraints::None);
}

TEST_F(BirdCarry, EachRideCountsAndSaves) {
    const int rides = gm->EagleRideCount(), daily = gm->DailyEagleRideCount();
    lt::Ball* b = Launch();
    b->StartCarry();
    Seconds(3.5);
    b->StartCarry();
    Frames(1);
    EXPECT_EQ(b->carries, 2);
    // The second ride's bird grips the ball again, not where the first one flew off to.
    EXPECT_TRUE(b->birdAnim->IsPlaying("Idle"));
    EXPECT_EQ(gm->EagleRideCount(), rides + 2);
    EXPECT_EQ(gm->DailyEagleRideCount(), daily + 2);
    const lt::UserData saved = lt::UserData::Load();
    EXPECT_EQ(saved.eagleRideCount, rides + 2);
    EXPECT_EQ(saved.dailyEagleRideCount, daily + 2);
}

TEST_F(BirdCarry, AReturnDuringACarryHidesTheBirdAndClearsTheFlag) {
    lt::Ball* b = Launch();
    b->StartCarry();
    Frames(10);
    b->ReturnPos();
    EXPECT_FALSE(b->isBoosting);
    EXPECT_FALSE(b->birdBoosting->activeSelf());
    // The routine runs on, but the release does not tilt the ball in the thrower's hand.
    b->rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    const engine::Vector3 pose = b->transform().eulerAngles();
    Seconds(4.0);
    EXPECT_NEAR(glm::length(b->transform().eulerAngles() - pose), 0.0f, 0.1f);  // degrees; a tilt is 40+
}

TEST_F(BirdCarry, AWaitingBirdTakesOnlyABallInFlight) {
    lt::BirdSpot* spot = SpotInTheLane();
    lt::Ball* b = Launch();
    gm->SetIsGameStarted(false);
    Frames(30);
    EXPECT_EQ(spot->pickUps, 0);  // not thrown: on the main screen nothing picks the ball up
    EXPECT_FALSE(b->isBoosting);
    Launch();
    gm->SetIsGameStarted(true);
    Frames(30);
    EXPECT_EQ(spot->pickUps, 1);
    EXPECT_TRUE(b->isBoosting);
    EXPECT_FALSE(spot->present);
}

TEST_F(BirdCarry, AThrowThatHasHadItsRidesFliesPastTheNextBird) {
    lt::BirdSpot* spot = SpotInTheLane();
    struct Case {
        int ridesSoFar, pickUps;
    };
    for (Case c :
         {Case{lt::BirdSpot::MAX_RIDES_PER_THROW, 0}, Case{lt::BirdSpot::MAX_RIDES_PER_THROW - 1, 1}}) {
        lt::Ball* b = Launch();
        b->carries = c.ridesSoFar;
        spot->pickUps = 0;
        spot->present = true;
        gm->SetIsGameStarted(true);
        Frames(30);
        EXPECT_EQ(spot->pickUps, c.pickUps) << c.ridesSoFar << " rides before";
        EXPECT_EQ(b->isBoosting, c.pickUps == 1);
        b->ReturnPos();
        Frames(2);
    }
}

TEST_F(BirdCarry, WaitingBirdsStayOutOfTheFirstStretchAndInsideTheirArea) {
    int present = 0, draws = 0;
    for (auto& tile : rm->environment) {
        if (!tile) continue;
        for (int pass = 0; pass < 20; ++pass) {
            tile->SetActive(false);
            tile->SetActive(true);
            std::vector<lt::BirdSpot*> spots;
            tile->GetComponentsInChildren(spots, true);
            for (lt::BirdSpot* s : spots) {
                ++draws;
                const engine::Vector3 local = s->transform().localPosition();
                EXPECT_GE(local.y, s->areaMin.y);
                EXPECT_LE(local.y, s->areaMax.y);
                if (!s->present) continue;
                ++present;
                EXPECT_GE(s->transform().position().z, s->minWorldZ);
                EXPECT_TRUE(s->model->activeSelf());
            }
        }
    }
    ASSERT_GT(draws, 0);
    // Some are there, not all (a pass of a tile is a draw).
    EXPECT_GT(present, 0);
    EXPECT_LT(present, draws);
}

}  // namespace

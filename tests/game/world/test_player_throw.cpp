// The thrower's clips drive the throw: tap, wind-up, pass, release; poses return to idle.
#include "tests/game/world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

TEST_F(WorldFixture, WindUpAndPassReleaseTheBallAfterTheirEvents) {
    Boot();
    lt::Player* ply = rm->ply.get();
    ASSERT_TRUE(ply && ply->anim && ply->currentBall);
    gm->SetThrowPower(19.0f);
    ply->TransitionAnimation();
    int frames = 0;
    // The loop stops at the first frame on which the game has started. The limit of 90 frames, 3.0
    // s at 30 a second, keeps a throw that never releases from hanging the run: it then fails the
    // upper bound below.
    while (!gm->isGameStarted() && frames < 90) {
        Frames(1);
        ++frames;
    }
    // The bounds accept 15 to 24 frames, as 15 / 30 is 0.5 and 24 / 30 is 0.8.
    const float tapToRelease = static_cast<float>(frames) / 30.0f;
    EXPECT_GE(tapToRelease, 0.5f);
    EXPECT_LE(tapToRelease, 0.8f);
    EXPECT_EQ(ply->anim->GetCurrentStateName(), "Dravin_Main|Pass");
    EXPECT_TRUE(rm->ball->activeSelf());
    EXPECT_FALSE(ply->currentBall->activeInHierarchy());  // the hand let go
    // Launched from the thrower's release point, forwards and upwards.
    EXPECT_EQ(rm->_ball->originalPos, ply->spawnPoint->transform().position());
    EXPECT_GT(rm->_ball->rb->velocity().z, 5.0f);
    EXPECT_GT(rm->_ball->rb->velocity().y, 5.0f);
}

class PoseTest : public WorldFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PoseTest, UpgradePoseReturnsToIdle) {
    Boot();
    lt::Player* ply = rm->ply.get();
    // The parameter picks the call and is also the expected state name, so a new pose needs its
    // own branch here as well as an entry in Values.
    const std::string pose = GetParam();
    if (pose == "Strong") ply->PlayStrong();
    if (pose == "Bounce") ply->PlayBounce();
    if (pose == "Money") ply->PlayMoney();
    Frames(1);
    EXPECT_EQ(ply->anim->GetCurrentStateName(), pose);
    Seconds(1.0);
    EXPECT_EQ(ply->anim->GetCurrentStateName(), "Dravin_Main|Idle");
}

INSTANTIATE_TEST_SUITE_P(Poses, PoseTest, ::testing::Values("Strong", "Bounce", "Money"));

}  // namespace

// The distance marker that calls the result, and the best post in the world.
#include "game/hud/DistanceCall.h"
#include "game/hud/DistanceMarker.h"
#include "game/hud/InGameUI.h"
#include "game/world/SetBestSprite.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using engine::Vector3;
using worldtest::WorldFixture;

class Markers : public WorldFixture {};

// The parameter says whether the throw gained a level, which decides the screen that follows the
// marker.
class DistanceMarker : public WorldFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DistanceMarker, DropsOntoTheBallThenCallsTheResultAfterTheHold) {
    const bool levelGained = GetParam();
    Boot();
    auto* ui = lt::UIManager::Instance();
    // A HUD that only carries the level flag: its object stays hidden.
    auto* hudObj = Object("Ingame");
    hudObj->SetActive(false);
    auto* hud = hudObj->AddComponent<lt::InGameUI>();
    hud->levelUpInGame = levelGained;
    ui->igui = hud;
    engine::GameObject* marker = lt::BuildDistanceMarker(world);
    auto* call = marker->GetComponent<lt::DistanceCall>();
    // The marker must still be hidden after these frames, so that SetActive below is what starts
    // the drop.
    Frames(3);
    ASSERT_FALSE(marker->activeSelf());
    EXPECT_EQ(call->resultCalls, 0);

    const Vector3 at(0, 0.5f, 59.5f);
    ball()->transform().SetPosition(at);
    // The label is taken from this distance. It matches the ball's place, since 59.5 world units
    // of two metres are 119 m.
    gm->SetDistance(119.0f);
    marker->SetActive(true);
    // The drop begins 10 above the ball; by 0.3 s it has ended 0.5 above it.
    EXPECT_EQ(marker->transform().position(), at + Vector3(0, 10, 0.1f));
    EXPECT_EQ(call->label, "119m");
    Seconds(0.3);
    const Vector3 landed = marker->transform().position() - at;
    EXPECT_NEAR(landed.y, 0.5f, 1e-4f);
    EXPECT_NEAR(landed.z, 0.2f, 1e-4f);
    Seconds(0.9);  // 1.2 s in: still holding
    EXPECT_EQ(ui->curState, lt::UIManager::STATES::MAIN);
    EXPECT_TRUE(gm->isBouncing());
    // Now 1.5 s in, beyond the 1.35 s at which the result is called.
    Seconds(0.3);  // past 0.2 + 1.15 s
    EXPECT_EQ(ui->curState, levelGained ? lt::UIManager::STATES::LEVELUP : lt::UIManager::STATES::RESULT);
    EXPECT_FALSE(gm->isBouncing());
    EXPECT_EQ(call->resultCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(LevelGained, DistanceMarker, ::testing::Bool());

// The best distance is in metres, and z is the post's expected place in world units.
struct PostCase {
    int best;
    float z;
    const char* text;
};

class BestPost : public WorldFixture, public ::testing::WithParamInterface<PostCase> {};

TEST_P(BestPost, StandsAtHalfTheBestDistance) {
    const PostCase& c = GetParam();
    Boot();
    gm->SetBestDistance(c.best);
    lt::SetBestSprite* post = rm->bestSpriteScript.get();
    // Called by hand because the best distance was changed after Boot.
    post->SetPos();
    EXPECT_EQ(post->transform().position(), Vector3(0, -2, c.z));
    EXPECT_EQ(post->bestText, c.text);
}

// The half is a whole number, rounded down: 151 gives 75 and 1 gives 0. A best of 0 puts the post
// far behind the start, at -999.
INSTANTIATE_TEST_SUITE_P(Bests, BestPost,
                         ::testing::Values(PostCase{151, 75, "BEST\n151m"}, PostCase{0, -999, ""},
                                           PostCase{1, 0, "BEST\n1m"}, PostCase{400, 200, "BEST\n400m"}));

TEST_F(Markers, ConfettiFollowsTheBallForThreeSecondsAfterThePost) {
    // Set before Boot, since this test does not call SetPos itself.
    gm->SetBestDistance(100);  // post at z 50
    Boot();
    lt::SetBestSprite* post = rm->bestSpriteScript.get();
    engine::GameObject* confetti = post->confetti.get();
    ASSERT_FALSE(confetti->activeSelf());
    gm->SetIsGameStarted(true);
    lt::Ball* b = ball();
    b->SetActive(true);
    b->transform().SetPosition({0, 20, 40});
    // Without gravity the ball keeps its height of 20 and its speed: from z 40 at 20 a second it
    // reaches 50 after 0.5 s.
    b->rb->SetUseGravity(false);
    b->rb->SetVelocity({0, 0, 20});
    Seconds(1.0);  // through the post at z 50 after half a second
    ASSERT_TRUE(confetti->activeSelf());
    EXPECT_NEAR(confetti->transform().position().z, b->transform().position().z, 1.0f);
    EXPECT_NEAR(post->extender->transform().position().y, 20.0f, 1e-3f);
    // Four seconds in, the ball passed the post about 3.5 s ago, so the three seconds of following
    // are over.
    Seconds(3.0);
    const float left = confetti->transform().position().z;
    EXPECT_FALSE(post->isConffeti);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(confetti->transform().position().z, left);
    // The ball flies on some 10 units in this half second alone, so a gap of 5 leaves room to
    // spare.
    EXPECT_GT(b->transform().position().z, left + 5.0f);
}

}  // namespace

// World creation at boot: the loader, the layout of the tiles, and a missing resource.
#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/content/PreLoader.h"
#include "game/world/SetBestSprite.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

class PreLoadWorld : public WorldFixture {
  protected:
    // Tile k belongs at z = 100k, so tile 3 stands at 300. The ASSERT keeps the lines after it
    // from following a null tile. It leaves this helper only, so the calling test still goes on to
    // its own checks.
    void ExpectLayout() {
        for (size_t k = 0; k < rm->environment.size(); ++k) {
            auto* tile = rm->environment[k].get();
            ASSERT_NE(tile, nullptr) << k;
            EXPECT_TRUE(tile->activeSelf()) << k;
            EXPECT_FLOAT_EQ(tile->transform().position().z, 100.0f * static_cast<float>(k)) << k;
        }
    }
};

TEST_F(PreLoadWorld, CreatesTheWorldAndLaysTheTilesOutAgainAfterReset) {
    Boot();
    ExpectLayout();
    // The checks below go through several of these references, so a missing one ends the test here
    // instead of crashing it.
    ASSERT_TRUE(rm->player && rm->ply && rm->ball && rm->_ball && rm->bestSprite && rm->bestSpriteScript);
    EXPECT_TRUE(rm->player->activeSelf());
    EXPECT_FALSE(rm->ball->activeSelf());  // shown at the release
    for (auto& z : rm->environmentScript)
        EXPECT_TRUE(z);
    ASSERT_TRUE(rm->supporter);
    ASSERT_EQ(rm->supporter->supporter.size(), 90u);
    EXPECT_TRUE(std::none_of(rm->supporter->supporter.begin(), rm->supporter->supporter.end(),
                             [](const auto& s) { return s->activeSelf(); }));
    // The check zone follows the ball from the moment the ball exists.
    EXPECT_EQ(rm->_ball->zone.get(), checkZone->GetComponent<lt::FollowZone>());

    // Tiles that leapt ahead (and one sideways) come back to the layout, keeping x and y.
    for (size_t k = 0; k < rm->environment.size(); ++k)
        rm->environment[k]->transform().SetPosition({0, 0, 383.0f * static_cast<float>(k + 1)});
    // Replaces the 383 * 4 = 1532 that the loop gave tile 3. The x of 7 and y of -1 differ from
    // the loop's zeros, so the last two checks can tell whether ResetEnvi rewrote more than z: the
    // tile must go from (7, -1, 2000) to (7, -1, 300).
    rm->environment[3]->transform().SetPosition({7, -1, 2000});
    rm->ResetEnvi();
    ExpectLayout();
    EXPECT_FLOAT_EQ(rm->environment[3]->transform().position().x, 7.0f);
    EXPECT_FLOAT_EQ(rm->environment[3]->transform().position().y, -1.0f);
}

TEST_F(PreLoadWorld, MissingBestMarkerWarnsWithTheJoinedPathAndStaysAbsent) {
    // The prefab has to be gone before Boot, because that is when the marker is loaded.
    ASSERT_TRUE(world.resources().UnregisterPrefab("Prefabs/Environment/BestDistance"));
    // Drops whatever the fixture's own set-up logged, so the count below covers Boot alone.
    engine::Log::ClearRecent();
    Boot();
    const auto recent = engine::Log::Recent();
    const std::string expected =
        "warning: This Path: Prefabs/Environment/BestDistance may not be found, therefore return null";
    // Exactly one: a loader that tried the path again and warned twice would fail here too.
    EXPECT_EQ(std::count(recent.begin(), recent.end(), expected), 1);
    EXPECT_FALSE(rm->bestSprite);
    EXPECT_FALSE(rm->bestSpriteScript);
    EXPECT_EQ(world.FindObjectOfType<lt::SetBestSprite>(true), nullptr);
    ExpectLayout();  // the rest of the world is still made
}

TEST_F(PreLoadWorld, EventFolderServesEveryTileAndTheMarker) {
    // Only the snow folder holds them now, so a success proves where they came from.
    for (int k = 1; k <= 5; ++k)
        ASSERT_TRUE(
            world.resources().UnregisterPrefab("Prefabs/Environment/Environment" + std::to_string(k)));
    ASSERT_TRUE(world.resources().UnregisterPrefab("Prefabs/Environment/BestDistance"));
    // Must be set before Boot loads from it. The loader joins folder and name with nothing in
    // between, so the closing slash is needed to get "Prefabs/Environment/Snow/Environment1".
    rm->ENVIRONMENT_PATH = "Prefabs/Environment/Snow/";
    Boot();
    ExpectLayout();
    EXPECT_TRUE(rm->bestSpriteScript);
    EXPECT_TRUE(rm->supporter);
}

TEST_F(PreLoadWorld, StartUpFixesFrameRatePointerAndSleep) {
    // Starts from a value other than the expected one, so the 1 read below must have been written
    // while the frame ran.
    world.input().maxPointers = 10;
    Frames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(world.input().maxPointers, 1);
    EXPECT_TRUE(world.screen().neverSleep);
}

TEST_F(PreLoadWorld, SetSkinReplacesBothHeldModels) {
    Boot();
    // A Ref tests false once its object is destroyed, which is how the checks below see that the
    // old models are gone. A raw pointer would simply dangle.
    engine::Ref<engine::GameObject> oldHand = rm->ply->currentBall;
    engine::Ref<engine::GameObject> oldBall = rm->_ball->ball;
    ASSERT_TRUE(oldHand && oldBall);
    auto* newBall = Object("SkinBall");
    auto* newHand = Object("SkinHand");
    // The flying ball's model comes first and the hand's second. Both are plain GameObjects, so
    // swapping them would compile; the pointer and parent checks below are what catch it.
    rm->SetSkin(newBall, newHand);
    Frames(1);
    EXPECT_FALSE(oldHand);
    EXPECT_FALSE(oldBall);
    EXPECT_EQ(rm->ply->currentBall.get(), newHand);
    EXPECT_EQ(rm->_ball->ball.get(), newBall);
    EXPECT_EQ(newHand->parent(), rm->ply->ballCollector.get());
    EXPECT_EQ(newBall->parent(), rm->_ball->ballCollector.get());
}

// ---- the loader's forms ----

struct FormCase {
    // Becomes the last part of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    bool withParent;
    // Picks the overload with the extra trailing flag. When false the flag is left out altogether,
    // so the shorter forms are run as well.
    bool waitMore;
    bool setActive;
};

class PreLoaderForms : public WorldFixture, public ::testing::WithParamInterface<FormCase> {};

TEST_P(PreLoaderForms, DeliverOneInstanceWherePlacedAndAsAsked) {
    const FormCase& c = GetParam();
    using lt::OurUtil::PreLoader;
    auto* parent = Object("parent");
    // An offset parent tells a kept local placement from a kept world one: 50 + 200 = 250 under
    // the parent, and 200 at the root.
    parent->transform().SetPosition({0, 0, 50});
    auto* host = Object("host")->AddComponent<lt::DeleteZone>();  // any behaviour hosts the routine
    int calls = 0;
    // The callback writes to these locals by reference after StartCoroutine has returned. That
    // works because the frames that drive the routine run inside this same function.
    engine::GameObject* got = nullptr;
    auto act = [&](engine::GameObject* g) {
        ++calls;
        got = g;
    };
    const std::string path = "Prefabs/Environment/", name = "Environment3";
    if (c.withParent && c.waitMore)
        host->StartCoroutine(PreLoader::Load(path, name, act, &parent->transform(), c.setActive, true));
    else if (c.withParent)
        host->StartCoroutine(PreLoader::Load(path, name, act, &parent->transform(), c.setActive));
    else if (c.waitMore)
        host->StartCoroutine(PreLoader::Load(path, name, act, c.setActive, true));
    else
        host->StartCoroutine(PreLoader::Load(path, name, act, c.setActive));
    Frames(10);
    // No call would mean the routine never finished, and two would mean a second instance was
    // delivered.
    ASSERT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->activeSelf(), c.setActive);
    EXPECT_EQ(got->parent(), c.withParent ? parent : nullptr);
    // The tile keeps its own local placement (200 along z) under the parent.
    EXPECT_FLOAT_EQ(got->transform().position().z, c.withParent ? 250.0f : 200.0f);
}

// The four cases pair parent and waitMore in each possible way, and setActive is false once with a
// parent and once without.
INSTANTIATE_TEST_SUITE_P(Forms, PreLoaderForms,
                         ::testing::Values(FormCase{"parent", true, false, true},
                                           FormCase{"parent_waitMore_hidden", true, true, false},
                                           FormCase{"root_waitMore", false, true, true},
                                           FormCase{"root_hidden", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldFixture, WaitMoreDeliversOnePhysicsStepLater) {
    using lt::OurUtil::PreLoader;
    auto* host = Object("host")->AddComponent<lt::DeleteZone>();
    // -1 stands for "not called yet", since a step count is never negative.
    int64_t plainAt = -1, laterAt = -1;
    // Both routines start on the same host with no frame between them, and differ only in the last
    // flag. Any gap between their step counts therefore comes from that flag.
    host->StartCoroutine(PreLoader::Load(
        "Prefabs/VFX/", "Perfect", [&](engine::GameObject*) { plainAt = world.time.fixedStepCount; }, true,
        false));
    host->StartCoroutine(PreLoader::Load(
        "Prefabs/VFX/", "Perfect", [&](engine::GameObject*) { laterAt = world.time.fixedStepCount; }, true,
        true));
    Frames(10);
    // Rules out a callback that never came. If only the later one were missing, -1 - plainAt would
    // be negative and the next check would fail.
    ASSERT_GE(plainAt, 1);
    EXPECT_EQ(laterAt - plainAt, 1);
}

TEST_F(WorldFixture, LoaderCallsBackWithNothingForAMissingPath) {
    auto* host = Object("host")->AddComponent<lt::DeleteZone>();
    int calls = 0;
    // A junk non-null value that is never followed. It makes the nullptr check below prove that
    // the callback really passed null, rather than that the variable was left alone.
    engine::GameObject* got = reinterpret_cast<engine::GameObject*>(1);
    engine::Log::ClearRecent();
    host->StartCoroutine(lt::OurUtil::PreLoader::Load(
        "Prefabs/Nowhere/", "Thing",
        [&](engine::GameObject* g) {
            ++calls;
            got = g;
        },
        true));
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    const auto recent = engine::Log::Recent();
    EXPECT_NE(std::find(recent.begin(), recent.end(),
                        "warning: This Path: Prefabs/Nowhere/Thing may not be found, therefore return null"),
              recent.end());
}

}  // namespace

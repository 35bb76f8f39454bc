/*
 * Plays the world's visual effects through simulated frames and checks what is left in the scene.
 * The effect tests register small prefabs, ask one particle manager to play them by name, then
 * look at the manager's references and at the children of its particleTemp. The growth tests run
 * the static scale animations on a built crowd and sample them part way and after the end. The
 * last tests fire animation-event handlers and read back the label, the ball or the active flags.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/UI.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraRig.h"
#include "game/world/AnimationObjectManager.h"
#include "game/world/AutoFalse.h"
#include "game/world/InGameAnimationScript.h"
#include "game/world/ParticleManager.h"
#include "game/world/Shrink.h"
#include "game/world/Zones.h"
#include "tests/game/ball/CameraFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class EffectsTest : public cameratest::CameraFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because the manager is built into the base fixture's world.
        CameraFixture::SetUp();
        pm = lt::BuildParticleManager(world)->GetComponent<lt::ParticleManager>();
        ASSERT_EQ(lt::ParticleManager::Instance, pm);
    }
    void Effect(const std::string& name) {
        // The factory holds its own copy of the name, since it runs after this call has returned.
        // The object it builds carries that name, which is how the tests tell one effect from
        // another.
        world.resources().RegisterPrefab(std::string("Prefabs/VFX/") + name,
                                         [name](engine::World& w, engine::Transform* parent) {
                                             GameObject* go = w.CreateGameObject(name, parent);
                                             go->AddComponent<engine::ParticleSystem>()->burst = 10;
                                             go->AddComponent<lt::AutoDestroy>();
                                             return go;
                                         });
    }
    // Counts direct children only, so an effect adds one however many objects it has below it.
    size_t Instances() const { return pm->particleTemp->children().size(); }
    lt::ParticleManager* pm = nullptr;
};

TEST_F(EffectsTest, BounceUsesTheSkinsEffectAndAMissingOneDoesNothing) {
    Effect("bounce");
    Effect("snowBounce");
    pm->PlayBounce({1, 2, 3});
    ASSERT_TRUE(pm->bounce);
    EXPECT_EQ(pm->bounce->name(), "bounce");
    EXPECT_EQ(pm->bounce->parent(), pm->particleTemp.get());
    EXPECT_LT(cameratest::Dist(pm->bounce->transform().position(), {1, 2, 3}), 1e-5f);
    EXPECT_TRUE(pm->bounce->activeInHierarchy());

    pm->particleBounceName = "snowBounce";
    pm->PlayBounce({0, 0, 50});
    EXPECT_EQ(pm->bounce->name(), "snowBounce");

    pm->particleBounceName = "noSuchEffect";
    // Counted just before the failing call: nothing may be added, and the reference must empty
    // rather than go on pointing at snowBounce.
    const size_t before = Instances();
    pm->PlayBounce({0, 0, 60});
    EXPECT_FALSE(pm->bounce);
    EXPECT_EQ(Instances(), before);
}

// An effect removes itself 1.5 s of game time after each time it is shown: paused time does not
// count, and showing it again starts the wait over.
TEST_F(EffectsTest, AnEffectGoesOneAndAHalfGameSecondsAfterEachShowing) {
    GameObject* fx = Object("fx");
    fx->AddComponent<lt::AutoDestroy>();
    // The reference turns false once the object is destroyed, where the raw pointer would dangle.
    engine::Ref<GameObject> ref(fx);
    Seconds(1.0);
    fx->SetActive(false);
    Frames(1);
    fx->SetActive(true);  // shown again: the wait starts over
    // Two seconds have run in all, past the 1.5 s limit, so the object lives only if the second
    // showing restarted the wait.
    Seconds(1.0);
    ASSERT_TRUE(ref);
    world.time.timeScale = 0;
    Seconds(5.0);
    EXPECT_TRUE(ref) << "paused time does not count";
    world.time.timeScale = 1;
    // The wait now stands at 1.0 + 0.4 = 1.4 s; the next 0.2 s brings it to 1.6 s, past the limit.
    Seconds(0.4);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, TwoSmashesMakeTwoExplosionsButMoveTheOneDestructionEffect) {
    // One prefab serves both calls; the difference lies in how the manager keeps the instances.
    Effect("Explode");
    ASSERT_TRUE(pm->PlayExplodeDestruction({0, 0, 10}));
    ASSERT_TRUE(pm->PlayExplode({0, 0, 10}));
    GameObject* firstExplode = pm->explode.get();
    GameObject* destruction = pm->explodeDestruction.get();
    ASSERT_TRUE(pm->PlayExplodeDestruction({0, 0, 20}));
    ASSERT_TRUE(pm->PlayExplode({0, 0, 20}));
    EXPECT_NE(pm->explode.get(), firstExplode);
    EXPECT_EQ(pm->explodeDestruction.get(), destruction);
    EXPECT_LT(cameratest::Dist(destruction->transform().position(), {0, 0, 20}), 1e-5f);
    EXPECT_EQ(Instances(), 3u);  // two explosions, one destruction effect

    // The one-shot explosions time out; the reused destruction effect stays for the run.
    Seconds(3.0);
    // Three seconds is twice the 1.5 s wait. The destruction effect comes from the same prefab,
    // AutoDestroy included, and must outlast it all the same.
    EXPECT_FALSE(pm->explode);
    EXPECT_TRUE(pm->explodeDestruction);
}

TEST_F(EffectsTest, AMissingExplosionFailsTheCall) {
    EXPECT_FALSE(pm->PlayExplode({0, 0, 0}));
    EXPECT_FALSE(pm->PlayExplodeDestruction({0, 0, 0}));
    EXPECT_FALSE(pm->explode);
}

TEST_F(EffectsTest, PreLoadHandsThePerfectEffectOverAfterAPhysicsStep) {
    // Registered without Effect(), so the object has no AutoDestroy and its hiding below must come
    // from the manager.
    world.resources().RegisterPrefab("Prefabs/VFX/Perfect", [](engine::World& w, engine::Transform* parent) {
        return w.CreateGameObject("Perfect", parent);
    });
    pm->PreLoad();
    // PreLoad returns before the effect is there; the reference is filled during the following
    // frames.
    EXPECT_FALSE(pm->perfect);
    Frames(3);
    ASSERT_TRUE(pm->perfect);
    EXPECT_EQ(pm->perfect->name(), "Perfect");

    // Real time: a frozen game clock does not hold it.
    engine::Time::SetTimeScale(0.0f);
    pm->PlayPerfect({0, 1, 5});
    Frames(1);
    EXPECT_TRUE(pm->perfect->activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(pm->perfect->activeSelf());
    // The scale is set through a static call, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

// ---- grow and shrink ----

class GrowthTest : public cameratest::CameraFixture {
  protected:
    // Builds a root whose children stand 3 units apart, each with a kinematic body. The collider
    // sits one level lower, on "body", so the animation has to search below the child to switch it
    // off.
    GameObject* Crowd(int children) {
        GameObject* root = Object("crowd");
        for (int i = 0; i < children; ++i) {
            GameObject* c = Object("supporter" + std::to_string(i), &root->transform());
            c->transform().SetPosition({static_cast<float>(i) * 3, 0, 0});
            c->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            GameObject* body = Object("body", &c->transform());
            body->AddComponent<engine::BoxCollider>();
        }
        return root;
    }
};

TEST_F(GrowthTest, OvershootsThenSettlesWithPhysicsOffUntilThenAndCallsBackOnce) {
    GameObject* crowd = Crowd(3);
    GameObject* idle = Object("idle", &crowd->transform());
    idle->SetActive(false);  // inactive children are left alone
    // The root starts hidden to show that Growth itself activates it.
    crowd->SetActive(false);
    int calls = 0;
    lt::AnimationObjectManager::Growth(crowd->transform(), {1, 1, 1}, 0.5f, [&] { ++calls; });
    EXPECT_TRUE(crowd->activeSelf());
    // Read before any frame has run: zero scale, frozen body and disabled collider must be in
    // place when Growth returns, or the crowd would show at full size first.
    GameObject* first = crowd->children()[0].get();
    EXPECT_EQ(first->transform().localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(first->GetComponent<engine::Rigidbody>()->constraints(),
              engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(first->Find("body")->GetComponent<engine::BoxCollider>()->enabled());

    // The first leg lasts the given 0.5 s and ends at 1.15 times the target.
    Seconds(0.5);
    EXPECT_NEAR(first->transform().localScale().x, 1.15f, 1e-4f);
    EXPECT_EQ(calls, 0);
    // The clock reaches 1.05 s, just past a second leg of 0.5 s that settles back to 1. Only then
    // do the constraints lift, the colliders return and the callback run.
    Seconds(0.55);
    for (int i = 0; i < 3; ++i) {
        GameObject* c = crowd->children()[static_cast<size_t>(i)].get();
        EXPECT_NEAR(c->transform().localScale().y, 1.0f, 1e-4f);
        EXPECT_EQ(c->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
        EXPECT_TRUE(c->Find("body")->GetComponent<engine::BoxCollider>()->enabled());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(idle->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(idle->activeSelf());
}

TEST_F(GrowthTest, StoppingAllTweensHalfWayLeavesPhysicsFrozen) {
    GameObject* crowd = Crowd(1);
    lt::AnimationObjectManager::Growth(crowd->transform(), {10, 10, 10}, 1.5f);
    Seconds(1.0);
    // Cancelled at 1.0 s, inside the 1.5 s first leg. The release hangs on the animation
    // finishing, so waiting longer does not bring it.
    engine::Tween::CancelAll();
    Seconds(3.0);
    EXPECT_EQ(crowd->children()[0]->GetComponent<engine::Rigidbody>()->constraints(),
              engine::RigidbodyConstraints::FreezeAll);
}

TEST_F(GrowthTest, ShrinkedGoesToZeroHidesTheObjectAndCallsBackOnce) {
    GameObject* crowd = Crowd(2);
    int calls = 0;
    lt::AnimationObjectManager::Shrinked(crowd->transform(), 0.4f, [&] { ++calls; });
    EXPECT_FALSE(crowd->children()[0]->Find("body")->GetComponent<engine::BoxCollider>()->enabled());
    // Shrinking also swells first: at half of the 0.4 s the scale is 1.15, and the root must stay
    // visible until the children reach zero.
    Seconds(0.2);
    EXPECT_NEAR(crowd->children()[0]->transform().localScale().x, 1.15f, 1e-4f);
    EXPECT_TRUE(crowd->activeSelf());
    Seconds(0.45);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(crowd->activeSelf());
    EXPECT_NEAR(crowd->children()[1]->transform().localScale().z, 0.0f, 1e-5f);
}

TEST_F(GrowthTest, ShrinkComponentPopsItsChildrenToOneOnTheAnimationEvent) {
    GameObject* crowd = Crowd(1);
    crowd->AddComponent<lt::Shrink>();
    Frames(1);
    // The handler is found by its name, and a true result means that something on the object took
    // the message.
    ASSERT_TRUE(crowd->SendMessage("Growth"));
    Seconds(1.05);
    EXPECT_NEAR(crowd->children()[0]->transform().localScale().x, 1.0f, 1e-4f);
}

// ---- animation-event targets ----

TEST_F(EffectsTest, HitCoinLabelShowsTheRoundedProductAndEndHides) {
    auto* canvas = engine::UI::CreateCanvas(world, "Canvas");
    GameObject* popup = engine::UI::CreateObject(canvas, "hitCoin");
    auto* label = engine::UI::CreateText(popup, "value", "", engine::UI::Centered({0, 0}, {200, 80}))
                      ->GetComponent<engine::Text>();
    auto* script = popup->AddComponent<lt::InGameAnimationScript>();
    Frames(1);
    // Money levels: 1.1, a whole 2.0, 2.5, and 1.3 whose product falls just short of 975.
    const std::pair<int, const char*> cases[] = {{1, "825"}, {10, "1500"}, {15, "1875"}, {3, "975"}};
    // The label rounds after multiplying, so 750 x 1.1 shows 825. The derived values are
    // recomputed before the message so that the label reads the new level.
    for (const auto& [level, text] : cases) {
        gm->SetMoneyLevel(level);
        gm->ComputeDerivedValues();
        popup->SendMessage("CoinSet");
        EXPECT_EQ(label->text, text) << level;
    }
    script->End();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(EffectsTest, BirdEventsEndTheCarryAndHideTheBird) {
    auto* ball = Object("Ball")->AddComponent<lt::Ball>();
    // The bird is given no reference to the ball; the game manager holds it.
    gm->ball = ball;
    ball->isBoosting = true;
    GameObject* bird = Object("bird");
    bird->AddComponent<lt::AutoFalse>();
    Frames(1);
    ASSERT_TRUE(bird->SendMessage("StopBoosting"));
    EXPECT_FALSE(ball->isBoosting);
    ASSERT_TRUE(bird->SendMessage("SetFalse"));
    EXPECT_FALSE(bird->activeSelf());
}

}  // namespace

/*
 * Checks who hears about a collision, what each side is told and how often, including when an
 * object is moved, disabled or destroyed while touching. Each test sets up a small scene, puts a
 * Recorder on the objects of interest, steps the physics and compares the logs. An entry carries
 * the tag of the other side, so the ball logs "enter Ground" while the ground logs "enter Ball".
 * Most tests step the physics alone, and those that destroy objects also run whole frames.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Contacts : public PhysicsTest {
  protected:
    // Takes a collider or a body alike, as the recorder goes on the object that holds it.
    Recorder* Listen(Component* c) { return c->gameObject().AddComponent<Recorder>(); }
};

TEST_F(Contacts, EnterReachesBothSidesOnceWithTheOtherTagAndExitWhenApart) {
    Recorder* ground = Listen(Ground());
    Rigidbody* ball = Ball({0, 1, 0});
    Recorder* onBall = Listen(ball);

    // The ball falls 0.75 m in about 0.4 s, or 20 steps. It then lies on the ground for the
    // remaining steps, which must add no further entries.
    Step(60);  // falls, lands and rests
    EXPECT_THAT(onBall->log, ElementsAre("enter Ground"));
    EXPECT_THAT(ground->log, ElementsAre("enter Ball"));

    ball->transform().SetPosition({0, 3, 0});
    // The move alone reports nothing; the exit comes with the next step, which finds the pair
    // apart.
    Step();
    EXPECT_THAT(onBall->log, ElementsAre("enter Ground", "exit Ground"));
    EXPECT_THAT(ground->log, ElementsAre("enter Ball", "exit Ball"));
}

TEST_F(Contacts, CollisionDescribesTheOtherSideFromEachPointOfView) {
    BoxCollider* groundBox = Ground();
    Recorder* ground = Listen(groundBox);
    Rigidbody* ball = Ball({0, 0.5f, 0});
    auto* sphere = ball->gameObject().GetComponent<SphereCollider>();
    Recorder* onBall = Listen(ball);
    // At 6 m/s the ball covers 0.12 m a step, so the gap of 0.25 m closes within the five steps
    // below.
    ball->SetVelocity({0, -6, 0});

    Step(5);
    ASSERT_EQ(onBall->enters.size(), 1u);
    ASSERT_EQ(ground->enters.size(), 1u);
    const Collision& seenByBall = onBall->enters[0];
    EXPECT_EQ(seenByBall.collider, groundBox);
    EXPECT_EQ(seenByBall.gameObject, &groundBox->gameObject());
    // The ground has a collider but no body, and the null says so.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    // The ground stands still; the ball came down at 6 m/s plus a few steps of gravity.
    EXPECT_GT(seenByBall.relativeVelocity.y, 6.0f);
    EXPECT_LT(seenByBall.relativeVelocity.y, 6.0f + 9.81f * 5 * kStep);
    ASSERT_FALSE(seenByBall.contacts.empty());
    // The normal points towards the side that is being told: up for the ball, down for the ground.
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1.0f, 1e-3f);
    // The ball moves up to 0.14 m in a step, so the point may lie that far from the surface.
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.0f, 0.15f);
    EXPECT_EQ(seenByBall.contacts[0].thisCollider, sphere);

    const Collision& seenByGround = ground->enters[0];
    EXPECT_EQ(seenByGround.collider, sphere);
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.transform(), &ball->transform());
    EXPECT_FLOAT_EQ(seenByGround.relativeVelocity.y, -seenByBall.relativeVelocity.y);
    ASSERT_FALSE(seenByGround.contacts.empty());
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(Contacts, ChildColliderTouchReachesTheChildAndTheBodyObject) {
    Recorder* ground = Listen(Ground());
    GameObject* cart = Object("Cart", {0, 2, 0}, "Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    Recorder* onCart = cart->AddComponent<Recorder>();
    // The wheel has a collider but no body of its own, so it belongs to the body on its parent,
    // the cart.
    GameObject* wheel = world.CreateGameObject("Wheel", &cart->transform());
    wheel->SetTag("Wheel");
    wheel->transform().SetLocalPosition({0, -0.5f, 0});
    auto* wheelBox = wheel->AddComponent<BoxCollider>();
    Recorder* onWheel = wheel->AddComponent<Recorder>();

    Step(80);
    EXPECT_EQ(wheelBox->attachedRigidbody(), rb);
    EXPECT_THAT(onCart->log, ElementsAre("enter Ground"));
    EXPECT_THAT(onWheel->log, ElementsAre("enter Ground"));
    // The ground sees the body's object, and the very collider that touched.
    EXPECT_THAT(ground->log, ElementsAre("enter Cart"));
    ASSERT_EQ(ground->enters.size(), 1u);
    EXPECT_EQ(ground->enters[0].collider, wheelBox);
    // The wheel's bottom rests on the ground, the cart half a unit above it.
    EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.02f);
}

TEST_F(Contacts, PairsWithoutADynamicBodyNeverReport) {
    // The boxes overlap from x = 0 to 1 and the mover reaches into both, so the silence comes from
    // the lack of a dynamic body and not from distance.
    Recorder* a = Listen(Box({0, 0, 0}, {2, 2, 2}, "A"));
    Recorder* b = Listen(Box({1, 0, 0}, {2, 2, 2}, "B"));
    GameObject* mover = Object("Mover", {0, 0.5f, 0}, "Mover");
    mover->AddComponent<BoxCollider>();
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Recorder* onMover = mover->AddComponent<Recorder>();
    Step(10);
    EXPECT_THAT(a->log, IsEmpty());
    EXPECT_THAT(b->log, IsEmpty());
    EXPECT_THAT(onMover->log, IsEmpty());
}

TEST_F(Contacts, ACallbackMayChangeTheVelocityOfWhatItHit) {
    Ground();
    Rigidbody* ball = Ball({0, 1, 0});
    // The new velocity must survive the rest of the step. If the contact overwrote it, the ball
    // would stay near the ground and not get above 2.
    Listen(ball)->onEnter = [ball](Collision&) { ball->SetVelocity({0, 10, 0}); };
    Step(40);
    EXPECT_GT(ball->transform().position().y, 2.0f);
}

TEST_F(Contacts, DisablingAColliderWhileTouchingSendsExitToTheOtherSideOnly) {
    BoxCollider* groundBox = Ground();
    Recorder* ground = Listen(groundBox);
    Rigidbody* ball = Ball({0, 0.3f, 0});
    Recorder* onBall = Listen(ball);
    Step(30);
    ASSERT_THAT(onBall->log, ElementsAre("enter Ground"));

    // The collider goes while its object stays active, so the ground's recorder could still hear
    // an exit; the check below shows that it gets none.
    groundBox->SetEnabled(false);
    Step();
    EXPECT_THAT(onBall->log, ElementsAre("enter Ground", "exit Ground"));
    EXPECT_THAT(ground->log, ElementsAre("enter Ball"));
    Step(30);
    // Free fall over 30 steps, 0.6 s, is about 1.8 m, which leaves the ball well below the old
    // surface.
    EXPECT_LT(ball->transform().position().y, -0.5f) << "a disabled collider holds nothing up";
}

TEST_F(Contacts, DeactivatingATouchingObjectSendsExitToTheOtherSide) {
    Recorder* ground = Listen(Ground());
    Rigidbody* ball = Ball({0, 0.3f, 0});
    Step(30);
    ASSERT_THAT(ground->log, ElementsAre("enter Ball"));
    ball->gameObject().SetActive(false);
    // The ground hears of the exit in the step after the ball is switched off.
    Step();
    EXPECT_THAT(ground->log, ElementsAre("enter Ball", "exit Ball"));
}

// One way of destroying an object from inside its own collision callback. The name becomes the
// last part of the test's name.
struct DestroyCase {
    const char* name;
    bool destroyOther;  // the ball destroys the ground, else itself
    bool immediate;
};

class DestroyInCallback : public Contacts, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInCallback, IsSafeAndTheSurvivorHearsTheExit) {
    const DestroyCase c = GetParam();
    Recorder* ground = Listen(Ground());
    Rigidbody* ball = Ball({0, 0.6f, 0});
    Recorder* onBall = Listen(ball);
    // The callback sits on the ball in every case; only the object it destroys changes.
    GameObject* victim = c.destroyOther ? &ground->gameObject() : &ball->gameObject();
    // A Ref turns empty when its target is destroyed, so the checks after the run can ask whether
    // it is still there, which a plain pointer cannot tell.
    Ref<Recorder> survivor = c.destroyOther ? onBall : ground;
    Ref<Rigidbody> ballRef = ball;
    // Captures the locals by reference, which holds because the frames run inside this test.
    onBall->onEnter = [&](Collision&) {
        if (c.immediate)
            world.DestroyImmediate(victim);
        else
            world.Destroy(victim);
    };

    world.RunFrames(30);  // through the frame loop, so deferred destroys happen
    ASSERT_TRUE(survivor);
    const std::string otherTag = c.destroyOther ? "Ground" : "Ball";
    EXPECT_EQ(survivor->Count("enter " + otherTag), 1);
    // The exit must come exactly once, whether the victim goes at once or at the end of the frame.
    EXPECT_EQ(survivor->Count("exit " + otherTag), 1);
    if (c.destroyOther) {
        EXPECT_LT(ballRef->transform().position().y, -1.0f) << "the ground is gone, the ball falls";
    } else {
        EXPECT_FALSE(ballRef);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyInCallback,
                         ::testing::Values(DestroyCase{"OtherLater", true, false},
                                           DestroyCase{"OtherNow", true, true},
                                           DestroyCase{"SelfLater", false, false},
                                           DestroyCase{"SelfNow", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, BallsThatDestroyEachOtherOnContactLeaveNothingBehind) {
    Rigidbody* a = Ball({-1, 0, 0}, 0.25f, nullptr, "A");
    Rigidbody* b = Ball({1, 0, 0}, 0.25f, nullptr, "B");
    a->SetUseGravity(false);
    b->SetUseGravity(false);
    // The surfaces are 1.5 m apart and close at 10 m/s, so they meet after 0.15 s, within the 20
    // steps below.
    a->SetVelocity({5, 0, 0});
    b->SetVelocity({-5, 0, 0});
    for (Rigidbody* rb : {a, b}) {
        Recorder* r = Listen(rb);
        // Takes r by value, since the loop variable is gone by the time the callback runs.
        r->onEnter = [this, r](Collision& c) {
            world.DestroyImmediate(&r->gameObject());
            // The other ball may already have been destroyed, and then it must not be destroyed
            // again.
            if (!c.gameObject->IsDestroyed()) world.DestroyImmediate(c.gameObject);
        };
    }
    Step(20);
    world.RunFrames(3);
    EXPECT_TRUE(world.roots().empty());
    // The physics world must let go of its bodies and colliders too, not just the scene of its
    // objects.
    EXPECT_EQ(world.physics().bodyCount(), 0);
    EXPECT_EQ(world.physics().colliderCount(), 0);
}

// The world keeps only a small pool of contact records ready; a pile of bodies needs many more
// at once, and each must still land, be told, and rest on the ground.
TEST_F(Contacts, HundredsOfSimultaneousContactsAllLandAndRest) {
    Recorder* ground = Listen(Ground());
    std::vector<Rigidbody*> balls;
    // Makes 20 * 15 = 300 balls, 1 m apart with a radius of 0.25, so neighbours do not touch and
    // each ball meets just the ground. They start at one height and so land together.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 15; ++z)
            balls.push_back(Ball({float(x) - 9.5f, 0.5f, float(z) - 7.0f}));
    Step(60);
    // One entry for each ball: fewer means lost contacts, more means repeated ones.
    EXPECT_EQ(ground->Count("enter Ball"), int(balls.size()));
    for (Rigidbody* b : balls) {
        // Rest height is the radius; a ball whose contact was dropped would have fallen through
        // and lie far below.
        EXPECT_NEAR(b->transform().position().y, 0.25f, 0.03f);
        EXPECT_LT(glm::length(b->velocity()), 0.05f);
    }
}

}  // namespace
}  // namespace engine::test

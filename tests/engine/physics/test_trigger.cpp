#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Triggers : public PhysicsTest {
  protected:
    // A 2 x 2 x 2 trigger box at the origin.
    BoxCollider* Zone() {
        BoxCollider* zone = Box({0, 0, 0}, {2, 2, 2}, "Zone");
        zone->SetIsTrigger(true);
        return zone;
    }
    // A gravity-free ball of radius 0.5 flying along z at height y, offset x.
    Rigidbody* Flyer(float x, float y) {
        Rigidbody* ball = Ball({x, y, -4}, 0.5f);
        ball->SetUseGravity(false);
        ball->SetVelocity({0, 0, 5});
        return ball;
    }
};

struct PassCase {
    const char* name;
    float x, y;
    bool touches;
};

class TriggerPass : public Triggers, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EnterAndExitFireOnceEachOnlyWhenTheShapesMeet) {
    const PassCase c = GetParam();
    Recorder* zone = Zone()->gameObject().AddComponent<Recorder>();
    Rigidbody* ball = Flyer(c.x, c.y);
    Recorder* onBall = ball->gameObject().AddComponent<Recorder>();
    Step(100);  // from z = -4 to z = +6
    ASSERT_GT(ball->transform().position().z, 5.0f);
    if (c.touches) {
        EXPECT_THAT(zone->log, ElementsAre("trigger-enter Ball", "trigger-exit Ball"));
        EXPECT_THAT(onBall->log, ElementsAre("trigger-enter Zone", "trigger-exit Zone"));
    } else {
        EXPECT_THAT(zone->log, IsEmpty());
        EXPECT_THAT(onBall->log, IsEmpty());
    }
    // A trigger never pushes back.
    EXPECT_FLOAT_EQ(ball->velocity().z, 5.0f);
    EXPECT_FLOAT_EQ(ball->velocity().x, 0.0f);
}

// The box's edge along z runs through x = y = 1; the ball's radius is 0.5. At
// 1.4 the bounding boxes overlap but the shapes stay 0.07 apart.
INSTANTIATE_TEST_SUITE_P(Paths, TriggerPass,
                         ::testing::Values(PassCase{"Through", 0, 0, true},
                                           PassCase{"GrazesTheEdge", 1.3f, 1.3f, true},
                                           PassCase{"PassesTheEdge", 1.4f, 1.4f, false},
                                           PassCase{"FarOutside", 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PartnerCase {
    const char* name;
    bool triggerKinematic;  // the trigger rides a kinematic body, else it is static
    bool otherBody;         // the other collider has a kinematic body, else it is static
    bool reports;
};

class TriggerPartners : public Triggers, public ::testing::WithParamInterface<PartnerCase> {};

TEST_P(TriggerPartners, NeedABodyOnAtLeastOneSide) {
    const PartnerCase c = GetParam();
    BoxCollider* zone = Zone();
    if (c.triggerKinematic) zone->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    Recorder* onZone = zone->gameObject().AddComponent<Recorder>();
    BoxCollider* other = Box({3, 0, 0}, {1, 1, 1}, "Crate");
    if (c.otherBody) other->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step();
    other->transform().SetPosition({0.5f, 0, 0});  // moved in by game code
    Step();
    if (c.reports)
        EXPECT_THAT(onZone->log, ElementsAre("trigger-enter Crate"));
    else
        EXPECT_THAT(onZone->log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPartners,
                         ::testing::Values(PartnerCase{"StaticAndStatic", false, false, false},
                                           PartnerCase{"StaticAndKinematic", false, true, true},
                                           PartnerCase{"KinematicAndStatic", true, false, true},
                                           PartnerCase{"KinematicAndKinematic", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tiles move their zones onto a ball that lies still: the zone must hear it at its new place
// even though no body moved into it, and nothing once it has moved away again.
TEST_F(Triggers, AStaticTriggerMovedOntoAStillBodyHearsIt) {
    Recorder* zone = Zone()->gameObject().AddComponent<Recorder>();
    Rigidbody* ball = Ball({40, 0, 0}, 0.5f);
    ball->SetUseGravity(false);
    Step(60);  // long enough for the ball to fall asleep
    EXPECT_THAT(zone->log, IsEmpty());
    zone->transform().SetPosition({40, 0, 0});
    Step();
    EXPECT_THAT(zone->log, ElementsAre("trigger-enter Ball"));
    zone->transform().SetPosition({-40, 0, 0});
    Step();
    EXPECT_THAT(zone->log, ElementsAre("trigger-enter Ball", "trigger-exit Ball"));
}

TEST_F(Triggers, ATriggerRidingABodyReportsOthersButNotItsOwnBody) {
    GameObject* cart = Object("Cart", {0, 3, 0}, "Cart");
    cart->AddComponent<BoxCollider>();
    cart->AddComponent<Rigidbody>();
    Recorder* onCart = cart->AddComponent<Recorder>();
    GameObject* sensor = world.CreateGameObject("Sensor", &cart->transform());
    sensor->SetTag("Sensor");
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetSize({3, 3, 3});  // encloses the cart's own box
    sensorBox->SetIsTrigger(true);
    Recorder* onSensor = sensor->AddComponent<Recorder>();
    BoxCollider* ground = Ground();
    Recorder* onGround = ground->gameObject().AddComponent<Recorder>();

    Step(5);
    EXPECT_THAT(onSensor->log, IsEmpty()) << "the sensor overlaps its own body from the start";
    Step(60);  // the cart falls; the sensor reaches the ground before the cart does
    EXPECT_EQ(sensorBox->attachedRigidbody(), cart->GetComponent<Rigidbody>());
    EXPECT_EQ(onSensor->Count("trigger-enter Ground"), 1);
    EXPECT_EQ(onGround->Count("trigger-enter Sensor"), 1);
    // The body's object hears its child trigger too, and its own landing.
    EXPECT_EQ(onCart->Count("trigger-enter Ground"), 1);
    EXPECT_EQ(onCart->Count("enter Ground"), 1);
    // The trigger does not hold the cart up: its box rests on the ground.
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Triggers, DestroyingTheVisitorInsideEnterIsSafeAndTheZoneHearsItLeave) {
    BoxCollider* zone = Zone();
    Recorder* onZone = zone->gameObject().AddComponent<Recorder>();
    Rigidbody* coin = Flyer(0, 0);
    Ref<Rigidbody> coinRef = coin;
    onZone->onTriggerEnter = [this](Collider& other) { world.Destroy(&other.gameObject()); };
    world.RunFrames(60);
    EXPECT_FALSE(coinRef);
    EXPECT_THAT(onZone->log, ElementsAre("trigger-enter Ball", "trigger-exit Ball"));
}

// One side's first listener makes the other side go at once, while the step's events about
// it are still being handed out (to its own second listener, and to the side that went).
// Only a sanitizer build sees a read of freed memory here; a normal build reads stale bytes.
TEST_F(Triggers, LosingTheOtherSideAtOnceInsideEnterIsSafe) {
    struct Loss {
        const char* name;
        std::function<void(World&, Collider&)> lose;
    };
    const Loss losses[] = {
        {"destroyed at once", [](World& w, Collider& c) { w.DestroyImmediate(&c.gameObject()); }},
        {"deactivated", [](World&, Collider& c) { c.gameObject().SetActive(false); }},
        {"collider disabled", [](World&, Collider& c) { c.SetEnabled(false); }},
    };
    for (bool zoneActs : {true, false}) {
        for (const Loss& loss : losses) {
            SCOPED_TRACE(::testing::Message()
                         << (zoneActs ? "the zone loses the ball: " : "the ball loses the zone: ")
                         << loss.name);
            BoxCollider* zone = Zone();
            Rigidbody* ball = Flyer(0, 0);
            GameObject* actor = zoneActs ? &zone->gameObject() : &ball->gameObject();
            GameObject* lost = zoneActs ? &ball->gameObject() : &zone->gameObject();
            Recorder* first = actor->AddComponent<Recorder>();
            Recorder* second = actor->AddComponent<Recorder>();
            lost->AddComponent<Recorder>();
            Ref<GameObject> lostRef = lost;
            first->onTriggerEnter = [&](Collider& other) { loss.lose(world, other); };
            Step(100);
            const std::string other = zoneActs ? "Ball" : "Zone";
            EXPECT_THAT(first->log, ElementsAre("trigger-enter " + other, "trigger-exit " + other));
            EXPECT_THAT(second->log, ElementsAre("trigger-enter " + other, "trigger-exit " + other));
            world.DestroyImmediate(actor);
            if (lostRef) world.DestroyImmediate(lostRef.get());
            Step(1);
        }
    }
}

TEST_F(Triggers, DisablingTheTriggerWhileInsideTellsTheVisitorOnce) {
    BoxCollider* zone = Zone();
    Rigidbody* ball = Ball({0, 0, 0}, 0.5f);
    ball->SetUseGravity(false);
    Recorder* onBall = ball->gameObject().AddComponent<Recorder>();
    Step(3);
    ASSERT_THAT(onBall->log, ElementsAre("trigger-enter Zone"));
    zone->SetEnabled(false);
    Step(3);
    EXPECT_THAT(onBall->log, ElementsAre("trigger-enter Zone", "trigger-exit Zone"));
    zone->SetEnabled(true);
    Step(3);
    EXPECT_THAT(onBall->log, ElementsAre("trigger-enter Zone", "trigger-exit Zone", "trigger-enter Zone"));
}

TEST_F(Triggers, TurningASolidIntoATriggerLetsTheBallThrough) {
    BoxCollider* ground = Ground();
    Rigidbody* ball = Ball({0, 0.3f, 0});
    Step(20);
    ASSERT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
    ground->SetIsTrigger(true);
    Step(30);
    EXPECT_LT(ball->transform().position().y, -0.5f);
}

}  // namespace
}  // namespace engine::test

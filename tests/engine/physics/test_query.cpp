/*
 * Checks sphere overlap queries and raycasts against one fixed scene of boxes, a sphere, a
 * capsule, a trigger and a ball, placed at known distances from the origin. Queries mostly start
 * at the origin, so the expected hits follow from comparing a radius or ray length with those
 * distances. Results are compared by tag, which is how a collider is recognised here. Other tests
 * alter the scene first, to cover layers, compound bodies and changes made without a physics step.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <algorithm>

namespace engine::test {
namespace {

using ::testing::UnorderedElementsAreArray;

class Queries : public PhysicsTest {
  protected:
    void SetUp() override {
        // Nearest surface of each, seen from the origin:
        Box({3, 0, 0}, {1, 1, 1}, "Box");     // face at 2.5
        // Spans 1 to 3 in x and y, so the rays along the x and y axes pass it by.
        Box({2, 2, 0}, {2, 2, 2}, "Corner");  // corner (1, 1, 0) at 1.414
        auto* s = Object("Sphere", {0, 0, 4}, "Sphere")->AddComponent<SphereCollider>();
        s->SetRadius(1);  // surface at 3
        auto* cap = Object("Capsule", {0, -3, 0}, "Capsule")->AddComponent<CapsuleCollider>();
        cap->SetRadius(0.5f);
        cap->SetHeight(3);
        // Upright, the capsule would reach up to y = -1.5 and turn up in the 1.6 query, which must
        // not find it.
        cap->SetDirection(0);                             // lying along x: side at 2.5 below
        auto* t = Box({-2, 0, 0}, {1, 1, 1}, "Trigger");  // face at 1.5
        t->SetIsTrigger(true);
        // The ball has a rigidbody, unlike the box the raycast test hits. Gravity is off so that
        // it would hold its place if stepped.
        Ball({0, 6, 0}, 0.5f, nullptr, "Ball")->SetUseGravity(false);  // surface at 5.5
    }

    // Keeps duplicates, so a collider reported twice fails the comparison.
    std::vector<std::string> Tags(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->gameObject().tag());
        return out;
    }
};

struct OverlapCase {
    float radius;
    std::vector<std::string> found;
};

class OverlapSphere : public Queries, public ::testing::WithParamInterface<OverlapCase> {};

// The radii fall between surface distances: 1.45 reaches the corner at 1.414 but not the trigger
// at 1.5. The order of results is left open.
TEST_P(OverlapSphere, FindsExactlyTheShapesItTouches) {
    EXPECT_THAT(Tags(Physics::OverlapSphere({0, 0, 0}, GetParam().radius)),
                UnorderedElementsAreArray(GetParam().found));
}

// At 1.3 the query's bounds overlap the corner box's; its shape does not.
INSTANTIATE_TEST_SUITE_P(
    Radii, OverlapSphere,
    ::testing::Values(OverlapCase{1.3f, {}}, OverlapCase{1.45f, {"Corner"}},
                      OverlapCase{1.6f, {"Corner", "Trigger"}},
                      OverlapCase{2.6f, {"Corner", "Trigger", "Box", "Capsule"}},
                      OverlapCase{3.1f, {"Corner", "Trigger", "Box", "Capsule", "Sphere"}},
                      OverlapCase{5.6f, {"Corner", "Trigger", "Box", "Capsule", "Sphere", "Ball"}}));

TEST_F(Queries, OverlapSphereCanSkipTriggersAndLayers) {
    EXPECT_THAT(
        Tags(Physics::OverlapSphere({0, 0, 0}, 2.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        UnorderedElementsAreArray({"Corner", "Box", "Capsule"}));
    world.Find("Box")->layer = 5;
    // The mask has a bit per layer to include, so ~(1 << 5) drops layer 5 alone and 1 << 5 keeps
    // nothing else.
    EXPECT_THAT(Tags(Physics::OverlapSphere({0, 0, 0}, 2.6f, ~(1 << 5))),
                UnorderedElementsAreArray({"Corner", "Trigger", "Capsule"}));
    EXPECT_THAT(Tags(Physics::OverlapSphere({0, 0, 0}, 2.6f, 1 << 5)), UnorderedElementsAreArray({"Box"}));
}

TEST_F(Queries, OverlapSphereSeesMovesAndNewCollidersWithoutAStep) {
    // No Step() follows, so the query itself has to account for the moved box and the new one.
    world.Find("Box")->transform().SetPosition({0, 0, 0});
    Box({0, 0.7f, 0}, {0.5f, 0.5f, 0.5f}, "New");  // bottom at 0.45
    EXPECT_THAT(Tags(Physics::OverlapSphere({0, 0, 0}, 0.5f)), UnorderedElementsAreArray({"Box", "New"}));
}

TEST_F(Queries, OverlapSphereNamesTheChildColliderOfACompound) {
    GameObject* cart = Object("Cart", {10, 0, 0}, "Cart");
    cart->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* part = world.CreateGameObject("Part", &cart->transform());
        part->SetTag(x < 0 ? "Left" : "Right");
        part->transform().SetLocalPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    // The right part spans x = 10.5 to 11.5 and this sphere reaches down to 11.3. The next one,
    // from 9.4 to 10.6, cuts into both parts, and each must be listed although they share a body.
    EXPECT_THAT(Tags(Physics::OverlapSphere({11.8f, 0, 0}, 0.5f)), UnorderedElementsAreArray({"Right"}));
    EXPECT_THAT(Tags(Physics::OverlapSphere({10, 0, 0}, 0.6f)), UnorderedElementsAreArray({"Left", "Right"}));
}

TEST_F(Queries, OverlapSphereRejectsNonsense) {
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
    // A radius of 10 would take in the whole scene, so an empty result can only come from the NaN
    // centre.
    EXPECT_TRUE(Physics::OverlapSphere({std::nanf(""), 0, 0}, 10).empty());
}

TEST_F(Queries, RaycastReturnsTheNearestHitWithinReach) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().tag(), "Box");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.4f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 2, 0}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.collider->gameObject().tag(), "Ball");
    // Distance is in world units whatever the direction's length: 5.5 and not 2.75 for a direction
    // of length 2.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NE(hit.rigidbody(), nullptr);
    // A zero direction counts as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(Queries, RaycastHitsTriggersUnlessToldNot) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().tag(), "Trigger");
    // Nothing else lies along -x, so skipping the trigger leaves no hit at all.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit, 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace engine::test

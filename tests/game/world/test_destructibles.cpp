// The destructible items and interaction objects on the tiles: a ball entry breaks and pays,
// and the tile's leap forward brings them back whole.
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/ball/CameraRig.h"
#include "game/world/DestructPlacement.h"
#include "game/world/DestructPool.h"
#include "game/world/DestructableItem.h"
#include "game/world/InteractionObject.h"
#include "game/world/ParticleManager.h"
#include "tests/game/ball/FlightFixture.h"

namespace {

using flighttest::FlightFixture;

// Each test starts with one tile whose smashables were just reset, a probe parked far off and
// money level 1. Contacts come from moving the probe by hand instead of from a throw, so a test
// decides exactly how many entries happen and where.
class Destructibles : public FlightFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first: the next line already reads rm and its list of tiles.
        FlightFixture::SetUp();
        tile = rm->environment[2].get();
        ASSERT_NE(tile, nullptr);
        // The ground things of a tile are there only now and then: here, always.
        std::vector<lt::DestructPlacement*> places;
        // The true includes inactive objects, so a placement that happens to be hidden on this
        // pass gets the settings below as well.
        tile->GetComponentsInChildren(places, true);
        for (auto* p : places) {
            p->chance = 1.0f;
            p->minWorldZ = -1e9f;
        }
        // The placements are changed before this leap so that the reactivated tile is laid out
        // under the new settings.
        Leap();
        item = tile->GetComponentInChildren<lt::DestructableItem>(true);
        pool = tile->GetComponentInChildren<lt::DestructPool>(true);
        io = tile->GetComponentInChildren<lt::InteractionObject>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests use these three
        // pointers without checking them again.
        ASSERT_TRUE(item && pool && io);
        // A stand-in for the ball that the test moves by hand: a kinematic sphere tagged "Ball".
        probe = Object("Probe");
        probe->SetTag("Ball");
        auto* body = probe->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the probe stays exactly where SetPosition puts it,
        // whatever it touches; the effect test compares positions to 1e-4 and depends on that.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        probe->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        Away();
        MoneyLevel(1);  // a multiplier of 1.1: 750 a smash
    }
    // Ends any contact by moving the probe far outside the tile's things. The two frames let
    // physics notice the separation; without it a following Into would be a continued overlap and
    // not a new entry.
    void Away() {
        probe->transform().SetPosition({500, 500, 500});
        Frames(2);
    }
    // Into the volume of a component's object (its trigger is centred a little up).
    void Into(engine::Component* c, engine::Vector3 offset) {
        // The offset is added along the world axes and the probe jumps there without sweeping
        // through anything on the way. The frames after it let the contact be handled before the
        // caller reads a counter.
        probe->transform().SetPosition(c->transform().position() + offset);
        Frames(2);
    }
    // The tile leaps forward the way its zone moves it.
    void Leap() {
        // Only the off and on again is reproduced, not the change of position: the reset these
        // tests look at hangs on the activation. The frame afterwards lets the world catch up
        // before anything is checked.
        tile->SetActive(false);
        tile->SetActive(true);
        Frames(1);
    }
    engine::GameObject* tile = nullptr;
    engine::GameObject* probe = nullptr;
    lt::DestructableItem* item = nullptr;
    lt::DestructPool* pool = nullptr;
    lt::InteractionObject* io = nullptr;
};

// Both constants are offsets for Into, measured from the component's own object, and not points in
// the world.
const engine::Vector3 kItemCentre{3.5f, 1.5f, 0};
const engine::Vector3 kBoardCentre{0, 2, 0};

TEST_F(Destructibles, AnItemBreaksPaysAndCountsEveryEntryUntilItsTileComesBack) {
    // The profile's totals are compared as differences from these starting values, while moneyHit
    // is compared as it stands and so has to begin at zero.
    const int money = gm->Money(), hits = gm->HitCount(), daily = gm->DailyHitCount();
    engine::GameObject* whole = item->wholePiece.get();
    engine::GameObject* pieces = item->pieceParent.get();
    ASSERT_TRUE(whole->activeSelf());
    ASSERT_FALSE(pieces->activeSelf());

    Into(item, kItemCentre);
    EXPECT_EQ(item->contacts, 1);
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(pieces->activeSelf());
    // 1.1 is paid as 1 x 750.
    EXPECT_EQ(gm->moneyHit(), 750);
    EXPECT_EQ(gm->Money(), money + 750);
    EXPECT_EQ(gm->HitCount(), hits + 1);

    // Broken, but not used up: a second entry before the tile resets pays and counts again.
    Away();
    // The Away before this makes it a second entry: two entries at 750 give 1500, and both hit
    // counters rise by 2.
    Into(item, kItemCentre);
    EXPECT_EQ(item->contacts, 2);
    EXPECT_EQ(gm->moneyHit(), 1500);
    EXPECT_EQ(gm->Money(), money + 1500);
    EXPECT_EQ(gm->HitCount(), hits + 2);
    EXPECT_EQ(gm->DailyHitCount(), daily + 2);
    // Loading the profile afresh shows that the hits and the money were saved, and not merely held
    // by the game manager.
    const lt::UserData saved = lt::UserData::Load();
    EXPECT_EQ(saved.hitCount, hits + 2);
    EXPECT_EQ(saved.money, money + 1500);
}

TEST_F(Destructibles, ASmashMovesTheOneDestructionEffectAndExplodesWhereTheBallIs) {
    // The particle manager is built here, before the first smash, because the smash places its
    // effects through it.
    auto* pm = lt::BuildParticleManager(world)->GetComponent<lt::ParticleManager>();
    Into(item, kItemCentre);
    ASSERT_TRUE(pm->explodeDestruction);
    ASSERT_TRUE(pm->explode);
    const engine::Vector3 ballAt = probe->transform().position();
    EXPECT_LT(glm::distance(pm->explodeDestruction->transform().position(), ballAt), 1e-4f);
    EXPECT_LT(glm::distance(pm->explode->transform().position(), ballAt), 1e-4f);
    engine::GameObject* destruction = pm->explodeDestruction.get();
    engine::GameObject* firstExplosion = pm->explode.get();

    Away();
    // Half a unit higher than the first entry, so an effect left behind at the old spot would miss
    // the 1e-4 tolerance below.
    Into(item, kItemCentre + engine::Vector3(0, 0.5f, 0));
    EXPECT_EQ(pm->explodeDestruction.get(), destruction) << "one destruction effect, moved";
    EXPECT_NE(pm->explode.get(), firstExplosion) << "a new explosion each smash";
    EXPECT_LT(glm::distance(destruction->transform().position(), probe->transform().position()), 1e-4f);
}

TEST_F(Destructibles, TheTilesLeapBringsTheItemBackWhole) {
    // Local positions, so that the comparison is against the pieces' parent and does not depend on
    // where the tile stands.
    std::vector<engine::Vector3> start;
    for (auto& p : pool->pieces)
        start.push_back(p->transform().localPosition());
    Into(item, kItemCentre);
    Away();
    Seconds(1.0);  // the loose crates tumble away
    // One piece shifted by more than 0.05 is enough. Without this check the test could pass on
    // crates that had never left their places.
    bool moved = false;
    for (size_t i = 0; i < start.size(); ++i)
        moved = moved || glm::length(pool->pieces[i]->transform().localPosition() - start[i]) > 0.05f;
    EXPECT_TRUE(moved);

    Leap();
    // The flag is true on an item that has just been made whole, so it must not be read as meaning
    // broken.
    EXPECT_TRUE(item->isHit);
    EXPECT_TRUE(item->wholePiece->activeSelf());
    EXPECT_FALSE(item->pieceParent->activeSelf());
    for (size_t i = 0; i < start.size(); ++i) {
        const engine::Vector3 p = pool->pieces[i]->transform().localPosition();
        EXPECT_NEAR(glm::length(p - start[i]), 0.0f, 1e-4f) << "piece " << i;
    }
    EXPECT_NEAR(glm::length(item->transform().localPosition()), 0.0f, 1e-6f);
}

TEST_F(Destructibles, AnActivationBeforeStartUpDoesNotReset) {
    // The pool is put together by hand, and no frame runs between EndBuild and the first toggle,
    // which keeps its start-up pending.
    world.BeginBuild();
    engine::GameObject* obj = Object("Fresh");
    engine::GameObject* whole = Object("whole", &obj->transform());
    engine::GameObject* pieces = Object("pieces", &obj->transform());
    auto* fresh = obj->AddComponent<lt::DestructPool>();
    fresh->wholePiece = whole;
    fresh->piecesParent = pieces;
    world.EndBuild();
    // Shown pieces and a hidden whole, toggled before any frame ran the start-up.
    whole->SetActive(false);
    obj->SetActive(false);
    obj->SetActive(true);
    // The whole is hidden and the pieces are shown, the reverse of what a reset leaves, so a reset
    // that came too early would flip both checks below.
    EXPECT_TRUE(fresh->FirstStart);
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(pieces->activeSelf());
    // A single frame runs the start-up and clears FirstStart; the same toggle as before now does
    // reset.
    Frames(1);
    EXPECT_FALSE(fresh->FirstStart);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_TRUE(whole->activeSelf());
    EXPECT_FALSE(pieces->activeSelf());
}

TEST_F(Destructibles, AnInteractionObjectPaysWithoutAHitAndReappearsWithItsTile) {
    const int money = gm->Money(), hits = gm->HitCount();
    // Replaces the level 1 of SetUp. The payment is 2 x 750 = 1500; rounding 2.5 upwards would
    // give 3 x 750 = 2250 and fail.
    MoneyLevel(15);  // a multiplier of 2.5, which halves to even: 2
    ASSERT_TRUE(io->child->activeSelf());
    Into(io, kBoardCentre);
    EXPECT_EQ(io->contacts, 1);
    EXPECT_FALSE(io->child->activeSelf());
    EXPECT_EQ(gm->moneyHit(), 1500);
    EXPECT_EQ(gm->Money(), money + 1500);
    // Boards pay money but leave the hit counter alone, unlike the items.
    EXPECT_EQ(gm->HitCount(), hits);
    Away();
    Leap();
    Frames(1);
    EXPECT_TRUE(io->child->activeSelf());
}

TEST_F(Destructibles, AnythingButTheBallPassesUntouched) {
    // The moves are the same ones that pay in the tests above, so the tag is the only difference.
    probe->SetTag("Untagged");
    Into(item, kItemCentre);
    Into(io, kBoardCentre);
    EXPECT_EQ(item->contacts, 0);
    EXPECT_EQ(io->contacts, 0);
    EXPECT_TRUE(item->wholePiece->activeSelf());
    EXPECT_EQ(gm->moneyHit(), 0);
}

// The zone's own list has to hold the very object that the search through the tile's children
// finds, and nothing else.
TEST_F(Destructibles, TheTilesZoneListsItsInteractionObjects) {
    auto* zone = tile->GetComponent<lt::ClearZone>();
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->interact.size(), 1u);
    EXPECT_EQ(zone->interact[0].get(), io);
}

}  // namespace

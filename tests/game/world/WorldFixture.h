#pragma once
// A headless world with the world prefabs registered, a resource manager that does not
// boot the interface, the check zone, and helpers to create the world and throw the ball.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/ball/Ball.h"
#include "game/content/ResourceManager.h"
#include "game/content/prefabs/WorldPrefabs.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"
#include "game/world/Zones.h"
#include "tests/support/TestWorld.h"

namespace worldtest {

class WorldFixture : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        ForgetSingletonsOfEarlierWorlds();
        gm = lt::GameManager::Instance();
        lt::RegisterWorldPrefabs(world.resources());
        world.BeginBuild();
        auto* holder = Object("ResourceManager");
        rm = holder->AddComponent<lt::ResourceManager>();
        rm->bootOnStart = false;
        world.EndBuild();
        checkZone = lt::BuildCheckZone(world);
    }

    // The singleton accessor keys its state on the world's address, and a test's world often
    // takes the address of the previous test's: asking once while another world is current
    // makes each accessor start afresh for ours.
    static void ForgetSingletonsOfEarlierWorlds() {
        engine::World other;
        (void)lt::GameManager::applicationIsQuitting();
        (void)lt::UIManager::applicationIsQuitting();
        (void)lt::AudioManager::applicationIsQuitting();
    }

    // Runs PreLoad to its end (it polls once per physics step per resource).
    void Boot() {
        rm->StartCoroutine(rm->PreLoad());
        for (int i = 0; i < 300 && !rm->preloadDone; ++i)
            Frames(1);
        ASSERT_TRUE(rm->preloadDone);
    }

    lt::Ball* ball() const { return rm->_ball.get(); }

    // The profile's money level, and the coin multiplier the game derives from it.
    void MoneyLevel(int level) {
        gm->SetMoneyLevel(level);
        gm->ComputeDerivedValues();
    }

    // Shows and launches the ball as the release event does, then plays until it stops
    // (or maxSeconds of game time pass).
    void ThrowAndWait(float totalPower, double maxSeconds = 90.0) {
        gm->SetThrowPower(totalPower);
        ball()->SetActive(true);
        ball()->BallThrow();
        for (int i = 0; i < static_cast<int>(maxSeconds * 30) && ball()->stopSequences == 0; ++i)
            Frames(1);
    }

    lt::GameManager* gm = nullptr;
    lt::ResourceManager* rm = nullptr;
    engine::GameObject* checkZone = nullptr;
};

}  // namespace worldtest

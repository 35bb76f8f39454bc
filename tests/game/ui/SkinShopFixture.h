/*
 * Sets up a skin shop test in two stages. SetUp builds the world, the two models and the catalogue
 * and keeps pointers to them; Open then writes a profile, reloads it and fills the shop from it. A
 * test calls Open before it asks for a row or the states, because both read the shop's list.
 * ExpectWearing looks at the thrower's ball and the flying ball together, so a skin change that
 * reached just one of them shows up.
 */
#pragma once
// The skin shop over a small catalogue of six skins (prices 0, 10, 20, 30, 40, 50; skin 4 locked
// until level 5; skins 3 and 5 seasonal), with the real thrower and ball to wear them, the HUD's
// shop badge and the effects manager.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraRig.h"
#include "game/content/EventManager.h"
#include "game/content/ResourceManager.h"
#include "game/content/SkinBall.h"
#include "game/content/prefabs/BallLooks.h"
#include "game/content/prefabs/WorldPrefabs.h"
#include "game/ui/SkinList.h"
#include "game/ui/UISkin.h"
#include "game/world/ParticleManager.h"
#include "game/world/Player.h"
#include "tests/game/ui/UiFixture.h"

namespace skintest {

using STATEBUTTON = lt::SkinList::STATEBUTTON;

// The index k feeds the ball paths, icons and particle name alike, so skin 2 costs 20 and carries
// icon2, grey2 and bounce2.
inline std::vector<lt::SkinProperty> SixSkins() {
    std::vector<lt::SkinProperty> out;
    const int prices[] = {0, 10, 20, 30, 40, 50};
    for (int k = 0; k < 6; ++k) {
        lt::SkinProperty p;
        p.SetName("Skin " + std::to_string(k));
        p.SetBall(lt::BallSkinPath(k));
        p.SetPlayerBall(lt::HandBallSkinPath(k));
        p.SetPrice(prices[k]);
        p.SetIcon("icon" + std::to_string(k));
        p.SetGrayscaleIcon("grey" + std::to_string(k));
        p.SetBounceParticleName("bounce" + std::to_string(k));
        p.SetUnlockAt(k == 4 ? 5 : 1);
        p.SetIsChristmas(k == 3 || k == 5);
        out.push_back(p);
    }
    return out;
}

class SkinShop : public uitest::UiTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because hud, ui and gm, used further down, are created there.
        uitest::UiTest::SetUp();
        (void)lt::EventManager::applicationIsQuitting();
        lt::RegisterWorldPrefabs(world.resources());
        world.BeginBuild();
        rm = Object("ResourceManager")->AddComponent<lt::ResourceManager>();
        // Cleared before EndBuild, so the flag is already off when the build closes.
        rm->bootOnStart = false;
        world.EndBuild();
        auto& res = world.resources();
        engine::GameObject* player = res.Instantiate(res.Load("Prefabs/Player/Player"));
        engine::GameObject* ball = res.Instantiate(res.Load("Prefabs/Player/ParentBall"));
        rm->ply = player->GetComponent<lt::Player>();
        rm->_ball = ball->GetComponentInChildren<lt::Ball>(true);
        rm->skinBall = lt::BuildSkinCatalogue(world, SixSkins());
        lt::BuildParticleManager(world);
        badge = engine::UI::CreateObject(hud, "shopNotif");
        ui->igui->shopNotif = badge;
        shop = ui->UISkinGO->GetComponent<lt::UISkin>();
        ui->skinScript = shop;
        Frames(1);
    }

    // Stores the profile, reads it as a launch does, then builds the shop from it.
    void Open(int level, int gems, std::vector<int> owned = {}, int used = 0) {
        // Works on a copy of the current profile, so fields not set here keep their values. Save
        // has to come before LoadProfile, and LoadProfile before Init, or the shop would be built
        // from the previous profile.
        lt::UserData stored = gm->profile();
        stored.levelPlayer = level;
        stored.gem = gems;
        stored.savedSkin = std::move(owned);
        stored.savedSkinUsed = used;
        stored.Save();
        gm->LoadProfile();
        shop->Init();
    }

    // An id outside the list makes at() throw; a negative id turns into a huge index and throws as
    // well.
    lt::SkinList& Row(int id) { return *shop->skinList.at(static_cast<size_t>(id)).get(); }
    std::vector<STATEBUTTON> States() {
        std::vector<STATEBUTTON> out;
        for (auto& r : shop->skinList)
            out.push_back(r->currentState);
        return out;
    }
    // The look a model wears is told by its ball's colour.
    static engine::Color ColourOf(const engine::Ref<engine::GameObject>& model) {
        // A missing model or renderer yields Clear, so the colour comparison fails with its
        // message instead of dereferencing null.
        auto* mr = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
        return mr ? mr->color : engine::Color::Clear();
    }
    void ExpectWearing(int skin) {
        EXPECT_EQ(ColourOf(rm->ply->currentBall), lt::BallSkin(skin).base)
            << "the thrower holds skin " << skin;
        EXPECT_EQ(ColourOf(rm->_ball->ball), lt::BallSkin(skin).base) << "the ball flies as skin " << skin;
        // Guards the dereferences below. A failure returns from this helper alone; the calling
        // test carries on.
        ASSERT_TRUE(rm->ply->currentBall && rm->_ball->ball);
        EXPECT_EQ(rm->ply->currentBall->parent(), rm->ply->ballCollector.get());
        EXPECT_EQ(rm->_ball->ball->parent(), rm->_ball->ballCollector.get());
    }
    bool BadgeOn() const { return badge->activeSelf(); }
    // The profile as it was last saved.
    lt::UserData Stored() const { return lt::UserData::Load(); }

    lt::ResourceManager* rm = nullptr;
    lt::UISkin* shop = nullptr;
    engine::GameObject* badge = nullptr;
};

}  // namespace skintest

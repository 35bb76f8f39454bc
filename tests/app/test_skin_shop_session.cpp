// The skin shop in the whole game: reached and left with a player's own presses (hit-tested
// pointer events) at every screen shape, its rows in view, and the whole game in its Christmas
// dress when the event file says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/content/EventManager.h"
#include "game/content/ResourceManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/SkinList.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"
#include "game/ui/panels/Panels.h"
#include "game/world/ParticleManager.h"
#include "game/world/SetBestSprite.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using lt::UIManager;
using STATES = lt::UIManager::STATES;

// Drives a whole booted game by pointer and key events. Boot prepares the profile and window,
// Click and Frames move the game on, and the small accessors read the live singletons afresh on
// each call, so they must be used only while a game is running.
class SkinShopSession : public ::testing::Test, public testsupport::BootedGame {
  protected:
    // The saved data gets a subfolder of its own, so that a test can wipe it between launches or
    // keep a copy of the assets beside it.
    SkinShopSession() : BootedGame("skin-session") {
        fs::create_directories(dir);
        options.dataDir = (dir / "data").string();
    }
    // Starts the game; `beforeFrames` runs between the scene's creation and its first frame.
    void Boot(int width, int height, const std::string& assets = std::string(LT_BINARY_DIR) + "/assets",
              const std::function<void(engine::World&)>& beforeFrames = {}) {
        options.assetsDir = assets;
        // The day's login reward claimed already: the boot ends on the main screen.
        if (!fs::exists(options.dataDir)) testsupport::SeedLoggedInProfile(options.dataDir, options.clock);
        Launch();
        // A fatal assertion leaves only the function it stands in, so a launch that failed has to
        // be noticed here before the game pointer is used.
        if (HasFatalFailure()) return;
        // The window is sized before the boot frames are played, so the screens are laid out for
        // the shape under test from the start.
        game->world().screen().SetWindowSize(width, height);
        if (beforeFrames) beforeFrames(game->world());
        PlayBoot();
    }
    // Press and release go into separate frames, so the game sees the pointer held for one frame
    // as with a real tap. The position is in screen pixels, which is what CentreOf returns.
    void Click(Vector2 at) {
        game->world().input().QueuePointer({engine::PointerEvent::Type::Down, at, 0});
        Frames(1);
        game->world().input().QueuePointer({engine::PointerEvent::Type::Up, at, 0});
        Frames(1);
    }
    // Builds the upright box around the object's four corners in screen pixels. Taking the
    // smallest and largest coordinates makes the result independent of the order of the corners
    // and of the direction of the axes. The object needs a RectTransform that lies under a canvas.
    static engine::Rect ScreenRect(engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        auto* canvas = rt->canvas();
        const auto corners = rt->worldCorners();
        Vector2 lo = canvas->CanvasToScreen(corners[0]), hi = lo;
        for (const Vector2& c : corners) {
            const Vector2 s = canvas->CanvasToScreen(c);
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // A box at x 100 with width 40 gives 120, the point where a player would aim. The press is
    // hit-tested there, so anything lying over the middle of a control would take it instead.
    static Vector2 CentreOf(engine::GameObject* go) {
        const engine::Rect r = ScreenRect(go);
        return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    }
    lt::InGameUI* Hud() { return UIManager::Instance()->igui.get(); }
    lt::UISkin* Shop() { return UIManager::Instance()->skinScript.get(); }
    lt::CameraBullet* Cam() { return lt::GameManager::Instance()->cam.get(); }
    // The straight-line distance between the camera and its resting position on the main screen:
    // near zero there and clearly larger once the shop has moved it.
    float CamDistanceFromMenuPose() {
        const engine::Vector3 d = Cam()->transform().position() - Cam()->normalPos;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
};

TEST_F(SkinShopSession, TheShopIsReachedAndLeftWithPressesAtEveryScreenShape) {
    struct Size {
        int w, h;
    };
    // Every shape gets a new game and a new profile, so the purchase made in one round cannot
    // affect the next.
    for (Size s : {Size{540, 960}, Size{1080, 1920}, Size{1080, 2340}, Size{1200, 1600}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        Boot(s.w, s.h);
        auto* ui = UIManager::Instance();
        auto* gm = lt::GameManager::Instance();
        // Exactly the price of the skin bought below, so the balance must come out at 0
        // afterwards.
        gm->SetGem(15);
        ASSERT_EQ(ui->curState, STATES::MAIN);

        Click(CentreOf(&Hud()->shop->gameObject()));
        ASSERT_EQ(ui->curState, STATES::SHOP);
        ASSERT_TRUE(ui->UISkinGO->activeInHierarchy());
        // The camera travels over several frames, so its position is checked only after it has had
        // time to arrive.
        Frames(40);
        EXPECT_GT(CamDistanceFromMenuPose(), 1.0f) << "the camera went to its shop pose";
        // Every row lies whole on the screen, inside the shop's card.
        const engine::Rect card = ScreenRect(ui->UISkinGO->FindDeep("Card"));
        EXPECT_GE(card.x, 0);
        EXPECT_GE(card.y, 0);
        // The half pixel allows for rounding when canvas units are scaled to the screen; a 540
        // pixel wide window accepts a right edge up to 540.5.
        EXPECT_LE(card.x + card.width, static_cast<float>(s.w) + 0.5f);
        EXPECT_LE(card.y + card.height, static_cast<float>(s.h) + 0.5f);
        ASSERT_EQ(Shop()->skinList.size(), 12u);
        for (auto& row : Shop()->skinList) {
            const engine::Rect r = ScreenRect(&row->gameObject());
            EXPECT_GE(r.x, card.x);
            EXPECT_GE(r.y, card.y);
            EXPECT_LE(r.x + r.width, card.x + card.width + 0.5f);
            EXPECT_LE(r.y + r.height, card.y + card.height + 0.5f);
        }
        // A press on the first skin for sale buys it and wears it.
        lt::SkinList* beach = Shop()->skinList.at(1).get();
        // The button must be showing before it is aimed at, or the click would land on whatever
        // else is at that spot and the later checks would mislead.
        ASSERT_TRUE(beach->buyButton->activeInHierarchy());
        Click(CentreOf(beach->buyButton.get()));
        EXPECT_EQ(gm->Gem(), 0);
        EXPECT_EQ(Shop()->skinUsed, 1);
        EXPECT_EQ(beach->currentState, lt::SkinList::STATEBUTTON::EQUIPPED);

        // The back control, then the back key: the main screen, with the camera back.
        Click(CentreOf(&Shop()->back->gameObject()));
        EXPECT_EQ(ui->curState, STATES::MAIN);
        EXPECT_FALSE(ui->UISkinGO->activeInHierarchy());
        Frames(40);
        EXPECT_LT(CamDistanceFromMenuPose(), 0.01f);
        Click(CentreOf(&Hud()->shop->gameObject()));
        ASSERT_EQ(ui->curState, STATES::SHOP);
        Frames(40);
        // The shop was opened a second time so that the key is tried from the same state as the
        // on-screen control. The 40 frames that follow cover both handling the key and the
        // camera's return.
        game->world().input().QueueKey(engine::Key::Back);
        Frames(40);
        EXPECT_EQ(ui->curState, STATES::MAIN);
        EXPECT_LT(CamDistanceFromMenuPose(), 0.01f);
        EXPECT_TRUE(Hud()->throwButton->gameObject().activeInHierarchy());
        game.reset();
        // Boot seeds a profile only when the data folder does not exist, so leaving it would carry
        // the bought skin into the next shape. The game is released first, so it is no longer
        // running when its folder goes.
        fs::remove_all(dir / "data");
    }
}

TEST_F(SkinShopSession, TheEventFileDressesPanelsTilesMarkerAndBirdInSnowButNotSoundsOrEffects) {
    const fs::path assets = dir / "christmas";
    // The event file is changed in a private copy, which leaves the built assets that other tests
    // read as they were.
    fs::copy(fs::path(LT_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Boot reads the folder.
    std::ofstream(assets / "raw_data" / "in_game_events.json") << R"({"in_game_events":[{"type":1}]})";
    // Only the snow folders hold the seasonal things now, so a boot that finds them all proves
    // where they came from.
    Boot(540, 960, assets.string(), [](engine::World& world) {
        // This runs after the scene is created and before its first frame, so the prefabs are gone
        // by the time the boot frames ask for them. Each removal is asserted, because a misspelt
        // name would remove nothing and leave the ordinary prefab to be found.
        auto& res = world.resources();
        for (const std::string& name : lt::PanelNames())
            ASSERT_TRUE(res.UnregisterPrefab("Prefabs/UI/" + name)) << name;
        ASSERT_TRUE(res.UnregisterPrefab("Prefabs/UI/Ingame"));
        for (int k = 1; k <= 5; ++k)
            ASSERT_TRUE(res.UnregisterPrefab("Prefabs/Environment/Environment" + std::to_string(k)));
        ASSERT_TRUE(res.UnregisterPrefab("Prefabs/Environment/BestDistance"));
        ASSERT_TRUE(res.UnregisterPrefab("Prefabs/Environment/BoostingBirdParents"));
    });
    auto* ui = UIManager::Instance();
    auto* rm = lt::ResourceManager::Instance;
    EXPECT_EQ(lt::EventManager::Instance()->currentEvent, lt::EventManager::EVENT::CHRISTMAS);
    for (auto* panel :
         {&ui->ingameUI, &ui->upgradeUI, &ui->resultUI, &ui->settingsUI, &ui->pauseUI, &ui->levelUI,
          &ui->leaveUI, &ui->fadeUI, &ui->UISkinGO, &ui->rewardPopupGO, &ui->tutorialBoosting,
          &ui->tutorialControl, &ui->tutorialPopUp, &ui->inGameNotificationGO, &ui->bonusReward,
          &ui->rateUsPopup, &ui->photoModeUI, &ui->raycastUI})
        EXPECT_TRUE(*panel) << "a panel is missing";
    for (auto& tile : rm->environment)
        EXPECT_TRUE(tile);
    EXPECT_TRUE(rm->bestSpriteScript);
    EXPECT_TRUE(rm->_ball->birdBoosting);
    // The Christmas skins lead the shop, in reverse catalogue order.
    engine::Transform& list = Shop()->parentList->transform();
    // Skins are read by their place among the list's children, which is the order shown, and not
    // from skinList, so the ids reveal how the rows were arranged.
    std::vector<int> firstThree;
    for (int i = 0; i < 3; ++i)
        firstThree.push_back(list.GetChild(i)->gameObject().GetComponent<lt::SkinList>()->id);
    EXPECT_EQ(firstThree, (std::vector<int>{10, 6, 4}));
    // Sounds and effects keep their one folder.
    EXPECT_FALSE(lt::AudioManager::Instance()->sfx.empty());
    // The effect is played first and its field checked afterwards, so the check covers an effect
    // that is loaded on first use.
    lt::ParticleManager::Instance->PlayBounce({0, 0, 0});
    EXPECT_TRUE(lt::ParticleManager::Instance->bounce) << "the bounce effect of Prefabs/VFX/";
}

}  // namespace

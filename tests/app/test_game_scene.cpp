#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/FollowBall.h"
#include "game/content/ResourceManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/core/UserData.h"
#include "game/hud/DistanceCall.h"
#include "game/hud/InGameUI.h"
#include "game/services/AdsManager.h"
#include "game/ui/Screens.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"
#include "game/world/SetBestSprite.h"
#include "platform/AnalyticsLog.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;

class GameSceneTest : public ::testing::Test, public testsupport::BootedGame {
  protected:
    GameSceneTest() : BootedGame("scene") {}
    void SetUp() override {
        options.seed = 2;
        testsupport::SeedLoggedInProfile(options.dataDir, options.clock, StoredProfile());
        Launch();
        if (!HasFatalFailure()) PlayBoot();
    }
    // The profile stored in the data folder before the launch (today's login claimed).
    virtual lt::UserData StoredProfile() const { return {}; }
    // Taps the bar and plays until the ball is past the top of its arc, then moves it, still
    // flying, high up beside the tiles where nothing is met.
    lt::Ball* ThrowIntoAClearSky(float speedZ) {
        auto* gm = lt::GameManager::Instance();
        lt::UIManager::Instance()->igui->Throw();
        lt::Ball* b = gm->ball.get();
        for (int i = 0; i < 30 * 30 && !(gm->isGameStarted() && b->flying); ++i)
            game->Frame();
        EXPECT_TRUE(b->flying);
        b->transform().SetPosition({200, 60, 40});
        b->rb->SetVelocity({0, 0, speedZ});
        b->rb->SetAngularVelocity({0, 0, 0});
        return b;
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 30); ++i)
            game->Frame();
    }
    static bool ThrowEnded() {
        const auto state = lt::UIManager::Instance()->curState;
        return state == lt::UIManager::STATES::RESULT || state == lt::UIManager::STATES::LEVELUP;
    }
    std::vector<float> TileZ() const {
        std::vector<float> z;
        for (auto& e : lt::ResourceManager::Instance->environment)
            z.push_back(e ? e->transform().position().z : -1);
        return z;
    }
};

TEST_F(GameSceneTest, TilesStandInARowAfterTheBootAndAfterEveryReset) {
    const std::vector<float> row{0, 100, 200, 300, 400};
    EXPECT_EQ(TileZ(), row);
    auto* rm = lt::ResourceManager::Instance;
    // As if a long throw had leapfrogged two tiles.
    for (int k : {1, 3}) {
        auto& t = rm->environment[static_cast<size_t>(k)]->transform();
        // Tile 1 goes from 100 to 483 and tile 3 from 300 to 683, which breaks both the order and
        // the spacing of 100.
        t.SetPosition(t.position() + engine::Vector3(0, 0, 383));
    }
    lt::GameManager::Instance()->EndGame();
    for (int i = 0; i < 60; ++i)
        game->Frame();
    EXPECT_EQ(TileZ(), row);
    // The tiles already stand in their row here, so this second reset must leave them as they are.
    lt::GameManager::Instance()->HomeButton();
    for (int i = 0; i < 60; ++i)
        game->Frame();
    EXPECT_EQ(TileZ(), row);
}

TEST_F(GameSceneTest, TheSceneIsWiredToItsManagers) {
    auto* gm = lt::GameManager::Instance();
    auto* ui = lt::UIManager::Instance();
    auto* rm = lt::ResourceManager::Instance;
    ASSERT_TRUE(gm && ui && rm);
    EXPECT_TRUE(gm->ball);
    EXPECT_TRUE(gm->adsManager);
    EXPECT_TRUE(rm->ply);
    EXPECT_TRUE(rm->bestSpriteScript);
    EXPECT_TRUE(ui->igui);
    EXPECT_EQ(ui->curState, lt::UIManager::STATES::MAIN);
    EXPECT_FALSE(ui->loadingUI->activeSelf());
    // The ball waits hidden for the release.
    EXPECT_FALSE(gm->ball->gameObject().activeInHierarchy());
    // The follow camera and the sky zone follow the ball's own object.
    ASSERT_TRUE(gm->cam);
    // The day-night targets are held by the game state, not searched for every blend.
    EXPECT_TRUE(gm->camC);
    EXPECT_TRUE(gm->lg);
    EXPECT_TRUE(gm->animatorLight);
    EXPECT_TRUE(gm->animatorDLight);
    // Compares addresses: the target must be the ball's own object, not another one at the same
    // place.
    EXPECT_EQ(gm->cam->target.get(), &gm->ball->gameObject());
    ASSERT_TRUE(gm->ball->zoneSkyObject);
    EXPECT_EQ(gm->ball->zoneSkyObject->target.get(), &gm->ball->gameObject());
}

// The boot goes by the screen table: after it every row's panel is there, under the canvas,
// named after its resource, the HUD's from game/hud as well as those of game/ui/panels.
TEST_F(GameSceneTest, EveryPanelOfTheScreenTableIsMadeByTheBoot) {
    auto* ui = lt::UIManager::Instance();
    ASSERT_TRUE(ui && ui->canvas);
    for (const lt::ScreenRow& row : lt::ScreenRows()) {
        SCOPED_TRACE(row.panel);
        engine::GameObject* panel = (ui->*row.field).get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->name(), row.panel);
        EXPECT_EQ(panel->parent(), ui->canvas.get());
    }
}

// A slow ball stops in the bird's grip; the bird lets go while the distance marker drops. The
// release must leave the marker's drop alone, whose end is what calls the result.
TEST_F(GameSceneTest, TheBirdLettingGoWhileTheMarkerDropsStillEndsInTheResult) {
    lt::GameManager::Instance()->SetIsFinishTutorial(true);  // no slow motion: the carry lasts 3 s
    lt::Ball* b = ThrowIntoAClearSky(20);
    ASSERT_TRUE(b->StartCarry());
    Seconds(2.9);  // the release comes at 3 s, the marker drops for 0.2 s
    ASSERT_TRUE(b->isBoosting);
    b->rb->SetVelocity({0, 0, 0.2f});
    game->Frame();
    ASSERT_GT(b->stopSequences, 0);
    auto* marker = lt::UIManager::Instance()->igui->distance.get();
    ASSERT_TRUE(marker->activeSelf());
    Seconds(0.15);
    ASSERT_FALSE(b->isBoosting) << "the release came after the marker's drop";
    Seconds(2.0);
    EXPECT_TRUE(ThrowEnded());
    EXPECT_EQ(marker->GetComponent<lt::DistanceCall>()->resultCalls, 1);
    EXPECT_EQ(b->resultsRescued, 0) << "the marker's own way, not the watch's";
}

// However the result is lost, a ball at rest ends its throw: the watch calls the result once,
// logs the fault once, and the next throw plays as usual.
TEST_F(GameSceneTest, ABallAtRestWithoutItsResultEndsTheThrowAfterAFewSeconds) {
    auto* gm = lt::GameManager::Instance();
    lt::Ball* b = ThrowIntoAClearSky(20);
    b->rb->SetVelocity({0, 0, 0});
    game->Frame();
    ASSERT_GT(b->stopSequences, 0);
    auto* marker = lt::UIManager::Instance()->igui->distance.get();
    engine::Tween::Cancel(marker);  // the drop's end never comes
    engine::Log::ClearRecent();
    Seconds(lt::Ball::RESULT_WATCH_SECONDS - 0.5);
    EXPECT_FALSE(ThrowEnded());
    Seconds(1.0);
    ASSERT_TRUE(ThrowEnded());
    EXPECT_EQ(b->resultsRescued, 1);
    EXPECT_FALSE(gm->isBouncing());
    EXPECT_EQ(gm->distance(), engine::math::RoundToInt(b->distanceTravelled));
    EXPECT_EQ(marker->GetComponent<lt::DistanceCall>()->resultCalls, 1);
    Seconds(lt::Ball::RESULT_WATCH_SECONDS * 2);
    int faults = 0;
    for (const std::string& line : engine::Log::Recent())
        faults += line.find("without the throw's result") != std::string::npos;
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(marker->GetComponent<lt::DistanceCall>()->resultCalls, 1);
}

// A stored profile at the top power level: the throw lands 15 million metres out at about 7,000
// units a second, and passes some 76,000 level goals.
class StrongestThrowerScene : public GameSceneTest {
  protected:
    lt::UserData StoredProfile() const override {
        lt::UserData u;
        u.powerLevel = lt::UserData::MAX_LEVEL;
        u.isFinishTutorial = true;
        return u;
    }
};

TEST_F(StrongestThrowerScene, TheBallMeetsTheGroundAndTheLevelsOfTheThrowCommitOnce) {
    auto* gm = lt::GameManager::Instance();
    auto* hud = lt::UIManager::Instance()->igui.get();
    ASSERT_EQ(gm->power(), lt::economy::Power(lt::UserData::MAX_LEVEL));
    hud->FreezeBarAt(1.0f);
    hud->Throw();
    lt::Ball* b = gm->ball.get();
    for (int i = 0; i < 30 * 30 && !(gm->isGameStarted() && b->rb->velocity().z > 0); ++i)
        game->Frame();
    // The flight itself is 24 minutes of game time: the ball goes straight to its way down,
    // 1,500 units above where its arc comes back to the ground.
    const engine::Vector3 v = b->rb->velocity();
    ASSERT_GT(v.y, 5000.0f);
    const float landingZ = b->transform().position().z + v.z * 2 * v.y / 9.81f;
    b->transform().SetPosition({0, 1500, landingZ});
    b->rb->SetVelocity({v.x, -v.y, v.z});
    b->peaked = b->flying = true;
    const uint64_t commits = game->world().prefs().commits();
    game->Frame();  // the ball measures its new distance
    game->Frame();  // the heads-up display reads it
    const int level = gm->LevelPlayer();
    EXPECT_EQ(level, lt::economy::LevelReached(1, hud->curDistance));
    EXPECT_GT(level, 70000);
    EXPECT_EQ(hud->levelText->text, "Level " + std::to_string(level));
    // Shown at once, saved with the throw's end: no commit in flight, and no commit per level.
    EXPECT_EQ(game->world().prefs().commits(), commits);
    EXPECT_TRUE(gm->flightLevelsUnsaved());

    for (int i = 0; i < 120 * 30 && !ThrowEnded(); ++i)
        game->Frame();
    ASSERT_TRUE(ThrowEnded());
    EXPECT_FALSE(gm->flightLevelsUnsaved());
    EXPECT_EQ(lt::UserData::Load().levelPlayer, gm->LevelPlayer());
    EXPECT_GT(b->groundContacts, 0) << "it met the ground";
    EXPECT_GT(b->transform().position().y, -1.0f) << "at rest on the ground, not fallen out of the world";
    EXPECT_EQ(b->resultsRescued, 0);
    EXPECT_EQ(lt::UIManager::Instance()->curState, lt::UIManager::STATES::LEVELUP);
    // One "Level Up" for each level gained, the last of them last.
    std::vector<double> levels;
    for (const auto& e : platform::AnalyticsLog::Recent())
        if (e.kind == "design" && e.name == "Level Up") levels.push_back(e.parameters["value"].get<double>());
    ASSERT_GE(levels.size(), 10u);
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_EQ(levels[i], levels[i - 1] + 1);
    EXPECT_EQ(levels.back(), gm->LevelPlayer());
}

// A player coming back: the crowd their levels earned stands there as soon as loading ends.
TEST(GameSceneBoot, AStoredProfileShowsItsSupportersWhenLoadingEnds) {
    const fs::path dir = fs::temp_directory_path() / ("lt-scene-stored-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        lt::UserData u;
        u.powerLevel = 4;
        u.moneyLevel = 4;
        u.levelPlayer = 4;
        // If this were counted, the sum would be 4 + 4 + 9 = 17 and 17 / 4 would show a fourth
        // supporter, so 9 tells the two levels apart.
        u.bounceLevel = 9;  // the boot counts the player level instead
        // The store lives in this inner block, so it is gone before the game opens the same file.
        auto store = engine::PrefStore::Open(dir / engine::PrefStore::FILE_NAME);
        ASSERT_TRUE(store.ok()) << store.error;
        store.store->SetString(lt::UserData::PREF_KEY, u.ToJson());
        ASSERT_TRUE(store.store->Save());
    }
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = std::string(LT_BINARY_DIR) + "/assets";
    o.seed = 2;
    o.clock = "2026-12-22T10:00:00";
    {
        app::GameApp game(o);
        ASSERT_TRUE(game.Boot());
        // A UI that does not exist yet counts as loading, so the loop below does not stop before
        // the scene is there.
        auto loading = [] {
            auto* ui = lt::UIManager::Instance();
            return !ui || !ui->loadingUI || ui->loadingUI->activeSelf();
        };
        for (int i = 0; i < 30 * 30 && loading(); ++i)
            game.Frame();
        ASSERT_FALSE(loading());
        auto* rm = lt::ResourceManager::Instance;
        ASSERT_TRUE(rm && rm->supporter);
        // Collects the indices and not just a count, so a gap in the crowd would show as well.
        std::vector<int> shown;
        for (size_t i = 0; i < rm->supporter->supporter.size(); ++i)
            if (rm->supporter->supporter[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));  // (4 + 4 + 4) / 4
        EXPECT_EQ(lt::GameManager::Instance()->LevelPlayer(), 4);
    }
    fs::remove_all(dir);
}

}  // namespace

/*
 * Checks the panel prefabs on their own and then the boot that loads them. PanelTest instantiates
 * prefabs straight from the catalogue under a canvas and compares their object trees, widgets and
 * colours with what the screens rely on. BootTest adds a UIManager with a loading panel, and its
 * tests step frames until a chosen panel field is filled, which lets them look at the boot, or
 * alter it, halfway through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/PreLoader.h"
#include "game/ui/ResultUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/panels/Panels.h"
#include "tests/game/ui/UiFixture.h"

using engine::GameObject;

namespace {

// Builds on the plain world fixture rather than UiTest, so no UIManager or ready-made panels exist
// unless a test creates them.
class PanelTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        uitest::ForgetSingletonsOfEarlierWorlds();
        lt::RegisterPanels(world.resources());
        canvas = lt::BuildCanvas(world);
    }
    // Makes a new instance under the canvas at every call; earlier ones stay there for the rest of
    // the test.
    GameObject* Make(const std::string& path) {
        return world.resources().Instantiate(world.resources().Load(path), &canvas->transform());
    }
    // Names of every object below root, as paths, in tree order.
    static std::vector<std::string> Tree(const GameObject& root) {
        // Walks depth first and leaves out the root's own name, so trees of different roots can be
        // compared directly. A root holding Card with a child cont gives "Card", then "Card/cont".
        std::vector<std::string> out;
        // A std::function, because the walk has to call itself by name and a plain lambda cannot.
        std::function<void(const GameObject&, const std::string&)> walk = [&](const GameObject& g,
                                                                              const std::string& prefix) {
            for (auto& c : g.children()) {
                out.push_back(prefix + c->name());
                walk(*c, prefix + c->name() + "/");
            }
        };
        walk(root, "");
        return out;
    }
    GameObject* canvas = nullptr;
};

// The objects each panel's component fields name.
const std::map<std::string, std::vector<std::string>>& Widgets() {
    // Built once, on the first call, and shared afterwards. An empty list means that the panel has
    // no named widgets to look for; its root is still checked. A new panel needs an entry here, or
    // the test that compares the sizes stops at once.
    static const std::map<std::string, std::vector<std::string>> w = {
        {"Upgrade",
         {"power", "bounce", "money", "adPower", "adBounce", "adMoney", "cash", "level", "adLevel", "pointer",
          "dimmer", "parent", "textTutor"}},
        {"Result",
         {"cont", "retry", "doubleCoinAds", "tripleCoinAds", "continueNoAds", "comment", "distance", "money",
          "bestDistance", "coinText", "getCoin"}},
        {"Settings",
         {"confirm", "plusQuality", "minusQuality", "qualityText", "graphicSlider", "handle", "handleOn",
          "toggle"}},
        {"Pause", {"resume", "home", "handle", "handleOn", "toggle"}},
        {"LevelUp", {"cont", "level"}},
        {"LeaveConfirm", {"cancel", "confirm"}},
        {"Fade", {}},
        {"SkinMenu",
         {"back", "labelCoinHolder", "dimmerForTutorial", "rateUsPanel", "dimmerRate", "rate", "quit",
          "parentList"}},
        {"RewardsPopupUI",
         {"tabAchievementButton", "tabDailyQuestButton", "tabDailyLoginButton",
          "tabAchievementButtonSelected", "tabDailyQuestButtonSelected", "tabDailyLoginButtonSelected",
          "notifAchievementButtonSelected", "notifDailyQuestButtonSelected", "notifDailyLoginButtonSelected",
          "achievementUI", "dailyQuestUI", "dailyLoginUI"}},
        {"TutorialBoosting", {}},
        {"TutorialControl", {}},
        {"TutorialPopUp", {"claim"}},
        {"InGameNotification",
         {"notifDailyQuest", "notifAchievement", "titleAchievement", "titleDailyQuest",
          "iconNotifAchievement", "lastId"}},
        {"BonusReward", {"text", "claim"}},
        {"RateUs", {"closeButton", "rateButton"}},
        {"PhotoMode", {"distanceCaption", "distanceSlider", "rotationCaption", "rotationSlider"}},
        {"RaycastUI", {}},
    };
    return w;
}

TEST_F(PanelTest, EveryPanelInBothFoldersIsAFullScreenRootWithItsWidgets) {
    // Equal sizes together with the lookup by name below catch a panel missing from the table as
    // well as a table entry without a panel.
    ASSERT_EQ(lt::PanelNames().size(), Widgets().size());
    for (const std::string& name : lt::PanelNames()) {
        // Has to pass before Widgets().at(name) further down, which would throw for an unknown
        // name.
        ASSERT_TRUE(Widgets().count(name)) << name;
        for (const std::string folder : {"Prefabs/UI/", "Prefabs/UI/Snow/"}) {
            SCOPED_TRACE(folder + name);
            GameObject* root = Make(folder + name);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->name(), name);
            EXPECT_EQ(root->parent(), canvas);
            auto* rt = root->GetComponent<engine::RectTransform>();
            ASSERT_NE(rt, nullptr);
            // The root must cover the whole 1080 by 1920 canvas.
            EXPECT_EQ(rt->canvasRect().size(), engine::Vector2(1080, 1920));
            for (const std::string& w : Widgets().at(name))
                EXPECT_NE(root->FindDeep(w), nullptr) << w;
        }
    }
}

TEST_F(PanelTest, SnowPanelsDifferOnlyInColours) {
    // Summed over all panels, so a single differing graphic anywhere is enough; one panel may look
    // the same in both folders.
    int colourDifferences = 0;
    for (const std::string& name : lt::PanelNames()) {
        SCOPED_TRACE(name);
        GameObject* plain = Make("Prefabs/UI/" + name);
        GameObject* snow = Make("Prefabs/UI/Snow/" + name);
        EXPECT_EQ(Tree(*plain), Tree(*snow));
        // Both lists are paired by index below. The equal trees make that pairing meaningful, and
        // the size check keeps the loop inside the second list.
        auto a = plain->GetComponentsInChildren<engine::Graphic>(true);
        auto b = snow->GetComponentsInChildren<engine::Graphic>(true);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            colourDifferences += a[i]->color == b[i]->color ? 0 : 1;
    }
    EXPECT_GT(colourDifferences, 0);
}

TEST_F(PanelTest, ResultPanelWiresItsFieldsToTheNamedObjects) {
    GameObject* root = Make("Prefabs/UI/Result");
    auto* r = root->GetComponent<lt::ResultUI>();
    ASSERT_NE(r, nullptr);
    // Pairs each field with the name its object must have. The three coinText entries share one
    // name, so the parent checks below are what tell the first two apart.
    const std::vector<std::pair<std::string, engine::Component*>> fields = {
        {"cont", r->cont.get()},
        {"retry", r->retry.get()},
        {"doubleCoinAds", r->doubleCoinAds.get()},
        {"tripleCoinAds", r->tripleCoinAds.get()},
        {"continueNoAds", r->continueNoAds.get()},
        {"comment", r->comment.get()},
        {"distance", r->distance.get()},
        {"money", r->money.get()},
        {"bestDistance", r->bestDistance.get()},
        {"coinText", r->coinText[0].get()},
        {"coinText", r->coinText[1].get()},
        {"coinText", r->coinText[2].get()}};
    for (auto& [name, c] : fields) {
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->gameObject().name(), name);
    }
    // The offer labels are the offers' own.
    EXPECT_EQ(r->coinText[0]->gameObject().parent(), &r->doubleCoinAds->gameObject());
    EXPECT_EQ(r->coinText[1]->gameObject().parent(), &r->tripleCoinAds->gameObject());
    ASSERT_FALSE(r->getCoin.empty());
    for (auto& coin : r->getCoin)
        EXPECT_EQ(coin->name(), "getCoin");
}

TEST_F(PanelTest, OnlyTheResultAndFadePanelsCarryScreenComponents) {
    for (const std::string& name : lt::PanelNames()) {
        SCOPED_TRACE(name);
        GameObject* root = Make("Prefabs/UI/" + name);
        // Comparing two booleans tests both directions: the component is present on the named
        // panel and absent from the others.
        EXPECT_EQ(root->GetComponent<lt::ResultUI>() != nullptr, name == "Result");
        EXPECT_EQ(root->GetComponent<lt::FadeUI>() != nullptr, name == "Fade");
    }
    auto* anim = Make("Prefabs/UI/Fade")->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->controller());
    EXPECT_GE(anim->controller()->FindState("FadeOut"), 0);
    EXPECT_NE(anim->GetCurrentStateName(), "FadeOut");  // showing the panel does not start the fade
}

TEST_F(PanelTest, CanvasAndLoadingPanel) {
    EXPECT_EQ(canvas->name(), "Canvas");
    EXPECT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    GameObject* loading = lt::BuildLoadingPanel(canvas);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->name(), "Loading");
    EXPECT_TRUE(loading->activeInHierarchy());
    auto* ui = loading->GetComponent<lt::LoadingUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->loadingText);
    EXPECT_EQ(ui->loadingText->name(), "loadingText");
    ASSERT_TRUE(ui->progressBar);
    // Without a canvas the builder gives back null rather than a panel with no parent.
    EXPECT_EQ(lt::BuildLoadingPanel(nullptr), nullptr);
}

// ---- the boot through the loader ----

// Hosts loader routines in the tests.
class Host : public engine::Behaviour {};

class BootTest : public PanelTest {
  protected:
    // Creates the manager but does not call Init, so a test can still change PATH before loading
    // starts.
    lt::UIManager* Boot() {
        auto* ui = world.CreateGameObject("UIManager")->AddComponent<lt::UIManager>();
        ui->canvas = canvas;
        ui->loadingUI = lt::BuildLoadingPanel(canvas);
        return ui;
    }
};

TEST_F(BootTest, PanelsAreCreatedInOrderAllHiddenButUpgradeAndRaycast) {
    lt::UIManager* ui = Boot();
    // RaycastUI is the last panel to arrive, so its field marks the end of creation. The limit of
    // 600 frames keeps a stuck boot from looping for ever, and the assertion after the loop
    // reports it.
    ui->Init();
    // Stop right after the last panel is created, before the boot shows or hides any.
    for (int i = 0; i < 600 && !ui->raycastUI; ++i)
        Frames(1);
    ASSERT_TRUE(ui->raycastUI);
    std::vector<std::string> order;
    for (auto& c : canvas->children())
        if (c->name() != "Loading" && c->name() != "Ingame") {
            // Loading and Ingame also hang under the canvas but are not in PanelNames, so they are
            // left out before the order is compared.
            order.push_back(c->name());
            EXPECT_EQ(c->activeSelf(), c->name() == "Upgrade" || c->name() == "RaycastUI") << c->name();
        }
    EXPECT_EQ(order, lt::PanelNames());
    EXPECT_TRUE(ui->resultScript);
    EXPECT_TRUE(ui->fadeScript);
    // Lets the boot finish. Afterwards the loading panel and RaycastUI are hidden and Upgrade
    // stays active.
    Seconds(6.0);
    EXPECT_TRUE(ui->bootDone);
    EXPECT_FALSE(ui->loadingUI->activeSelf());
    EXPECT_FALSE(ui->raycastUI->activeSelf());
    EXPECT_TRUE(ui->upgradeUI->activeSelf());
}

TEST_F(BootTest, PathIsReadAnewAtEveryLoad) {
    // A marked "Result" in another folder: switching PATH after the first panels takes it.
    world.resources().RegisterPrefab("Other/Result", [](engine::World& w, engine::Transform* parent) {
        GameObject* g = w.CreateGameObject("Result", parent);
        // The tag marks this object, so the test can tell it from the regular Result panel.
        g->SetTag("Switched");
        return g;
    });
    lt::UIManager* ui = Boot();
    ui->PATH = "Other/";
    ui->Init();
    // "Ingame" and "Upgrade" are looked up in Other/ (nothing there), "Result" found there.
    for (int i = 0; i < 600 && !ui->resultUI; ++i)
        Frames(1);
    ASSERT_TRUE(ui->resultUI);
    EXPECT_EQ(ui->resultUI->tag(), "Switched");
    // Changed as soon as Result has appeared, so the panels after it must come from the snow
    // folder. A path read just once at the start would leave them to be looked up in Other/.
    ui->PATH = "Prefabs/UI/Snow/";
    for (int i = 0; i < 600 && !ui->raycastUI; ++i)
        Frames(1);
    ASSERT_TRUE(ui->raycastUI);
    EXPECT_FALSE(ui->upgradeUI);  // read from Other/, which has none
    ASSERT_TRUE(ui->levelUI);
    // Reads the colour of the Image on the panel's root, which tells the two versions of LevelUp
    // apart.
    auto colour = [](GameObject* g) { return g->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(colour(ui->levelUI.get()), colour(Make("Prefabs/UI/Snow/LevelUp")));
    // Without this difference the equality above would prove nothing about the folder used.
    EXPECT_NE(colour(ui->levelUI.get()), colour(Make("Prefabs/UI/LevelUp")));
}

TEST_F(BootTest, AMissingPanelIsLoggedAndTheBootGoesOn) {
    // Removed before Init, so the boot meets the gap when it reaches this panel.
    world.resources().UnregisterPrefab("Prefabs/UI/RateUs");
    // Clears older entries, so a match must come from this boot.
    engine::Log::ClearRecent();
    lt::UIManager* ui = Boot();
    ui->Init();
    Seconds(8.0);
    const auto log = engine::Log::Recent();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "warning: This Path: Prefabs/UI/RateUs may not be found, therefore return null"),
              log.end());
    EXPECT_FALSE(ui->rateUsPopup);
    EXPECT_TRUE(ui->photoModeUI);  // the panels after it still came
    EXPECT_TRUE(ui->bootDone);
}

}  // namespace

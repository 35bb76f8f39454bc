// What a player's own presses reach, and what a player sees: real pointer events through the
// event system's hit-testing (not the driver's tap), every panel's rule for open screen, and
// the labels of the main, flight, result and level-up screens clear of each other at four
// screen sizes; and what a throw shows and reports on its way (slow motion, analytics).
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"
#include "game/ball/Ball.h"
#include "game/content/ResourceManager.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/RewardTabs.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/services/SDKController.h"
#include "game/ui/PhotoMode.h"
#include "game/ui/SkinList.h"
#include "game/ui/Tutorials.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"
#include "game/ui/panels/Panels.h"
#include "game/world/Player.h"
#include "platform/AnalyticsLog.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using lt::UIManager;
using STATES = lt::UIManager::STATES;

// The walk starts at the object itself, so an object lies within itself. A null object lies within
// nothing, which lets a hit-test that found nothing be passed straight in.
bool Within(const engine::GameObject* g, const engine::GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

class PlayableScreens : public ::testing::Test, public testsupport::BootedGame {
  protected:
    PlayableScreens() : BootedGame("playable") {}
    void Boot(int width = 1080, int height = 1920) {
        fs::remove_all(dir);
        // A player who claimed the day's login reward already: the boot ends on the main screen.
        testsupport::SeedLoggedInProfile(dir.string(), options.clock);
        Launch();
        if (HasFatalFailure()) return;
        game->world().screen().SetWindowSize(width, height);
        PlayBoot();
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i)
            game->Frame();
        return done();
    }
    engine::Input& input() { return game->world().input(); }
    Vector2 ScreenPoint(float fx, float fy) {
        const auto& s = game->world().screen();
        return {fx * static_cast<float>(s.width), fy * static_cast<float>(s.height)};
    }
    // A press and a release where a finger would make them, one frame each.
    void Press(Vector2 down, Vector2 up) {
        input().QueuePointer({engine::PointerEvent::Type::Down, down, 0});
        Frames(1);
        input().QueuePointer({engine::PointerEvent::Type::Up, up, 0});
        Frames(1);
    }
    void Click(Vector2 at) { Press(at, at); }
    // The screen point of a widget's centre.
    Vector2 CentreOf(engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        auto* canvas = rt->canvas();
        return canvas->CanvasToScreen(rt->frame().ToCanvas(rt->rect().center()));
    }
    engine::GameObject* HitAt(Vector2 p) { return game->world().eventSystem().Raycast(p); }
    lt::InGameUI* Hud() { return UIManager::Instance()->igui.get(); }
    lt::GameManager* Gm() { return lt::GameManager::Instance(); }
};

// Open ground of the main screen: the middle of the lane, below the distance label.
constexpr float kGroundX = 0.5f, kGroundY = 0.42f;

// Runs one game through three kinds of press: one dragged off a button, one on a button and one on
// open ground. The throw count must stay 0 until the last.
TEST_F(PlayableScreens, APressOnOpenGroundThrowsAndAPressOnAButtonDoesNot) {
    Boot();
    ASSERT_EQ(UIManager::Instance()->curState, STATES::MAIN);
    // A press that starts on the settings button and ends on the ground clicks neither.
    Press(CentreOf(&Hud()->settings->gameObject()), ScreenPoint(kGroundX, kGroundY));
    EXPECT_EQ(UIManager::Instance()->curState, STATES::MAIN);
    EXPECT_EQ(Gm()->ThrowCount(), 0);
    // A press on a button is not a throw.
    Click(CentreOf(&Hud()->settings->gameObject()));
    EXPECT_EQ(UIManager::Instance()->curState, STATES::SETTINGS);
    EXPECT_EQ(Gm()->ThrowCount(), 0);
    // Its OK closes it; then open ground throws.
    Click(CentreOf(UIManager::Instance()->settingsUI->FindDeep("confirm")));
    EXPECT_EQ(UIManager::Instance()->curState, STATES::MAIN);
    EXPECT_FALSE(UIManager::Instance()->settingsUI->activeSelf());
    Click(ScreenPoint(kGroundX, kGroundY));
    EXPECT_EQ(Gm()->ThrowCount(), 1);
    // The throw is counted at the press, but the ball is released later, so the start of the
    // flight gets up to 5 seconds.
    EXPECT_TRUE(RunUntil([&] { return Gm()->isGameStarted(); }, 5)) << "the ball leaves the hand";
}

// The key must obey the same cover as the pointer. With the settings open, the hit-test shows the
// panel on top of the open ground and the key does nothing; once the back key has closed the
// panel, the same key throws.
TEST_F(PlayableScreens, TheThrowKeyThrowsOnlyWhenAPressOnOpenGroundWould) {
    Boot();
    auto* ui = UIManager::Instance();
    ui->StateUpdate(STATES::SETTINGS);
    input().QueueKey(engine::Key::Throw);
    Frames(2);
    EXPECT_EQ(Gm()->ThrowCount(), 0) << "the settings panel stands over the throw control";
    EXPECT_TRUE(Within(HitAt(ScreenPoint(kGroundX, kGroundY)), ui->settingsUI.get()))
        << "the panel takes the press";
    input().QueueKey(engine::Key::Back);
    Frames(2);
    ASSERT_EQ(ui->curState, STATES::MAIN);
    input().QueueKey(engine::Key::Throw);
    Frames(2);
    EXPECT_EQ(Gm()->ThrowCount(), 1);
    // A second key while the first throw is under way must not be counted.
    input().QueueKey(engine::Key::Throw);
    Frames(2);
    EXPECT_EQ(Gm()->ThrowCount(), 1) << "one throw at a time";
}

// The button is let go over open ground and not over itself, so the shrink has to be undone
// without a click.
TEST_F(PlayableScreens, AHeldButtonShrinksAndComesBackWhenLetGo) {
    Boot();
    engine::GameObject* button = &Hud()->settings->gameObject();
    const engine::Vector3 before = button->transform().localScale();
    input().QueuePointer({engine::PointerEvent::Type::Down, CentreOf(button), 0});
    Frames(1);
    // The margin of one percent keeps float noise from passing as a shrink.
    EXPECT_LT(button->transform().localScale().x, before.x * 0.99f);
    input().QueuePointer({engine::PointerEvent::Type::Up, ScreenPoint(kGroundX, kGroundY), 0});
    Frames(1);
    // The match is exact, so the old scale has to be put back as it was; scaling up again could
    // leave a rounding error.
    EXPECT_EQ(button->transform().localScale(), before);
}

// What a press on open screen meets with each panel shown alone over the main screen.
TEST_F(PlayableScreens, EachPanelBlocksOrLetsThroughAsItsRuleSays) {
    Boot();
    auto* ui = UIManager::Instance();
    struct Row {
        const char* panel;
        bool blocks;
    };
    // For a panel that blocks, the hit must land inside the panel; for one that lets through, it
    // must land on the throw control itself.
    const std::vector<Row> rows = {
        {"Upgrade", false},
        {"Result", true},
        {"Settings", true},
        {"Pause", true},
        {"LevelUp", true},
        {"LeaveConfirm", true},
        {"Fade", true},
        {"SkinMenu", true},
        {"RewardsPopupUI", true},
        {"TutorialBoosting", false},
        {"TutorialControl", false},
        {"TutorialPopUp", true},
        {"InGameNotification", false},
        {"BonusReward", true},
        {"RateUs", true},
        {"PhotoMode", false},
        {"RaycastUI", true},
    };
    // A panel added to the game fails here until it is given a row. This compares the counts; a
    // misspelt name is caught below, where the panel is looked up.
    ASSERT_EQ(rows.size(), lt::PanelNames().size()) << "every panel has its row";
    engine::GameObject* canvas = ui->canvas.get();
    engine::GameObject* throwArea = &Hud()->throwButton->gameObject();
    // A corner of open screen: clear of the cards, the HUD's widgets and the upgrade row.
    const Vector2 open = ScreenPoint(0.5f, 0.36f);
    // No frame runs between switching the panels and the hit-test, so the test meets the panels
    // just as they were set and no screen logic has a turn in between.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        std::vector<engine::GameObject*> shown;
        for (int i = 0; i < canvas->transform().childCount(); ++i) {
            engine::GameObject& child = canvas->transform().GetChild(i)->gameObject();
            // The HUD, or its parent if that is the canvas's child, stays on, since the throw
            // control belongs to it and must be there to be hit.
            if (&child == Hud()->gameObject().parent() || &child == &Hud()->gameObject()) continue;
            // The old state has to be noted before the next line overwrites it.
            if (child.activeSelf()) shown.push_back(&child);
            child.SetActive(child.name() == row.panel);
        }
        engine::GameObject* panel = canvas->Find(row.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        engine::GameObject* hit = HitAt(open);
        ASSERT_NE(hit, nullptr);
        if (row.blocks)
            EXPECT_TRUE(Within(hit, panel)) << hit->name();
        else
            EXPECT_EQ(hit, throwArea) << hit->name();
        // The panel goes off first and then the noted ones come back on. A panel that was up at
        // the start is among the noted ones, so it ends up shown again.
        panel->SetActive(false);
        for (auto* g : shown)
            g->SetActive(true);
    }
}

// Labels one can read at once on a screen: shown, with text, not hidden behind an opaque image
// drawn after them.
struct Label {
    std::string path;
    engine::Rect bounds;
};

// Names the object by its ancestors but leaves out the topmost one: a label B under A under the
// root gives "A/B".
std::string PathOf(const engine::GameObject& g) {
    std::string p = g.name();
    for (const engine::GameObject* a = g.parent(); a && a->parent(); a = a->parent())
        p = a->name() + "/" + p;
    return p;
}

// Gives the upright box around the four corners, so a turned frame gets a box larger than itself.
engine::Rect Bounds(const engine::RectFrame& f) {
    // The limits start inside out, so the first corner replaces both of them.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vector2& c : f.Corners()) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return engine::Rect::MinMax(lo, hi);
}

// The draw list is in paint order, so a graphic with a higher index lies over one with a lower
// index. Each text is checked against the images after it.
std::vector<Label> ReadableLabels(engine::World& world) {
    const auto items = engine::UI::CollectDrawList(world);
    std::vector<Label> labels;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* text = dynamic_cast<engine::Text*>(items[i].graphic);
        // The text's own alpha and its group's multiply: 0.2 in a group at 0.2 gives 0.04 and
        // counts as invisible.
        if (!text || text->text.empty() || text->color.a * items[i].group.alpha < 0.05f) continue;
        const engine::Rect b = Bounds(items[i].frame);
        bool covered = false;
        for (size_t j = i + 1; j < items.size() && !covered; ++j) {
            auto* img = dynamic_cast<engine::Image*>(items[j].graphic);
            // An image that lets some of the text shine through does not hide it, so the label
            // stays in the list.
            if (!img || img->color.a * items[j].group.alpha < 0.95f) continue;
            const engine::Rect c = Bounds(items[j].frame);
            // One image has to contain the whole box. A label covered in part, or by two images
            // together, still counts as readable.
            covered =
                c.xMin() <= b.xMin() && c.xMax() >= b.xMax() && c.yMin() <= b.yMin() && c.yMax() >= b.yMax();
        }
        if (!covered) labels.push_back({PathOf(text->gameObject()), b});
    }
    return labels;
}

// Returns one line for each pair of overlapping labels; an empty list means the screen is clear.
// The inner loop starts after i, so a pair is not reported twice and no label is compared with
// itself.
std::vector<std::string> Collisions(const std::vector<Label>& labels) {
    std::vector<std::string> out;
    constexpr float kSlack = 1;  // boxes that only share an edge are clear
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const engine::Rect &a = labels[i].bounds, &b = labels[j].bounds;
            // Boxes collide when they overlap by more than the slack on both axes. With a ending
            // at x = 100, a b that starts at 99.5 is clear (100.5 is not below 100), while one
            // that starts at 90 overlaps if the heights do too. A box inside another also counts,
            // provided it is larger than the slack.
            if (a.xMin() + kSlack < b.xMax() && b.xMin() + kSlack < a.xMax() &&
                a.yMin() + kSlack < b.yMax() && b.yMin() + kSlack < a.yMax())
                out.push_back(labels[i].path + " x " + labels[j].path);
        }
    return out;
}

struct Size {
    int width, height;
};

// The fixture is a gtest Test already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LabelsClear : public PlayableScreens, public ::testing::WithParamInterface<Size> {};

TEST_P(LabelsClear, OnTheMainFlightResultAndLevelUpScreens) {
    const Size size = GetParam();
    Boot(size.width, size.height);
    auto* ui = UIManager::Instance();
    auto check = [&](const char* screen) {
        SCOPED_TRACE(screen);
        const auto labels = ReadableLabels(game->world());
        EXPECT_GT(labels.size(), 3u);
        for (const auto& c : Collisions(labels))
            ADD_FAILURE() << c;
    };
    // A toast of either kind over the screen as it is, with a long title.
    auto withToast = [&](lt::InGameNotification::STATE kind, const char* screen) {
        lt::InGameNotification* toast = ui->inGameNotificationUI.get();
        const bool achievement = kind == lt::InGameNotification::STATE::ACHIEVEMENT;
        toast->gameObject().SetActive(true);
        toast->gameObject().transform().SetAsLastSibling();
        if (auto* group = toast->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
        toast->notifAchievement->SetActive(achievement);
        toast->notifDailyQuest->SetActive(!achievement);
        (achievement ? toast->titleAchievement : toast->titleDailyQuest)->text = "Buy 3 power upgrades";
        check(screen);
        toast->gameObject().SetActive(false);
    };
    Frames(10);
    check("main");
    withToast(lt::InGameNotification::STATE::DAILY_QUEST, "main, a quest toast");

    // The fullest flight HUD: every flight label shown at once.
    Hud()->FreezeBarAt(0.95f);
    Hud()->Throw();
    ASSERT_TRUE(RunUntil([&] { return Gm()->isGameStarted(); }, 5));
    Frames(12);
    for (auto* g : {Hud()->levelUpAnim.get(), Hud()->hitCoin.get()})
        g->SetActive(true);
    check("flight");
    withToast(lt::InGameNotification::STATE::ACHIEVEMENT, "flight, an achievement toast");
    withToast(lt::InGameNotification::STATE::DAILY_QUEST, "flight, a quest toast");

    Gm()->SetDistance(123.0f);
    ui->StateUpdate(STATES::LEVELUP);
    Frames(10);
    check("level-up");
    ui->StateUpdate(STATES::RESULT);
    Frames(40);
    check("result");
}

// The rewards popup's lists at the same sizes: every page shows its rows whole inside the list
// and the screen, a claimed row's tick leaves its amount readable, and the wheel and a vertical
// swipe over the rows (a real press on a claim button) turn the pages without claiming.
class RewardRowsFit : public PlayableScreens, public ::testing::WithParamInterface<Size> {};

TEST_P(RewardRowsFit, OnEveryPageAndTheWheelAndASwipeTurnThem) {
    const Size size = GetParam();
    Boot(size.width, size.height);
    auto* ui = UIManager::Instance();
    Gm()->SetThrowCount(10);  // "ach_throw_10" waits to be claimed
    RunUntil([] { return false; }, 2);
    ui->StateUpdate(STATES::REWARDPOPUP);
    lt::RewardsPopupUI* popup = ui->rewardPopupUI.get();
    popup->ChangeTabAchievement();
    Frames(3);
    lt::AchievementUI* tab = popup->achievementUI.get();
    auto* list = tab->parentList->GetComponent<lt::RewardList>();
    ASSERT_NE(list, nullptr);
    lt::ListAchievement* waiting = nullptr;
    for (auto& r : tab->achievementList)
        if (r && r->id == "ach_throw_10") waiting = r.get();
    ASSERT_TRUE(waiting && waiting->canClaim);
    Click(CentreOf(&waiting->button->gameObject()));
    Frames(2);
    ASSERT_TRUE(waiting->claimed);

    const engine::Rect screen = engine::Rect::MinMax({0, 0}, ScreenPoint(1, 1));
    auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        constexpr float kSlack = 1;
        return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
               inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
    };
    auto screenRect = [](engine::GameObject* g) {
        auto* rt = g->GetComponent<engine::RectTransform>();
        auto* canvas = rt->canvas();
        const engine::Rect r = Bounds(rt->frame());
        return engine::Rect::MinMax(canvas->CanvasToScreen(r.min()), canvas->CanvasToScreen(r.max()));
    };
    const engine::Rect listRect = screenRect(&list->gameObject());
    ASSERT_TRUE(inside(listRect, screen));
    const auto rows = list->Rows();
    ASSERT_EQ(rows.size(), 25u);
    ASSERT_GE(list->pages(), 2);
    for (int p = 0; p < list->pages(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        list->page = p;
        Frames(1);
        int shown = 0;
        for (engine::GameObject* row : rows) {
            if (row->GetComponent<engine::CanvasGroup>()->alpha < 0.5f) continue;
            ++shown;
            EXPECT_TRUE(inside(screenRect(row), listRect)) << row->GetComponent<lt::ListAchievement>()->id;
        }
        EXPECT_EQ(shown, std::min(list->rowsPerPage, static_cast<int>(rows.size()) - p * list->rowsPerPage));
    }
    const engine::Rect tick = screenRect(waiting->claimedIcon.get());
    const engine::Rect amount = screenRect(&waiting->labelRewardQuantity->gameObject());
    EXPECT_TRUE(tick.xMax() <= amount.xMin() + 1 || tick.xMin() >= amount.xMax() - 1)
        << "the tick covers the amount " << waiting->labelRewardQuantity->text;

    list->page = 0;
    Frames(1);
    const Vector2 middle = listRect.center();
    auto wheel = [&](float notches) {
        input().QueuePointer({engine::PointerEvent::Type::Scroll, middle, 0, {0, notches}});
        Frames(1);
    };
    wheel(-1);
    EXPECT_EQ(list->page, 1) << "the wheel towards the player shows the next page";
    wheel(1);
    EXPECT_EQ(list->page, 0);
    wheel(1);
    EXPECT_EQ(list->page, 0) << "no page before the first";

    // A swipe up that starts on a claim button: the next page, and nothing claimed.
    lt::ListAchievement* first = rows.front()->GetComponent<lt::ListAchievement>();
    const Vector2 start = CentreOf(&first->button->gameObject());
    const int coins = Gm()->Money();
    const float lift = listRect.height * 0.3f;
    input().QueuePointer({engine::PointerEvent::Type::Down, start, 0});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        input().QueuePointer({engine::PointerEvent::Type::Move, start + Vector2(0, lift * i / 4), 0});
        Frames(1);
    }
    input().QueuePointer({engine::PointerEvent::Type::Up, start + Vector2(0, lift), 0});
    Frames(1);
    EXPECT_EQ(list->page, 1);
    EXPECT_EQ(Gm()->Money(), coins);
    input().QueuePointer({engine::PointerEvent::Type::Down, middle, 0});
    Frames(1);
    input().QueuePointer({engine::PointerEvent::Type::Move, middle - Vector2(0, lift), 0});
    input().QueuePointer({engine::PointerEvent::Type::Up, middle - Vector2(0, lift), 0});
    Frames(1);
    EXPECT_EQ(list->page, 0) << "a swipe down shows the page before";
}

INSTANTIATE_TEST_SUITE_P(FourScreens, RewardRowsFit,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{1080, 2340},
                                           Size{1200, 1600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(FourScreens, LabelsClear,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{1080, 2340},
                                           Size{1200, 1600}),
                         [](const auto& info) {
                             // A gtest parameter name may hold just letters, digits and
                             // underscores, hence "540x960" with a plain x.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Photo mode from the main screen and from a flight: the exit leaves a game that plays on.
class PhotoModeExit : public PlayableScreens {
  protected:
    void OpenAndCloseWithTheBackKey() {
        auto* ui = UIManager::Instance();
        auto* gm = Gm();
        Hud()->ShowPhotoMode();
        Frames(5);
        ASSERT_EQ(ui->curState, STATES::PHOTOMODE);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(gm->photoModeCameraParent) << "the ball's root hands the rig to the game state";
        EXPECT_TRUE(gm->photoModeCameraParent->activeSelf());
        EXPECT_FALSE(ui->ingameUI->activeSelf());
        lt::Ball* ball = lt::ResourceManager::Instance->_ball.get();
        const engine::Vector3 frozenAt = ball->transform().position();
        Frames(30);
        EXPECT_EQ(ball->transform().position(), frozenAt) << "the ball stands still";

        input().QueueKey(engine::Key::Back);
        Frames(30);
        EXPECT_FALSE(gm->isPhotoMode());
        EXPECT_FALSE(gm->photoModeCameraParent->activeSelf());
        EXPECT_FALSE(ui->photoModeUI->activeSelf());
        EXPECT_TRUE(ui->ingameUI->activeSelf());
        EXPECT_EQ(ui->curState, STATES::MAIN);
        EXPECT_GT(engine::Time::timeScale(), 0.5f) << "time runs again";
    }
};

TEST_F(PhotoModeExit, FromTheMainScreenOpenGroundThrowsAgain) {
    Boot();
    OpenAndCloseWithTheBackKey();
    Click(ScreenPoint(kGroundX, kGroundY));
    // The throw count shows that the exit left nothing lying over the open ground.
    EXPECT_EQ(Gm()->ThrowCount(), 1);
}

TEST_F(PhotoModeExit, FromAFlightTheThrowReachesItsEnd) {
    Boot();
    // The bar is fixed before the throw, so the throw's strength does not hang on the frame it is
    // made in.
    Hud()->FreezeBarAt(0.6f);
    Hud()->Throw();
    ASSERT_TRUE(RunUntil([&] { return Gm()->isGameStarted(); }, 5));
    Frames(10);
    OpenAndCloseWithTheBackKey();
    auto* ui = UIManager::Instance();
    // A flight may end on either screen, depending on whether it gains a level. The wait allows
    // 3600 frames.
    EXPECT_TRUE(
        RunUntil([&] { return ui->curState == STATES::RESULT || ui->curState == STATES::LEVELUP; }, 120));
}

// The photo camera circles what the player looks at: its rig stands upright at the subject (the
// thrower before a throw, the ball in flight), the rotation slider turns it about its up axis
// and the distance slider moves the camera along its line to the subject, which stays in the
// middle of the picture.
class PhotoModeCamera : public PlayableScreens {
  protected:
    lt::PhotoMode* Open() {
        Hud()->ShowPhotoMode();
        Frames(5);
        auto* ui = UIManager::Instance();
        EXPECT_EQ(ui->curState, STATES::PHOTOMODE);
        return ui->photoModeUI->GetComponent<lt::PhotoMode>();
    }
    engine::Transform& Rig() { return Gm()->photoModeCameraParent->transform(); }
    engine::Transform& Camera() { return Gm()->photoModeCamera->transform(); }
    engine::Vector3 PlayersEye() { return Gm()->camC->transform().position(); }
    // The subject in the photo camera's own frame, as a direction: the same direction is the
    // same place in the picture.
    engine::Vector3 SeenAt(const engine::Vector3& subject) {
        return glm::normalize(glm::inverse(Camera().rotation()) * (subject - Camera().position()));
    }
    static void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-3f) {
        EXPECT_LT(glm::length(a - b), tolerance) << glm::to_string(a) << " vs " << glm::to_string(b);
    }
    // Whether a direction in the camera's frame falls in its picture (portrait, 55 degrees high).
    bool InPicture(const engine::Vector3& seen) {
        const float tanHalf = std::tan(0.5f * lt::PhotoMode::FIELD_OF_VIEW * engine::math::Deg2Rad);
        const auto& screen = game->world().screen();
        const float aspect = float(screen.width) / float(screen.height);
        return seen.z > 0 && std::abs(seen.y / seen.z) < tanHalf &&
               std::abs(seen.x / seen.z) < tanHalf * aspect;
    }
    // Turns and pulls the camera through the sliders and checks the subject never leaves its
    // place in the picture, the rig its spot and its upright axis.
    // In flight the follow camera still eases on a little after the freeze; `eyeTolerance` allows it.
    void CirclesAndStaysOn(const engine::Vector3& subject, float eyeTolerance) {
        lt::PhotoMode* mode = Open();
        ASSERT_NE(mode, nullptr);
        ExpectNear(Rig().position(), subject);
        const engine::Vector3 seen = SeenAt(subject);
        EXPECT_TRUE(InPicture(seen)) << glm::to_string(seen);
        EXPECT_GT(seen.z, 0.99f) << "the camera faces the subject";
        const engine::Quaternion start = Rig().rotation();
        ExpectNear(Camera().position(), PlayersEye(), eyeTolerance);
        engine::Slider* rotation = mode->rotationSlider.get();
        engine::Slider* distance = mode->distanceSlider.get();
        struct Step {
            float rotation, distance;
        };
        for (Step step :
             {Step{0.125f, -1}, Step{0.25f, -1}, Step{0.25f, 0.0f}, Step{0.5f, 1.0f}, Step{0.9f, 0.3f}}) {
            SCOPED_TRACE(std::to_string(step.rotation) + " / " + std::to_string(step.distance));
            rotation->SetValue(step.rotation);
            if (step.distance >= 0) distance->SetValue(step.distance);
            Frames(1);
            ExpectNear(Rig().position(), subject);
            ExpectNear(engine::math::Up(Rig().rotation()), {0, 1, 0});
            ExpectNear(SeenAt(subject), seen);
            if (step.distance >= 0) {
                EXPECT_NEAR(glm::length(Camera().position() - subject),
                            engine::math::Lerp(lt::PhotoMode::MIN_DISTANCE, lt::PhotoMode::MAX_DISTANCE,
                                               step.distance),
                            1e-3f);
            }
        }
        // A quarter of the slider is a quarter turn about the rig's up axis, and back again.
        distance->SetValue(0.5f);
        rotation->SetValue(0);
        const engine::Vector3 forward = engine::math::Forward(Rig().rotation());
        ExpectNear(forward, engine::math::Forward(start));
        rotation->SetValue(0.25f);
        ExpectNear(engine::math::Forward(Rig().rotation()),
                   engine::math::Forward(start * engine::math::Euler(0, 90, 0)));
        EXPECT_NEAR(glm::dot(engine::math::Forward(Rig().rotation()), forward), 0, 1e-4f);
        ExpectNear(engine::math::Up(Rig().rotation()), engine::math::Up(start));
        rotation->SetValue(0);
        ExpectNear(engine::math::Forward(Rig().rotation()), forward);

        // Opened again, it starts over from the player's view with the rotation slider at 0.
        input().QueueKey(engine::Key::Back);
        Frames(30);
        Open();
        EXPECT_EQ(rotation->value(), 0.0f);
        ExpectNear(Camera().position(), PlayersEye(), eyeTolerance);
    }
};

TEST_F(PhotoModeCamera, BeforeAThrowItCirclesTheThrower) {
    Boot();
    lt::Player* thrower = lt::ResourceManager::Instance->ply.get();
    ASSERT_NE(thrower, nullptr);
    CirclesAndStaysOn(
        thrower->transform().position() + engine::Vector3(0, lt::PhotoMode::THROWER_PIVOT_HEIGHT, 0), 1e-2f);
}

TEST_F(PhotoModeCamera, InFlightItCirclesTheBall) {
    Boot();
    Hud()->FreezeBarAt(0.6f);
    Hud()->Throw();
    ASSERT_TRUE(RunUntil([&] { return Gm()->isGameStarted(); }, 5));
    Frames(20);
    lt::Ball* ball = lt::ResourceManager::Instance->_ball.get();
    CirclesAndStaysOn(ball->transform().position(), 0.5f);
}

using ThrowFidelity = PlayableScreens;
using ThrowFidelity = PlayableScreens;

TEST_F(ThrowFidelity, APerfectThrowsSlowMotionShowsTheThrowersEffectAndPlaysTheCharge) {
    Boot();
    // The record of played clips exists on the silent device alone, so the cast checks that the
    // headless game runs on that one.
    auto* device = dynamic_cast<engine::SilentAudioSystem*>(&game->world().audio());
    ASSERT_NE(device, nullptr);
    lt::Player* thrower = lt::ResourceManager::Instance->ply.get();
    ASSERT_TRUE(thrower && thrower->particle);
    // The effect is switched off and the record emptied before the throw, so whatever is found
    // afterwards came from this throw.
    thrower->particle->SetActive(false);
    device->ClearRecord();
    Hud()->FreezeBarAt(0.95f);
    Hud()->Throw();
    // Both checks below read the first frame on which time runs below a tenth of its speed, so the
    // effect and the sound must have started by then.
    ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() < 0.1f; }, 10)) << "the slow motion starts";
    EXPECT_TRUE(thrower->particle->activeSelf());
    bool charged = false;
    for (const auto& p : device->played())
        charged = charged || p.clip == "05_charge";
    EXPECT_TRUE(charged);
}

// Filters by name alone. Several services can log an event of the same name, so the caller checks
// the service itself.
std::vector<platform::AnalyticsEvent> Named(const std::string& name) {
    std::vector<platform::AnalyticsEvent> out;
    for (auto& e : platform::AnalyticsLog::Recent())
        if (e.name == name) out.push_back(e);
    return out;
}

TEST_F(ThrowFidelity, TheLevelUpAppEventCarriesTheLevelAsANumber) {
    Boot();
    auto* sdk = lt::SDKController::Instance();
    // Set by hand, so the test does not wait for the analytics to report themselves ready.
    sdk->IsAnalyticsReady = true;
    Gm()->LevelupPlayer();
    // Cleared after the level is gained and before the screen opens, so the event found below must
    // come from entering the LEVELUP state.
    platform::AnalyticsLog::ClearRecent();
    UIManager::Instance()->StateUpdate(STATES::LEVELUP);
    bool found = false;
    for (const auto& e : Named("Level Up"))
        if (e.service == "app") {
            found = true;
            // The lookups below are on a constant object, where the key has to exist, so its
            // presence is asserted first.
            ASSERT_TRUE(e.parameters.contains("Player Level"));
            EXPECT_TRUE(e.parameters["Player Level"].is_number_integer()) << e.parameters.dump();
            EXPECT_EQ(e.parameters["Player Level"], Gm()->LevelPlayer());
        }
    // The loop checks nothing if no such event was logged; this makes that a failure.
    EXPECT_TRUE(found);
}

// One finished game must be reported to two services, and each flag stays set once a matching
// event has been seen, whatever order they arrive in.
TEST_F(ThrowFidelity, FinishingTheGameReportsItsCompletion) {
    Boot();
    platform::AnalyticsLog::ClearRecent();
    Gm()->FinishGame(true);
    bool progression = false, social = false;
    for (const auto& e : platform::AnalyticsLog::Recent()) {
        // The lookup with a default gives an empty string for a missing parameter, so an event
        // without it simply does not match. The level is compared as text here, unlike in the
        // level-up event.
        progression =
            progression || (e.service == "progression" && e.parameters.value("status", "") == "Complete" &&
                            e.parameters.value("progression01", "") == std::to_string(Gm()->LevelPlayer()));
        social = social || (e.service == "social" && e.name == "Complete Game");
    }
    EXPECT_TRUE(progression) << platform::AnalyticsLog::Dump();
    EXPECT_TRUE(social) << platform::AnalyticsLog::Dump();
    EXPECT_FALSE(Gm()->isGameStarted());
}

// The first bird ride of a fresh profile explains itself: the bird hint at the slow time, then
// the control hint, each ended by a press; a later ride shows none.
TEST_F(ThrowFidelity, TheFirstRideShowsBothHintsAndALaterRideNone) {
    Boot();
    auto* ui = UIManager::Instance();
    // The hints depend on this flag, so the test first makes sure that the profile starts without
    // it.
    ASSERT_FALSE(Gm()->IsFinishTutorial());
    Hud()->FreezeBarAt(0.95f);
    Hud()->Throw();
    ASSERT_TRUE(RunUntil([&] { return ui->tutorialBoosting->activeSelf(); }, 20))
        << "a perfect first throw rides";
    // The first hint slows time but does not stop it, and the scale has to lie from 0.6 up to 0.7.
    EXPECT_LT(engine::Time::timeScale(), 0.7f);
    EXPECT_GE(engine::Time::timeScale(), 0.6f);
    ASSERT_TRUE(RunUntil([&] { return ui->tutorialControl->activeSelf(); }, 10));
    EXPECT_FALSE(ui->tutorialBoosting->activeSelf());
    EXPECT_TRUE(Gm()->IsFinishTutorial());
    // Reads the stored profile afresh, since the flag in memory says nothing about the save.
    EXPECT_TRUE(lt::UserData::Load().isFinishTutorial) << "saved";
    input().QueuePointer({engine::PointerEvent::Type::Down, ScreenPoint(kGroundX, kGroundY), 0});
    Frames(1);
    input().QueuePointer({engine::PointerEvent::Type::Up, ScreenPoint(kGroundX, kGroundY), 0});
    Frames(1);
    EXPECT_FALSE(ui->tutorialControl->activeSelf()) << "a press ends the hint";
    // Ending the hint must bring back the full speed, not just a faster one.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    ASSERT_TRUE(
        RunUntil([&] { return ui->curState == STATES::RESULT || ui->curState == STATES::LEVELUP; }, 120));
    lt::GameManager::Instance()->EndGame();
    // Waits for the HUD's clicked flag to clear as well as for the main screen, so that the second
    // throw is not refused.
    ASSERT_TRUE(RunUntil([&] { return ui->curState == STATES::MAIN && !Hud()->isClicked; }, 10));
    Frames(30);
    lt::Ball* ball = lt::ResourceManager::Instance->_ball.get();
    Hud()->FreezeBarAt(0.95f);
    Hud()->Throw();
    bool hinted = false;
    // Used as a loop that looks at each frame: a hint may come and go during the flight, so one
    // look at the end could miss it. The result is not needed.
    RunUntil(
        [&] {
            hinted = hinted || ui->tutorialBoosting->activeSelf() || ui->tutorialControl->activeSelf();
            return ui->curState == STATES::RESULT || ui->curState == STATES::LEVELUP;
        },
        120);
    // Without a ride there would be no occasion for a hint, and the check below would prove
    // nothing.
    EXPECT_GE(ball->carries, 1) << "the second throw rides too";
    EXPECT_FALSE(hinted);
}

// Until the profile's first throw the main screen says what to do, whenever a press on open
// ground would throw (not under a popup); the throw itself takes the caption away for good.
TEST_F(ThrowFidelity, TheThrowCaptionShowsUntilTheFirstThrow) {
    Boot();
    auto* ui = UIManager::Instance();
    engine::GameObject* hint = Hud()->throwHint.get();
    ASSERT_NE(hint, nullptr);
    Frames(2);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_FALSE(Hud()->throwHintKey->activeSelf()) << "headless: no keyboard to mention";
    ui->StateUpdate(STATES::REWARDPOPUP);
    Frames(2);
    EXPECT_FALSE(hint->activeInHierarchy()) << "not under a popup";
    ui->StateUpdate(STATES::MAIN);
    Frames(2);
    ASSERT_TRUE(hint->activeInHierarchy());
    Click(ScreenPoint(kGroundX, kGroundY));
    EXPECT_EQ(Gm()->ThrowCount(), 1);
    EXPECT_FALSE(hint->activeInHierarchy()) << "gone at the tap";
    ASSERT_TRUE(
        RunUntil([&] { return ui->curState == STATES::RESULT || ui->curState == STATES::LEVELUP; }, 120));
    Gm()->EndGame();
    ASSERT_TRUE(RunUntil([&] { return ui->curState == STATES::MAIN && !Hud()->isClicked; }, 10));
    Frames(2);
    EXPECT_FALSE(hint->activeInHierarchy()) << "not after the first throw";
}

// From level 2 the first main screen with the gems for the first skin for sale offers it; its
// claim (a real press) buys it with those gems in one commit and leaves the main screen free.
// Without the gems nothing shows and nothing is bought.
TEST_F(ThrowFidelity, TheSkinGiftShowsWithTheGemsForItAndItsClaimBuysTheSkin) {
    Boot();
    auto* ui = UIManager::Instance();
    auto* gm = Gm();
    ASSERT_TRUE(ui->skinScript);
    lt::SkinList* row = ui->skinScript->skinList[lt::UITutorialPopUp::GIFT_ROW].get();
    const size_t giftId = static_cast<size_t>(row->id);
    ASSERT_GT(row->price, 0);
    gm->SetGem(row->price);
    ui->StateUpdate(STATES::MAIN);
    Frames(2);
    EXPECT_FALSE(ui->tutorialPopUp->activeInHierarchy()) << "not at level 1";
    gm->LevelupPlayer();
    gm->SetGem(0);
    ui->StateUpdate(STATES::MAIN);
    Frames(2);
    EXPECT_FALSE(ui->tutorialPopUp->activeInHierarchy()) << "not without the gems";
    EXPECT_EQ(ui->skinScript->skinUnlocked()[giftId], 0);

    gm->SetGem(row->price);
    ui->StateUpdate(STATES::MAIN);
    Frames(2);
    ASSERT_TRUE(ui->tutorialPopUp->activeInHierarchy());
    EXPECT_TRUE(ui->IsModalOpen());
    Click(ScreenPoint(kGroundX, kGroundY));
    EXPECT_EQ(gm->ThrowCount(), 0) << "the gift stands over the throw control";
    const Vector2 claim = CentreOf(ui->tutorialPopUp->FindDeep("claim"));
    input().QueuePointer({engine::PointerEvent::Type::Down, claim, 0});
    Frames(1);
    const uint64_t commits = game->world().prefs().commits();
    input().QueuePointer({engine::PointerEvent::Type::Up, claim, 0});
    Frames(1);
    EXPECT_EQ(game->world().prefs().commits(), commits + 1) << "the purchase and the way out, one commit";
    EXPECT_FALSE(ui->tutorialPopUp->activeInHierarchy());
    EXPECT_EQ(ui->skinScript->skinUnlocked()[giftId], 1);
    EXPECT_EQ(ui->skinScript->skinUsed, row->id) << "bought and equipped";
    EXPECT_EQ(gm->Gem(), 0) << "paid with the player's gems";
    EXPECT_EQ(lt::UserData::Load().gem, 0);
    EXPECT_FALSE(gm->isSkinTutorial());
    EXPECT_EQ(ui->curState, STATES::MAIN);
    gm->SetGem(row->price);
    ui->StateUpdate(STATES::MAIN);
    Frames(2);
    EXPECT_FALSE(ui->tutorialPopUp->activeInHierarchy()) << "once";
}

}  // namespace

#pragma once
// The rewards popup (three tabs with badges, confetti, the close control) and the in-game toast
// that announces a newly claimable reward, queued and shown one at a time.
#include <array>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace lt {

class AchievementUI;
class DailyQuestUI;
class DailyLoginUI;

// Paper bits that burst from the top of the popup and fall; Play restarts the burst.
class UiConfetti : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Image>> bits;
    float duration = 1.6f;
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    void Update() override;

  private:
    struct Bit {
        engine::Vector2 start, velocity;
        float spin = 0;
    };
    std::vector<Bit> motion_;
    float age_ = 0;
    bool playing_ = false;
    std::minstd_rand rng_{20261224};
};

// Shrinks a card evenly when the screen is too short for it (wide phones, tablets), keeping
// room for the header above and the ad banner below.
class FitCard : public engine::Behaviour {
  public:
    float height = 0;  // the card's own height (canvas units)
    float top = 60, bottom = 170;
    void LateUpdate() override;
};

// Shows the rows of a list a page at a time, top to bottom in their sibling order. The page
// buttons, the mouse wheel and a vertical swipe over the list turn the pages.
class RewardList : public engine::Behaviour, public engine::DragHandler, public engine::ScrollHandler {
  public:
    float rowHeight = 170, spacing = 16;
    int rowsPerPage = 6;
    int page = 0;
    // How far (canvas units) a swipe travels up or down to turn a page.
    static constexpr float SWIPE = 80;
    engine::Ref<engine::Button> previous, next;
    engine::Ref<engine::Text> pageLabel;
    void Start() override;
    void LateUpdate() override { Layout(); }
    void Layout();
    int pages() const;
    // Turns `by` pages, within the first and the last; a click when the page changes.
    void Turn(int by);
    // The wheel turned away from the player shows the page before, towards the next one.
    void OnScroll(const engine::PointerEventData& e) override;
    // A swipe up shows the next page, down the page before.
    void OnEndDrag(const engine::PointerEventData& e) override;
    // The rows in display order (sibling order).
    std::vector<engine::GameObject*> Rows() const;
};

class RewardsPopupUI : public engine::Behaviour {
  public:
    enum class RewardsMenuTab : int { ACHIEVEMENT = 0, DAILY_QUEST = 1, DAILY_LOGIN = 2 };

    engine::Ref<engine::Animator> anim;  // "Show", "Hide"
    engine::Ref<AchievementUI> achievementUI;
    engine::Ref<DailyQuestUI> dailyQuestUI;
    engine::Ref<DailyLoginUI> dailyLoginUI;
    engine::Ref<engine::Button> tabAchievementButton, tabDailyQuestButton, tabDailyLoginButton;
    engine::Ref<engine::GameObject> tabAchievementButtonSelected, tabDailyQuestButtonSelected,
        tabDailyLoginButtonSelected;
    engine::Ref<engine::GameObject> notifAchievementButtonSelected, notifDailyQuestButtonSelected,
        notifDailyLoginButtonSelected;
    std::vector<engine::Ref<UiConfetti>> confetti;
    engine::Ref<engine::Button> closeButton;
    // The tab shown last (-1 before the first switch).
    int currentTab = -1;

    void Start() override;
    void ChangeTabAchievement();
    void ChangeTabDailyQuest();
    void ChangeTabDailyLogin();
    void ChangeTab(int tab);
    void ShowNotif(RewardsMenuTab tab, bool isActive);
    bool ActiveGONotif() const;
    void Show();
    void Hide();
    void BackToMenu();
    void PlayConfetti();
    bool isClosing() const { return closing_; }

    static constexpr float CLOSE_DELAY = 0.25f;

  private:
    engine::Routine Close();
    bool closing_ = false;
};

class InGameNotification : public engine::Behaviour {
  public:
    enum class STATE : int { DAILY_QUEST = 0, ACHIEVEMENT = 1 };
    struct Pending {
        std::string id;
        STATE state = STATE::DAILY_QUEST;
        std::string title;
    };

    STATE state = STATE::DAILY_QUEST;
    engine::Ref<engine::GameObject> notifDailyQuest, notifAchievement;
    engine::Ref<engine::Text> titleAchievement, titleDailyQuest;
    engine::Ref<engine::Animator> anim;  // "NotifShow"
    engine::Ref<engine::Image> iconNotifAchievement;
    engine::Ref<engine::Text> lastId;
    std::deque<Pending> ids;

    static constexpr float SHOW_SECONDS = 3.0f;

    // Queues a toast; the icon is carried, the pictures come from the panel.
    void ShowNotification(const std::string& id, STATE state, const std::string& icon,
                          const std::string& title);
    // The HUD's per-frame step: starts the oldest toast when none is on screen.
    void Dequeue();
    bool visible() const;
    // The title on screen, or "" when no toast shows.
    std::string showing() const;

  private:
    engine::Routine ShowRoutine(STATE s, std::string title);
};

}  // namespace lt

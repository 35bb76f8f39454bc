/*
 * Drives the reward popup and the toasts while they are on screen: tab switching, fades, paged
 * lists, confetti and the toast queue. Clicks reach the popup and the list through handlers
 * attached in their Start methods. Changing a tab or a page only switches or moves objects that
 * already exist, and a list needs Layout again whenever its rows change. Closing and toast display
 * are coroutines that run on UIManager, because both end by switching off their own object. Toasts
 * wait in a queue until Dequeue finds the previous one gone, so Dequeue has to be called
 * repeatedly.
 */
#include "game/rewards/RewardsPopupUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/rewards/RewardTabs.h"
#include "game/ui/UIManager.h"

namespace lt {

using engine::GameObject;
using engine::Routine;
using engine::WaitForSeconds;

namespace {

void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
// Reads the object's own flag, so a badge counts as visible even while the popup around it is
// closed.
bool Visible(const engine::Ref<GameObject>& go) {
    return go && go->activeSelf();
}
// Does nothing when the animator, its controller or the state is absent, so a panel without that
// animation still works.
void Play(const engine::Ref<engine::Animator>& anim, const char* state) {
    if (auto* a = anim.get())
        if (a->controller() && a->controller()->FindState(state) >= 0) a->Play(state);
}

}  // namespace

// ---- confetti ----

void UiConfetti::Play() {
    // A generator of its own: the bursts must not shift the game's seeded chance.
    auto range = [this](float a, float b) {
        // Maps the generator's output linearly onto a to b: its smallest value gives a, its
        // largest gives b.
        return a + (b - a) * static_cast<float>(rng_() - rng_.min()) /
                       static_cast<float>(rng_.max() - rng_.min());
    };
    // A new burst may begin during the last one. The old motions are dropped and one is made for
    // each entry of bits, even a dead one, so both lists keep the same indices.
    motion_.clear();
    for (auto& b : bits) {
        Bit m;
        m.start = {range(-420.0f, 420.0f), range(-40.0f, 80.0f)};
        m.velocity = {range(-260.0f, 260.0f), range(200.0f, 700.0f)};
        m.spin = range(-540.0f, 540.0f);
        motion_.push_back(m);
        if (auto* img = b.get()) img->gameObject().SetActive(true);
    }
    age_ = 0;
    playing_ = true;
    gameObject().SetActive(true);
    // Moves the bits to their new places at once; otherwise they could be seen for a frame where
    // the last burst left them.
    Update();
}

void UiConfetti::Stop() {
    playing_ = false;
    for (auto& b : bits)
        if (auto* img = b.get()) img->gameObject().SetActive(false);
}

void UiConfetti::Update() {
    if (!playing_) return;
    // Unscaled time keeps the paper falling while the game's time scale is zero.
    age_ += gameObject().world().time.unscaledDeltaTime;
    if (age_ >= duration) {
        Stop();
        return;
    }
    const float t = age_;
    // The second bound covers bits added after Play, which have no motion yet.
    for (size_t i = 0; i < bits.size() && i < motion_.size(); ++i) {
        auto* img = bits[i].get();
        if (!img) continue;
        const Bit& m = motion_[i];
        if (auto* rt = img->gameObject().GetComponent<engine::RectTransform>()) {
            // A throw under a constant downward acceleration of 1800. With an upward speed of 600
            // a bit peaks after a third of a second, 200 - 100 = 100 units above its start.
            rt->anchoredPosition = {m.start.x + m.velocity.x * t,
                                    m.start.y + m.velocity.y * t - 900.0f * t * t};
            img->gameObject().transform().SetLocalEulerAngles({0, 0, m.spin * t});
        }
        // Opaque until the last 0.4 seconds, then fading evenly: with 0.1 seconds left the alpha
        // is 0.25.
        img->color.a = std::clamp((duration - t) / 0.4f, 0.0f, 1.0f);
    }
}

// ---- fitting ----

void FitCard::LateUpdate() {
    auto* parent = gameObject().transform().parent();
    auto* rt = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || height <= 0) return;
    // Measured anew on each call, so the card follows a resized parent. A height of 1560 in a room
    // of 1248 gives 0.8; the card is never enlarged, and never shrunk below half.
    const float room = rt->rect().height - top - bottom;
    const float scale = std::clamp(room / height, 0.5f, 1.0f);
    gameObject().transform().SetLocalScale({scale, scale, 1});
}

// ---- paged list ----

std::vector<GameObject*> RewardList::Rows() const {
    // Keeps the order of the children, which thereby decides page and slot. Requiring a
    // RectTransform here lets Layout use it unchecked.
    std::vector<GameObject*> rows;
    for (auto& c : gameObject().children())
        if (c->GetComponent<engine::RectTransform>() && c->name().rfind("row", 0) == 0)
            rows.push_back(c.get());
    return rows;
}

int RewardList::pages() const {
    // Rounds up: 13 rows at 6 to a page give 18 / 6 = 3. An empty list still counts as one page,
    // which keeps the upper limit of the page index at 0 or more.
    const int n = static_cast<int>(Rows().size());
    return std::max(1, (n + rowsPerPage - 1) / std::max(1, rowsPerPage));
}

void RewardList::Start() {
    links::OnClick(
        previous.get(), [this] { Turn(-1); }, "reward list's previous page button");
    links::OnClick(
        next.get(), [this] { Turn(1); }, "reward list's next page button");
}

void RewardList::Turn(int by) {
    // Pages do not wrap round. At either end the clamped page equals the current one, and the
    // method returns before the sound.
    const int turned = std::clamp(page + by, 0, pages() - 1);
    if (turned == page) return;
    links::PositiveSound();
    page = turned;
    Layout();
}

void RewardList::OnScroll(const engine::PointerEventData& e) {
    if (e.scrollDelta.y != 0) Turn(e.scrollDelta.y > 0 ? -1 : 1);
}

void RewardList::OnEndDrag(const engine::PointerEventData& e) {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    // Both points are converted to canvas units first, so SWIPE means the same distance at any
    // screen resolution.
    const engine::Vector2 travel =
        canvas->ScreenToCanvas(e.position) - canvas->ScreenToCanvas(e.pressPosition);
    // Short drags and those that go more sideways than up or down are not page turns.
    if (std::abs(travel.y) < SWIPE || std::abs(travel.y) < std::abs(travel.x)) return;
    Turn(travel.y > 0 ? 1 : -1);
}

void RewardList::Layout() {
    const auto rows = Rows();
    // Rows may have gone since the last layout, so the page is first pulled back into range.
    page = std::clamp(page, 0, pages() - 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        // With six to a page, index 13 lands on page 2, slot 1, both counted from zero.
        const int p = static_cast<int>(i) / std::max(1, rowsPerPage);
        const int slot = static_cast<int>(i) % std::max(1, rowsPerPage);
        auto* rt = rows[i]->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = {0, -(rowHeight * 0.5f + static_cast<float>(slot) * (rowHeight + spacing))};
        const bool shown = p == page;
        // Rows of all pages share the same slots and stay active. An invisible row must also stop
        // taking presses, or its button would catch those meant for the row shown there.
        if (auto* group = rows[i]->GetComponent<engine::CanvasGroup>()) {
            group->alpha = shown ? 1.0f : 0.0f;
            group->interactable = group->blocksRaycasts = shown;
        }
    }
    const bool paged = pages() > 1;
    if (auto* b = previous.get()) {
        b->gameObject().SetActive(paged);
        b->interactable = page > 0;
    }
    if (auto* b = next.get()) {
        b->gameObject().SetActive(paged);
        b->interactable = page < pages() - 1;
    }
    if (auto* l = pageLabel.get()) {
        l->gameObject().SetActive(paged);
        l->text = std::to_string(page + 1) + "/" + std::to_string(pages());
    }
}

// ---- popup ----

void RewardsPopupUI::Start() {
    links::OnClick(
        tabAchievementButton.get(), [this] { ChangeTabAchievement(); }, "rewards popup's achievement tab");
    links::OnClick(
        tabDailyQuestButton.get(), [this] { ChangeTabDailyQuest(); }, "rewards popup's daily quest tab");
    links::OnClick(
        tabDailyLoginButton.get(), [this] { ChangeTabDailyLogin(); }, "rewards popup's daily login tab");
    links::OnClick(
        closeButton.get(), [this] { BackToMenu(); }, "rewards popup's close button");
}

// The three tab handlers add sound and vibration; code that calls ChangeTab directly switches
// without them.
void RewardsPopupUI::ChangeTabAchievement() {
    links::PositiveSound();
    links::Vibrate();
    ChangeTab(static_cast<int>(RewardsMenuTab::ACHIEVEMENT));
}
void RewardsPopupUI::ChangeTabDailyQuest() {
    links::PositiveSound();
    links::Vibrate();
    ChangeTab(static_cast<int>(RewardsMenuTab::DAILY_QUEST));
}
void RewardsPopupUI::ChangeTabDailyLogin() {
    links::PositiveSound();
    links::Vibrate();
    ChangeTab(static_cast<int>(RewardsMenuTab::DAILY_LOGIN));
}

void RewardsPopupUI::ChangeTab(int tab) {
    // The tab number indexes these arrays, so their order must match the values of RewardsMenuTab.
    engine::Component* panels[3] = {achievementUI.get(), dailyQuestUI.get(), dailyLoginUI.get()};
    const engine::Ref<GameObject>* highlights[3] = {
        &tabAchievementButtonSelected, &tabDailyQuestButtonSelected, &tabDailyLoginButtonSelected};
    for (int i = 0; i < 3; ++i) {
        if (panels[i]) panels[i]->gameObject().SetActive(false);
        SetActive(*highlights[i], false);
    }
    currentTab = tab;
    // A number outside 0 to 2 leaves all the tabs closed, but is still kept in currentTab.
    if (tab < 0 || tab > 2) return;
    if (panels[tab]) panels[tab]->gameObject().SetActive(true);
    SetActive(*highlights[tab], true);
}

void RewardsPopupUI::ShowNotif(RewardsMenuTab tab, bool isActive) {
    switch (tab) {
        case RewardsMenuTab::ACHIEVEMENT:
            SetActive(notifAchievementButtonSelected, isActive);
            break;
        case RewardsMenuTab::DAILY_QUEST:
            SetActive(notifDailyQuestButtonSelected, isActive);
            break;
        case RewardsMenuTab::DAILY_LOGIN:
            SetActive(notifDailyLoginButtonSelected, isActive);
            break;
    }
}

// Reports waiting achievements or quests; the login badge does not count here.
bool RewardsPopupUI::ActiveGONotif() const {
    return Visible(notifAchievementButtonSelected) || Visible(notifDailyQuestButtonSelected);
}

void RewardsPopupUI::Show() {
    gameObject().transform().SetAsLastSibling();
    gameObject().SetActive(true);
    // The last closing fade left the alpha at 0, so it is restored in case no Show clip plays.
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    Play(anim, "Show");
}

void RewardsPopupUI::Hide() {
    gameObject().SetActive(false);
}

void RewardsPopupUI::BackToMenu() {
    links::NegativeSound();
    links::Vibrate();
    // Set until the fade is over, so a second press cannot start a second close.
    if (closing_) return;
    if (UIManager* ui = UIManager::Instance()) ui->StartCoroutine(Close());
}

Routine RewardsPopupUI::Close() {
    closing_ = true;
    Play(anim, "Hide");
    links::NegativeSound();
    links::Vibrate();
    co_await WaitForSeconds(CLOSE_DELAY);
    // Cleared before hiding, so the popup can be closed again the next time it is shown.
    closing_ = false;
    Hide();
    if (UIManager* ui = UIManager::Instance()) ui->StateUpdate(UIManager::STATES::MAIN);
}

void RewardsPopupUI::PlayConfetti() {
    // Stops the running bursts before starting any, so a claim in quick succession begins afresh.
    for (auto& c : confetti)
        if (auto* p = c.get()) p->Stop();
    for (auto& c : confetti)
        if (auto* p = c.get()) p->Play();
}

// ---- toasts ----

void InGameNotification::ShowNotification(const std::string& id, STATE s, const std::string&,
                                          const std::string& title) {
    // Only queues the toast; Dequeue shows it later. The unnamed third argument is not used.
    ids.push_back({id, s, title});
}

bool InGameNotification::visible() const {
    return gameObject().activeSelf();
}

std::string InGameNotification::showing() const {
    if (!visible()) return "";
    const bool achievement = notifAchievement && notifAchievement->activeSelf();
    const auto& label = achievement ? titleAchievement : titleDailyQuest;
    return label ? label->text : "";
}

void InGameNotification::Dequeue() {
    // The object's active flag doubles as the busy sign, so one toast shows at a time.
    if (ids.empty() || visible()) return;
    // Copied out, because removing the entry would leave a reference dangling.
    Pending next = ids.front();
    ids.pop_front();
    if (auto* l = lastId.get()) l->text = next.id;
    // Visible at once, so the next frame's dequeue waits for this toast to leave.
    gameObject().SetActive(true);
    // Without a UIManager nothing would ever switch the toast off again, so it is hidden at once
    // and the queue stays free.
    if (UIManager* ui = UIManager::Instance())
        ui->StartCoroutine(ShowRoutine(next.state, next.title));
    else
        gameObject().SetActive(false);
}

// The title is taken by value: the coroutine outlives Dequeue, whose local copy ends when that
// call returns.
Routine InGameNotification::ShowRoutine(STATE s, std::string title) {
    if (auto* audio = AudioManager::Instance()) audio->PlayNotificationSound();
    gameObject().SetActive(true);
    state = s;
    if (auto* a = anim.get())
        if (a->controller() && a->controller()->FindState("NotifShow") >= 0) a->Play("NotifShow");
    const bool achievement = s == STATE::ACHIEVEMENT;
    SetActive(notifAchievement, achievement);
    SetActive(notifDailyQuest, !achievement);
    if (auto* t = (achievement ? titleAchievement : titleDailyQuest).get()) t->text = title;
    gameObject().transform().SetAsLastSibling();
    co_await WaitForSeconds(SHOW_SECONDS);
    // Makes visible() false again, which lets the next Dequeue go ahead.
    gameObject().SetActive(false);
}

}  // namespace lt

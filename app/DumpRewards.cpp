/*
 * Reports the rewards popup, its tabs, badges and toasts, and the reminder notifications, as JSON.
 * RewardsDump reaches all of its data through the UI manager, apart from the HUD badge, and
 * returns null until there is a popup. It reads the flags and labels held by the row components,
 * so it shows what the rows say and not the progress stored behind them. NotificationsDump is
 * independent of the scene and asks the platform layer directly.
 */
#include "app/DumpRewards.h"

#include "engine/core/Clock.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/RewardTabs.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/ui/UIManager.h"
#include "platform/LocalNotifications.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// claimed is tested first, so a row with both flags set reads "claimed"; with neither set it is
// "locked".
const char* RowState(bool canClaim, bool claimed) {
    return claimed ? "claimed" : canClaim ? "claimable" : "locked";
}

// A missing label reads as an empty string, so here it looks the same as a label with no text.
std::string Label(const engine::Ref<engine::Text>& t) {
    return t ? t->text : "";
}

// Looks at the object's own flag and not at its parents, so a badge can read true while the popup
// around it is hidden.
bool On(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

// The rows of a list in the order they are shown (sibling order).
template <class Row>
std::vector<Row*> InOrder(engine::GameObject* list) {
    // Children without a Row component, hidden ones and those already destroyed but still attached
    // are left out. The pointers are borrowed from the scene, so use them before another frame
    // runs. A null list gives no rows.
    std::vector<Row*> rows;
    if (!list) return rows;
    for (auto& c : list->children())
        if (auto* r = c->GetComponent<Row>(); r && c->activeSelf() && !c->IsDestroyed()) rows.push_back(r);
    return rows;
}

// Serves both achievement and quest rows, which must therefore share these member names. The
// caller adds what only its own kind has: percent or date.
template <class Row>
ordered_json GoalRow(const Row& r) {
    ordered_json o;
    o["id"] = r.id;
    o["state"] = RowState(r.canClaim, r.claimed);
    o["name"] = Label(r.labelName);
    o["reward"] = Label(r.labelRewardQuantity);
    o["gem"] = r.isGem;
    o["complete"] = Label(r.lableComplete);
    return o;
}

// Any number outside 0 to 2 gives "NONE".
const char* TabName(int tab) {
    switch (tab) {
        case 0:
            return "ACHIEVEMENT";
        case 1:
            return "DAILY_QUEST";
        case 2:
            return "DAILY_LOGIN";
        default:
            return "NONE";
    }
}

}  // namespace

ordered_json RewardsDump() {
    lt::UIManager* ui = lt::UIManager::Instance();
    lt::RewardsPopupUI* popup = ui ? ui->rewardPopupUI.get() : nullptr;
    if (!popup) return nullptr;
    ordered_json d;
    // This only tells whether the popup is shown; the lists below are filled either way, since
    // rows are judged by their own active flag.
    d["visible"] = popup->gameObject().activeSelf();
    d["tab"] = TabName(popup->currentTab);
    ordered_json badges;
    badges["achievement"] = On(popup->notifAchievementButtonSelected);
    badges["dailyQuest"] = On(popup->notifDailyQuestButtonSelected);
    badges["dailyLogin"] = On(popup->notifDailyLoginButtonSelected);
    lt::InGameUI* hud = lt::links::Hud();
    badges["hud"] = hud && On(hud->rewardNotif);
    d["badges"] = badges;

    // Declared as an array so that a missing tab or an empty list prints [] and not null.
    ordered_json achievements = ordered_json::array();
    if (auto* tab = popup->achievementUI.get())
        for (auto* r : InOrder<lt::ListAchievement>(tab->parentList.get())) {
            ordered_json o = GoalRow(*r);
            o["percent"] = r->reportedPercent;
            achievements.push_back(o);
        }
    d["achievements"] = achievements;
    ordered_json quests = ordered_json::array();
    if (auto* tab = popup->dailyQuestUI.get())
        for (auto* r : InOrder<lt::ListDailyQuest>(tab->parentList.get())) {
            ordered_json o = GoalRow(*r);
            o["date"] = r->day;
            quests.push_back(o);
        }
    d["dailyQuests"] = quests;
    ordered_json login = ordered_json::array();
    // These rows come from the tab's own list and not from the children of an object, so they keep
    // that list's order, and hidden rows are included. Empty references are skipped.
    if (auto* tab = popup->dailyLoginUI.get())
        for (const auto& ref : tab->listDailyLogin)
            if (lt::ListDailyLogin* r = ref.get()) {
                ordered_json o;
                o["day"] = r->day;
                o["id"] = r->id;
                o["state"] = RowState(r->canClaim, r->claimed);
                o["reward"] = Label(r->labelValue);
                o["gem"] = r->isGem;
                login.push_back(o);
            }
    d["dailyLogin"] = login;

    ordered_json toasts;
    ordered_json queue = ordered_json::array();
    // ui cannot be null here, because the popup was found through it.
    lt::InGameNotification* toast = ui->inGameNotificationUI.get();
    // Each braced list of string-led pairs becomes one JSON object, so the queue is an array of
    // objects in the order of ids.
    if (toast)
        for (const auto& p : toast->ids)
            queue.push_back({{"id", p.id},
                             {"kind", p.state == lt::InGameNotification::STATE::ACHIEVEMENT ? "ACHIEVEMENT"
                                                                                            : "DAILY_QUEST"},
                             {"title", p.title}});
    toasts["queue"] = queue;
    // A toast that is not visible gives null, so a label left over from an earlier one is not
    // taken for a current toast.
    if (toast && toast->visible()) {
        toasts["showing"] = {
            {"id", Label(toast->lastId)},
            {"kind",
             toast->state == lt::InGameNotification::STATE::ACHIEVEMENT ? "ACHIEVEMENT" : "DAILY_QUEST"},
            {"title", toast->showing()}};
    } else {
        toasts["showing"] = nullptr;
    }
    d["toasts"] = toasts;
    return d;
}

ordered_json NotificationsDump() {
    ordered_json d;
    ordered_json scheduled = ordered_json::array();
    // The fire time is held as ticks and is written as ISO text to be readable in the dump.
    for (const auto& n : platform::LocalNotifications::Scheduled())
        scheduled.push_back({{"channel", n.channel},
                             {"title", n.title},
                             {"body", n.body},
                             {"fire", engine::DateTime{n.fireTicks}.ToIso()}});
    d["scheduled"] = scheduled;
    // Delivered notifications are only counted, while scheduled ones are listed in full.
    d["shown"] = platform::LocalNotifications::Delivered().size();
    return d;
}

}  // namespace app

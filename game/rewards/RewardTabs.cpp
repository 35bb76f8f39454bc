/*
 * Fills the three reward tabs with rows and pays out what the player claims. A tab's refresh
 * compares its records with the counters GameManager holds, decides which are claimable and
 * claimed, and hands both flags to the row through SetData, which sets labels and look. A claim
 * runs the other way: the row's Claim calls its owner's Unlock method, which stores the claim
 * mark, refreshes the tab and then pays. Achievements and quests wait for a tap, while the login
 * refresh calls Claim on its rows itself. The mark must be stored before the refresh, which reads
 * it back.
 */
#include "game/rewards/RewardTabs.h"

// Index: [helpers] labels, looks, the payment of a claim, the row order of a refresh, rows made
// from their templates; [looks] the claimable, locked and claimed looks every row shares;
// [achievements] lifetime counters against thresholds; [quests] the day's quests and their
// claims; [login] the seven-day calendar and its grant of the day.

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/DatabaseManager.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/services/SocialManager.h"
#include "game/ui/UIManager.h"

namespace lt {

using engine::Color;
using engine::GameObject;

// ---- [helpers] ----

namespace {

const Color kWhite(1, 1, 1, 1);
const Color kGreyed(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1);
const Color kDark(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);

// Null when there is no UIManager or it holds no popup, so callers test the result.
RewardsPopupUI* Popup() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->rewardPopupUI.get() : nullptr;
}
engine::DateTime Today() {
    return engine::World::Current().clock().Today();
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* l = t.get()) l->text = s;
}
void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
// An empty sprite name keeps the current picture and changes the tint alone.
void Look(const engine::Ref<engine::Image>& img, const std::string& sprite, Color tint) {
    if (auto* i = img.get()) {
        if (!sprite.empty()) i->sprite = sprite;
        i->color = tint;
    }
}
void Tint(const engine::Ref<engine::Image>& img, Color tint) {
    if (auto* i = img.get()) i->color = tint;
}
bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
void Pay(bool isGem, int quantity) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (isGem)
        gm->AddGem(quantity);
    else
        gm->AddMoney(quantity);
}
void Confetti() {
    if (RewardsPopupUI* p = Popup()) p->PlayConfetti();
}
void Badge(RewardsPopupUI::RewardsMenuTab tab, bool on) {
    if (RewardsPopupUI* p = Popup()) p->ShowNotif(tab, on);
}

// The reward text into the row's kind, quantity and icon; a text without ";" pays nothing.
template <class Row>
void ReadReward(Row& row, const std::string& reward, engine::Ref<engine::Text>& label) {
    // Cleared first, so a row reused for a text that does not parse falls back to the coin icon
    // instead of keeping the gem of its former record.
    row.isGem = false;
    if (reward.find(';') != std::string::npos)
        if (auto r = ParseReward(reward)) {
            row.rewardId = r->kind;
            row.isGem = r->isGem;
            row.rewardQuantity = r->quantity;
            SetText(label, RewardLabel(r->quantity));
        }
}

// A goal of 0 or less shows a full bar, which also avoids a division by zero. Otherwise the ratio
// is held between 0 and 1: 3 of 4 fills 0.75, 9 of 4 fills 1.
void Progress(const engine::Ref<engine::Image>& fill, int complete, int value) {
    if (auto* f = fill.get())
        f->SetFillAmount(
            value <= 0 ? 1.0f
                       : std::clamp(static_cast<float>(complete) / static_cast<float>(value), 0.0f, 1.0f));
}

// Where a refresh puts a row in its list.
enum class RowPlace { First, Stay, Last };

// The list's order after a refresh, in one pass: the rows placed first on top (the last of them
// topmost), the rows placed last at the bottom in list order, everything else between as it was.
template <class Row>
void ArrangeRows(GameObject* parent, const std::vector<engine::Ref<Row>>& rows,
                 const std::function<RowPlace(size_t)>& place) {
    if (!parent) return;
    // Sort keys by object: a row placed first gets -(1 + i), a row placed last gets 1 + i. With
    // rows 0 and 2 first and row 1 last the keys are -1, -3 and 2, so the order is row 2, row 0,
    // the unkeyed children, row 1. The 1 keeps row 0 apart from the key 0 of the rows that stay.
    std::unordered_map<const GameObject*, int64_t> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row* row = rows[i].get();
        if (!row) continue;
        const RowPlace p = place(i);
        if (p != RowPlace::Stay)
            keys[&row->gameObject()] = (p == RowPlace::First ? -1 : 1) * (1 + static_cast<int64_t>(i));
    }
    parent->transform().ArrangeChildren([&](const GameObject& child) {
        auto it = keys.find(&child);
        return it == keys.end() ? int64_t{0} : it->second;
    });
}

// Rows made from a template prefab at the end of the list.
template <class Row>
Row* MakeRow(const std::string& templatePath, GameObject* parent) {
    if (!parent || templatePath.empty()) return nullptr;
    engine::ResourceCatalogue& cat = parent->world().resources();
    GameObject* go = cat.Instantiate(cat.Load(templatePath), &parent->transform());
    if (!go) return nullptr;
    go->transform().SetAsLastSibling();
    Row* row = go->GetComponent<Row>();
    // A template that lacks the row component gets one added, so the caller has a row to fill.
    return row ? row : go->AddComponent<Row>();
}

}  // namespace

// ---- [looks] ----

void RewardRowParts::LookClaimable() {
    Look(buttonImage, canClaimedSprite, kWhite);
    Tint(iconItem, kWhite);
}

void RewardRowParts::LookLocked() {
    Look(buttonImage, lockedSprite, kGreyed);
    Tint(iconItem, kGreyed);
}

// Replaces the sprite and tint that LookClaimable has just set, so it has to run after it. The
// button stays dead until other code turns it on again, as ListDailyQuest::SetData does for an
// unclaimed row.
void RewardRowParts::LookClaimed() {
    Look(buttonImage, claimedSprite, kGreyed);
    Tint(iconItem, kGreyed);
    if (auto* b = button.get()) b->interactable = false;
    SetActive(claimedIcon, true);
}

// Shared by achievement and quest rows. The parsed kind, quantity and gem flag go back through the
// reference parameters into the calling row's own fields, where Claim later reads what to pay.
void RewardRowParts::ShowLabels(const std::string& name, const std::string& reward, int complete, int value,
                                std::string& rewardId, int32_t& rewardQuantity, bool& isGem) {
    isGem = false;
    SetText(labelName, name);
    if (reward.find(';') != std::string::npos)
        if (auto r = ParseReward(reward)) {
            rewardId = r->kind;
            isGem = r->isGem;
            rewardQuantity = r->quantity;
            SetText(labelRewardQuantity, RewardLabel(r->quantity));
        }
    // Only the picture is chosen here. The icon keeps its present tint, which the look applied
    // next by SetStatusCanClaim decides.
    Look(iconItem, isGem ? gemIcon : coinIcon, iconItem ? iconItem->color : kWhite);
    // Hidden for every row and shown again by LookClaimed, so the labels must be set before the
    // status.
    SetActive(claimedIcon, false);
    SetText(lableComplete, "COMPLETE: " + std::to_string(complete) + "/" + std::to_string(value));
    Progress(progressFill, complete, value);
}

// ---- [achievements] ----

int AchievementUI::GetComparasionData(int type) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    switch (static_cast<B_Achievement::TYPE>(type)) {
        case B_Achievement::TYPE::LOGIN:
            return gm->LoginCount();
        case B_Achievement::TYPE::BUY_SKIN:
            return gm->SkinUnlocked();
        case B_Achievement::TYPE::LEVEL:
            return gm->LevelPlayer();
        case B_Achievement::TYPE::DISTANCE:
            return gm->BestDistance();
        case B_Achievement::TYPE::HIT:
            return gm->HitCount();
        case B_Achievement::TYPE::EAGLE:
            return gm->EagleRideCount();
        case B_Achievement::TYPE::THROW:
            return gm->ThrowCount();
        default:
            return 0;
    }
}

void AchievementUI::RefreshAchievement(const std::optional<std::vector<B_Achievement>>& achiev) {
    // Badge and flag start cleared; a row with an unclaimed reward raises both again from
    // SetStatusClaimed during the pass below.
    Badge(RewardsPopupUI::RewardsMenuTab::ACHIEVEMENT, false);
    unclaimedRewards = false;
    achievements = achiev ? *achiev : std::vector<B_Achievement>{};
    GameManager* gm = GameManager::Instance();
    const std::vector<std::string> unlocked = gm ? gm->UnlockedAchievements() : std::vector<std::string>{};
    if (achievements.empty()) return;
    // The row list and both flag lists are sized together, once, by the first set that is not
    // empty. They share one index, so they must stay the same length.
    if (achievementList.empty()) {
        achievementList.resize(achievements.size());
        isCanClaim.assign(achievements.size(), false);
        isClaimed.assign(achievements.size(), false);
    }
    // A later set may differ in length from the rows made earlier; the smaller size keeps each
    // index valid in all the lists.
    const size_t n = std::min(achievements.size(), achievementList.size());
    // Only empty slots get a new object, so refreshing again reuses the rows. A row that could not
    // be made leaves its slot empty and is tried again at the next refresh.
    for (size_t i = 0; i < n; ++i)
        if (!achievementList[i]) {
            if (ListAchievement* row = MakeRow<ListAchievement>(templateAchievementList, parentList.get())) {
                row->owner = this;
                achievementList[i] = row;
            }
        }
    // Every row's first notice and every report of the pass: one commit, one store write.
    const engine::PlayerPrefs::Batch batch;
    const SocialManager::ReportBatch reports(SocialManager::Instance());
    for (size_t i = 0; i < n; ++i) {
        const B_Achievement& a = achievements[i];
        const int complete = GetComparasionData(a.type);
        // A refresh raises these flags and does not lower them, so a row once lit stays lit even
        // if its counter falls. Claim therefore compares the counter itself.
        if (complete >= a.value) isCanClaim[i] = true;
        if (Contains(unlocked, a.id)) isClaimed[i] = true;
        if (ListAchievement* row = achievementList[i].get())
            row->SetData(a, isCanClaim[i], isClaimed[i], complete);
    }
    // Claimed is tested before claimable, because a claimed achievement normally has both flags
    // set and belongs at the bottom.
    ArrangeRows(parentList.get(), achievementList, [&](size_t i) {
        return isClaimed[i] ? RowPlace::Last : isCanClaim[i] ? RowPlace::First : RowPlace::Stay;
    });
}

// The caller must already have checked that the reward is claimable and unclaimed: the id is
// appended here without a search for a duplicate. The mark goes to GameManager before the refresh,
// so the refresh finds it, shows the row as claimed and moves it to the end.
void AchievementUI::UnlockAchievement(const std::string& newAchievement, const std::string&, bool isGem,
                                      int quantity, const std::string&, const std::string&) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The claim mark and its pay: one commit.
    engine::PlayerPrefs::Batch batch;
    std::vector<std::string> unlocked = gm->UnlockedAchievements();
    unlocked.push_back(newAchievement);
    gm->SetUnlockedAchievements(std::move(unlocked));
    if (DatabaseManager* db = DatabaseManager::Instance()) RefreshAchievement(db->achievements.c);
    // The refresh has rewritten the calling row's fields by now; kind and quantity came in by
    // value, so the payment is still the one the player tapped.
    Pay(isGem, quantity);
    Confetti();
}

void ListAchievement::Start() {
    links::OnClick(
        button.get(), [this] { Claim(); }, "achievement row's claim button");
}

void ListAchievement::SetData(const B_Achievement& achievement, bool isCanClaim, bool isClaimed,
                              int complete) {
    bAchievement = achievement;
    type = achievement.type;
    id = achievement.id;
    name = achievement.name;
    value = achievement.value;
    reward = achievement.reward;
    idgp = achievement.idgp;
    idgc = achievement.idgc;
    canClaim = isCanClaim;
    claimed = isClaimed;
    ShowLabels(name, reward, complete, value, rewardId, rewardQuantity, isGem);
    // Runs after the labels and after both flags are set, since it draws on them.
    SetStatusCanClaim();
    // A goal of 0 is reached at once.
    reportedPercent = value == 0 ? 100.0f : static_cast<float>(complete) / static_cast<float>(value) * 100.0f;
    // Reported while signed in only: signed out, every row at every refresh would ask the player
    // to sign in again (the boot and the HUD's service buttons sign in).
    if (SocialManager* social = SocialManager::Instance(); social && social->isAuthenticated)
        social->SetAchievement(idgp, idgc, reportedPercent, name);
}

// The claimed state is looked at only when the goal is met. A claimed row thus gets the claimable
// look first and the claimed look over it, while an unmet goal shows locked.
void ListAchievement::SetStatusCanClaim() {
    if (canClaim) {
        LookClaimable();
        SetStatusClaimed();
    } else {
        LookLocked();
    }
}

// An unclaimed reward is announced in three places: the owner's flag, the HUD notice and the tab's
// badge. A claimed one only changes its look.
void ListAchievement::SetStatusClaimed() {
    if (!claimed) {
        if (AchievementUI* ui = owner.get()) ui->unclaimedRewards = true;
        if (InGameUI* hud = links::Hud())
            hud->RewardNotif(id, true, static_cast<int>(InGameNotification::STATE::ACHIEVEMENT), "", name);
        Badge(RewardsPopupUI::RewardsMenuTab::ACHIEVEMENT, true);
    } else {
        LookClaimed();
    }
}

void ListAchievement::Claim() {
    // The goal is judged again at the claim: a row lit by a stale refresh pays nothing.
    if (!canClaim || claimed || AchievementUI::GetComparasionData(type) < value) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayGetCoinSound();
    // The refresh inside this call comes back to this row through SetData and sets claimed, so a
    // second tap ends at the test above.
    if (AchievementUI* ui = owner.get()) ui->UnlockAchievement(id, name, isGem, rewardQuantity, idgp, idgc);
}

// ---- [quests] ----

int DailyQuestUI::GetComparasionData(int type) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    switch (static_cast<B_DailyQuest::TYPE>(type)) {
        case B_DailyQuest::TYPE::HIT:
            return gm->DailyHitCount();
        case B_DailyQuest::TYPE::EAGLE:
            return gm->DailyEagleRideCount();
        case B_DailyQuest::TYPE::THROW:
            return gm->DailyThrowCount();
        case B_DailyQuest::TYPE::UPGRADE_POWER:
            // An upgrade level of 1 counts as no upgrade, so level 3 gives a progress of 2. The
            // two cases below count the same way.
            return gm->DailyPowerLevel() - 1;
        case B_DailyQuest::TYPE::UPGRADE_BOUNCE:
            return gm->DailyBounceLevel() - 1;
        case B_DailyQuest::TYPE::UPGRADE_MONEY:
            return gm->DailyMoneyLevel() - 1;
        default:
            return 0;
    }
}

// The stored mark of a quest claimed today: id, day, month and year without padding, so "q1" on 5
// March 2024 gives "q1532024". The date lets the same quest be claimed again when its day returns
// next month. Marks are compared as whole strings, so a changed format would no longer match those
// already stored.
std::string DailyQuestUI::ClaimKey(const std::string& id) {
    const engine::DateTime t = Today();
    return id + std::to_string(t.day()) + std::to_string(t.month()) + std::to_string(t.year());
}

void DailyQuestUI::RefreshDailyQuest(const std::optional<std::vector<B_DailyQuest>>& quests) {
    Badge(RewardsPopupUI::RewardsMenuTab::DAILY_QUEST, false);
    unclaimedRewards = false;
    GameManager* gm = GameManager::Instance();
    const std::vector<std::string> unlocked = gm ? gm->UnlockedDailyQuests() : std::vector<std::string>{};
    const engine::DateTime today = Today();
    // A new calendar day gets rows of its own: one per quest of that day, nothing claimed yet.
    if (rowsDay != today.DayNumber()) {
        // Taken out of the list at once; destroyed at the frame's end (a claim may be on the stack).
        for (auto& row : dailyQuestList)
            if (ListDailyQuest* r = row.get()) {
                r->gameObject().SetActive(false);
                r->gameObject().SetName("oldRow");
                engine::World::Current().Destroy(&r->gameObject());
            }
        // Emptying the three lists makes the size test further down build them anew for today's
        // number of quests.
        dailyQuestList.clear();
        isCanClaim.clear();
        isClaimed.clear();
        rowsDay = today.DayNumber();
    }
    // Tested after the change of day, so yesterday's rows go even when there are no quests to
    // show.
    if (!quests || quests->empty()) {
        quest.clear();
        return;
    }
    quest.clear();
    // A quest's date is a day of the month: one with date 15 appears on the 15th of each month.
    for (const B_DailyQuest& q : *quests)
        if (q.date == today.day()) quest.push_back(q);
    if (dailyQuestList.empty()) {
        dailyQuestList.resize(quest.size());
        isCanClaim.assign(quest.size(), false);
        isClaimed.assign(quest.size(), false);
    }
    const size_t n = std::min(quest.size(), dailyQuestList.size());
    for (size_t i = 0; i < n; ++i)
        if (!dailyQuestList[i])
            if (ListDailyQuest* row = MakeRow<ListDailyQuest>(templateDailyQuestList, parentList.get())) {
                row->owner = this;
                dailyQuestList[i] = row;
            }
    const engine::PlayerPrefs::Batch batch;  // every row's first notice: one commit
    for (size_t i = 0; i < n; ++i) {
        const B_DailyQuest& q = quest[i];
        const int complete = GetComparasionData(q.type);
        if (complete >= q.value) isCanClaim[i] = true;
        // The key is built from today's date, so a mark left by an earlier month does not count.
        if (Contains(unlocked, ClaimKey(q.id))) isClaimed[i] = true;
        if (ListDailyQuest* row = dailyQuestList[i].get())
            row->SetData(q, isCanClaim[i], isClaimed[i], complete);
    }
    // Claimable is tested first here, so a quest marked claimed whose goal is not met keeps its
    // place, in line with the locked look it gets.
    ArrangeRows(parentList.get(), dailyQuestList, [&](size_t i) {
        return !isCanClaim[i] ? RowPlace::Stay : isClaimed[i] ? RowPlace::Last : RowPlace::First;
    });
}

// As with achievements, the caller checks the claim, and the mark is stored before the refresh so
// that the refresh sees it. If the day has changed, that refresh also retires the calling row,
// which stays alive until the frame ends.
void DailyQuestUI::UnlockDailyQuest(const std::string& newDailyQuest, bool isGem, int quantity) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The claim mark and its pay: one commit.
    engine::PlayerPrefs::Batch batch;
    std::vector<std::string> unlocked = gm->UnlockedDailyQuests();
    unlocked.push_back(ClaimKey(newDailyQuest));
    gm->SetUnlockedDailyQuests(std::move(unlocked));
    if (DatabaseManager* db = DatabaseManager::Instance()) RefreshDailyQuest(db->dailyQuests.c);
    Pay(isGem, quantity);
    Confetti();
}

void ListDailyQuest::Start() {
    links::OnClick(
        button.get(), [this] { Claim(); }, "daily quest row's claim button");
}

void ListDailyQuest::SetData(const B_DailyQuest& q, bool isCanClaim, bool isClaimed, int complete) {
    bQuest = q;
    day = q.date;
    type = q.type;
    id = q.id;
    name = q.name;
    value = q.value;
    reward = q.reward;
    canClaim = isCanClaim;
    claimed = isClaimed;
    ShowLabels(name, reward, complete, value, rewardId, rewardQuantity, isGem);
    // A fresh row (or one of a new day) starts with its button live.
    if (auto* b = button.get(); b && !claimed) b->interactable = true;
    SetStatusCanClaim();
}

// An unmet goal shows locked whatever the claimed flag says; a claimed row passes through the
// claimable look to the claimed one.
void ListDailyQuest::SetStatusCanClaim() {
    if (canClaim) {
        LookClaimable();
        SetStatusClaimed();
    } else {
        LookLocked();
    }
}

void ListDailyQuest::SetStatusClaimed() {
    if (!claimed) {
        if (DailyQuestUI* ui = owner.get()) ui->unclaimedRewards = true;
        if (InGameUI* hud = links::Hud())
            hud->RewardNotif(id, true, static_cast<int>(InGameNotification::STATE::DAILY_QUEST), "", name);
        Badge(RewardsPopupUI::RewardsMenuTab::DAILY_QUEST, true);
    } else {
        LookClaimed();
    }
}

void ListDailyQuest::Claim() {
    // The goal is judged again at the claim: a row lit by a stale refresh pays nothing.
    if (!canClaim || claimed || DailyQuestUI::GetComparasionData(type) < value) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayGetCoinSound();
    if (DailyQuestUI* ui = owner.get()) ui->UnlockDailyQuest(bQuest.id, isGem, rewardQuantity);
}

// ---- [login] ----

void DailyLoginUI::RefreshDailyLogin(const std::optional<std::vector<B_DailyLogin>>& dailyLogin, bool check) {
    bDailyLogin = dailyLogin ? *dailyLogin : std::vector<B_DailyLogin>{};
    checkLogin = check;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    std::vector<std::string> claimedSet = gm->UnlockedDailyLogins();
    dayTimeSpan = Today().ticks;
    // Due only when the last granted date lies before today. The same day, or a clock set back
    // behind that date, makes nothing due. canClaim is not cleared here; UnlockDailyLogin does
    // that once the day is paid.
    if (gm->LastDateLogin() < dayTimeSpan) {
        canClaim = true;
        if (UIManager* ui = UIManager::Instance()) ui->ResetQuestCount();
    }
    // The calendar needs exactly seven records, one for each row. The reset of the quest counts
    // above does not depend on them.
    if (bDailyLogin.size() != 7) return;
    isCanClaim.fill(false);
    isClaimed.fill(false);
    // A claim inside the loop refreshes again; the records are kept apart from that pass.
    const std::vector<B_DailyLogin> records = bDailyLogin;
    for (size_t i = 0; i < 7; ++i) {
        ListDailyLogin* row = listDailyLogin[i].get();
        if (!row) continue;
        const B_DailyLogin& record = records[i];
        if (canClaim) {
            int d = gm->LastDayLogin();
            // A finished week (7) or a stored -1 starts a new one. The stored marks and the local
            // copy are both cleared, or the old marks would show the new week's rows as claimed.
            // The stored day becomes 0, so the following rows reach 1 through the other branch and
            // the reset does not run again.
            if (d == 7 || d == -1) {
                gm->SetLastDayLogin(0);
                gm->SetUnlockedDailyLogins({});
                claimedSet.clear();
                d = 1;
            } else {
                d = d + 1;
            }
            // With 3 as the last day, d is 4 and the rows for days 1 to 4 become claimable. Days 1
            // to 3 are normally in the claimed set, which leaves day 4 to be granted.
            if (d >= record.day) isCanClaim[i] = true;
        }
        if (Contains(claimedSet, record.id)) isClaimed[i] = true;
        row->SetData(record, isCanClaim[i], isClaimed[i]);
        // Grants the reward without a tap. Claim returns at once for rows that are locked or
        // already claimed.
        row->Claim();
    }
}

// Day, date, marks and canClaim must all be updated before the refresh below. With the old date
// the refresh would find the login still due, light the next day's row and grant that too.
void DailyLoginUI::UnlockDailyLogin(const std::string& newDailyLogin, int day, bool isGem, int quantity) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The claim mark and its pay: one commit.
    engine::PlayerPrefs::Batch batch;
    std::vector<std::string> claimedList = gm->UnlockedDailyLogins();
    claimedList.push_back(newDailyLogin);
    // The range test keeps the index inside the seven flags: day 7 uses index 6.
    if (day >= 1 && day <= 7) isClaimed[static_cast<size_t>(day - 1)] = true;
    gm->SetLastDayLogin(day);
    const int64_t midnight = Today().ticks;
    gm->SetLastDateLogin(midnight);
    dayTimeSpan = midnight;
    canClaim = false;
    gm->SetUnlockedDailyLogins(std::move(claimedList));
    if (DatabaseManager* db = DatabaseManager::Instance()) RefreshDailyLogin(db->dailyLogins.c, true);
    Pay(isGem, quantity);
    // Raised once for each granted day; this is the count that LOGIN achievements are measured by.
    gm->SetLoginCount(engine::math::SaturatingAdd(gm->LoginCount(), 1));
    Confetti();
}

// Opens the popup on the login tab when both conditions hold: the refresh was asked to check
// (checkLogin) and a row found an unclaimed day (newDayLogin). With checkLogin false the day is
// still granted by the loop, without this opening.
void DailyLoginUI::CheckIsNewLogin() {
    if (!checkLogin || !newDayLogin) return;
    RewardsPopupUI* p = Popup();
    // The popup opens as a screen of its own, so its close control and the back key lead home.
    // Entering it clicks for its default tab already: the login tab is then switched to
    // silently, so the opening clicks and vibrates once.
    if (UIManager* ui = UIManager::Instance()) {
        ui->StateUpdate(UIManager::STATES::REWARDPOPUP);
        if (p) p->ChangeTab(static_cast<int>(RewardsPopupUI::RewardsMenuTab::DAILY_LOGIN));
    } else if (p) {
        p->Show();
        p->ChangeTabDailyLogin();
    }
    if (p) p->PlayConfetti();
}

void ListDailyLogin::Start() {
    links::OnClick(
        buttonsClaim.get(), [this] { Claim(); }, "daily login row's claim button");
}

// The reward is read before the icon is chosen, as isGem selects the picture. The claimed mark is
// hidden before the status step, which shows it again for a claimed day.
void ListDailyLogin::SetData(const B_DailyLogin& record, bool isCanClaim, bool isClaimed) {
    isGem = false;
    day = record.day;
    id = record.id;
    name = record.name;
    reward = record.reward;
    canClaim = isCanClaim;
    claimed = isClaimed;
    bDailyLogin = record;
    ReadReward(*this, reward, labelValue);
    Look(rewardsIcon, isGem ? gemIcon : coinIcon, kWhite);
    SetActive(claimedIcon, false);
    SetStatusCanClaim();
}

void ListDailyLogin::SetStatusCanClaim() {
    DailyLoginUI* ui = owner.get();
    const bool seventh = day == 7;
    if (canClaim) {
        if (ui) Look(buttonImage, seventh ? ui->canClaimedSpriteDay7 : ui->canClaimedSprite, kWhite);
        Tint(rewardsIcon, kWhite);
        if (auto* b = buttonsClaim.get()) {
            b->interactable = true;
            b->SetEnabled(true);
        }
    } else {
        if (ui) Look(buttonImage, seventh ? ui->lockedSpriteDay7 : ui->lockedSprite, kDark);
        Tint(rewardsIcon, kWhite);
        if (auto* b = buttonsClaim.get()) b->SetEnabled(false);
    }
    // Called for locked rows as well, unlike in the other tabs: once today's reward is granted no
    // day is claimable, yet the claimed days must still get their claimed look.
    SetStatusClaimed(day);
}

// The claimed look replaces the one just set; its button is enabled but takes no taps, whereas a
// locked row's button is disabled. For a claimable day this step asks for the popup, which comes
// before the payment because the refresh calls Claim only after SetData.
void ListDailyLogin::SetStatusClaimed(int d) {
    DailyLoginUI* ui = owner.get();
    if (claimed) {
        if (ui) Look(buttonImage, d == 7 ? ui->claimedSpriteDay7 : ui->claimedSprite, kWhite);
        Tint(rewardsIcon, kWhite);
        SetActive(claimedIcon, true);
        if (auto* b = buttonsClaim.get()) {
            b->interactable = false;
            b->SetEnabled(true);
        }
    } else if (canClaim && ui) {
        ui->newDayLogin = true;
        ui->CheckIsNewLogin();
    }
}

// Reached both from the button and from the refresh loop, so this test is what keeps a day from
// being paid twice.
void ListDailyLogin::Claim() {
    if (!canClaim || claimed) return;
    if (DailyLoginUI* ui = owner.get()) ui->UnlockDailyLogin(id, day, isGem, rewardQuantity);
}

}  // namespace lt

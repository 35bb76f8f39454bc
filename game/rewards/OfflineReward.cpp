#include "game/rewards/OfflineReward.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/core/Vessa.h"
#include "game/ui/UIManager.h"

namespace lt {

namespace {
constexpr int64_t kTicksPerHour = 3600 * engine::DateTime::TicksPerSecond;

int64_t NowTicks() {
    return engine::World::Current().clock().Now().ticks;
}
}  // namespace

int OfflineReward::HoursComponent(int64_t savedTicks, int64_t nowTicks) {
    const int64_t absence = nowTicks - savedTicks;
    // Truncation towards zero, as a time span's hours: a negative absence gives negative hours.
    return static_cast<int>((absence / kTicksPerHour) % 24);
}

int OfflineReward::RewardFor(int64_t savedTicks, int64_t nowTicks) {
    const int h = HoursComponent(savedTicks, nowTicks);
    // Negative hours, from a clock that was set back, also fall below 2 and pay nothing.
    return h >= 2 ? h * COINS_PER_HOUR : 0;
}

std::optional<int64_t> OfflineReward::SavedTime() {
    if (!engine::PlayerPrefs::HasKey(SAVED_OFFLINE_TIME)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(SAVED_OFFLINE_TIME, "");
    int64_t ticks = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text has to be consumed, so "123x" is refused, as are overflowing numbers and
    // values of zero or less.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || ticks <= 0)
        return std::nullopt;
    return ticks;
}

void OfflineReward::CheckReward() {
    GameManager* gm = GameManager::Instance();
    // Shown at an earlier start and never collected: still due.
    int64_t due = std::max(0, engine::PlayerPrefs::GetInt(REWARD_DUE, 0));
    // Without a stored time there is no absence to measure (a first start, or a save from before
    // the time was kept): nothing more is due, the clock starts now.
    if (gm && gm->ThrowCount() > 0)
        if (auto saved = SavedTime()) due += RewardFor(*saved, NowTicks());
    const int coins = static_cast<int>(std::min<int64_t>(due, INT32_MAX));
    {
        // The amount due and the time it was measured to: one commit, so the reward is neither
        // lost nor counted twice.
        const engine::PlayerPrefs::Batch batch;
        if (coins > 0) engine::PlayerPrefs::SetInt(REWARD_DUE, coins);
        ClearReward();
    }
    if (coins > 0)
        if (UIManager* ui = UIManager::Instance()) ui->SetBonusReward(true, coins);
}

void OfflineReward::Collect(int coins) {
    const engine::PlayerPrefs::Batch batch;
    if (GameManager* gm = GameManager::Instance()) gm->AddMoney(coins);
    engine::PlayerPrefs::DeleteKey(REWARD_DUE);
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
}

void OfflineReward::ClearReward() {
    engine::PlayerPrefs::SetString(SAVED_OFFLINE_TIME, std::to_string(NowTicks()));
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
}

// ---- the panel ----

void BonusReward::Start() {
    links::OnClick(
        claim.get(), [this] { Claim(); }, "bonus reward's claim button");
}

void BonusReward::SetText(int value) {
    if (auto* t = text.get()) t->text = std::to_string(value);
    money = value;
    // Arms the panel for another claim; without this a second reward could not be collected.
    claimed_ = false;
    if (auto* b = claim.get()) b->interactable = true;
}

void BonusReward::Claim() {
    if (claimed_) return;
    claimed_ = true;
    if (auto* b = claim.get()) b->interactable = false;
    if (auto* audio = AudioManager::Instance()) audio->PlayGetCoinSound();
    OfflineReward::Collect(money);
    if (GameManager* gm = GameManager::Instance()) gm->SetBonusRewardPending(false);
    if (auto* a = anim.get())
        if (a->controller() && a->controller()->FindState("Exit") >= 0) a->Play("Exit");
    if (UIManager* ui = UIManager::Instance()) ui->StartCoroutine(Leave());
}

engine::Routine BonusReward::Leave() {
    co_await engine::WaitForSeconds(EXIT_SECONDS);
    if (UIManager* ui = UIManager::Instance()) {
        ui->DropClickBlocker();
        // Over another screen (the day's login popup at start-up) that screen stays open, for
        // the back key to close next.
        if (ui->curState == UIManager::STATES::MAIN || ui->curState == UIManager::STATES::BONUSREWARD)
            ui->StateUpdate(UIManager::STATES::MAIN);
    }
    gameObject().SetActive(false);
}

}  // namespace lt

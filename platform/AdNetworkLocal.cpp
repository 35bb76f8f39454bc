/*
 * Simulates an ad network inside the process with a queue of timed jobs. Handles turn Load and
 * Show into pending jobs under the network's mutex_, and Advance moves the target time and has the
 * due jobs delivered, on the worker thread where there is one and otherwise on the caller.
 * Delivery updates the shared state first, then runs the ad's handler with mutex_ released,
 * because handlers call back into the network. A full-screen ad has to be loaded before it is
 * shown, and one load pays for one showing.
 */
#include "platform/AdNetworkLocal.h"

#include <algorithm>
#include <cmath>

namespace platform {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            break;
    }
    return "rewarded";
}

// The network owns handles through its queue, showing_ and banner_, so a strong pointer back would
// form a cycle and keep both alive. When the network is gone, Load, Show and Hide do nothing and
// IsLoaded is false.
class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd> {
  public:
    LocalAd(std::weak_ptr<LocalAdNetwork> network, AdFormat format, std::string unitId)
        : network_(std::move(network)), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    void SetEvents(AdEvents events) override {
        std::lock_guard lock(handlers_);
        events_ = std::move(events);
    }
    void ClearEvents() override { SetEvents({}); }

    void Load() override {
        // n is declared before the guard and so destroyed after it: the mutex is released before
        // the last reference to the network can go.
        if (auto n = network_.lock()) {
            std::lock_guard lock(n->mutex_);
            n->LoadLocked(shared_from_this());
        }
    }
    bool IsLoaded() const override {
        auto n = network_.lock();
        if (!n) return false;
        std::lock_guard lock(n->mutex_);
        return state == State::Loaded;
    }
    void Show() override {
        auto n = network_.lock();
        if (!n) return;
        std::lock_guard lock(n->mutex_);
        // A banner needs no load first and raises no event here. The wish to be visible is kept,
        // and bannerVisible turns true once the load fills.
        if (format_ == AdFormat::Banner) {
            visible = true;
            n->banner_ = shared_from_this();
        } else {
            n->ShowLocked(shared_from_this());
        }
    }
    void Hide() override {
        auto n = network_.lock();
        if (!n || format_ != AdFormat::Banner) return;
        std::lock_guard lock(n->mutex_);
        visible = false;
    }

    // Runs a handler on the network's thread. The lock makes ClearEvents a barrier; it is
    // recursive because a handler may well touch its own ad's handlers.
    // A copy is called, so a handler may replace or clear its own ad's handlers.
    template <class F>
    void Fire(F&& f) {
        std::lock_guard lock(handlers_);
        AdEvents events = events_;
        f(events);
    }

    // Guarded by the network's mutex.
    enum class State { Idle, Loading, Loaded, Used };
    // LoadLocked moves any state but Loading to Loading, delivery of LoadDone moves it to Loaded
    // or back to Idle, and ShowLocked moves Loaded to Used. Banners never become Used, since their
    // Show does not go through ShowLocked.
    State state = State::Idle;
    bool visible = false;

  private:
    std::weak_ptr<LocalAdNetwork> network_;
    AdFormat format_;
    std::string unitId_;
    std::recursive_mutex handlers_;
    AdEvents events_;
};

std::shared_ptr<LocalAdNetwork> LocalAdNetwork::Make(uint64_t seed) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required
    // because Create hands out weak_from_this, which would be empty otherwise.
    return std::shared_ptr<LocalAdNetwork>(new LocalAdNetwork(seed));
}

LocalAdNetwork::LocalAdNetwork(uint64_t seed) : rng_(seed) {
    // All three formats get an entry here, so the const getters can use at() without throwing. A
    // chance of 1.0 makes banners fill in Auto mode, as the roll lies below 1.
    formats_[AdFormat::Banner] = FormatSettings{Fill::Auto, 0.5, 2.0, 1.0};
    formats_[AdFormat::Interstitial] = FormatSettings{};
    formats_[AdFormat::Rewarded] = FormatSettings{};
#ifndef __EMSCRIPTEN__
    // Started last, once the settings above are in place, since the thread uses the members at
    // once. Without this line worker_ stays unjoinable, which is how Advance knows to deliver by
    // itself.
    worker_ = std::thread([this] { Run(); });
#endif
}

LocalAdNetwork::~LocalAdNetwork() {
    {
        // Set under the mutex, so the worker cannot check stop_, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    done_.notify_all();
    if (!worker_.joinable()) return;
    // The last owner may let go from inside a handler, on the worker itself.
    if (worker_.get_id() == std::this_thread::get_id())
        worker_.detach();
    else
        worker_.join();
}

void LocalAdNetwork::Initialize(const std::string& appId) {
    std::lock_guard lock(mutex_);
    appId_ = appId;
    initialized_ = true;
}
bool LocalAdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}
void LocalAdNetwork::SetAppMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}
bool LocalAdNetwork::appMuted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}
double LocalAdNetwork::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::shared_ptr<Ad> LocalAdNetwork::Create(AdFormat format, const std::string& unitId) {
    return std::make_shared<LocalAd>(weak_from_this(), format, unitId);
}
std::shared_ptr<Ad> LocalAdNetwork::CreateBanner(const std::string& unitId) {
    return Create(AdFormat::Banner, unitId);
}
std::shared_ptr<Ad> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
    return Create(AdFormat::Interstitial, unitId);
}
std::shared_ptr<Ad> LocalAdNetwork::CreateRewarded(const std::string& unitId) {
    return Create(AdFormat::Rewarded, unitId);
}

// Affects later loads only: those already queued keep the delay and the chance they rolled.
void LocalAdNetwork::Seed(uint64_t seed) {
    std::lock_guard lock(mutex_);
    rng_.seed(seed);
}

// None and Auto leave the queue as it is, yet they still decide loads under way, because Deliver
// reads the mode when a load lands.
int LocalAdNetwork::SetFill(AdFormat format, Fill fill) {
    std::lock_guard lock(mutex_);
    formats_[format].fill = fill;
    if (fill != Fill::Ready) return 0;
    int hurried = 0;
    for (Pending& p : pending_) {
        if (p.job != Job::LoadDone || p.ad->format() != format) continue;
        // With the clock at 1.0, a load due at 2.5 moves to 1.0 and arrives with the next Advance,
        // even one of 0 seconds. One already overdue keeps its earlier time.
        p.due = std::min(p.due, now_);
        // Keeps the promise if the mode goes back to Auto before the load is delivered.
        p.fills = true;
        ++hurried;
    }
    return hurried;
}
LocalAdNetwork::Fill LocalAdNetwork::fill(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return formats_.at(format).fill;
}
void LocalAdNetwork::SetFormatSettings(AdFormat format, const FormatSettings& s) {
    std::lock_guard lock(mutex_);
    FormatSettings clean = s;
    // Bad numbers become the nearest sane ones rather than a stuck or endless load.
    if (!(clean.minDelay >= 0)) clean.minDelay = 0;
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
    // The minimum must be settled first: 3 and 1 become 3 and 3, as the distribution needs an
    // ordered range.
    if (!(clean.maxDelay >= clean.minDelay)) clean.maxDelay = clean.minDelay;
    if (!(clean.fillChance >= 0)) clean.fillChance = 0;
    clean.fillChance = std::min(clean.fillChance, 1.0);
    formats_[format] = clean;
}
LocalAdNetwork::FormatSettings LocalAdNetwork::formatSettings(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return formats_.at(format);
}
// An ad already on screen keeps its times, since its jobs were queued with fixed due times.
void LocalAdNetwork::SetSettings(const Settings& s) {
    std::lock_guard lock(mutex_);
    settings_ = s;
    auto positive = [](double& v, double fallback) {
        if (!(v > 0) || !std::isfinite(v)) v = fallback;
    };
    positive(settings_.rewardedCountdown, 5.0);
    positive(settings_.interstitialSeconds, 3.0);
    // Comes after the countdown has been corrected, because the fallback is derived from it: a
    // countdown of -1 and a cancelAfter of 0 end up as 5.0 and 2.5.
    positive(settings_.cancelAfter, settings_.rewardedCountdown / 2);
}
void LocalAdNetwork::ForceNextRewarded(Outcome outcome) {
    std::lock_guard lock(mutex_);
    nextRewarded_ = outcome;
}

int LocalAdNetwork::loadsStarted(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = loadsStarted_.find(format);
    return it == loadsStarted_.end() ? 0 : it->second;
}
int LocalAdNetwork::loadsPending(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return p.job == Job::LoadDone && p.ad->format() == format;
    }));
}

void LocalAdNetwork::QueueLocked(double due, Job job, std::shared_ptr<LocalAd> ad, std::string message) {
    Pending p;
    p.due = due;
    // Jobs due at the same time are delivered in the order they were queued, and ShowLocked relies
    // on this.
    p.order = nextOrder_++;
    p.job = job;
    p.ad = std::move(ad);
    p.message = std::move(message);
    pending_.push_back(std::move(p));
}

void LocalAdNetwork::LoadLocked(const std::shared_ptr<LocalAd>& ad) {
    // A repeated Load during a load is ignored and not counted, so an ad has at most one LoadDone
    // in the queue.
    if (ad->state == LocalAd::State::Loading) return;
    ad->state = LocalAd::State::Loading;
    ++loadsStarted_[ad->format()];
    const FormatSettings& fs = formats_[ad->format()];
    // Both rolls always, so the chance of later loads does not depend on the fill mode.
    const double delay = std::uniform_real_distribution<double>(fs.minDelay, fs.maxDelay)(rng_);
    const bool fills = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < fs.fillChance;
    // Even a Ready load goes through the queue, so its event comes from a delivery and never from
    // inside Load.
    QueueLocked(fs.fill == Fill::Ready ? now_ : now_ + delay, Job::LoadDone, ad);
    pending_.back().fills = fills;
}

// Refusals are queued like other events, so no handler runs inside Show. Called from a handler,
// the result is picked up by the delivery already in progress.
void LocalAdNetwork::ShowLocked(const std::shared_ptr<LocalAd>& ad) {
    if (showing_) {
        QueueLocked(now_, Job::FailedToShow, ad, "Another ad is already on screen");
        return;
    }
    if (ad->state != LocalAd::State::Loaded) {
        QueueLocked(now_, Job::FailedToShow, ad, "The ad is not loaded");
        return;
    }
    ad->state = LocalAd::State::Used;
    if (ad->format() == AdFormat::Rewarded) {
        const Outcome outcome = nextRewarded_.value_or(Outcome::Earn);
        // Consumed only past the two checks above, so a refused Show leaves the forced outcome for
        // the next attempt.
        nextRewarded_.reset();
        if (outcome == Outcome::Fail) {
            QueueLocked(now_, Job::FailedToShow, ad, "The ad could not be shown");
            return;
        }
        const double end = now_ + settings_.rewardedCountdown;
        showing_ = Showing{ad, end};
        QueueLocked(now_, Job::Opened, ad);
        if (outcome == Outcome::Earn) {
            // Earned must be queued before Closed. With a start at 10 and a countdown of 5 both
            // fall due at 15, and a Closed delivered first would clear showing_, making Earned
            // drop the reward.
            QueueLocked(end, Job::Earned, ad);
            pending_.back().timed = true;
            QueueLocked(end, Job::Closed, ad);
            pending_.back().timed = true;
        } else {
            // At most half the countdown, so the close comes before the end: a cancelAfter of 2
            // stays 2 with a countdown of 5 but becomes 1.5 with 3. No Earned job is queued.
            const double leave = std::min(settings_.cancelAfter, settings_.rewardedCountdown / 2);
            QueueLocked(now_ + leave, Job::Closed, ad);
            pending_.back().timed = true;
        }
        return;
    }
    const double end = now_ + settings_.interstitialSeconds;
    showing_ = Showing{ad, end};
    QueueLocked(now_, Job::Opened, ad);
    QueueLocked(end, Job::Closed, ad);
    pending_.back().timed = true;
}

bool LocalAdNetwork::CloseFullScreen() {
    std::lock_guard lock(mutex_);
    if (!showing_) return false;
    // Left untimed so that Deliver raises closed although showing_ is already empty. The screen is
    // free at once, before the event is delivered, and the ad's timed jobs find it no longer
    // showing.
    QueueLocked(now_, Job::Closed, showing_->ad);
    showing_.reset();
    return true;
}

std::optional<FullScreenAd> LocalAdNetwork::fullScreen() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    return FullScreenAd{showing_->ad->format(), showing_->ad->unitId(),
                        std::max(0.0, showing_->endsAt - now_)};
}

bool LocalAdNetwork::bannerVisible() const {
    std::lock_guard lock(mutex_);
    return banner_ && banner_->visible && banner_->state == LocalAd::State::Loaded;
}

void LocalAdNetwork::Advance(double seconds) {
    // A handler asking for time would wait for itself (or, without a worker, deliver inside
    // the delivery that called it).
    if (std::this_thread::get_id() == worker_.get_id() || delivering_) return;
    // Negative, infinite and NaN times count as 0, and such a call still delivers what is already
    // due.
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    std::unique_lock lock(mutex_);
    target_ += seconds;
    // Nothing falls due: the clock moves here, and the worker sleeps on. Waking it every frame
    // cost a quarter of a headless game's CPU time in thread hand-offs.
    const bool anyDue =
        std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due <= target_; });
    // The shortcut is barred while an earlier request is unfinished, or the clock would jump past
    // events still being delivered.
    if (!anyDue && asked_ == handled_) {
        now_ = std::max(now_, target_);
        return;
    }
    const uint64_t ask = ++asked_;
    if (!worker_.joinable()) {
        // No worker (the browser's build): the events are delivered here, on the page's one
        // thread, as a browser's ad library delivers them; its main thread must never wait.
        // Held meanwhile: a handler may let go of the last other owner.
        const std::shared_ptr<LocalAdNetwork> keep = weak_from_this().lock();
        delivering_ = true;
        DeliverDueLocked(lock);
        delivering_ = false;
        handled_ = ask;
        return;
    }
    wake_.notify_one();
    // Waits for this call's own ticket, so its events have been delivered on return unless the
    // network is stopping.
    done_.wait(lock, [&] { return stop_ || handled_ >= ask; });
}

// Expects the lock held and returns with it held. The queue is searched afresh each round because
// handlers add jobs: from 0 with a target of 3, a load failing at 1 and reloaded with a delay of 1
// is due at 2 and delivered in the same call.
void LocalAdNetwork::DeliverDueLocked(std::unique_lock<std::mutex>& lock) {
    // A handler that reloads on every failure with no delay would spin forever.
    for (int budget = 10000; budget > 0 && !stop_; --budget) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->due > target_) continue;
            if (next == pending_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == pending_.end()) break;
        // Moved out first, since a handler may grow the vector and invalidate the iterator. The
        // copy also keeps the ad alive while its handler runs.
        Pending p = std::move(*next);
        pending_.erase(next);
        // Handlers see the time of their own event, not the target. An overdue job does not turn
        // the clock back.
        now_ = std::max(now_, p.due);
        lock.unlock();
        Deliver(p);
        lock.lock();
    }
    now_ = std::max(now_, target_);
}

void LocalAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || asked_ != handled_; });
        if (stop_) return;
        // Read before delivering, so a request made meanwhile stays unhandled and causes another
        // pass. Tickets 4 and 5 asked before this point are both settled by one pass.
        const uint64_t ask = asked_;
        DeliverDueLocked(lock);
        handled_ = ask;
        done_.notify_all();
    }
}

// Runs without mutex_, and each case takes it only around shared state. It must be free again
// before Fire: mutex_ is not recursive, and a handler calling Load or Show locks it.
void LocalAdNetwork::Deliver(Pending& p) {
    LocalAd& ad = *p.ad;
    switch (p.job) {
        case Job::LoadDone: {
            bool ok = false;
            {
                std::lock_guard lock(mutex_);
                // Used, or loaded by an earlier hurry: nothing to report.
                if (ad.state != LocalAd::State::Loading) return;
                const Fill f = formats_[ad.format()].fill;
                ok = f == Fill::Ready || (f == Fill::Auto && p.fills);
                // Changed before the event, so a loaded handler can show the ad and a failed one
                // can load it again straight away.
                ad.state = ok ? LocalAd::State::Loaded : LocalAd::State::Idle;
            }
            if (ok)
                ad.Fire([](AdEvents& e) {
                    if (e.loaded) e.loaded();
                });
            else
                ad.Fire([](AdEvents& e) {
                    if (e.failedToLoad) e.failedToLoad("No fill");
                });
            return;
        }
        case Job::Opened:
            ad.Fire([](AdEvents& e) {
                if (e.opening) e.opening();
            });
            return;
        case Job::FailedToShow:
            ad.Fire([&](AdEvents& e) {
                if (e.failedToShow) e.failedToShow(p.message);
            });
            return;
        case Job::Earned: {
            std::string type;
            double amount = 0;
            {
                std::lock_guard lock(mutex_);
                // Closed early: the countdown never ran out.
                if (!showing_ || showing_->ad != p.ad) return;
                // Copied under the lock, so the reward is the one set when the countdown ends, not
                // when the ad was shown.
                type = settings_.rewardType;
                amount = settings_.rewardAmount;
            }
            ad.Fire([&](AdEvents& e) {
                if (e.earned) e.earned(type, amount);
            });
            return;
        }
        case Job::Closed: {
            if (p.timed) {
                std::lock_guard lock(mutex_);
                if (!showing_ || showing_->ad != p.ad) return;
                // Cleared before the handler runs, so closed may show another ad at once.
                showing_.reset();
            }
            ad.Fire([](AdEvents& e) {
                if (e.closed) e.closed();
            });
            return;
        }
    }
}

// Matches exact lower-case words; on anything else fill is left untouched.
bool LocalAdNetwork::ParseFill(const std::string& text, Fill& fill) {
    if (text == "ready")
        fill = Fill::Ready;
    else if (text == "none")
        fill = Fill::None;
    else if (text == "auto")
        fill = Fill::Auto;
    else
        return false;
    return true;
}

bool LocalAdNetwork::ParseOutcome(const std::string& text, Outcome& outcome) {
    if (text == "earn")
        outcome = Outcome::Earn;
    else if (text == "cancel")
        outcome = Outcome::Cancel;
    else if (text == "fail")
        outcome = Outcome::Fail;
    else
        return false;
    return true;
}

namespace {
std::mutex gNetworkMutex;
std::shared_ptr<LocalAdNetwork> gNetwork;
}  // namespace

std::shared_ptr<LocalAdNetwork> LocalAds() {
    std::lock_guard lock(gNetworkMutex);
    if (!gNetwork) gNetwork = LocalAdNetwork::Make(1);
    return gNetwork;
}

void ResetAdNetwork(uint64_t seed) {
    std::shared_ptr<LocalAdNetwork> old;
    {
        std::lock_guard lock(gNetworkMutex);
        // Only moved out here, because destroying the network may join its worker, and a handler
        // there that calls LocalAds would be waiting for this mutex.
        old = std::move(gNetwork);
        gNetwork = LocalAdNetwork::Make(seed);
    }
    // The old one (and its thread) goes here, outside the lock.
}

}  // namespace platform

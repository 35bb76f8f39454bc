#pragma once
// An ad network that lives in the process and behaves like a real one: loads fill after a delay
// with a seeded chance, a full-screen ad stays up over the host's time, and every event is
// delivered on a worker thread (in the browser's build, on the thread that calls Advance: the
// page's main thread may not wait for another). Time only moves through Advance, so runs repeat
// exactly.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"

namespace platform {

class LocalAd;

class LocalAdNetwork : public AdNetwork, public std::enable_shared_from_this<LocalAdNetwork> {
  public:
    // How loads of a format end: Auto rolls the chance after a delay, Ready fills at once,
    // None never fills ("No fill").
    enum class Fill { Auto, Ready, None };
    // How the next rewarded video ends: watched to the end, closed early by the player, or
    // refused by the network.
    enum class Outcome { Earn, Cancel, Fail };

    struct FormatSettings {
        Fill fill = Fill::Auto;
        double minDelay = 0.5;
        double maxDelay = 2.0;
        double fillChance = 0.9;
    };
    struct Settings {
        double rewardedCountdown = 5.0;
        // When the player gives up on a rewarded video that is forced to cancel.
        double cancelAfter = 2.0;
        // Nobody presses the cross headless: an interstitial closes itself after this long.
        double interstitialSeconds = 3.0;
        std::string rewardType = "coins";
        double rewardAmount = 1;
    };

    // Use Make: the handles keep a weak link back to their network.
    static std::shared_ptr<LocalAdNetwork> Make(uint64_t seed = 1);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void Initialize(const std::string& appId) override;
    void SetAppMuted(bool muted) override;
    std::shared_ptr<Ad> CreateBanner(const std::string& unitId) override;
    std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<Ad> CreateRewarded(const std::string& unitId) override;
    void Advance(double seconds) override;
    std::optional<FullScreenAd> fullScreen() const override;
    bool bannerVisible() const override;
    bool CloseFullScreen() override;

    void Seed(uint64_t seed);
    // Ready also hurries the loads under way; the answer is how many it hurried.
    int SetFill(AdFormat format, Fill fill);
    Fill fill(AdFormat format) const;
    void SetFormatSettings(AdFormat format, const FormatSettings& s);
    FormatSettings formatSettings(AdFormat format) const;
    void SetSettings(const Settings& s);
    // Applies to the next rewarded video shown, once.
    void ForceNextRewarded(Outcome outcome);

    bool initialized() const;
    const std::string& appId() const { return appId_; }
    bool appMuted() const;
    double now() const;
    // Loads started per format since the network was made.
    int loadsStarted(AdFormat format) const;
    int loadsPending(AdFormat format) const;
    std::thread::id workerThreadId() const { return worker_.get_id(); }

    static bool ParseFill(const std::string& text, Fill& fill);
    static bool ParseOutcome(const std::string& text, Outcome& outcome);

  private:
    friend class LocalAd;
    explicit LocalAdNetwork(uint64_t seed);
    enum class Job { LoadDone, Opened, Earned, Closed, FailedToShow };
    struct Pending {
        double due = 0;
        uint64_t order = 0;
        Job job = Job::LoadDone;
        std::shared_ptr<LocalAd> ad;
        std::string message;
        bool fills = false;  // LoadDone: the chance said yes
        bool timed = false;  // Earned/Closed at the end of the countdown, not by the player
    };
    struct Showing {
        std::shared_ptr<LocalAd> ad;
        double endsAt = 0;
    };

    std::shared_ptr<Ad> Create(AdFormat format, const std::string& unitId);
    // Called with mutex_ held.
    void QueueLocked(double due, Job job, std::shared_ptr<LocalAd> ad, std::string message = {});
    void LoadLocked(const std::shared_ptr<LocalAd>& ad);
    void ShowLocked(const std::shared_ptr<LocalAd>& ad);
    void Run();
    // Delivers what is due by target_ in order, the lock let go around each handler.
    void DeliverDueLocked(std::unique_lock<std::mutex>& lock);
    void Deliver(Pending& p);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    double now_ = 0;
    double target_ = 0;
    uint64_t asked_ = 0;
    uint64_t handled_ = 0;
    bool stop_ = false;
    bool delivering_ = false;  // without a worker: Advance is delivering on its caller
    std::mt19937_64 rng_;
    std::map<AdFormat, FormatSettings> formats_;
    std::map<AdFormat, int> loadsStarted_;
    Settings settings_;
    std::optional<Outcome> nextRewarded_;
    std::optional<Showing> showing_;
    std::shared_ptr<LocalAd> banner_;  // the last banner asked to show
    bool initialized_ = false;
    bool muted_ = false;
    std::string appId_;
    std::thread worker_;
};

// The process's ad network; ResetAdNetwork makes a fresh one (a relaunch, tests).
std::shared_ptr<LocalAdNetwork> LocalAds();
void ResetAdNetwork(uint64_t seed = 1);

}  // namespace platform

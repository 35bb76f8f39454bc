#pragma once
// The mobile ad network as the game sees it: banner, interstitial and rewarded formats, each a
// handle that loads, reports whether it is loaded, shows, and raises events. Events may arrive on
// a thread of the network's own; their handlers must only set flags, queue work or log.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* ToString(AdFormat format);

// What a handle tells its owner. Any member may be empty.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
    // A rewarded video was watched to the end.
    std::function<void(const std::string& type, double amount)> earned;
};

// One ad of one format. Shared with the network until its events are delivered.
class Ad {
  public:
    virtual ~Ad() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    // Handlers are swapped under the handle's lock: once ClearEvents returns, none runs any more.
    virtual void SetEvents(AdEvents events) = 0;
    virtual void ClearEvents() = 0;
    // Starts a load; loaded or failedToLoad follows.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Full-screen formats: take the screen (opening … closed, or failedToShow). Banner: become visible.
    virtual void Show() = 0;
    // Banner only: leave the screen (it stays loaded).
    virtual void Hide() = 0;
};

// The full-screen ad on screen, for whoever draws it.
struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    // Until a rewarded video has earned its reward, or an interstitial closes by itself.
    double remainingSeconds = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // The ads' own sound.
    virtual void SetAppMuted(bool muted) = 0;
    virtual std::shared_ptr<Ad> CreateBanner(const std::string& unitId) = 0;  // standard size, bottom anchor
    virtual std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<Ad> CreateRewarded(const std::string& unitId) = 0;

    // The host's clock: seconds of real time since the last call. Events that fall due are
    // delivered on the network's thread; the call returns once they have been.
    virtual void Advance(double seconds) = 0;

    // The screen as the player sees it.
    virtual std::optional<FullScreenAd> fullScreen() const = 0;
    virtual bool bannerVisible() const = 0;
    // The player closes the full-screen ad (a rewarded video before its end earns nothing).
    // False when none is up.
    virtual bool CloseFullScreen() = 0;
};

}  // namespace platform

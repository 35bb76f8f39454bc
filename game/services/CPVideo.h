#pragma once
// The cross-promotion panel on the main screen: another game of the publisher's video, streamed
// and decoded off the main thread (platform::VideoStream), its title beneath, and a tap that
// opens the game's store page. The frame loop only takes the newest decoded frame when one is
// ready; a video that cannot be decoded, or a stream that stalls, stops the panel. A stopped
// stream is let go on a worker, so even a slow network close never holds up a frame.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/VideoStream.h"

namespace lt {

class CPVideo : public engine::Behaviour {
  public:
    // The live image the panel's screen shows.
    static constexpr const char* LIVE_IMAGE = "CPVideo/Frame";
    std::unique_ptr<platform::VideoStream> videoPlayer;
    std::string url;
    engine::Ref<engine::Text> gameTitle;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> screen;
    engine::Ref<engine::Button> button;
    platform::VideoStream::Options playerOptions;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Play(const std::string& title, const std::string& urlVideo, const std::string& urlClicked);
    void Clicked();
    void Stop();

    bool playing() const { return videoPlayer != nullptr; }
    int framesShown() const { return framesShown_; }
    const std::string& source() const { return source_; }
    // Why the last video stopped by itself (empty when it did not).
    const std::string& lastError() const { return lastError_; }
    // The last address a tap handed to the URL opener (empty when none).
    const std::string& lastOpened() const { return lastOpened_; }

    // Its own canvas, over the game's and under the service screens and the ads.
    static CPVideo* Build(engine::World& world);

  private:
    void Retire();
    platform::VideoFrame frame_;
    int framesShown_ = 0;
    std::string source_, lastError_, lastOpened_;
    std::vector<std::future<void>> retiring_;
};

}  // namespace lt

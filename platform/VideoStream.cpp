/*
 * Plays a URL on a worker thread, one decoder pass after another while looping, and passes frames
 * to the main thread through a single slot. The decoder delivers through PassHost, which swaps a
 * frame in under slotMutex_, and TakeFrame swaps it out. Destruction raises abort_ and joins, so
 * it lasts until the running pass notices.
 */
#include "platform/VideoStream.h"

#include "platform/VideoDecoder.h"
#include "platform/WebRequest.h"

namespace platform {

// The stream as its decoder's pass sees it.
class VideoStream::PassHost final : public VideoPassHost {
  public:
    explicit PassHost(VideoStream& stream) : stream_(stream) {}
    bool Aborted() const override { return stream_.abort_.load(); }
    bool Deliver(VideoFrame& frame) override {
        {
            std::lock_guard lock(stream_.slotMutex_);
            // The decoder gets the slot's old buffer back, and a frame nobody took is dropped.
            std::swap(stream_.slot_, frame);
            stream_.fresh_ = true;
        }
        ++stream_.framesDecoded_;
        stream_.status_ = Status::Playing;
        return !stream_.abort_;
    }
    void Fail(const std::string& why) override { stream_.Fail(why); }

  private:
    VideoStream& stream_;
};

VideoStream::VideoStream(std::string url, Options options) : url_(std::move(url)), options_(options) {
    // worker_ is declared last, so the other members are built before Run uses them.
    worker_ = std::thread([this] { Run(); });
}

VideoStream::~VideoStream() {
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

std::string VideoStream::error() const {
    std::lock_guard lock(slotMutex_);
    return error_;
}

bool VideoStream::TakeFrame(VideoFrame& into) {
    std::unique_lock lock(slotMutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fresh_) return false;
    std::swap(into, slot_);
    fresh_ = false;
    return true;
}

void VideoStream::Fail(const std::string& why) {
    {
        std::lock_guard lock(slotMutex_);
        error_ = why;
    }
    // Set after the text, so whoever sees Failed finds error() filled.
    status_ = Status::Failed;
}

void VideoStream::Run() {
    const bool web = url_.rfind("http://", 0) == 0 || url_.rfind("https://", 0) == 0;
    if (!web && !options_.allowFiles) return Fail("not a web address");
    if (web && !NetworkReachable()) return Fail("network unreachable");
    std::string why;
    const PlayVideoPassFn playPass = LoadVideoDecoder(&why);
    if (!playPass) return Fail(why);
    PassHost host(*this);
    while (!abort_) {
        bool anyFrame = false;
        if (!playPass(url_.c_str(), options_, host, anyFrame))
            return;  // failed (the reason is set) or aborted
        // Without this a looping stream with no frames would spin forever.
        if (!anyFrame) return Fail("the video has no frame that decodes");
        if (!options_.loop) return;
    }
}

}  // namespace platform

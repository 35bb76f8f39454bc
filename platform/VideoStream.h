#pragma once
// A video streamed from a URL and decoded with the FFmpeg libraries on a worker thread (their
// module loaded with the first video, see VideoDecoder.h), paced
// by the video's own clock and looped. The newest frame waits in a slot the main thread takes it
// from without ever waiting for the decoder (a try-lock: a busy slot is just taken next frame).
// Only http and https streams are opened. A stream that cannot be opened or decoded, or that
// stalls (no data for `stallSeconds`), ends in Failed with the reason; the worker stops cleanly.
// In the browser the page's own <video> element plays it instead (platform/web/VideoStreamElement.cpp).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// RGBA, rows bottom first (as GL textures).
struct VideoFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    double time = 0;  // seconds into the video
};

class VideoStream {
  public:
    enum class Status { Opening, Playing, Failed };
    struct Options {
        int maxWidth = 480, maxHeight = 480;  // frames are scaled down to fit, keeping the aspect
        double stallSeconds = 5;
        bool loop = true;
        // Also "file" (tools and tests of the decoder); the game leaves it off.
        bool allowFiles = false;
        // https is verified (peer and host) against the system's authorities; this trusts one
        // authority instead (tests).
        std::string caFile;
    };

    VideoStream(std::string url, Options options);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    Status status() const { return status_.load(); }
    std::string error() const;
    // Moves the newest frame into `into` when one came since the last take; false otherwise
    // (also while the decoder holds the slot).
    bool TakeFrame(VideoFrame& into);
    int framesDecoded() const { return framesDecoded_.load(); }

  private:
    class PassHost;
    void Run();
    void Fail(const std::string& why);

    std::string url_;
    Options options_;
    std::atomic<Status> status_{Status::Opening};
    std::atomic<bool> abort_{false};
    std::atomic<int> framesDecoded_{0};
    mutable std::mutex slotMutex_;
    VideoFrame slot_;
    bool fresh_ = false;
    std::string error_;
    std::thread worker_;
#ifdef __EMSCRIPTEN__
    int element_ = 0;  // the page's <video> that plays it (platform/web/VideoStreamElement.cpp)
#endif
};

}  // namespace platform

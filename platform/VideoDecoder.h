#pragma once
// The seam between VideoStream and its decoder. The decoder lives in a module of its own
// (liblt_videodecoder.so, with the FFmpeg libraries behind it) that is loaded the first time a
// video plays: a session that never shows one never maps FFmpeg and the hundred-odd libraries it
// pulls in, about 10 MB of memory.
#include <string>

#include "platform/VideoStream.h"

namespace platform {

// What a pass of the decoder asks of the stream it plays for; called on the decoder's thread.
class VideoPassHost {
  public:
    virtual bool Aborted() const = 0;
    // A frame, scaled and due now; false stops the pass.
    virtual bool Deliver(VideoFrame& frame) = 0;
    virtual void Fail(const std::string& why) = 0;

  protected:
    ~VideoPassHost() = default;
};

// One pass through the video at `url`: false when it failed (told through Fail) or was aborted;
// `anyFrame` is set once a frame was delivered.
using PlayVideoPassFn = bool (*)(const char* url, const VideoStream::Options& options, VideoPassHost& host,
                                 bool& anyFrame);
inline constexpr const char* kPlayVideoPassSymbol = "lt_play_video_pass";

// The decoder's entry, the module loaded on the first call (beside the program, or where the
// build put it); null with the reason when it cannot be loaded.
PlayVideoPassFn LoadVideoDecoder(std::string* error);
// The module itself (it also holds the clip encoder, platform/ClipEncoder.h), loaded once and
// kept; null with the reason.
void* LoadVideoModule(std::string* error);

}  // namespace platform

#pragma once
// A short video clip written as an MP4 file: frames of RGBA pixels (rows bottom first, as the
// renderer reads them back) encoded as H.264 by FFmpeg's libavcodec (its libx264 encoder, else
// the library's other H.264 encoder, else MPEG-4 Visual as the closest it has). The encoder
// lives in the video module (platform/VideoDecoder.h), loaded the first time a clip is made.
// The file is written beside its name and renamed over it once it is whole.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class ClipEncoder {
  public:
    virtual ~ClipEncoder() = default;
    // One frame of width x height x 4 bytes; false (with error()) when it could not be encoded.
    virtual bool AddFrame(const uint8_t* rgbaBottomFirst) = 0;
    // Flushes, closes and renames the file into place; false with error() when it failed.
    virtual bool Finish() = 0;
    virtual const std::string& error() const = 0;
    // The libavcodec encoder in use ("libx264", ...).
    virtual const std::string& codecName() const = 0;
};

// Opens `path` for a clip; null with the reason in *error.
std::unique_ptr<ClipEncoder> OpenClip(const std::string& path, int width, int height, int fps,
                                      std::string* error);

// Whether this build can make clips at all (the video module is there and has the encoder; a
// browser has none). Loads the module the first time.
bool CanMakeClips();

// The module's entry: a new encoder, or null with the reason.
using OpenClipFn = ClipEncoder* (*)(const char* path, int width, int height, int fps, std::string& error);
inline constexpr const char* kOpenClipSymbol = "lt_open_clip";

}  // namespace platform

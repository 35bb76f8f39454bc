#pragma once
// A replay written as a video clip: 540 x 960 at 30 frames a second, at most 15 s (a longer
// flight is shown faster), H.264 in an MP4 file (platform/ClipEncoder.h). The caller shows the
// replay at StepOf(k) and hands over the frame drawn there.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "platform/ClipEncoder.h"

namespace lt {

class ReplayClip {
  public:
    static constexpr int WIDTH = 540, HEIGHT = 960, FPS = 30;
    static constexpr float MAX_SECONDS = 15.0f;

    // Where clips go: $XDG_VIDEOS_DIR, else the data folder's "shared" (the system's temporary
    // folder when there is no data folder).
    static std::filesystem::path Folder();
    // A name there not taken yet, for a throw of `distance` metres.
    static std::filesystem::path NewFile(int distance);
    // Recorded seconds per clip second, and the clip's frames, for a recording that long.
    [[nodiscard]] static float Speed(float recordedSeconds);
    [[nodiscard]] static int FrameCount(float recordedSeconds);

    // Opens the file; false with error().
    bool Begin(const std::filesystem::path& file, float recordedSeconds);
    // The recording's step frame k shows.
    double StepOf(int k) const;
    // The next frame; false with error() (a frame of the wrong size, the encoder failing).
    bool Add(const engine::PixelImage& frame);
    bool Finish();
    // Gives up; the half-made file goes.
    void Abandon() { encoder_.reset(); }

    bool open() const { return static_cast<bool>(encoder_); }
    int frames() const { return frames_; }
    int added() const { return added_; }
    const std::filesystem::path& file() const { return file_; }
    const std::string& error() const { return error_; }
    const std::string& codec() const { return codec_; }

  private:
    std::unique_ptr<platform::ClipEncoder> encoder_;
    std::filesystem::path file_;
    std::string error_, codec_;
    float speed_ = 1;
    int frames_ = 0, added_ = 0;
};

}  // namespace lt

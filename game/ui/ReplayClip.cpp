/*
 * Turns a recording length into a clip speed and frame count, then feeds drawn frames to a
 * platform encoder. Begin() fixes both numbers and opens the encoder, Add() takes the frames in
 * order, and Finish() closes the file. The encoder pointer doubles as the open flag, so Add() and
 * Finish() return false without it.
 */
#include "game/ui/ReplayClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "game/ball/FlightRecording.h"
#include "platform/DataDir.h"

namespace lt {

namespace fs = std::filesystem;

fs::path ReplayClip::Folder() {
    const char* videos = std::getenv("XDG_VIDEOS_DIR");
    if (videos && *videos) return videos;
    std::error_code ec;
    return platform::DataDir().empty() ? fs::temp_directory_path(ec) / "longtoss-shared"
                                       : platform::DataDir() / "shared";
}

fs::path ReplayClip::NewFile(int distance) {
    const fs::path dir = Folder();
    const std::string stem = "longtoss-best-" + std::to_string(distance) + "m";
    std::error_code ec;
    fs::path file = dir / (stem + ".mp4");
    // A taken name gets a number from 2 up: "-2", then "-3". The error_code overload reports a
    // failed check as not existing, which ends the loop instead of throwing.
    for (int n = 2; fs::exists(file, ec); ++n)
        file = dir / (stem + "-" + std::to_string(n) + ".mp4");
    return file;
}

float ReplayClip::Speed(float recordedSeconds) {
    return std::max(1.0f, recordedSeconds / MAX_SECONDS);
}

// A 30 s recording has speed 2 and gives 15 s, so 450 frames; 10 s stays at speed 1 with 300. An
// empty recording still gives one frame.
int ReplayClip::FrameCount(float recordedSeconds) {
    const float seconds = std::min(MAX_SECONDS, recordedSeconds / Speed(recordedSeconds));
    return std::max(1, static_cast<int>(std::floor(seconds * FPS)));
}

bool ReplayClip::Begin(const fs::path& file, float recordedSeconds) {
    error_.clear();
    speed_ = Speed(recordedSeconds);
    frames_ = FrameCount(recordedSeconds);
    added_ = 0;
    file_ = file;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    encoder_ = platform::OpenClip(file.string(), WIDTH, HEIGHT, FPS, &error_);
    if (encoder_) codec_ = encoder_->codecName();
    return open();
}

double ReplayClip::StepOf(int k) const {
    return static_cast<double>(k) / FPS * speed_ / FlightRecording::STEP;
}

bool ReplayClip::Add(const engine::PixelImage& frame) {
    if (!encoder_) return false;
    if (frame.width != WIDTH || frame.height != HEIGHT || frame.rgba.size() != size_t(WIDTH) * HEIGHT * 4) {
        error_ = frame.rgba.empty() ? "clips need a screen to draw on" : "a frame of the wrong size";
        return false;
    }
    if (!encoder_->AddFrame(frame.rgba.data())) {
        error_ = encoder_->error();
        return false;
    }
    ++added_;
    return true;
}

bool ReplayClip::Finish() {
    if (!encoder_) return false;
    const bool ok = encoder_->Finish();
    // The message is copied before reset() destroys the encoder that holds it.
    if (!ok) error_ = encoder_->error();
    encoder_.reset();
    return ok;
}

}  // namespace lt

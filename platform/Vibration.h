#pragma once
// The phone's vibration service: vibrate for a number of milliseconds.
#include <cstdint>
#include <vector>

namespace platform {

class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual void Vibrate(int64_t milliseconds) = 0;
};

// Local stand-in: records each request (the desktop build may route it to a rumble device).
class RecordingVibration : public Vibration {
  public:
    void Vibrate(int64_t milliseconds) override { requests.push_back(milliseconds); }
    std::vector<int64_t> requests;
};

// The service the game uses; a RecordingVibration until the host installs another.
Vibration& CurrentVibration();
void SetVibration(Vibration* v);

}  // namespace platform

#pragma once
// Input of one frame: pointer presses and releases, the back key and other keys.
// The window or the script driver queues events; the frame loop's first phase consumes them.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    // Scroll: a turn of the mouse wheel over `position` (no press involved).
    enum class Type { Down, Move, Up, Scroll } type = Type::Down;
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    int pointerId = 0;
    Vector2 scrollDelta{0, 0};  // wheel notches; positive y turns the wheel away from the user
};

// Mute: the desktop's mute key (M), which flips the sound switch of the settings.
enum class Key { Back, Throw, Mute, Other };

class Input {
  public:
    void QueuePointer(const PointerEvent& e) { queuedPointer_.push_back(e); }
    void QueueKey(Key k) { queuedKeys_.push_back(k); }
    // Phase 1: this frame's events become current.
    void BeginFrame();

    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    bool GetKeyDown(Key k) const;
    // Takes this frame's press of k away from everyone after the caller (an overlay that owns the
    // back key while it is open). False when k was not pressed.
    bool ConsumeKey(Key k);
    bool anyPointerDown() const;
    bool pointerHeld() const { return pointerHeld_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    int maxPointers = 10;  // the game allows one
    // The device has keys to press (a desktop window); a phone has only its touch screen.
    bool hasKeyboard = false;

  private:
    std::deque<PointerEvent> queuedPointer_;
    std::deque<Key> queuedKeys_;
    std::vector<PointerEvent> pointer_;
    std::vector<Key> keys_;
    bool pointerHeld_ = false;
    Vector2 pointerPosition_{0, 0};
};

}  // namespace engine

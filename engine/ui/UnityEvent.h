#pragma once
// A list of callbacks a widget fires (onClick, onValueChanged...), in the order they were added.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Logs a listener that threw; the remaining listeners still run.
void ReportListenerFailure(const char* what);
}  // namespace detail

template <class... Args>
class UnityEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    // Returns an id for RemoveListener; an empty function is ignored (id 0).
    ListenerId AddListener(Listener fn) {
        if (!fn) return 0;
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs over a copy, so a listener may add or remove listeners (or destroy the widget's
    // panel) without disturbing this call.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                detail::ReportListenerFailure(ex.what());
            } catch (...) {
                detail::ReportListenerFailure("unknown exception");
            }
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine

#pragma once
// Routes pointer input to the widget tree. (Stub: filled in by the UI work.)
namespace engine {
class World;
class Input;
class EventSystem {
public:
    explicit EventSystem(World& world);
    // Frame phase 1: deliver this frame's pointer events to widgets.
    void Process(Input& input);
private:
    World& world_;
};
}  // namespace engine

#pragma once
// The rendering backend behind the frame loop; the null renderer draws nothing.
#include <string>

namespace engine {
class World;
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
    // Writes the last frame as a PNG; false when this backend cannot.
    [[nodiscard]] virtual bool Screenshot(const std::string& /*path*/) { return false; }
    virtual const char* name() const = 0;
};
class NullRenderer : public Renderer {
  public:
    void Render(World&) override {}
    const char* name() const override { return "null"; }
};
}  // namespace engine

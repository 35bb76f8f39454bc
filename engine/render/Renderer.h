#pragma once
// The rendering backend behind the frame loop; the null renderer draws nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;

// A frame read back from the GPU: rows bottom first, four bytes a pixel.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
    // Writes the last frame as a PNG; false when this backend cannot.
    [[nodiscard]] virtual bool Screenshot(const std::string& /*path*/) { return false; }
    // Draws the world's scene (no UI) as a screen of width x height would show it, apart from the
    // window's frame, and reads it back (recording a clip); empty when this backend cannot.
    [[nodiscard]] virtual PixelImage Capture(World& /*world*/, int /*width*/, int /*height*/) { return {}; }
    virtual const char* name() const = 0;
};
class NullRenderer : public Renderer {
  public:
    void Render(World&) override {}
    const char* name() const override { return "null"; }
};
}  // namespace engine

#pragma once
// Builds a frame's RenderList from the world: the one place that walks the scene for drawing.
// Meshes come from MeshRenderers (and, for bare objects when the view asks, their solid
// colliders), particles from the active emitters, the UI from the canvases' draw list, with
// images as quads (sprites stretched, fitted or nine-sliced) and labels laid out by
// engine/ui/TextLayout into glyph quads of the font atlas for their pixel size.
#include <memory>

#include "engine/render/RenderList.h"

namespace engine {

class World;
class Font;

class RenderListBuilder {
  public:
    // Loads the label fonts (DejaVu Sans); without them text is left out, with a warning.
    RenderListBuilder();
    ~RenderListBuilder();
    RenderListBuilder(const RenderListBuilder&) = delete;
    RenderListBuilder& operator=(const RenderListBuilder&) = delete;

    // Replaces `out` with the world's frame seen through `view`, at the screen's sizes.
    void Build(World& world, const ViewParams& view, RenderList& out);

  private:
    void AddScene(World& world, RenderList& out) const;
    void AddUi(World& world, RenderList& out);
    std::unique_ptr<Font> regular_, bold_;
};

}  // namespace engine

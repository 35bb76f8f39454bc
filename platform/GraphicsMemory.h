#pragma once
// The device's graphics memory for the quality pick: what the platform tells of it, read from
// the first query that answers, or a fixed figure where none does. The queries themselves are
// the window's (`HostWindow::QueryGraphicsMemory`); the pick is plain data, testable anywhere.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What each query gave; empty where the platform does not offer it or it failed.
struct GraphicsMemoryAnswers {
    std::optional<int64_t> glxRendererMB;     // GLX_MESA_query_renderer: the renderer's video memory
    std::optional<int64_t> nvxDedicatedKB;    // GL_NVX_gpu_memory_info: dedicated video memory
    std::optional<int64_t> atiTextureFreeKB;  // GL_ATI_meminfo: free texture memory
};

struct GraphicsMemory {
    int megabytes = 0;
    std::string source;  // the extension that answered, or "fixed"
};

// The first answer above zero, in the order of the fields (the renderer's own figure first, then
// the vendors'), in MiB; `fixedMB` with the source "fixed" when none answers.
[[nodiscard]] GraphicsMemory PickGraphicsMemory(const GraphicsMemoryAnswers& answers, int fixedMB);

}  // namespace platform

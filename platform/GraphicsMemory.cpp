/*
 * Picks one graphics memory figure from several optional driver answers by walking them in order
 * of preference, converting each to megabytes.
 */
#include "platform/GraphicsMemory.h"

#include <algorithm>
#include <limits>

namespace platform {

GraphicsMemory PickGraphicsMemory(const GraphicsMemoryAnswers& answers, int fixedMB) {
    struct Query {
        const std::optional<int64_t>& answer;
        int64_t perMB;
        const char* source;
    };
    const Query queries[] = {{answers.glxRendererMB, 1, "GLX_MESA_query_renderer"},
                             {answers.nvxDedicatedKB, 1024, "GL_NVX_gpu_memory_info"},
                             {answers.atiTextureFreeKB, 1024, "GL_ATI_meminfo"}};
    for (const Query& q : queries) {
        // A driver that says 0 (or less) has not said anything.
        if (!q.answer || *q.answer / q.perMB <= 0) continue;
        // Capped while still 64-bit, so the cast to int cannot overflow.
        const int64_t mb = std::min<int64_t>(*q.answer / q.perMB, std::numeric_limits<int>::max());
        return {static_cast<int>(mb), q.source};
    }
    return {fixedMB, "fixed"};
}

}  // namespace platform

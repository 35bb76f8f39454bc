/*
 * Reaches the clip encoder through the video module at run time, looking up its entry symbol
 * either to open a clip or only to learn whether one could be opened.
 */
#include "platform/ClipEncoder.h"

#include "platform/SharedLibrary.h"
#include "platform/VideoDecoder.h"

namespace platform {

std::unique_ptr<ClipEncoder> OpenClip(const std::string& path, int width, int height, int fps,
                                      std::string* error) {
    std::string why;
    void* module = LoadVideoModule(&why);
    OpenClipFn open = nullptr;
    if (!module || !FindSymbol(module, open, kOpenClipSymbol)) {
        if (error) *error = module ? "the video module has no clip encoder" : why;
        return nullptr;
    }
    // The entry returns a raw pointer, which the unique_ptr owns from here.
    std::unique_ptr<ClipEncoder> clip(open(path.c_str(), width, height, fps, why));
    if (!clip && error) *error = why;
    return clip;
}

bool CanMakeClips() {
    void* module = LoadVideoModule(nullptr);
    OpenClipFn open = nullptr;
    return module && FindSymbol(module, open, kOpenClipSymbol);
}

}  // namespace platform

#include "platform/VideoDecoder.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/SharedLibrary.h"

namespace platform {

namespace {
constexpr const char* kModuleName = "liblt_videodecoder.so";

// Beside the program first (where the build puts it for the game), then where the build wrote
// it (test and benchmark programs live in folders of their own).
std::vector<std::string> ModulePaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) paths.push_back((self.parent_path() / kModuleName).string());
#ifdef LT_VIDEO_DECODER_MODULE
    paths.emplace_back(LT_VIDEO_DECODER_MODULE);
#endif
    return paths;
}
}  // namespace

PlayVideoPassFn LoadVideoDecoder(std::string* error) {
    static std::once_flag once;
    static PlayVideoPassFn entry = nullptr;
    static std::string why;
    std::call_once(once, [] {
        why = std::string(kModuleName) + " not found";
        for (const std::string& path : ModulePaths()) {
            if (!std::filesystem::exists(path)) continue;
            // Kept loaded for the rest of the run: its libraries start threads of their own.
            void* module = OpenSharedLibrary(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* e = dlerror();
                why = "cannot load " + path + ": " + (e ? e : "unknown error");
                continue;
            }
            entry = reinterpret_cast<PlayVideoPassFn>(dlsym(module, kPlayVideoPassSymbol));
            if (entry) return;
            why = path + " has no decoder entry";
            dlclose(module);
        }
    });
    if (!entry && error) *error = "the video decoder is missing (" + why + ")";
    return entry;
}

}  // namespace platform

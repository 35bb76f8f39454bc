#include "platform/VideoDecoder.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/SharedLibrary.h"

namespace platform {

namespace {
constexpr const char* kModuleName = "liblt_videodecoder.so";

// Beside the program first (where the build puts it for the game), then under an installed
// program's prefix (games/ → lib/games/longtoss), then where the build wrote it (test and
// benchmark programs live in folders of their own).
std::vector<std::string> ModulePaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        paths.push_back((self.parent_path() / kModuleName).string());
#ifdef LT_INSTALLED_MODULE_DIR
        paths.push_back(
            (self.parent_path() / LT_INSTALLED_MODULE_DIR / kModuleName).lexically_normal().string());
#endif
    }
#ifdef LT_VIDEO_DECODER_MODULE
    paths.emplace_back(LT_VIDEO_DECODER_MODULE);
#endif
    return paths;
}
}  // namespace

void* LoadVideoModule(std::string* error) {
    static std::once_flag once;
    static void* module = nullptr;
    static std::string why;
    std::call_once(once, [] {
        why = std::string(kModuleName) + " not found";
        for (const std::string& path : ModulePaths()) {
            if (!std::filesystem::exists(path)) continue;
            // Kept loaded for the rest of the run: its libraries start threads of their own.
            module = OpenSharedLibrary(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module) return;
            const char* e = dlerror();
            why = "cannot load " + path + ": " + (e ? e : "unknown error");
        }
    });
    if (!module && error) *error = why;
    return module;
}

PlayVideoPassFn LoadVideoDecoder(std::string* error) {
    std::string why;
    void* module = LoadVideoModule(&why);
    PlayVideoPassFn entry =
        module ? reinterpret_cast<PlayVideoPassFn>(dlsym(module, kPlayVideoPassSymbol)) : nullptr;
    if (module && !entry) why = std::string(kModuleName) + " has no decoder entry";
    if (!entry && error) *error = "the video decoder is missing (" + why + ")";
    return entry;
}

}  // namespace platform

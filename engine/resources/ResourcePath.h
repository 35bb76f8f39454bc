#pragma once
// Resource paths: "/" separators, no empty or "." segments, compared case-insensitively.
#include <string>
#include <string_view>

namespace engine {

struct ResourcePath {
    std::string display;  // separators normalised, spelling kept
    std::string key;      // display in ASCII lower case: what lookups compare
    std::string error;    // set when the path is refused (absolute, or climbing out with "..")
    bool ok() const { return error.empty(); }

    static ResourcePath Normalize(std::string_view raw);
    static std::string Lower(std::string_view s);
};

}  // namespace engine

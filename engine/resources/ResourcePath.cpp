/*
 * Turns a raw path into a display spelling and a lower-case lookup key, or into an error with both
 * left empty. Absolute paths and NUL characters are refused before the split into segments, and
 * the key is derived last, from the finished display text.
 */
#include "engine/resources/ResourcePath.h"

#include <cctype>

namespace engine {

std::string ResourcePath::Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

ResourcePath ResourcePath::Normalize(std::string_view raw) {
    ResourcePath p;
    std::string s(raw);
    for (char& c : s)
        if (c == '\\') c = '/';
    // The cast is needed because std::isalpha is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    const bool drive = s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
    if ((!s.empty() && s[0] == '/') || drive) {
        p.error = "absolute path";
        return p;
    }
    if (s.find('\0') != std::string::npos) {
        p.error = "path holds a NUL character";
        return p;
    }
    // "a//./B" splits into "a", "", "." and "B", giving display "a/B" and key "a/b". Empty input
    // passes with an empty key.
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos) end = s.size();
        const std::string_view seg(s.data() + start, end - start);
        if (seg == "..") {
            p.display.clear();
            p.error = "\"..\" is not allowed in resource paths";
            return p;
        }
        if (!seg.empty() && seg != ".") {
            if (!p.display.empty()) p.display += '/';
            p.display += seg;
        }
        start = end + 1;
    }
    p.key = Lower(p.display);
    return p;
}

}  // namespace engine

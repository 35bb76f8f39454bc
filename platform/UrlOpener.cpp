/*
 * Checks a link and passes it to whoever opens links at the moment. An installed handler comes
 * first, then the current opener, which falls back to a recording one.
 */
#include "platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace platform {

namespace {
RecordingUrlOpener gDefaultOpener;
// Not owned: whoever installs an opener has to reset it with null before destroying it.
UrlOpener* gOpener = &gDefaultOpener;
}  // namespace

UrlOpener& CurrentUrlOpener() {
    return *gOpener;
}
void SetUrlOpener(UrlOpener* opener) {
    gOpener = opener ? opener : &gDefaultOpener;
}

bool IsOpenableUrl(const std::string& url) {
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (url.size() > 2048 || hostStart >= url.size()) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '`') return false;
    // A host must follow the scheme (not another slash, not user info alone).
    const char first = url[hostStart];
    return first != '/' && first != '@' && first != ':' && first != '?' && first != '#';
}

namespace {
UrlHandler& Handler() {
    static UrlHandler handler;
    return handler;
}
}  // namespace

void SetUrlHandler(UrlHandler handler) {
    Handler() = std::move(handler);
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("not opening a link that is not a plain web address");
        return false;
    }
    engine::Log::Info("Opening " + url);
    if (Handler()) return Handler()(url);
    return CurrentUrlOpener().Open(url);
}

}  // namespace platform

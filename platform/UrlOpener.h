#pragma once
// The system's URL opener (the store page, the rate-us prompt): only web addresses are handed
// on, so nothing from outside can make the game start another kind of program or file.
#include <functional>
#include <string>

namespace platform {

// True for a plain http:// or https:// address with a host and no blanks or control characters.
bool IsOpenableUrl(const std::string& url);

// Hands an openable address to the desktop's opener; false (and a log line) otherwise.
bool OpenUrl(const std::string& url);

// What opens an address that passed the check (default: SDL_OpenURL). Tests and the script
// driver set one that records; an empty handler restores the desktop's.
using UrlHandler = std::function<bool(const std::string&)>;
void SetUrlHandler(UrlHandler handler);

}  // namespace platform

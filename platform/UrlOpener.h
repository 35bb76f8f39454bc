#pragma once
// The system's URL opener (the store page, the rate-us prompt): only web addresses are handed
// on, so nothing from outside can make the game start another kind of program or file.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// What the host's opener does with an address that passed the check.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False (with a log line) when the system could not open it.
    virtual bool Open(const std::string& url) = 0;
};

// Local stand-in: keeps each address (tests, and runs without a host, open nothing).
class RecordingUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The opener OpenUrl hands addresses to; a RecordingUrlOpener until the host installs another.
UrlOpener& CurrentUrlOpener();
void SetUrlOpener(UrlOpener* opener);

// True for a plain http:// or https:// address with a host and no blanks or control characters.
bool IsOpenableUrl(const std::string& url);

// Hands an openable address to the current opener; false (and a log line) otherwise.
bool OpenUrl(const std::string& url);

// A handler that takes the addresses before the current opener (tests and the script driver
// record them); an empty handler gives them back to the opener.
using UrlHandler = std::function<bool(const std::string&)>;
void SetUrlHandler(UrlHandler handler);

}  // namespace platform

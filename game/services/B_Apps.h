#pragma once
// The cross-promotion list: the endpoint answers a bare JSON array of apps, which the game keeps
// wrapped as {"apps": ...} (the text of the preference "cpvideo").
#include <optional>
#include <string>
#include <vector>

namespace lt {

struct B_App {
    int Platform = 0;
    std::string Package, Title, Description, URL, VideoURL;

    int AppPlatform() const { return Platform; }
    void SetAppPlatform(int v) { Platform = v; }
    const std::string& AppPackage() const { return Package; }
    void SetAppPackage(const std::string& v) { Package = v; }
    const std::string& AppTitle() const { return Title; }
    void SetAppTitle(const std::string& v) { Title = v; }
    const std::string& AppDescription() const { return Description; }
    void SetAppDescription(const std::string& v) { Description = v; }
    const std::string& AppURL() const { return URL; }
    void SetAppURL(const std::string& v) { URL = v; }
};

struct B_Apps {
    std::vector<B_App> apps;
    const std::vector<B_App>& Apps() const { return apps; }

    // At most this many entries are kept of a list; a list has a handful.
    static constexpr size_t MAX_APPS = 64;
    // The largest answer the game takes from the server.
    static constexpr size_t MAX_ANSWER_BYTES = 256 * 1024;
    // Arrays and objects nested deeper than this reject the whole text while it is parsed: a
    // list is an array of flat objects, and writing a deep value back out recurses once per level.
    static constexpr int MAX_DEPTH = 8;

    // The server's answer: a JSON array; entries that are not objects are skipped, members of
    // the wrong type read as empty. Nullopt for anything else (nested past MAX_DEPTH too). `wrapped` gets the
    // text to cache.
    static std::optional<B_Apps> FromAnswer(const std::string& answer, std::string* wrapped = nullptr);
    // The cached text {"apps": [...]}; nullopt when it is not that, under the same depth limit.
    static std::optional<B_Apps> FromJson(const std::string& wrapped);
};

}  // namespace lt

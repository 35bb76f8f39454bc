#pragma once
// The game's log front: information and warnings only in debug builds, errors always. Until the
// service start-up sets isDebugBuild (its first frame), every build is silent but for errors.
// Any value can be logged; it is written in its text form.
#include <concepts>
#include <sstream>
#include <string>
#include <vector>

namespace lt {

class Vessa {
  public:
    static bool isDebugBuild;
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // The last information lines written in a debug build, oldest first (tests read them).
    static std::vector<std::string> RecentInfo();
    static void ClearRecentInfo();

    template <class T>
    requires(!std::convertible_to<const T&, std::string>) static void Log(const T& message) {
        if (isDebugBuild) Log(Text(message));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string>) static void LogWarning(const T& message) {
        if (isDebugBuild) LogWarning(Text(message));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string>) static void LogError(const T& message) {
        LogError(Text(message));
    }

    template <class T>
    static std::string Text(const T& v) {
        std::ostringstream s;
        if constexpr (std::same_as<T, bool>)
            s << (v ? "True" : "False");
        else
            s << v;
        return s.str();
    }
};

}  // namespace lt

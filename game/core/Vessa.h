#pragma once
// The game's log front: information and warnings only in debug builds, errors always.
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
    static std::string Text(const T& v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

}  // namespace lt

#pragma once
// Engine log on spdlog, with a capture of recent lines that tests and the driver read.
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    static void Info(const std::string& msg);
    static void Warning(const std::string& msg);
    static void Error(const std::string& msg);
    // Last lines logged at warning or above ("warning: ..."/"error: ..."), oldest first.
    static std::vector<std::string> Recent();
    static void ClearRecent();
    // Where the log goes: stderr by default; quiet drops info lines.
    static void SetQuiet(bool quiet);
};

}  // namespace engine

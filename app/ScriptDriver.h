#pragma once
// The script driver: one command a line, run against a live game.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptLine.h"

namespace app {

class ScriptDriver {
  public:
    ScriptDriver(GameApp& app, std::ostream& out, std::ostream& err);
    // Runs every line; 0 when all went through, 1 after the first command that could not be done.
    int Run(std::istream& script);
    // One command; false with a reason when it cannot be done.
    bool Execute(const std::string& line, std::string& why);
    bool quitRequested() const { return quit_; }

    // A command a later part of the game provides; without one it answers "not available yet".
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& why)>;
    void Provide(const std::string& name, Command command) { provided_[name] = std::move(command); }

  private:
    bool RunFramesUntil(const std::function<bool()>& done, double timeoutSeconds);
    GameApp& app_;
    std::ostream& out_;
    std::ostream& err_;
    bool quit_ = false;
    std::unordered_map<std::string, Command> provided_;
};

}  // namespace app

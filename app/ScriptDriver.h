#pragma once
// The script driver: one command a line, run against a live game. Every command, built in or
// provided by a part of the game, is a row of one table: its name, its usage, how many words
// it takes and its handler; the README's table of commands is checked against it.
#include <cstddef>
#include <functional>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptLine.h"

namespace app {

class ScriptDriver {
  public:
    ScriptDriver(GameApp& app, std::ostream& out, std::ostream& err);
    // Runs every line; 0 when all went through, 1 after the first command that could not be done.
    [[nodiscard]] int Run(std::istream& script);
    // One command; false with a reason when it cannot be done.
    [[nodiscard]] bool Execute(const std::string& line, std::string& why);
    bool quitRequested() const { return quit_; }

    // The handler of a command: the parsed line (words[0] is the name) and the reason it fails.
    using Handler = std::function<bool(const ScriptLine& line, std::string& why)>;
    static constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();
    struct Arguments {
        size_t min = 0, max = 0;  // words after the name
    };
    struct DriverCommand {
        std::string name;
        // As the README writes it; forms split by " | " ("clock +DURATION | clock set ISO8601").
        std::string usage;
        // Outside this range the command answers "usage: " + usage, before its handler runs.
        Arguments arguments;
        Handler handler;
        // Built-in commands need a running game; provided ones check what they need themselves.
        bool needsGame = true;
    };
    // The table, in registration order.
    const std::vector<DriverCommand>& commands() const { return commands_; }

    // A command a later part of the game provides (replacing one of the same name); it takes any
    // number of words and checks them itself.
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& why)>;
    void Provide(const std::string& name, Command command, std::string usage = {});

  private:
    void Register(DriverCommand command);
    void RegisterBuiltins();
    const DriverCommand* FindCommand(const std::string& name) const;
    bool RunFramesUntil(const std::function<bool()>& done, double timeoutSeconds);

    // The built-in commands, one handler each (their words are counted already).
    bool Frames(const ScriptLine& line, std::string& why);
    bool Wait(const ScriptLine& line, std::string& why);
    bool WaitState(const ScriptLine& line, std::string& why);
    bool WaitPath(const ScriptLine& line, std::string& why);
    bool Widget(const ScriptLine& line, std::string& why);
    bool Bar(const ScriptLine& line, std::string& why);
    bool Tap(const ScriptLine& line, std::string& why);
    bool PressKey(const ScriptLine& line, std::string& why);
    bool Pointer(const ScriptLine& line, std::string& why);
    bool PauseOrResume(const ScriptLine& line, std::string& why);
    bool Quit(const ScriptLine& line, std::string& why);
    bool Clock(const ScriptLine& line, std::string& why);
    bool Restart(const ScriptLine& line, std::string& why);
    bool Screenshot(const ScriptLine& line, std::string& why);
    bool PrefInt(const ScriptLine& line, std::string& why);
    bool PrefString(const ScriptLine& line, std::string& why);
    bool PrefDelete(const ScriptLine& line, std::string& why);
    bool DumpState(const ScriptLine& line, std::string& why);
    // Writes the store after a driver's change; false with the store's reason.
    bool SavePrefs(std::string& why);

    GameApp& app_;
    std::ostream& out_;
    std::ostream& err_;
    bool quit_ = false;
    std::vector<DriverCommand> commands_;
};

}  // namespace app

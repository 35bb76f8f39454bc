#pragma once
// One line of a driver script taken apart: the comment dropped and the words split, with
// where each word began so that a command can take the rest of the line as written.
// No game or engine types here, so the fuzz target can build it on its own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptLine {
    // The line without its comment.
    std::string text;
    // The words: blanks split them, double quotes hold blanks and are dropped.
    std::vector<std::string> words;
    // Where each word begins in `text` (its opening quote, when it has one).
    std::vector<size_t> starts;

    // The raw text from word n on, without the blanks around it; empty past the last word.
    std::string Rest(size_t n) const;
};

ScriptLine ParseScriptLine(std::string_view line);

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> SplitCommand(std::string_view line);

}  // namespace app

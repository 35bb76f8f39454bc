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
    // The line without its comment (from a '#' outside double quotes to the end).
    std::string text;
    // The words: blanks (space, tab, carriage return) split them; double quotes hold blanks
    // and are dropped, so `""` is an empty word.
    std::vector<std::string> words;
    // Where each word begins in `text` (its opening quote, when it has one).
    std::vector<size_t> starts;

    // The raw text from word n on, without the blanks around it; empty past the last word.
    std::string Rest(size_t n) const;
};

ScriptLine ParseScriptLine(std::string_view line);

// The text a command takes from the rest of its line: written in double quotes, the text
// inside them (`""` is the empty text); otherwise the rest as written. False with a reason
// when an opening quote has no closing one at the end.
bool TextArgument(const std::string& rest, std::string& text, std::string& why);

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> SplitCommand(std::string_view line);

}  // namespace app

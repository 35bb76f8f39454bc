/*
 * Cuts a script line into words and remembers where each began. ParseScriptLine drops the comment
 * before Split records words and offsets; Rest uses those offsets to return raw text, which
 * TextArgument then unquotes. The offsets index the shortened text, so the three fields belong
 * together.
 */
#include "app/ScriptLine.h"

namespace app {

namespace {

// A carriage return too: a script saved with Windows line ends reads like any other.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A '#' outside double quotes starts the comment; inside them it is part of the word.
size_t CommentStart(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return i;
    }
    return line.size();
}

// `any` marks that a word has begun even if it is still empty: a "" b gives three words starting
// at 0, 2 and 5. Quotes inside a word join on, so x"a b"y is one word.
void Split(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& starts) {
    std::string cur;
    bool quoted = false, any = false;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!any && !IsBlank(c)) start = i;
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && IsBlank(c)) {
            if (any) {
                words.push_back(cur);
                starts.push_back(start);
            }
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) {
        words.push_back(cur);
        starts.push_back(start);
    }
}

}  // namespace

std::string ScriptLine::Rest(size_t n) const {
    if (n >= starts.size()) return {};
    size_t end = text.size();
    // Also trims the blanks left in front of a dropped comment.
    while (end > starts[n] && IsBlank(text[end - 1]))
        --end;
    return text.substr(starts[n], end - starts[n]);
}

ScriptLine ParseScriptLine(std::string_view line) {
    ScriptLine out;
    out.text = std::string(line.substr(0, CommentStart(line)));
    Split(out.text, out.words, out.starts);
    return out;
}

bool TextArgument(const std::string& rest, std::string& text, std::string& why) {
    if (rest.empty() || rest.front() != '"') {
        text = rest;
        return true;
    }
    // The size test catches a lone quote, which is both front and back.
    if (rest.size() < 2 || rest.back() != '"') {
        why = "the text opens a double quote that does not close at the end of the line: " + rest;
        return false;
    }
    text = rest.substr(1, rest.size() - 2);
    return true;
}

// Comments are not dropped here: '#' is an ordinary character.
std::vector<std::string> SplitCommand(std::string_view line) {
    std::vector<std::string> words;
    std::vector<size_t> starts;
    Split(line, words, starts);
    return words;
}

}  // namespace app

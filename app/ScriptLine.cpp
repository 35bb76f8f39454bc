#include "app/ScriptLine.h"

namespace app {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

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
    while (end > starts[n] && (IsBlank(text[end - 1]) || text[end - 1] == '\r'))
        --end;
    return text.substr(starts[n], end - starts[n]);
}

ScriptLine ParseScriptLine(std::string_view line) {
    ScriptLine out;
    out.text = std::string(line.substr(0, line.find('#')));
    Split(out.text, out.words, out.starts);
    return out;
}

std::vector<std::string> SplitCommand(std::string_view line) {
    std::vector<std::string> words;
    std::vector<size_t> starts;
    Split(line, words, starts);
    return words;
}

}  // namespace app

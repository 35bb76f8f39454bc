// Fuzz entry for the script driver's line parser: any bytes, taken line by line, must parse
// without a crash, and the parts must agree with each other and with the line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptLine.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view line) {
    std::fprintf(stderr, "fuzz_script_line: %s\n%.*s\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

void CheckLine(std::string_view line) {
    const app::ScriptLine p = app::ParseScriptLine(line);
    // The comment only cuts the line short, at a '#'.
    if (line.substr(0, p.text.size()) != p.text) Fail("the text is not the start of the line", line);
    if (p.text.size() < line.size() && line[p.text.size()] != '#')
        Fail("the line was cut short but not at a '#'", line);
    if (p.words.size() != p.starts.size()) Fail("one start per word", line);
    for (size_t i = 0; i < p.starts.size(); ++i) {
        if (p.starts[i] >= p.text.size()) Fail("a word starts past the text", line);
        if (i > 0 && p.starts[i] <= p.starts[i - 1]) Fail("word starts out of order", line);
        if (IsBlank(p.text[p.starts[i]])) Fail("a word starts on a blank", line);
        if (p.words[i].find('"') != std::string::npos) Fail("a quote left in a word", line);
    }
    if (app::SplitCommand(p.text) != p.words) Fail("the words differ from a plain split of the text", line);

    // Every word written back in quotes reads as the same words.
    std::string quoted;
    for (const std::string& w : p.words)
        quoted += "\"" + w + "\" ";
    if (app::ParseScriptLine(quoted).words != p.words) Fail("the quoted words read back differently", line);

    const bool balanced = std::count(p.text.begin(), p.text.end(), '"') % 2 == 0;
    for (size_t n = 0; n <= p.words.size() + 1; ++n) {
        const std::string rest = p.Rest(n);
        if (rest.empty() != (n >= p.words.size())) Fail("the rest is empty exactly past the last word", line);
        if (!rest.empty() && (IsBlank(rest.front()) || IsBlank(rest.back())))
            Fail("blanks around the rest", line);
        if (p.text.find(rest) == std::string::npos) Fail("the rest is not part of the text", line);
        // Words begin outside quotes, so the rest splits into the remaining words.
        if (balanced &&
            app::SplitCommand(rest) !=
                std::vector<std::string>(p.words.begin() + std::min(n, p.words.size()), p.words.end()))
            Fail("the rest splits into other words", line);
        std::string text, why;
        if (app::TextArgument(rest, text, why)) {
            const bool inQuotes = !rest.empty() && rest.front() == '"';
            if (inQuotes ? text != rest.substr(1, rest.size() - 2) : text != rest)
                Fail("the text argument is neither the rest nor inside its quotes", line);
        } else if (why.empty() || rest.empty() || rest.front() != '"') {
            Fail("a refused text argument without an opening quote or a reason", line);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The driver reads a script line by line.
    size_t begin = 0;
    while (begin <= all.size()) {
        const size_t end = std::min(all.find('\n', begin), all.size());
        CheckLine(all.substr(begin, end - begin));
        begin = end + 1;
    }
    return 0;
}

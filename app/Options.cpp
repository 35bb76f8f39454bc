/*
 * Turns the command line into an Options value. ParseOptions walks the words, looks each one up in
 * a static table and hands the collected values to that row's handler, which checks and stores
 * them. A handler reports a mistake as a non-empty string, which becomes one line on standard
 * error and exit status 2. Folders still empty after the walk get defaults, from the XDG variables
 * and HOME or, for the assets, from a search around the running executable. The assets folder,
 * given or default, must then pass AssetsDirProblem before the program may go on.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/GitDescription.h"
#include "engine/core/Clock.h"
#include "platform/AppVersion.h"

namespace app {

namespace {

// A handler gets the option's values and answers what was wrong with them, or nothing.
using Apply = std::function<std::string(Options&, const std::vector<std::string>&)>;

// One row of the option table. ParseOptions collects exactly count values before it calls apply,
// so a handler may index v up to count - 1 without testing its size.
struct OptionSpec {
    std::string_view name;
    std::string_view values;  // the values' names for messages, "" for a switch
    int count;                // how many values follow
    Apply apply;
};

// A whole number in [lo, hi], all of the text.
template <typename T>
bool ReadNumber(const std::string& text, T lo, T hi, T& value) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and no minus for an unsigned type, so "-1"
    // fails as a seed. It stops at the first foreign character, so "12x" leaves ptr short of end.
    // A number outside [lo, hi] has already been written to value when the range test fails.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && value >= lo && value <= hi;
}

std::string Quoted(const std::string& v) {
    return "'" + v + "'";
}

const std::vector<OptionSpec>& Specs() {
    // Built on the first call and constant from then on, so the pointers Find returns stay valid
    // for the life of the program.
    static const std::vector<OptionSpec> specs = {
        {"--headless", "", 0, [](Options& o, auto&) { return o.headless = true, std::string(); }},
        {"--data-dir", "DIR", 1,
         [](Options& o, const std::vector<std::string>& v) {
             // An empty name would silently fall back to the player's real profile.
             if (v[0].empty()) return std::string("--data-dir wants a folder, got an empty name");
             o.dataDir = v[0];
             return std::string();
         }},
        {"--assets", "DIR", 1,
         [](Options& o, const std::vector<std::string>& v) {
             if (v[0].empty()) return std::string("--assets wants a folder, got an empty name");
             o.assetsDir = v[0];
             return std::string();
         }},
        {"--seed", "N", 1,
         [](Options& o, const std::vector<std::string>& v) {
             // Read into a local first, so the optional o.seed is set only by a valid number and
             // an explicit 0 still differs from no seed.
             uint64_t seed = 0;
             if (!ReadNumber<uint64_t>(v[0], 0, UINT64_MAX, seed))
                 return "--seed wants a whole number from 0 to 18446744073709551615, got " + Quoted(v[0]);
             o.seed = seed;
             return std::string();
         }},
        {"--clock", "ISO8601", 1,
         [](Options& o, const std::vector<std::string>& v) {
             // The parse serves only as a check: the option is kept as text in o.clock.
             if (!engine::DateTime::Parse(v[0]))
                 // A time the calendar cannot hold would be dropped quietly and the system's clock used.
                 return "--clock wants a local time in the years 1 to 9999 such as 2026-12-24T09:00, got " +
                        Quoted(v[0]);
             o.clock = v[0];
             return std::string();
         }},
        {"--script", "FILE", 1,
         [](Options& o, const std::vector<std::string>& v) {
             if (v[0].empty()) return std::string("--script wants a file, or - for standard input");
             o.script = v[0];
             return std::string();
         }},
        {"--demo", "N", 1,
         [](Options& o, const std::vector<std::string>& v) {
             if (!ReadNumber(v[0], 1, 1000, o.demo))
                 return "--demo wants a number of throws from 1 to 1000, got " + Quoted(v[0]);
             return std::string();
         }},
        {"--window", "WxH", 1,
         [](Options& o, const std::vector<std::string>& v) {
             // "800x600" splits at index 3 into "800" and "600". With "800x600x2" the second part
             // is "600x2", which ReadNumber refuses because of the trailing text.
             const size_t x = v[0].find_first_of("xX");
             // Both sides go into locals, so a good width with a bad height leaves the size in o
             // as it was.
             int w = 0, h = 0;
             if (x == std::string::npos || !ReadNumber(v[0].substr(0, x), 100, 8192, w) ||
                 !ReadNumber(v[0].substr(x + 1), 100, 8192, h))
                 return "--window wants WIDTHxHEIGHT, each 100 to 8192, got " + Quoted(v[0]);
             o.windowWidth = w;
             o.windowHeight = h;
             return std::string();
         }},
        {"--fullscreen", "", 0, [](Options& o, auto&) { return o.fullscreen = true, std::string(); }},
        {"--screenshot-every", "N DIR", 2,
         [](Options& o, const std::vector<std::string>& v) {
             if (!ReadNumber(v[0], 1, 1 << 30, o.screenshotEvery))
                 return "--screenshot-every wants a positive frame count, got " + Quoted(v[0]);
             if (v[1].empty()) return std::string("--screenshot-every wants a folder after the count");
             o.screenshotDir = v[1];
             return std::string();
         }},
        {"--quiet", "", 0, [](Options& o, auto&) { return o.quiet = true, std::string(); }},
    };
    return specs;
}

// Matches the whole name, so abbreviations are not recognised; null means the word is no option in
// the table.
const OptionSpec* Find(std::string_view name) {
    for (const OptionSpec& s : Specs())
        if (s.name == name) return &s;
    return nullptr;
}

// "--seed" or "--seed=5": a word that is one of the options.
bool NamesAnOption(std::string_view word) {
    // Without an "=" find gives npos, and substr then takes the whole word.
    return Find(word.substr(0, word.find('='))) != nullptr;
}

// Returns the exit status, so a caller can print the message and leave ParseOptions in one
// statement.
int UsageError(const std::string& what) {
    std::cerr << "longtoss: " << what << "\n";
    return 2;
}

}  // namespace

std::string UsageText() {
    return R"(Usage: longtoss [OPTION]...
Long Toss: tap as the power bar peaks and throw the ball as far as it will go.

  --headless                no window, no sound; frames advance by a fixed 1/30 s, so runs repeat
  --data-dir DIR            where the profile (and, given, the analytics log) is kept
                            (default: $XDG_DATA_HOME/longtoss, else ~/.local/share/longtoss)
  --assets DIR              the game's data (default: the installed copy, or the build's)
  --seed N                  fixes chance (a whole number from 0 to 18446744073709551615)
  --clock ISO8601           starts the local clock there (e.g. 2026-12-24T09:00)
  --script FILE|-           drives the game from a script (- reads standard input)
  --demo N                  plays N throws headless (1 to 1000) and tells how they went
  --window WxH              the window's size (default 540x960)
  --fullscreen              opens full screen
  --screenshot-every N DIR  with a window: every Nth frame as DIR/frame_000120.png
  --quiet                   logs warnings and errors only
  --version                 prints the version and exits
  --help                    prints this text and exits

In the window: a click, a tap or Space throws; Escape or Backspace goes back;
F11 or Alt+Enter switches full screen; M mutes and unmutes the sound.
The analytics log is kept in $XDG_STATE_HOME/longtoss (else ~/.local/state/longtoss),
or in the data folder when --data-dir is given.
)";
}

std::string VersionText() {
    std::string text = std::string("longtoss ") + platform::AppVersion();
    if (const std::string git = GitDescription(); !git.empty()) text += " (git " + git + ")";
    return text;
}

// Words are applied in order, so a repeated option overrides the earlier one, and --help or
// --version ends the walk as soon as it is reached. When an exit code comes back, out may be
// partly filled.
std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    bool dataDirGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            std::cout << UsageText();
            return 0;
        }
        if (word == "--version") {
            std::cout << VersionText() << "\n";
            return 0;
        }
        // --name=value gives the first value in the same word.
        std::vector<std::string> values;
        bool inlineValue = false;
        // "--seed=5" becomes the word "--seed" and the value "5". Only the first "=" splits, so
        // "--data-dir=a=b" gives "a=b", and "--data-dir=" gives an empty value for the handler to
        // refuse.
        if (const size_t eq = word.find('='); word.starts_with("--") && eq != std::string::npos) {
            values.push_back(word.substr(eq + 1));
            word.resize(eq);
            inlineValue = true;
        }
        const OptionSpec* spec = Find(word);
        if (!spec) {
            if (!word.starts_with("-")) return UsageError("unexpected argument " + Quoted(word));
            return UsageError("unknown option " + word + " (longtoss --help lists them)");
        }
        if (spec->count == 0 && inlineValue) return UsageError(word + " takes no value");
        // An inline value counts towards the total: "--screenshot-every=60 shots" starts with one
        // value and takes one more word. Words with a leading dash that are not in the table are
        // accepted as values, which lets "--script -" through.
        while (int(values.size()) < spec->count) {
            // A known option where a value should be means the value was left out.
            if (i + 1 >= argc || NamesAnOption(argv[i + 1]))
                return UsageError(word + " wants " + (spec->count > 1 ? "values" : "a value") + ": " + word +
                                  " " + std::string(spec->values));
            values.emplace_back(argv[++i]);
        }
        if (const std::string wrong = spec->apply(out, values); !wrong.empty()) return UsageError(wrong);
        // Remembered separately because dataDir is filled with a default below and then no longer
        // shows whether the user chose it.
        dataDirGiven = dataDirGiven || spec->name == "--data-dir";
    }
    // Only empty fields are filled, so a folder the caller put into out beforehand is kept.
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    if (out.stateDir.empty()) out.stateDir = dataDirGiven ? out.dataDir : DefaultStateDir();
    if (out.assetsDir.empty()) out.assetsDir = DefaultAssetsDir(argc > 0 ? argv[0] : "");
    // Without its data the game would boot into a world with no content and wait there forever.
    if (const std::string why = AssetsDirProblem(out.assetsDir); !why.empty()) {
        std::cerr << "--assets: " << why << "\n";
        return 2;
    }
    return std::nullopt;
}

// The error_code overloads turn a path that cannot be examined into a reason to print instead of
// an exception.
std::string AssetsDirProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "no folder " + dir;
    if (!fs::is_regular_file(fs::path(dir) / ASSETS_MARKER, ec))
        return dir + " holds no game data (" + ASSETS_MARKER + " is missing)";
    return "";
}

namespace {
// $VAR/longtoss, else ~/FALLBACK/longtoss, else a folder in the working one.
std::string XdgFolder(const char* var, const char* fallback) {
    // A relative value is ignored, as the XDG base directory rules require absolute paths. HOME
    // only has to be non-empty.
    if (const char* x = std::getenv(var); x && *x == '/') return std::string(x) + "/longtoss";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/" + fallback + "/longtoss";
    return ".longtoss";
}
}  // namespace

std::string DefaultDataDir() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string DefaultStateDir() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string DefaultAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Resolves the link to the real executable, so starting through a symlink still finds the data
    // beside the program. Where that fails, argv0 is taken relative to the working folder.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    // An installed program finds its data under its own prefix (games/ → share/games/longtoss).
    const fs::path installed = exe.parent_path() / LT_INSTALLED_ASSETS;
    if (fs::exists(installed / "settings.json", ec)) return installed.lexically_normal().string();
    // Climbs from the program's folder: for /a/build/bin/longtoss it tries /a/build/bin/assets,
    // /a/build/assets, /a/assets and /assets.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets" / ASSETS_MARKER, ec)) return (dir / "assets").string();
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (dir == dir.root_path()) break;
    }
#ifdef LT_SOURCE_DIR
    // Returned without a look at the disk; ParseOptions checks the result.
    return std::string(LT_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

}  // namespace app

// The real program's command line: --version, --help against the README's table, and the one
// line and exit status 2 of every usage mistake; where the analytics log is kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/AppVersion.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

// The code stays -1 unless the program ended by itself, so a crash cannot pass for an exit status.
struct ProgramRun {
    int code = -1;
    std::string out, err;
};

// The program with a shell command line, standard output and error apart.
ProgramRun Longtoss(const std::string& args, const lttest::TempDir& scratch) {
    // popen hands back standard output only, so the shell sends standard error to a file that is
    // read after the program has ended. The arguments go through the shell unquoted, which lets a
    // case pass an empty word as ''.
    const auto errFile = scratch / "stderr.txt";
    const std::string cmd = std::string(LT_BINARY_DIR) + "/longtoss " + args + " 2>" + errFile.string();
    ProgramRun run;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    // Reads to the end before pclose, so the program is not cut off while it still writes. If
    // popen failed, the loop is skipped and the status below is -1.
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;)
        run.out.append(buf, n);
    const int status = p ? pclose(p) : -1;
    // Death by a signal and a failed popen both give -1, which no test here expects.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(CommandLine, VersionPrintsTheProjectVersionAndExitsZero) {
    lttest::TempDir scratch;
    const ProgramRun run = Longtoss("--version", scratch);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.err.empty()) << run.err;
    // From a clone the git description follows in brackets; from an archive, nothing.
    const std::regex form("longtoss " +
                          std::regex_replace(std::string(platform::AppVersion()), std::regex("\\."), "\\.") +
                          "( \\(git [A-Za-z0-9._+-]+\\))?\n");
    // regex_match must cover the whole output, the final newline too, so any extra line fails. The
    // version's dots were escaped above: 1.2.3 becomes 1\.2\.3 and matches only itself.
    EXPECT_TRUE(std::regex_match(run.out, form)) << run.out;
    EXPECT_TRUE(
        std::regex_match(std::string(platform::AppVersion()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
}

TEST(CommandLine, HelpListsEveryFlagOfTheReadmesTable) {
    lttest::TempDir scratch;
    const ProgramRun run = Longtoss("--help", scratch);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.err.empty()) << run.err;
    std::ifstream readme(std::string(LT_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    // The table's rows: "| `--flag ...` | meaning |", a row may name two flags.
    std::set<std::string> flags;
    const std::string all = text.str();
    // The leading newline ties a row to the start of a line, and the match ends at the first
    // cell's closing bar, so flags mentioned in the meaning column are not collected.
    const std::regex row("\n\\| `(--[a-z-]+)[^|]*\\|");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string cell = (*it)[0];
        // A second pass over the first cell picks up both flags of a row that names two.
        const std::regex flag("`(--[a-z-]+)");
        for (auto f = std::sregex_iterator(cell.begin(), cell.end(), flag); f != std::sregex_iterator(); ++f)
            flags.insert((*f)[1]);
    }
    // Without this floor, a README that could not be read would give an empty set and the loop
    // below would pass without checking anything.
    ASSERT_GE(flags.size(), 12u) << "the README's table of flags was not found";
    // The two spaces ask for an indented entry; a flag mentioned after a single space in running
    // text does not count.
    for (const std::string& f : flags)
        EXPECT_NE(run.out.find("  " + f), std::string::npos) << f << " is not in --help";
    // The library-made artefacts of a generated help are gone.
    for (const char* artefact : {"TEXT", "INT", "[1 - 1000]", "OPTIONS:"})
        EXPECT_EQ(run.out.find(artefact), std::string::npos) << artefact;
}

TEST(CommandLine, EveryUsageMistakeIsOneLineAndStatusTwo) {
    // `says` is looked up as a part of the error line, so a row may leave out the tail, as the one
    // for 1001 does with the "got" part.
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"stray", "unexpected argument 'stray'"},
        {"--demo 0", "--demo wants a number of throws from 1 to 1000, got '0'"},
        {"--demo 1001", "--demo wants a number of throws from 1 to 1000"},
        {"--demo x", "--demo wants a number of throws"},
        {"--demo", "--demo wants a value: --demo N"},
        {"--seed", "--seed wants a value: --seed N"},
        {"--seed -1", "--seed wants a whole number"},
        {"--data-dir --headless", "--data-dir wants a value: --data-dir DIR"},
        {"--data-dir ''", "--data-dir wants a folder, got an empty name"},
        {"--window 99x960", "--window wants WIDTHxHEIGHT"},
        {"--window big", "--window wants WIDTHxHEIGHT"},
        {"--clock yesterday", "--clock wants a local time in the years 1 to 9999"},
        {"--screenshot-every 5", "--screenshot-every wants values: --screenshot-every N DIR"},
        {"--screenshot-every 0 /tmp/x", "--screenshot-every wants a positive frame count"},
        {"--headless=yes", "--headless takes no value"},
    };
    lttest::TempDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The valid options come first, so the case's words are the only mistake. Should one be
        // accepted after all, the game would run without a window and in the scratch folder, and
        // the check after the loop would find the data folder.
        const ProgramRun run = Longtoss(
            std::string("--headless --data-dir ") + (scratch / "data").string() + " " + c.args, scratch);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        // rfind with position 0 is a "starts with" test.
        EXPECT_EQ(run.err.rfind("longtoss: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Nothing was started on the way: no data folder was made.
    EXPECT_FALSE(std::filesystem::exists(scratch / "data"));
}

// Parses like main does, with HOME and the XDG folders of the case.
app::Options Parse(std::vector<std::string> words) {
    // The program's name takes the place of argv[0]. It goes in before the pointers below are
    // taken, since growing the vector could move the strings they point into.
    words.insert(words.begin(), "longtoss");
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    app::Options o;
    // An empty result means that parsing asked for no early exit, so the options are filled in and
    // the run would go on.
    EXPECT_FALSE(app::ParseOptions(int(argv.size()), argv.data(), o).has_value());
    return o;
}

TEST(CommandLine, TheAnalyticsLogIsStateUnlessADataFolderIsNamed) {
    // HOME is copied into a string before setenv replaces it, as the pointer from getenv may not
    // outlive that. With both XDG variables unset, the paths below come from HOME alone.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/player", 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_STATE_HOME");
    app::Options o = Parse({"--headless"});
    EXPECT_EQ(o.dataDir, "/home/player/.local/share/longtoss");
    EXPECT_EQ(o.stateDir, "/home/player/.local/state/longtoss");

    // Only the absolute folder counts: the XDG rules have relative paths ignored, so the data
    // folder stays under HOME while the state folder moves.
    setenv("XDG_STATE_HOME", "/var/lib/player-state", 1);
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    o = Parse({"--headless"});
    EXPECT_EQ(o.dataDir, "/home/player/.local/share/longtoss");
    EXPECT_EQ(o.stateDir, "/var/lib/player-state/longtoss");

    // A named folder keeps everything: tests and portable copies rely on it.
    o = Parse({"--data-dir", "/media/stick/lt"});
    EXPECT_EQ(o.dataDir, "/media/stick/lt");
    EXPECT_EQ(o.stateDir, "/media/stick/lt");
    // The form with "=" must give the same result as two words. XDG_STATE_HOME is still set here,
    // so this also shows that a named folder wins over it.
    o = Parse({"--data-dir=/media/stick/lt2"});
    EXPECT_EQ(o.stateDir, "/media/stick/lt2");

    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace

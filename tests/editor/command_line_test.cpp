// command_line_test.cpp -- the editor's command line as its rows declare it:
// each option of this build's backends reaches its field, a later option
// wins, --script chooses the scripted display, and the refusals end with
// their status and line; and, on a made-up list of backends, the usage the
// rows make (the default's options in brackets and wrapped, another
// backend's line without the options the first shows, its note, the
// editor's own options).
#include "editor/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/version.h"
#include "editor/backend_list.h"

namespace {

// Holds what one call decided beside what it wrote, so that a row can check that its message went
// to the right stream and nothing to the other.
struct Taking {
    CommandLineOutcome outcome;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Both captures must start before the call and be fetched after it. GoogleTest allows one active
// capture per stream, and fetching the text also ends the capture, so the next row can call this
// again.
Taking Take(std::span<const BackendChoice> backends, const std::vector<std::string>& arguments) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Taking taking;
    taking.outcome = TakeCommandLine(backends, arguments);
    taking.output = testing::internal::GetCapturedStdout();
    taking.errors = testing::internal::GetCapturedStderr();
    return taking;
}

// The line end is not included. In a text without one, find returns npos and substr gives back the
// whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// The empty command line in the first row pins the defaults: the window backend at scale 3 with
// the renderer on automatic. The last row shows that the word after --script is its value even
// when it looks like an option: "--help" becomes the script path and the editor still runs.
TEST(EditorCommandLine, EachOptionReachesItsField) {
    struct Case {
        std::vector<std::string> arguments;
        std::string backend;
        int scale;
        bool fullscreen, aspect, verbose, desktop;
        RendererChoice renderer;
        std::string scriptPath;
    } cases[] = {
        {{}, "window", 3, false, false, false, false, RendererChoice::AUTOMATIC, ""},
        {{"--scale", "16", "--fullscreen", "--aspect", "--renderer", "software", "--verbose", "--desktop"},
         "window",
         16,
         true,
         true,
         true,
         true,
         RendererChoice::SOFTWARE,
         ""},
        {{"--scale", "1", "--renderer", "accelerated"},
         "window",
         1,
         false,
         false,
         false,
         false,
         RendererChoice::ACCELERATED,
         ""},
        // A later value wins; strtol's leading blanks and sign are taken, as ever.
        {{"--scale", "4", "--scale", " +5", "--renderer", "software", "--renderer", "auto"},
         "window",
         5,
         false,
         false,
         false,
         false,
         RendererChoice::AUTOMATIC,
         ""},
        {{"--script", "s.txt"}, "script", 3, false, false, false, false, RendererChoice::AUTOMATIC, "s.txt"},
        {{"--script", "a", "--desktop", "--script", "-"},
         "script",
         3,
         false,
         false,
         false,
         true,
         RendererChoice::AUTOMATIC,
         "-"},
        // The window's options are taken beside the script, and unused.
        {{"--scale", "7", "--script", "--help", "--aspect"},
         "script",
         7,
         false,
         true,
         false,
         false,
         RendererChoice::AUTOMATIC,
         "--help"},
    };
    for (const Case& c : cases) {
        const Taking taking = Take(BackendList(), c.arguments);
        const std::string what = testing::PrintToString(c.arguments);
        // An assertion that ends the test, not just an expectation, because the checks below
        // follow line.backend, which counts only when the command line was accepted.
        ASSERT_TRUE(taking.outcome.run) << what << taking.errors;
        const CommandLine& line = taking.outcome.line;
        EXPECT_EQ(line.backend->name, c.backend) << what;
        EXPECT_EQ(line.window.scale, c.scale) << what;
        EXPECT_EQ(line.window.fullscreen, c.fullscreen) << what;
        EXPECT_EQ(line.window.aspect, c.aspect) << what;
        EXPECT_EQ(line.window.verbose, c.verbose) << what;
        EXPECT_EQ(line.window.renderer, c.renderer) << what;
        EXPECT_EQ(line.desktop, c.desktop) << what;
        EXPECT_EQ(line.scriptPath, c.scriptPath) << what;
        // Joining the two streams lets one comparison demand that both are empty: an accepted
        // command line prints nothing.
        EXPECT_EQ(taking.output + taking.errors, "") << what;
    }
}

// Arguments are taken from left to right and the first one that ends the program decides: "-h
// --bogus" answers with status 0, while "--bogus --help" is refused with 2. An unknown option or a
// lacking value brings the usage after its message; a value out of range or misspelt brings the
// message alone.
TEST(EditorCommandLine, RefusalsAndAnswersEndTheProgram) {
    // Made from the same list that Take is given, so these rows check when and where the usage is
    // printed. Its wording is checked on the made-up backends below.
    const std::string usage = UsageText(BackendList());
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string output;  // all of standard output
        std::string errors;  // all of standard error
    } cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h", "--bogus"}, 0, usage, ""},
        {{"--version", "--help"}, 0, std::string("quaderna ") + QUADERNA_VERSION + "\n", ""},
        {{"--scale"}, 2, "", "quaderna: --scale needs a value\n" + usage},
        {{"--fullscreen", "--renderer"}, 2, "", "quaderna: --renderer needs a value\n" + usage},
        {{"--bogus", "--help"}, 2, "", "quaderna: unknown option \"--bogus\"\n" + usage},
        {{"--scale=3"}, 2, "", "quaderna: unknown option \"--scale=3\"\n" + usage},
        {{"--HELP"}, 2, "", "quaderna: unknown option \"--HELP\"\n" + usage},
        {{"s.txt"}, 2, "", "quaderna: unknown option \"s.txt\"\n" + usage},
        {{"--scale", "0", "--bogus"}, 2, "", "quaderna: --scale takes a whole number from 1 to 16\n"},
        {{"--scale", "17"}, 2, "", "quaderna: --scale takes a whole number from 1 to 16\n"},
        {{"--scale", "3x"}, 2, "", "quaderna: --scale takes a whole number from 1 to 16\n"},
        {{"--scale", ""}, 2, "", "quaderna: --scale takes a whole number from 1 to 16\n"},
        {{"--renderer", "Software"}, 2, "", "quaderna: --renderer takes auto, accelerated or software\n"},
    };
    for (const Case& c : cases) {
        const Taking taking = Take(BackendList(), c.arguments);
        const std::string what = testing::PrintToString(c.arguments);
        EXPECT_FALSE(taking.outcome.run) << what;
        EXPECT_EQ(taking.outcome.status, c.status) << what;
        EXPECT_EQ(taking.output, c.output) << what;
        EXPECT_EQ(taking.errors, c.errors) << what;
    }
}

namespace {

// Accepts the option and leaves the command line as it was; GO_ON lets the reading continue with
// the next argument.
Taken Nothing(const EditorOption&, CommandLine&, const std::string&) { return Taken::GO_ON; }
Taken Path(const EditorOption&, CommandLine& line, const std::string& value) {
    line.scriptPath = value;
    return Taken::GO_ON;
}
bool Use(const CommandLine&) { return true; }

// A default backend whose options fill a line of 100 columns and one more,
// and two chosen by an option, one sharing an option with the default.
const EditorOption SHARED = {.name = "--shared", .take = Nothing};
// The first usage line comes to exactly 100 characters: 16 for "usage: quaderna ", then 22, 24, 17
// and 18 for the bracketed options and 3 blanks between them. " [--shared]" would make it 111, so
// it wraps. Changing a name or value name here moves that edge.
const EditorOption WIDE[] = {
    {.name = "--first-of-many", .valueName = "WORD", .take = Nothing},
    {.name = "--second-of-many", .valueName = "A|B|C", .take = Nothing},
    {.name = "--third-of-many", .take = Nothing},
    {.name = "--fourth", .valueName = "NUMBERS", .take = Nothing},
    SHARED,
};
// SHARED stands between the two other options so that leaving it out of this backend's usage line
// must also close the gap: "--replay FILE [--fast]".
const EditorOption CHOSEN[] = {
    {.name = "--replay", .valueName = "FILE", .take = Path, .choosesBackend = true},
    SHARED,
    {.name = "--fast", .take = Nothing},
};
// With neither a value nor further options, its usage line ends right after the option's name.
const EditorOption QUIET[] = {
    {.name = "--quiet", .take = Nothing, .choosesBackend = true},
};
// The order matters: the first row is the default, and since none of its options chooses a
// backend, it is used only when no choosing option is given. The usage lines follow the same
// order.
const BackendChoice MADE_UP[] = {
    {.name = "wide", .options = WIDE, .usageNote = nullptr, .use = Use},
    {.name = "chosen", .options = CHOSEN, .usageNote = "(a note)", .use = Use},
    {.name = "quiet", .options = QUIET, .usageNote = nullptr, .use = Use},
};

}  // namespace

TEST(EditorCommandLine, TheUsageComesFromTheRows) {
    const std::string usage = UsageText(MADE_UP);
    // Keeps only the lines made from the rows, cutting off the prose that follows. Should that
    // sentence be reworded, find gives npos, the whole usage stays and the comparison fails.
    const std::string lines = usage.substr(0, usage.find("Runs in the current directory"));
    EXPECT_EQ(lines,
              "usage: quaderna [--first-of-many WORD] [--second-of-many A|B|C] [--third-of-many] [--fourth NUMBERS]\n"
              "                [--shared]\n"
              "       quaderna --replay FILE [--fast]     (a note)\n"
              "       quaderna --quiet\n"
              "       quaderna --help | --version\n");
    // Guards the table itself: a full line of 100 must still fit, which a shorter line would not
    // prove.
    EXPECT_EQ(FirstLine(lines).size(), 100u);
}

// The last choosing option wins, whichever way round the two come. "--fast" belongs to the second
// backend only, yet it is accepted while the default stays chosen.
TEST(EditorCommandLine, AnOptionThatChoosesABackendChoosesItsOwn) {
    struct Case {
        std::vector<std::string> arguments;
        std::string backend;
    } cases[] = {
        {{}, "wide"},
        {{"--shared", "--fast"}, "wide"},  // only the option that chooses a backend chooses
        {{"--replay", "x", "--shared"}, "chosen"},
        {{"--replay", "x", "--quiet"}, "quiet"},
        {{"--quiet", "--replay", "y"}, "chosen"},
    };
    for (const Case& c : cases) {
        const Taking taking = Take(MADE_UP, c.arguments);
        // Stops here on a refusal, since the next line reads through the backend pointer.
        ASSERT_TRUE(taking.outcome.run) << testing::PrintToString(c.arguments) << taking.errors;
        EXPECT_EQ(taking.outcome.line.backend->name, c.backend) << testing::PrintToString(c.arguments);
    }
}

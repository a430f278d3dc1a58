// command_line.cpp -- taking the command line by the backends' options, and
// the usage made of them.
#include "editor/command_line.h"

#include <algorithm>
#include <cstdio>

#include "common/text.h"
#include "common/version.h"

namespace {

Taken AskUsage(const EditorOption&, CommandLine&, const std::string&) { return Taken::USAGE; }

Taken PrintVersion(const EditorOption&, CommandLine&, const std::string&) {
    std::printf("quaderna %s\n", QUADERNA_VERSION);
    return Taken::DONE;
}

// The editor's own options, whatever the backend: the usage's last line.
const EditorOption OWN_OPTIONS[] = {
    {.name = "--help", .take = AskUsage, .alias = "-h"},
    {.name = "--version", .take = PrintVersion},
};

// What --help says after the usage lines.
constexpr const char* ABOUT =
    "Runs in the current directory, which must hold QUADERNA.BFT (or the\n"
    "installed program's share/quaderna does); objects are looked for in its\n"
    "DATA folder. --desktop works in the per-user folder ~/.local/share/quaderna\n"
    "($XDG_DATA_HOME/quaderna), made with the sample objects on first start.\n";

// The usage lines are wrapped before an option that would pass this column.
constexpr size_t USAGE_WIDTH = 100;
constexpr const char* USAGE_HEAD = "usage: ";
// Between a backend's usage line and its note.
constexpr const char* NOTE_GAP = "     ";

bool Names(const EditorOption& option, const std::string& argument) {
    return argument == option.name || (!option.alias.empty() && argument == option.alias);
}

// The option an argument names, with the backend it belongs to (nullptr for
// the editor's own); nullptr when none does.
const EditorOption* FindOption(std::span<const BackendChoice> backends, const std::string& argument,
                               const BackendChoice*& owner) {
    owner = nullptr;
    for (const EditorOption& option : OWN_OPTIONS)
        if (Names(option, argument)) return &option;
    for (const BackendChoice& backend : backends)
        for (const EditorOption& option : backend.options)
            if (Names(option, argument)) {
                owner = &backend;
                return &option;
            }
    return nullptr;
}

// "--scale N", or "--fullscreen".
std::string Spelled(const EditorOption& option) {
    return option.valueName.empty() ? option.name : option.name + " " + option.valueName;
}

bool OnFirstLine(std::span<const BackendChoice> backends, const EditorOption& option) {
    const std::span<const EditorOption> first = backends.front().options;
    return std::any_of(first.begin(), first.end(), [&](const EditorOption& o) { return o.name == option.name; });
}

// prefix ("usage: " or as many blanks), "quaderna" and the pieces after it,
// each on the line while it fits within USAGE_WIDTH and else on the next,
// under the first piece.
std::string UsageLine(const std::string& prefix, const std::vector<std::string>& pieces) {
    std::string text = prefix + "quaderna";
    const size_t under = text.size() + 1;
    size_t lineStart = 0;
    for (const std::string& piece : pieces) {
        if (text.size() - lineStart + 1 + piece.size() > USAGE_WIDTH && text.size() - lineStart > under) {
            text += "\n";
            lineStart = text.size();
            text += std::string(under, ' ') + piece;
        } else {
            text += " " + piece;
        }
    }
    return text + "\n";
}

void PrintUsage(std::span<const BackendChoice> backends, FILE* out) { std::fputs(UsageText(backends).c_str(), out); }

}  // namespace

CommandLineOutcome TakeCommandLine(std::span<const BackendChoice> backends, const std::vector<std::string>& arguments) {
    CommandLineOutcome outcome;
    outcome.line.backend = &backends.front();
    const auto end = [&](int status) {
        outcome.run = false;
        outcome.status = status;
        return outcome;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const BackendChoice* owner = nullptr;
        const EditorOption* option = FindOption(backends, argument, owner);
        if (option == nullptr) {
            std::fprintf(stderr, "quaderna: unknown option %s\n", QuotedForMessage(argument).c_str());
            PrintUsage(backends, stderr);
            return end(2);
        }
        std::string value;
        if (!option->valueName.empty()) {
            if (i + 1 == arguments.size()) {
                std::fprintf(stderr, "quaderna: %s needs a value\n", argument.c_str());
                PrintUsage(backends, stderr);
                return end(2);
            }
            value = arguments[++i];
        }
        switch (option->take(*option, outcome.line, value)) {
            case Taken::GO_ON:
                break;
            case Taken::REFUSED:
                return end(2);
            case Taken::DONE:
                return end(0);
            case Taken::USAGE:
                PrintUsage(backends, stdout);
                return end(0);
        }
        if (option->choosesBackend && owner != nullptr) outcome.line.backend = owner;
    }
    outcome.run = true;
    return outcome;
}

std::string UsageText(std::span<const BackendChoice> backends) {
    const std::string blanks(std::string(USAGE_HEAD).size(), ' ');
    std::vector<std::string> pieces;
    for (const EditorOption& option : backends.front().options) pieces.push_back("[" + Spelled(option) + "]");
    std::string text = UsageLine(USAGE_HEAD, pieces);
    for (const BackendChoice& backend : backends.subspan(1)) {
        pieces.clear();
        for (const EditorOption& option : backend.options) {
            if (OnFirstLine(backends, option)) continue;
            pieces.push_back(option.choosesBackend ? Spelled(option) : "[" + Spelled(option) + "]");
        }
        std::string line = UsageLine(blanks, pieces);
        if (backend.usageNote != nullptr) line.insert(line.size() - 1, NOTE_GAP + std::string(backend.usageNote));
        text += line;
    }
    std::string own;
    for (const EditorOption& option : OWN_OPTIONS) own += (own.empty() ? "" : " | ") + Spelled(option);
    return text + UsageLine(blanks, {own}) + ABOUT;
}

// verb_table_test.cpp -- the verb table against what is made of it: every
// verb filled and its job writing the files the table names, watch's
// choices one a place, qdrtool's help and usages, and the man page's list of
// verbs with each verb's own options.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/text.h"
#include "qdrtool/verb_runner.h"
#include "qdrtool/verbs.h"
#include "tests/qdrtool/qdrtool_support.h"

namespace {

// The long names of the options a verb declares itself, in their order.
std::vector<std::string> OwnOptions(const Verb& verb) {
    CLI::App app;
    app.set_help_flag();
    const std::unique_ptr<VerbJob> job = DeclareVerb(verb, app);
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        if (!option->get_lnames().empty()) names.push_back("--" + option->get_lnames().front());
    return names;
}

// -o's value as the usage shows it ("OUT.png"), "" when -o names only a folder.
std::string OutputShown(const Verb& verb) {
    return verb.output == nullptr ? "" : std::string(verb.output) + verb.extensions[0];
}

TEST(VerbTable, EveryVerbIsFilledOnceAndItsJobWritesItsFiles) {
    std::set<std::string> names;
    for (const Verb* verb : AllVerbs()) {
        ASSERT_NE(verb->name, nullptr);
        const std::string name = verb->name;
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z]+"))) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " is in the list twice";
        EXPECT_NE(name, "watch") << "watch is no verb of the list";
        EXPECT_EQ(FindVerb(name), verb) << name;
        ASSERT_NE(verb->summary, nullptr) << name;
        ASSERT_NE(verb->input, nullptr) << name;
        EXPECT_TRUE(std::regex_match(verb->input, std::regex("IN\\.[0-9A-Za-z]+"))) << name;
        ASSERT_NE(verb->extensions[0], nullptr) << name << " makes a file";
        for (const std::string& extension : VerbExtensions(*verb))
            EXPECT_TRUE(std::regex_match(extension, std::regex("\\.[0-9A-Za-z]+"))) << name << " " << extension;
        if (verb->output != nullptr) {
            EXPECT_TRUE(std::regex_match(verb->output, std::regex("[A-Z]+"))) << name;
        }
        ASSERT_NE(verb->description, nullptr) << name;
        EXPECT_EQ(std::string(verb->description).back(), '\n') << name;
        ASSERT_NE(verb->declare, nullptr) << name;

        // With no option given, the job writes the table's files into a folder.
        CLI::App app;
        const std::unique_ptr<VerbJob> job = DeclareVerb(*verb, app);
        EXPECT_EQ(job->verb, verb) << name;
        EXPECT_EQ(job->Extensions(), VerbExtensions(*verb)) << name;
        std::vector<std::string> expected;
        for (const std::string& extension : VerbExtensions(*verb)) expected.push_back("OUT/HOUSE" + extension);
        EXPECT_EQ(job->OutputPaths("DATA/HOUSE.3MP", {"OUT/", true}), expected) << name;
    }
    EXPECT_EQ(FindVerb("watch"), nullptr);
    EXPECT_EQ(FindVerb("paint"), nullptr);
}

// Each choice of watch has a place of its own, 1, 2, ... in its order, a
// flag that no verb's option and no choice already has, and a help; the
// help of the first, and only that one, says it is the default.
TEST(VerbTable, WatchChoicesHaveAPlaceAndAFlagEach) {
    const std::vector<const Verb*> watched = WatchedVerbs();
    ASSERT_FALSE(watched.empty());
    std::set<std::string> flags;
    for (size_t k = 0; k < watched.size(); ++k) {
        const Verb& verb = *watched[k];
        EXPECT_EQ(verb.watch.place, static_cast<int>(k) + 1) << verb.name;
        ASSERT_NE(verb.watch.help, nullptr) << verb.name;
        const std::string flag = verb.watch.flag;
        EXPECT_TRUE(std::regex_match(flag, std::regex("--[a-z]+"))) << flag;
        EXPECT_TRUE(flags.insert(flag).second) << flag;
        EXPECT_EQ(std::string(verb.watch.help).find("(the default)") != std::string::npos, k == 0) << flag;
    }
    for (const Verb* verb : AllVerbs()) {
        if (verb->watch.flag == nullptr) {
            EXPECT_EQ(verb->watch.place, 0) << verb->name;
        }
        for (const std::string& option : OwnOptions(*verb))
            EXPECT_EQ(flags.count(option), 0u) << verb->name << "'s " << option << " is a choice of watch";
    }
}

// qdrtool --help lists the verbs of the table with their summaries in its
// order, and watch's choices; each verb's usage is made of its entry, and
// watch's help has a line for each choice, in place. The summaries stand in
// one column, two spaces after the longest name (transform's once ran
// into its summary).
TEST(VerbTable, TheHelpListsTheTable) {
    WorkFolder folder;
    const ProcessResult tool = RunQdrtool(folder.path, {"--help"});
    ASSERT_EQ(tool.status, 0);
    std::string choices, listed;
    for (const Verb* verb : WatchedVerbs()) choices += (choices.empty() ? "" : "|") + std::string(verb->watch.flag);
    EXPECT_NE(tool.output.find("\n       qdrtool watch FOLDER -o OUT/ [" + choices + "] [options]\n"),
              std::string::npos)
        << tool.output;
    size_t longest = std::string("watch").size();
    for (const Verb* verb : AllVerbs()) longest = std::max(longest, std::string(verb->name).size());
    for (const Verb* verb : AllVerbs()) {
        const std::string name = verb->name;
        listed += "  " + name + std::string(longest - name.size() + 2, ' ') + verb->summary + "\n";
        const ProcessResult help = RunQdrtool(folder.path, {verb->name, "--help"});
        EXPECT_EQ(help.status, 0) << verb->name;
        EXPECT_EQ(help.output.rfind("usage: qdrtool " + UsageHead(*verb) + " ", 0), 0u) << help.output;
        if (verb->output != nullptr) {
            EXPECT_NE(help.output.find("\n  -o, --output " + OutputShown(*verb) + " "), std::string::npos)
                << help.output;
        }
    }
    EXPECT_NE(tool.output.find("\nverbs:\n" + listed + "  watch" + std::string(longest - 5 + 2, ' ')),
              std::string::npos)
        << tool.output;

    const ProcessResult watch = RunQdrtool(folder.path, {"watch", "--help"});
    ASSERT_EQ(watch.status, 0);
    // The option lines of the choices, in the order of their places.
    std::vector<std::string> lines;
    std::istringstream text(watch.output);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    size_t previous = 0;
    for (const Verb* verb : WatchedVerbs()) {
        const std::string flag = std::string("  ") + verb->watch.flag + " ";
        size_t at = 0;
        while (at < lines.size() && lines[at].rfind(flag, 0) != 0) ++at;
        ASSERT_LT(at, lines.size()) << flag << "\n" << watch.output;
        EXPECT_EQ(TrimBlanks(lines[at].substr(flag.size())), verb->watch.help);
        EXPECT_GT(at, previous) << flag << " in its place";
        previous = at;
    }
}

// The scdoc source of the man page, split into its sections by "# NAME".
std::map<std::string, std::string> ManPageSections() {
    std::ifstream file(MAN_PAGE_PATH);
    std::map<std::string, std::string> sections;
    std::string section;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("# ", 0) == 0)
            section = line.substr(2);
        else
            sections[section] += line + "\n";
    }
    return sections;
}

// The man page lists the verbs of the table in its order, then watch, each
// entry with the verb's input and output as its usage names them and every
// option the verb declares itself, and watch with its choices in place.
TEST(VerbTable, TheManPageListsTheTable) {
    const std::map<std::string, std::string> sections = ManPageSections();
    ASSERT_TRUE(sections.count("VERBS")) << MAN_PAGE_PATH;
    std::vector<std::string> entries, names;
    std::istringstream verbs(sections.at("VERBS"));
    for (std::string line; std::getline(verbs, line);)
        if (std::regex_search(line, std::regex("^\\*[a-z]+\\* "))) entries.push_back(line);
    for (const std::string& entry : entries) names.push_back(entry.substr(1, entry.find('*', 1) - 1));
    std::vector<std::string> expected;
    for (const Verb* verb : AllVerbs()) expected.push_back(verb->name);
    expected.push_back("watch");
    ASSERT_EQ(names, expected) << "the entries of VERBS";

    for (size_t k = 0; k + 1 < entries.size(); ++k) {
        const Verb& verb = *AllVerbs()[k];
        const std::string& entry = entries[k];
        const std::string head = "*" + std::string(verb.name) + "* _" + verb.input + "_";
        EXPECT_EQ(entry.rfind(head, 0), 0u) << entry;
        EXPECT_EQ(entry.find("*-o*") != std::string::npos, verb.output != nullptr) << entry;
        if (verb.output != nullptr) {
            EXPECT_NE(entry.find(" *-o* _" + OutputShown(verb) + "_"), std::string::npos) << entry;
        }
        std::set<std::string> named;
        const std::regex option("\\*(--[a-z-]+)\\*");
        for (std::sregex_iterator it(entry.begin(), entry.end(), option), end; it != end; ++it) named.insert((*it)[1]);
        const std::vector<std::string> own = OwnOptions(verb);
        EXPECT_EQ(named, std::set<std::string>(own.begin(), own.end())) << entry;
    }
    std::string choices;
    for (const Verb* verb : WatchedVerbs())
        choices += (choices.empty() ? "" : "|") + ("*" + std::string(verb->watch.flag) + "*");
    const std::string watch = "*watch* _FOLDER_ *-o* _OUT_/ [" + choices + "] [_options_]";
    EXPECT_EQ(entries.back(), watch);
    EXPECT_NE(sections.at("SYNOPSIS").find("*qdrtool* " + watch + "\n"), std::string::npos) << sections.at("SYNOPSIS");
}

}  // namespace

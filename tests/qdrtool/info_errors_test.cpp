// info_errors_test.cpp -- qdrtool info against a hand-made object, the help
// texts, and every way a verb refuses: its exit status, its one line, and no
// file written or changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "qdrtool/verb_runner.h"
#include "qdrtool/verbs.h"
#include "tests/qdrtool/qdrtool_support.h"

namespace {

namespace fs = std::filesystem;

// Base 10 x 6: five cubes in the editable extent (three of colour 3, one of
// colour 25 on the top floor, one foreign value 200) and two of colour 5 in
// the stored-only column and row.
std::string HandMadeObject() {
    // The z axis runs downwards: z 27 is floor 0 and z 0 is floor 27, so the single cube at z 0 is
    // what carries the bounding box to the top floor. With a base of 10 x 6, x 10 and y 6 lie one
    // past the last editable column and row, yet the file still holds them.
    return ObjectFileBytes(
        10, 6,
        [](int x, int y, int z) {
            if ((x == 0 || x == 1) && y == 0 && z == 27) return 3;
            if (x == 2 && y == 0 && z == 26) return 3;
            if (x == 9 && y == 5 && z == 0) return 25;
            // A foreign value is a number the object has no colour of its own for. It still counts
            // as a filled cell and gets an entry in the colour list, with objectColour false.
            if (x == 4 && y == 4 && z == 20) return 200;
            // Colour 5 stands nowhere else, so a count that strayed into the stored-only cells
            // would show as a fourth colour and as a box reaching x 10 or y 6.
            if ((x == 10 && y == 2 && z == 27) || (x == 3 && y == 6 && z == 27)) return 5;
            return 0;
        },
        [](int k) {
            // Components go from 0 to 63 in the file and from 0 to 255 in what info prints: red 10
            // comes out as 0x28 and blue 63 as 0xff, hence #2800ff below. Plain multiplication by
            // four would give 252 for 63, so full brightness depends on the scaling reaching 255.
            if (k == 3) return std::array<int, 3>{63, 0, 10};  // blue, green, red
            if (k == 25) return std::array<int, 3>{0, 63, 63};
            return std::array<int, 3>{k, k, k};
        });
}

TEST(QdrtoolInfo, CountsColoursAndBoundsOfAHandMadeObject) {
    WorkFolder folder;
    const std::string bytes = HandMadeObject();
    WriteWholeFile(folder / "HAND.3MP", bytes);
    // The name is given in another case than the file on disk, so the run succeeds only if the
    // tool finds files whatever the case of their letters.
    const ProcessResult run = RunQdrtool(folder.path, {"info", "hand.3MP", "--json"});
    ASSERT_EQ(run.status, 0) << run.output;
    // The parser throws on text before or after the value, so this also holds --json to printing
    // the JSON and nothing else.
    const nlohmann::json info = nlohmann::json::parse(run.output);
    EXPECT_EQ(info["fileSize"], bytes.size());
    EXPECT_EQ(info["baseX"], 10);
    EXPECT_EQ(info["baseY"], 6);
    // Three cubes of colour 3, one of 25 and the foreign 200 make five; the two stored-only cubes
    // are counted apart and not added in.
    EXPECT_EQ(info["filledCells"], 5);
    EXPECT_EQ(info["storedOnlyCells"], 2);
    // Stops the test here when the size is wrong, because indexing a const JSON array past its end
    // below is undefined.
    ASSERT_EQ(info["colours"].size(), 3u);
    // The foreign value has no colour in the file, so the expected one is taken from the palette
    // the editor ends up with after loading these same bytes.
    const auto editor = EditorPaletteAfterLoading(bytes);
    auto hex = [](const std::array<uint8_t, 3>& c) {
        // Eight characters hold exactly the # sign, six digits and the closing null; each
        // component is a byte, so two digits are always enough.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
        return std::string(text);
    };
    struct Expected {
        int number, cells;
        std::string rgb;
        // A number sits 46 entries higher in the editor's palette: 200 is entry 246 here, and
        // colour 3 is entry 49 in the check further down. The two object colours are written out
        // by hand, so they do not depend on the helper that reads the palette.
        bool own;
    } expected[] = {{3, 3, "#2800ff", true}, {25, 1, "#ffff00", true}, {200, 1, hex(editor[246]), false}};
    // Entries are compared by position, so the order of the list, rising by number, is checked
    // along with its contents.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(info["colours"][i]["number"], expected[i].number);
        EXPECT_EQ(info["colours"][i]["cells"], expected[i].cells);
        EXPECT_EQ(info["colours"][i]["rgb"], expected[i].rgb);
        EXPECT_EQ(info["colours"][i]["objectColour"], expected[i].own);
    }
    // Ties the hand-written #2800ff to the editor's palette: 3 + 46 = 49. Were the offset or the
    // scaling wrong, the expected colour of value 200 could not be relied on either.
    EXPECT_EQ(hex(editor[49]), "#2800ff") << "the editor shows colour 3 so";
    // The far corner of the box comes from one cube, colour 25 at x 9, y 5, z 0. The near corner
    // comes from the cubes of colour 3 at x 0, y 0, z 27, which is floor 0.
    const nlohmann::json& box = info["boundingBox"];
    EXPECT_EQ(box["x"]["min"], 0);
    EXPECT_EQ(box["x"]["max"], 9);
    EXPECT_EQ(box["y"]["min"], 0);
    EXPECT_EQ(box["y"]["max"], 5);
    EXPECT_EQ(box["floor"]["min"], 0);
    EXPECT_EQ(box["floor"]["max"], 27);
    EXPECT_EQ(box["height"]["max"], 27);

    const ProcessResult text = RunQdrtool(folder.path, {"info", "HAND.3MP"});
    ASSERT_EQ(text.status, 0);
    // The column spacing is part of the text looked for, so a change to the layout of the plain
    // output has to be made here too.
    EXPECT_NE(text.output.find("base      10 x 6 cells"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("filled    5 cells, and 2 in the stored-only column and row"), std::string::npos);
}

TEST(QdrtoolInfo, AnEmptyObjectHasNoBounds) {
    WorkFolder folder;
    WriteWholeFile(folder / "EMPTY.3MP", ObjectFileBytes(
                                             8, 8, [](int, int, int) { return 0; },
                                             [](int) {
                                                 // All cells are 0, so no colour is ever shown and
                                                 // the palette can be black throughout.
                                                 return std::array<int, 3>{0, 0, 0};
                                             }));
    const ProcessResult run = RunQdrtool(folder.path, {"info", "EMPTY.3MP", "--json"});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json info = nlohmann::json::parse(run.output);
    EXPECT_EQ(info["filledCells"], 0);
    // Null, not a box of zeros, which would read as one cube standing at 0,0 on floor 0.
    EXPECT_TRUE(info["boundingBox"].is_null());
    // A crop of nothing keeps one transparent pixel, so the file is still an image.
    ASSERT_EQ(RunQdrtool(folder.path, {"render", "EMPTY.3MP", "-o", "e.png", "--crop"}).status, 0);
    const RgbaPicture picture = ReadRgbaPng(folder / "e.png");
    EXPECT_EQ(picture.width, 1);
    EXPECT_EQ(picture.height, 1);
    // The fourth component is alpha; at 0 the single pixel is fully transparent.
    EXPECT_EQ(picture.At(0, 0)[3], 0);
}

TEST(QdrtoolHelp, ToolAndVerbHelpAndVersion) {
    WorkFolder folder;
    const ProcessResult tool = RunQdrtool(folder.path, {"--help"});
    EXPECT_EQ(tool.status, 0);
    for (const char* verb : {"render", "sheet", "info"}) {
        // The two leading spaces tie the match to an indented entry of the verb list, as the bare
        // word could also turn up in a sentence.
        EXPECT_NE(tool.output.find(std::string("  ") + verb), std::string::npos) << verb;
        const ProcessResult help = RunQdrtool(folder.path, {verb, "--help"});
        EXPECT_EQ(help.status, 0);
        // Searching backwards from position 0 can match only at position 0, so this means the help
        // starts with the usage line. The same idiom is used for the other prefixes in these
        // tests.
        EXPECT_EQ(help.output.rfind(std::string("usage: qdrtool ") + verb, 0), 0u) << help.output;
    }
    const ProcessResult version = RunQdrtool(folder.path, {"--version"});
    EXPECT_EQ(version.status, 0);
    // Only the major number is fixed, so minor releases do not break the test.
    EXPECT_EQ(version.output.rfind("qdrtool 3.", 0), 0u) << version.output;
}

// GOOD.3MP, and GOOD.vox made of the sample house: a good input of every verb.
void WriteGoodInputs(const WorkFolder& folder) {
    WriteWholeFile(folder / "GOOD.3MP", SampleObject(9, 9));
    ASSERT_EQ(RunQdrtool(folder.path, {"vox", SamplePath("HOUSE.3MP").string(), "-o", "GOOD.vox"}).status, 0);
}

// The good input of a verb, by the extension of the inputs its usage names.
std::string GoodInput(const Verb& verb) { return "GOOD" + fs::path(verb.input).extension().string(); }

// Where a verb writes: a folder, or a file for a verb whose job always makes
// one set of files of all its inputs (an atlas).
std::string GoodOutput(const Verb& verb) {
    // The app exists only so that the verb can be declared on it and asked about its inputs; no
    // arguments are parsed with it. The slash at the end of OUT/ is what marks the output as a
    // folder.
    CLI::App app;
    return DeclareVerb(verb, app)->JoinsInputs() ? "OUT" + std::string(verb.extensions[0]) : "OUT/";
}

// The ranges the help states are the ones checked: for every whole-number
// option of every verb of the table, its ends are taken and one past each is
// a usage error that names the option and the same range.
TEST(QdrtoolHelp, EveryRangeTheHelpStatesIsTheOneChecked) {
    WorkFolder folder;
    WriteGoodInputs(folder);
    // Matches an indented option, its value name in capitals and a range such as 1..16 later on
    // the line. The greedy middle part finds the last range of the line, and the word boundary
    // before the first number keeps it whole: without it the low end of 10..20 would be read as 0.
    const std::regex option(R"(^  (-[-a-z]+) [A-Z]+ .*\b(\d+)\.\.(\d+)\b)");
    // Counts the ranges met, because a change of the help's layout could stop the pattern from
    // matching and leave the loops below with nothing to check.
    int ranges = 0;
    for (const Verb* entry : AllVerbs()) {
        const std::string verb = entry->name, input = GoodInput(*entry);
        std::istringstream help(RunQdrtool(folder.path, {verb, "--help"}).output);
        for (std::string line; std::getline(help, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, option)) continue;
            ++ranges;
            // Copied out as strings, since the match only points into the line it was made from.
            const std::string name = match[1], low = match[2], high = match[3];
            // Good input and output are given with every value, so a status of 2 can be put down
            // to the value alone.
            auto run = [&](const std::string& value) {
                std::vector<std::string> args = {verb, input, "-o", GoodOutput(*entry), name, value};
                // The most columns a sheet can have: one row of 360 directions.
                if (verb == "sheet" && name == "--columns") args.insert(args.end(), {"--directions", high});
                return RunQdrtool(folder.path, args);
            };
            // For a range of 1 to 16 these are 0 and 17. When a range starts at 0 the first is -1,
            // which has to be read as the option's value although it begins with a dash.
            for (const std::string& outside :
                 {std::to_string(std::stoi(low) - 1), std::to_string(std::stoi(high) + 1)}) {
                const ProcessResult refused = run(outside);
                EXPECT_EQ(refused.status, 2) << verb << " " << name << " " << outside;
                EXPECT_NE(refused.output.find(name + " must be a whole number from " + low + " to " + high),
                          std::string::npos)
                    << verb << " " << name << " " << outside << "\n"
                    << refused.output;
            }
            // Both ends must carry the run through to success, which is stricter than merely being
            // accepted as a value.
            for (const std::string& inside : {low, high})
                EXPECT_EQ(run(inside).status, 0) << verb << " " << name << " " << inside;
        }
    }
    EXPECT_GT(ranges, 0) << "the help's option lines were not found";
}

// The same for the values made of several whole numbers or of listed words
// (transform's DX,DY,DZ, A:B, x|y|z and 90|180|270), whose help names no
// range: the refusal of a value that is none states what it must be, and
// that is what is checked. Each listed word is taken and its neighbours are
// not; each part is taken at both ends of its range and refused one past
// them, the others at their lowest.
TEST(QdrtoolHelp, EveryRangeARefusalStatesIsTheOneChecked) {
    WorkFolder folder;
    WriteGoodInputs(folder);
    // The value name must have at least two parts joined by a comma, colon or bar, so options with
    // a plain value are passed over and left to the test above.
    const std::regex option(R"(^  (-[-a-z]+) ([A-Za-z0-9]+(?:[,:|][A-Za-z0-9]+)+) )");
    // Splits a reason into the shape, the two ends of the general range and an optional remark in
    // brackets. "DX,DY,DZ, whole numbers from -32 to 32 (DZ -27 to 27)" gives DX,DY,DZ, then -32,
    // 32 and "DZ -27 to 27".
    const std::regex partsReason(R"(^([A-Z,:]+), [a-z ]+ from (-?\d+)(?: \([a-z ]+\))? to (-?\d+)(?: \((.*)\))?$)");
    // Applied repeatedly to the remark, to pick out each part that has a range of its own.
    const std::regex otherRange(R"(([A-Z]+) (-?\d+) to (-?\d+))");
    int values = 0;
    for (const Verb* entry : AllVerbs()) {
        const std::string verb = entry->name, input = GoodInput(*entry);
        std::istringstream help(RunQdrtool(folder.path, {verb, "--help"}).output);
        for (std::string line; std::getline(help, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, option)) continue;
            ++values;
            const std::string name = match[1], shape = match[2];
            auto run = [&](const std::string& value) {
                return RunQdrtool(folder.path, {verb, input, "-o", GoodOutput(*entry), name, value});
            };
            // A question mark is neither a listed word nor a number, so it draws out the refusal
            // that the rest of the loop takes its expectations from.
            const ProcessResult none = run("?");
            ASSERT_EQ(none.status, 2) << verb << " " << name << "\n" << none.output;
            const std::string prefix = "qdrtool: " + verb + ": " + name + " must be ";
            ASSERT_EQ(none.output.rfind(prefix, 0), 0u) << none.output;
            // Keeps what stands between "must be " and " (got ", without the rejected value, so
            // the same reason can be looked for in the refusals of other values.
            const std::string reason = none.output.substr(prefix.size(), none.output.find(" (got ") - prefix.size());
            auto refused = [&](const std::string& value) {
                const ProcessResult run_ = run(value);
                EXPECT_EQ(run_.status, 2) << verb << " " << name << " " << value;
                EXPECT_NE(run_.output.find(name + " must be " + reason + " (got"), std::string::npos)
                    << verb << " " << name << " " << value << "\n"
                    << run_.output;
            };
            // Asks only that it is not a usage error. Status 1 passes too: the value was accepted,
            // even if the job cannot then be done on this object.
            auto taken = [&](const std::string& value) {
                EXPECT_NE(run(value).status, 2) << verb << " " << name << " " << value;
            };
            if (shape.find('|') != std::string::npos) {
                std::vector<std::string> words;
                // The end of each word is set while its length is worked out. For 90|180|270 the
                // starts are 0, 4 and 8; after the last word no bar is found, substr cuts the huge
                // length down to what is left, and the loop ends.
                for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1)
                    words.push_back(shape.substr(start, (end = shape.find('|', start)) - start));
                // Builds the wording expected of the tool: commas between the words and "or"
                // before the last, so 90|180|270 becomes "90, 180 or 270".
                std::string listed;
                for (size_t k = 0; k < words.size(); ++k)
                    listed += (k == 0 ? "" : k + 1 == words.size() ? " or " : ", ") + words[k];
                EXPECT_EQ(reason, listed) << verb << " " << name;
                for (const std::string& word : words) {
                    taken(word);
                    // Words such as x, y and z have no numeric neighbours to try, and stoi would
                    // throw on them.
                    if (word.find_first_not_of("0123456789") != std::string::npos) continue;
                    // For 90 these are 89 and 91. A neighbour that is itself in the list is left
                    // out, since it must be accepted.
                    for (const int near : {std::stoi(word) - 1, std::stoi(word) + 1})
                        if (std::find(words.begin(), words.end(), std::to_string(near)) == words.end())
                            refused(std::to_string(near));
                }
                continue;
            }
            // Parts: "DX,DY,DZ, whole numbers from -32 to 32 (DZ -27 to 27)".
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(reason, parts, partsReason)) << reason;
            EXPECT_EQ(parts[1].str(), shape);
            // A separator is certain to be found: the pattern required one, and shapes with a bar
            // were dealt with above.
            const char separator = shape[shape.find_first_of(",:")];
            std::vector<std::string> names;
            for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1)
                names.push_back(shape.substr(start, (end = shape.find(separator, start)) - start));
            // Each part starts with the general range, and the remark then replaces it where it
            // names the part. In the example DX and DY keep -32 to 32 while DZ gets -27 to 27.
            std::vector<std::pair<int, int>> ranges(names.size(), {std::stoi(parts[2]), std::stoi(parts[3])});
            // Kept as a named string because the iterator below goes on reading from it for the
            // whole loop.
            const std::string others = parts[4];
            for (std::sregex_iterator it(others.begin(), others.end(), otherRange), end; it != end; ++it) {
                const auto at = std::find(names.begin(), names.end(), (*it)[1].str());
                // Stops before the position is used as an index, in case the remark names a part
                // that the shape does not have.
                ASSERT_NE(at, names.end()) << reason;
                ranges[static_cast<size_t>(at - names.begin())] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
            }
            // Puts the number in one part and the lowest allowed value in the others, so that a
            // refusal can only be due to the part under test. In the example part 1 with 33 gives
            // "-32,33,-27".
            auto value = [&](size_t part, int number) {
                std::string text;
                for (size_t k = 0; k < names.size(); ++k)
                    text += (k == 0 ? "" : std::string(1, separator)) +
                            std::to_string(k == part ? number : ranges[k].first);
                return text;
            };
            for (size_t k = 0; k < names.size(); ++k) {
                taken(value(k, ranges[k].first));
                taken(value(k, ranges[k].second));
                refused(value(k, ranges[k].first - 1));
                refused(value(k, ranges[k].second + 1));
            }
        }
    }
    EXPECT_GT(values, 0) << "no value of parts or words was found in the help";
}

// Every refusal: its status, its message, and out.png never written.
TEST(QdrtoolErrors, BadInputAndUsageWriteNothing) {
    WorkFolder folder;
    WriteWholeFile(folder / "GOOD.3MP", SampleObject(9, 9));
    WriteWholeFile(folder / "WIDE.3MP", SampleObject(32, 32));
    // Ten bytes are too few for an object, so the refusal comes from the contents even though the
    // extension is right.
    WriteWholeFile(folder / "SHORT.3MP", std::string(10, '\x08'));
    // Status 1 stands for a job that could not be done, 2 for wrong usage. MISSING.3MP with
    // --scale 99 gives 2, so options are judged before the input is opened. Megapixels are rounded
    // up: 408960 x 1296 is 530.01 million pixels and is reported as 531.
    struct Case {
        std::vector<std::string> args;
        int status;
        // Looked for anywhere in the output, so a case may give only the telling part. Where it
        // runs on into the usage line, that line must follow directly.
        std::string message;
    } cases[] = {
        {{"render", "MISSING.3MP", "-o", "out.png"}, 1, "qdrtool: render: MISSING.3MP: file not found"},
        {{"render", "SHORT.3MP", "-o", "out.png"}, 1, "qdrtool: render: SHORT.3MP: not a .3MP object file"},
        // A value out of its range is a usage error naming the option and the range.
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle", "360"},
         2,
         "qdrtool: render: --angle must be an angle in degrees from 0 up to (not including) 360 (got \"360\")\n"
         "usage: qdrtool render"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle=-5"}, 2, "--angle must be an angle in degrees from 0"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle", "4x"}, 2, "--angle must be an angle in degrees"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle", "1e2"}, 2, "--angle must be an angle in degrees"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle", "nan"}, 2, "--angle must be an angle in degrees"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle", "."}, 2, "--angle must be an angle in degrees"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--scale", "0"}, 2, "--scale must be a whole number from 1 to 16"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--scale", "17"}, 2, "--scale must be a whole number from 1 to 16"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--directions", "361"},
         2,
         "qdrtool: sheet: --directions must be a whole number from 1 to 360"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--directions", "0"}, 2, "--directions must be a whole number from 1"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--columns", "9"}, 2, "--columns must be a whole number from 1 to 8"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--start", "-1"}, 2, "--start must be an angle in degrees from 0"},
        {{"render", "GOOD.3MP", "-o", "out.png", "-j", "0"}, 2, "-j must be a whole number from 1 to 1024"},
        {{"render", "MISSING.3MP", "-o", "out.png", "--scale", "99"}, 2, "--scale must be"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--json", "out.png"}, 1, "the JSON would replace the sheet's PNG"},
        {{"render", "GOOD.3MP", "-o", "NOFOLDER/out.png"}, 1, "NOFOLDER/out.png: cannot write: path not found"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--directions", "360", "--scale", "16", "--style", "classic"},
         1,
         "qdrtool: sheet: out.png: the sheet would be 408960 x 1296 pixels (531 megapixels); a sheet may have at most "
         "64 megapixels\n"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--directions", "360", "--scale", "16"},
         1,
         "qdrtool: sheet: out.png: the sheet would be 207360 x 1392 pixels (289 megapixels)"},
        {{"sheet", "GOOD.3MP", "-o", "out.png", "--directions", "360", "--voxel", "16"},
         1,
         "qdrtool: sheet: out.png: the sheet's frames would be "},
        {{"render", "WIDE.3MP", "-o", "out.png", "--voxel", "16", "--scale", "16"}, 1, "the frame would be "},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle"}, 2, "option --angle needs a value"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--spin"}, 2, "unknown option --spin\nusage: qdrtool render"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--crop=no"}, 2, "unknown option --crop\nusage: qdrtool render"},
        {{"render", "GOOD.3MP", "-o", "out.png", "--angle", "1", "--angle=2"},
         2,
         "option --angle is given more than once"},
        {{"render", "GOOD.3MP"}, 2, "no output file given"},
        {{"render", "-o", "out.png"}, 2, "no input file given"},
        {{"render", "GOOD.3MP", "GOOD.3MP", "-o", "out.png"}, 2, "too many files"},
        {{"info", "GOOD.3MP", "-o", "out.png"}, 2, "usage: qdrtool info"},
        {{"paint", "GOOD.3MP"}, 2, "qdrtool: unknown verb \"paint\""},
        {{}, 2, "usage: qdrtool VERB"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        std::string line;
        // Puts the command line together again as a label, so that a failure tells which case it
        // belongs to.
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << line << "\n" << run.output;
        // The folder is shared by all cases, so one that wrote out.png would make the later ones
        // fail as well; the first to be reported is the culprit.
        EXPECT_FALSE(fs::exists(folder / "out.png")) << line;
    }
    // No temporary file was left behind either.
    int files = 0;
    // Only the top level is counted, so DATA is one entry whatever it holds. A NOFOLDER made by
    // mistake would be counted too.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path)) ++files;
    EXPECT_EQ(files, 5) << "the font, DATA and the three objects";
}

// A sheet writes its PNG and its JSON together: when the JSON cannot be
// written, the old PNG stays as it was, byte for byte.
TEST(QdrtoolErrors, AFailingOutputLeavesTheOldFilesAsTheyWere) {
    WorkFolder folder;
    WriteWholeFile(folder / "GOOD.3MP", SampleObject(9, 9));
    // Not a PNG at all, so any rewriting of the file is bound to change its bytes.
    const std::string old = "an old sheet the user keeps";
    WriteWholeFile(folder / "old.png", old);
    // Nothing stands in the way of the PNG here; only the JSON has no folder to go to. The old
    // file survives only if the PNG is not put in place before the JSON is known to be writable.
    const ProcessResult sheet =
        RunQdrtool(folder.path, {"sheet", "GOOD.3MP", "-o", "old.png", "--json", "NOFOLDER/old.json"});
    EXPECT_EQ(sheet.status, 1) << sheet.output;
    EXPECT_NE(sheet.output.find("qdrtool: sheet: NOFOLDER/old.json: cannot write: path not found"), std::string::npos)
        << sheet.output;
    EXPECT_EQ(ReadWholeFile(folder / "old.png"), old);
    const ProcessResult render = RunQdrtool(folder.path, {"render", "GOOD.3MP", "-o", "old.png", "--angle", "999"});
    EXPECT_EQ(render.status, 2);
    EXPECT_EQ(ReadWholeFile(folder / "old.png"), old);
}

// A link round in a loop says so, read or written; a file where -o needs a
// folder is named; --outline takes the next word as its colour only when it
// is one, so an input after it stays an input.
TEST(QdrtoolErrors, MessagesNameWhatStandsInTheWay) {
    WorkFolder folder;
    WriteWholeFile(folder / "IN.3MP", SampleObject(9, 9));
    // The target comes first and is resolved in the link's own folder, so each link points at
    // itself and can never be followed to a file.
    fs::create_symlink("LOOP.3MP", folder / "LOOP.3MP");
    fs::create_symlink("loop.vox", folder / "loop.vox");
    WriteWholeFile(folder / "F", "a file");
    struct Case {
        std::vector<std::string> args;
        int status;
        // Compared for equality, so a usage text or a second message after the line would fail the
        // case. For watch it also means that it gives up at once and does not start waiting.
        std::string output;  // the whole of it
    } cases[] = {
        {{"render", "LOOP.3MP", "-o", "x.png"}, 1, "qdrtool: render: LOOP.3MP: link loop\n"},
        {{"import", "loop.vox", "-o", "x.3MP"}, 1, "qdrtool: import: loop.vox: link loop\n"},
        {{"render", "IN.3MP", "-o", "LOOP.3MP"}, 1, "qdrtool: render: LOOP.3MP: cannot write: link loop\n"},
        {{"render", "IN.3MP", "-o", "F/"}, 1, "qdrtool: render: F/: cannot make the folder: F is a file\n"},
        {{"sheet", "IN.3MP", "-o", "F/SHEETS/"}, 1, "qdrtool: sheet: F/SHEETS/: cannot make the folder: F is a file\n"},
        {{"watch", "DATA", "-o", "F"}, 1, "qdrtool: watch: F: cannot make the folder: F is a file\n"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunQdrtool(folder.path, c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args[1] << "\n" << run.output;
        EXPECT_EQ(run.output, c.output);
    }
    EXPECT_EQ(ReadWholeFile(folder / "F"), "a file");

    // The colour is the next word only when it is one: six hexadecimal
    // digits, a # before them allowed.
    struct Outline {
        std::vector<std::string> args;  // each writes x.png
        std::vector<std::string> same;  // ... as these write y.png
    } outlines[] = {
        {{"render", "--outline", "IN.3MP", "-o", "x.png"}, {"render", "IN.3MP", "-o", "y.png", "--outline"}},
        {{"sheet", "--outline", "IN.3MP", "-o", "x.png"}, {"sheet", "IN.3MP", "-o", "y.png", "--outline=1a1a1a"}},
        {{"render", "IN.3MP", "--outline", "#ff8000", "-o", "x.png"},
         {"render", "IN.3MP", "-o", "y.png", "--outline=ff8000"}},
        {{"render", "IN.3MP", "--outline", "FF8000", "-o", "x.png"},
         {"render", "IN.3MP", "-o", "y.png", "--outline", "ff8000"}},
    };
    for (const Outline& o : outlines) {
        const ProcessResult run = RunQdrtool(folder.path, o.args);
        // Has to stop the test: x.png and y.png are used again by each pair, so after a failed run
        // the files of the pair before would be compared and found equal.
        ASSERT_EQ(run.status, 0) << o.args[0] << " " << o.args[1] << " " << o.args[2] << "\n" << run.output;
        ASSERT_EQ(RunQdrtool(folder.path, o.same).status, 0);
        EXPECT_EQ(ReadWholeFile(folder / "x.png"), ReadWholeFile(folder / "y.png")) << o.args[1] << " " << o.args[2];
    }
    // The g is no hexadecimal digit, so the word is left to be an input. The message is therefore
    // about too many files and not about a bad colour.
    const ProcessResult word = RunQdrtool(folder.path, {"render", "IN.3MP", "--outline", "12345g", "-o", "z.png"});
    EXPECT_EQ(word.status, 2) << "12345g is a second input, not a colour\n" << word.output;
    EXPECT_EQ(word.output.rfind("qdrtool: render: too many files given", 0), 0u) << word.output;
}

}  // namespace

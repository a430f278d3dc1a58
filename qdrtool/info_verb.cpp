// info_verb.cpp -- qdrtool info: what an object holds, for people or (--json) scripts.
#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/object_model.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/standard_streams.h"
#include "qdrtool/verbs.h"

namespace {

// Reports what an object holds, as text or as JSON. Summarise gathers the counts and bounds, and
// both report writers work from that one summary, so their figures agree. Run returns the report
// as text to show when OutputPaths named no file, and otherwise as the contents of a file.
// ShownTogether joins several shown reports, and for JSON it relies on the line layout that
// JsonReport gives them.
struct Range {
    int min = 0;
    int max = -1;  // empty while max < min
    // The first value sets both ends; otherwise the starting min of 0 would stay in the range.
    // Taking 5 and then 3 gives 3..5.
    void Take(int v) {
        if (max < min)
            min = max = v;
        else
            min = std::min(min, v), max = std::max(max, v);
    }
    bool Empty() const { return max < min; }
};

// The figures behind both reports. The three ranges are filled together, so they are either all
// empty or all set, and testing x alone is enough to tell an empty object.
struct ObjectSummary {
    int filled = 0;             // cells of the editable extent that hold a value
    int storedOnly = 0;         // cells of the column x = baseX and the row y = baseY
    std::map<int, int> counts;  // value -> cells of the editable extent
    Range x, y, floor;
};

ObjectSummary Summarise(const ObjectModel& object) {
    ObjectSummary summary;
    summary.filled = FilledCells(object, CellExtent::Editable);
    // The stored extent includes the editable one, so the difference is what lies in the extra
    // column and row: 120 stored and 100 editable cells leave 20.
    summary.storedOnly = FilledCells(object, CellExtent::Stored) - summary.filled;
    // The MAX_BASE tests cap the scan even if the object's base is larger.
    for (int x = 0; x < object.baseX && x < MAX_BASE; ++x)
        for (int y = 0; y < object.baseY && y < MAX_BASE; ++y)
            for (int f = 0; f < FLOOR_COUNT; ++f) {
                const int value = object.cells[x][y][f];
                if (value == 0) continue;
                // A value seen for the first time starts at 0. The map keeps its keys sorted, so
                // both reports list the colours by ascending number.
                ++summary.counts[value];
                summary.x.Take(x);
                summary.y.Take(y);
                // This is the stored floor index, which grows downwards; the reports turn it into
                // a height by taking it from GROUND_FLOOR.
                summary.floor.Take(f);
            }
    return summary;
}

std::string HexColour(const Rgb8& colour) {
    // Eight characters hold the "#", six hex digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// The colour a cell value shows in the editor: its palette entry.
Rgb8 ValueColour(const InputObject& input, int value) { return input.palette[CellColourEntry(value)]; }

nlohmann::ordered_json RangeJson(const Range& range) { return {{"min", range.min}, {"max", range.max}}; }

// The ordered JSON type keeps keys in the order they are inserted, so the order written here is
// the order scripts and readers see.
std::string JsonReport(const InputObject& input, const ObjectSummary& summary) {
    nlohmann::ordered_json colours = nlohmann::ordered_json::array();
    for (const auto& [value, cells] : summary.counts)
        colours.push_back({{"number", value},
                           {"cells", cells},
                           {"rgb", HexColour(ValueColour(input, value))},
                           {"objectColour", value >= 1 && value <= COLOUR_COUNT}});
    // An empty object keeps the boundingBox key with the value null, rather than a box with max
    // below min.
    nlohmann::ordered_json box = nullptr;
    if (!summary.x.Empty()) {
        // Heights run against floors, so the ends swap: with a GROUND_FLOOR of 27, floors 20..27
        // are heights 0..7.
        box = {{"x", RangeJson(summary.x)},
               {"y", RangeJson(summary.y)},
               {"floor", RangeJson(summary.floor)},
               {"height", {{"min", GROUND_FLOOR - summary.floor.max}, {"max", GROUND_FLOOR - summary.floor.min}}}};
    }
    const nlohmann::ordered_json document = {{"file", input.path},
                                             {"fileSize", input.fileSize},
                                             {"baseX", input.object->baseX},
                                             {"baseY", input.object->baseY},
                                             {"floors", FLOOR_COUNT},
                                             {"filledCells", summary.filled},
                                             {"storedOnlyCells", summary.storedOnly},
                                             {"colours", colours},
                                             {"boundingBox", box}};
    // ShownTogether depends on the indent of 2 and on the single line break at the end.
    return document.dump(2) + "\n";
}

// printf into a string, for the lines of the text report.
template <typename... Values>
void Append(std::string& text, const char* format, Values... values) {
    // snprintf cuts a longer line at 255 characters, so text of unbounded length must not go
    // through here.
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    text += line;
}

std::string TextReport(const InputObject& input, const ObjectSummary& summary) {
    const ObjectModel& object = *input.object;
    std::string text;
    // The path can be of any length, so this line is concatenated instead of passing through
    // Append and its fixed buffer.
    text += "file      " + input.path + ", " + std::to_string(input.fileSize) + " bytes\n";
    Append(text, "base      %d x %d cells, %d floors\n", object.baseX, object.baseY, FLOOR_COUNT);
    Append(text, "filled    %d cells, and %d in the stored-only column and row\n", summary.filled, summary.storedOnly);
    if (summary.x.Empty()) {
        text += "bounds    none: the object is empty\n";
    } else {
        Append(text, "bounds    x %d..%d, y %d..%d, floors %d..%d (heights %d..%d)\n", summary.x.min, summary.x.max,
               summary.y.min, summary.y.max, summary.floor.min, summary.floor.max, GROUND_FLOOR - summary.floor.max,
               GROUND_FLOOR - summary.floor.min);
    }
    Append(text, "colours   %zu used\n", summary.counts.size());
    for (const auto& [value, cells] : summary.counts) {
        const bool own = value >= 1 && value <= COLOUR_COUNT;
        // The temporary string from HexColour lives until the whole call ends, so its c_str()
        // stays valid while Append formats the line.
        Append(text, "  %3d  %s  %5d cells%s\n", value, HexColour(ValueColour(input, value)).c_str(), cells,
               own ? "" : "  (not one of the 25 object colours)");
    }
    return text;
}

class InfoJob : public VerbJob {
public:
    bool json = false;

    // --json writes the same report as JSON.
    std::vector<std::string> Extensions() const override {
        return json ? std::vector<std::string>{".json"} : VerbJob::Extensions();
    }

    std::vector<std::string> OutputPaths(const std::string& input, const OutputTarget& target) const override {
        // A folder or "-" is left to the base class, and any other path is refused. Without -o the
        // list is empty, which Run takes as the sign to show the report.
        if (target.folder || IsStandardStream(target.path)) return VerbJob::OutputPaths(input, target);
        if (!target.path.empty())
            throw UsageError("info writes to standard output: -o is one of its options only to name a folder (or -)");
        return {};
    }

    // Several reports as one document: a JSON array of them, in the order
    // of the inputs, as exiftool -json shows several files; the text ones
    // under a header each (VerbJob's).
    std::string ShownTogether(const std::vector<ShownText>& shown) const override {
        // A single JSON report stays a bare object, not an array of one, so scripts must expect
        // both shapes.
        if (!json || shown.size() == 1) return VerbJob::ShownTogether(shown);
        // Each report is an object dumped with an indent of 2, and no text
        // in it holds a line break: one more indent makes it an element.
        std::string array = "[\n";
        for (size_t k = 0; k < shown.size(); ++k) {
            const std::string& report = shown[k].text;
            // Each pass takes one line without its line break, and start then skips that break.
            for (size_t start = 0, end; start < report.size(); start = end + 1) {
                end = report.find('\n', start);
                // A report without a final line break ends here at its own size, which also ends
                // the loop.
                if (end == std::string::npos) end = report.size();
                array += "  " + report.substr(start, end - start);
                // No break follows the report's last line, so that the comma can be put right
                // after its closing brace.
                if (end + 1 < report.size()) array += "\n";
            }
            // Commas go only between elements: of two reports, the first ends in a comma and a
            // line break, the second in a line break alone.
            array += k + 1 < shown.size() ? ",\n" : "\n";
        }
        return array + "]\n";
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        const ObjectSummary summary = Summarise(*input.object);
        const std::string report = json ? JsonReport(input, summary) : TextReport(input, summary);
        VerbResult result;
        result.guarded = {in};
        if (outputs.empty()) {
            result.shown = report;
        } else {
            // The file gets the report byte for byte, while the result line gives a short form of
            // it, with "1 cube" and "1 colour" in the singular.
            result.files.push_back(
                {{outputs[0], std::vector<uint8_t>(report.begin(), report.end())},
                 std::to_string(input.object->baseX) + " x " + std::to_string(input.object->baseY) + " base, " +
                     std::to_string(summary.filled) + (summary.filled == 1 ? " cube, " : " cubes, ") +
                     std::to_string(summary.counts.size()) + (summary.counts.size() == 1 ? " colour" : " colours")});
        }
        return result;
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<InfoJob>();
    AddFlagOption(app, "--json", job->json, "the same as one JSON object");
    return job;
}

}  // namespace

const Verb INFO_VERB = {
    .name = "info",
    .summary = "what an object holds: sizes, cells, colours, bounds",
    .input = "IN.3MP",
    .output = nullptr,
    .extensions = {".txt"},
    .description =
        "Prints the base size, the filled cells of the editable extent and of the\n"
        "stored-only column and row, the colours used with their counts and their\n"
        "8-bit values, the bounding box in cells and floors, and the file size.\n"
        "Of several objects, each report is shown under a line \"==> NAME <==\", as\n"
        "head shows several files; with --json they are one JSON array, in the\n"
        "order given. With -o naming a folder, each object's report goes to a file\n"
        "named after it there (.txt, or .json with --json).\n",
    .watch = {},
    .declare = Declare,
};

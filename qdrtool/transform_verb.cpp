// transform_verb.cpp -- qdrtool transform: an object mirrored, turned,
// shifted and recoloured, in the order the options are given.
#include <memory>
#include <string>
#include <vector>

#include "model/object_model.h"
#include "model/object_transforms.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/verbs.h"

namespace {

// The largest offsets a shift may name: beyond them every cell would leave.
constexpr int SHIFT_ACROSS = MAX_BASE;
// Used as both ends of DZ's range in Declare, so a shift may go down as far as it may go up.
constexpr int SHIFT_UP = FLOOR_COUNT - 1;

// One transform of the command line.
struct Step {
    // Decides which of the fields below count; Apply reads only those of this kind, and the others
    // keep their defaults.
    enum Kind { MIRROR, TURN, SHIFT, RECOLOUR } kind = MIRROR;
    Axis axis = Axis::X;
    // 1 to 3, since Declare takes only 90, 180 and 270 degrees.
    int quarters = 0;  // clockwise
    int dx = 0, dy = 0, dz = 0;
    int from = 0, to = 0;
    std::string given;  // the option as given, for messages
};

// The options' names, as the steps know them.
const char* const MIRROR_OPTION = "--mirror";
const char* const ROTATE_OPTION = "--rotate";
const char* const SHIFT_OPTION = "--shift";
const char* const RECOLOUR_OPTION = "--recolour";

// The step an option's value asks for; the value has passed its check.
Step StepOf(const OrderedValue& value) {
    Step step;
    step.given = value.option + " " + value.text;
    // The names compared here are the constants Declare registers the options under, so both sides
    // stay in step.
    if (value.option == MIRROR_OPTION) {
        step.kind = Step::MIRROR;
        // Choice 1 is "y", so reordering the choices in Declare without Axis would mirror the
        // wrong way.
        step.axis = static_cast<Axis>(value.choice);  // the choices are in Axis's order
    } else if (value.option == ROTATE_OPTION) {
        step.kind = Step::TURN;
        step.quarters = value.numbers[0] / 90;
    } else if (value.option == SHIFT_OPTION) {
        step.kind = Step::SHIFT;
        // The numbers stand in the order of the parts in Declare: DX, DY, DZ.
        step.dx = value.numbers[0];
        step.dy = value.numbers[1];
        step.dz = value.numbers[2];
    } else {
        // Whatever is none of the three above lands here, so a further option needs its own branch
        // before this one.
        step.kind = Step::RECOLOUR;
        step.from = value.numbers[0];
        step.to = value.numbers[1];
    }
    return step;
}

// One job serves every input of a run: parsing fills given, Prepare turns it into steps, and Run,
// which is const, only reads them.
class TransformJob : public VerbJob {
public:
    // All four options append to this one vector, which is what keeps their order across different
    // options.
    std::vector<OrderedValue> given;  // every transform option, in the order given
    std::vector<Step> steps;          // what they ask for, in the same order

    // Appends to steps, so it must run once, after parsing and before any Run; RunVerb does so. An
    // option given twice makes two steps.
    void Prepare() override {
        for (const OrderedValue& value : given) steps.push_back(StepOf(value));
    }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        // The transforms change the object in place, so they work on a copy of the input's.
        auto object = std::make_unique<ObjectModel>(*input.object);
        for (const Step& step : steps) Apply(*object, step, in);

        // The input's file, its colours kept, with the transformed base and cells.
        auto file = std::make_unique<ObjectFile>(*input.file);
        ToObjectFile(*object, *file);
        VerbResult result;
        result.guarded = {input.path};  // never written over its input
        // The file is only encoded here, so a step that throws leaves no result for this input.
        // The sizes are read after ToObjectFile, so they are those of the transformed base: 8 x 12
        // turned once is reported as 12 x 8.
        result.files.push_back({{outputs[0], EncodeObjectFile(*file)},
                                std::to_string(file->baseX) + " x " + std::to_string(file->baseY) + " base, " +
                                    std::to_string(FilledCells(*object, CellExtent::Editable)) + " filled cells"});
        return result;
    }

private:
    // Each step works on what the one before left: --recolour 1:2 then --recolour 2:3 takes colour
    // 1 to 3, while the other order leaves it at 2.
    static void Apply(ObjectModel& object, const Step& step, const std::string& in) {
        switch (step.kind) {
            case Step::MIRROR:
                MirrorObject(object, step.axis);
                break;
            case Step::TURN:
                // 270 degrees is three single turns, each of which can fail. A failure midway
                // leaves the object partly turned, which does no harm as Run's copy is dropped
                // with the throw.
                for (int k = 0; k < step.quarters; ++k)
                    if (!TurnObject(object, Turn::CLOCKWISE))
                        throw InputError(in,
                                         step.given + ": the stored-only column and row do not fit the turned base");
                break;
            case Step::SHIFT:
                // The message names the option as typed, so that among several shifts the refused
                // one can be told.
                if (!ShiftObject(object, step.dx, step.dy, step.dz))
                    throw InputError(in, step.given + ": a filled cell would leave the object");
                break;
            case Step::RECOLOUR:
                RecolourObject(object, step.from, step.to);
                break;
        }
    }
};

// Also called to build the help text, where the job is made but never run.
std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<TransformJob>();
    AddOrderedOption(app, MIRROR_OPTION, {.choices = {"x", "y", "z"}}, job->given,
                     "mirror the columns (x), the rows (y) or the heights (z)");
    // There is no option to turn the other way: 270 stands for a quarter turn anticlockwise.
    AddOrderedOption(app, ROTATE_OPTION, {.parts = {{.name = "DEGREES", .low = 90, .high = 270, .step = 90}}},
                     job->given, "a turn clockwise as seen from above (the floor view), the base's sizes swapped");
    AddOrderedOption(app, SHIFT_OPTION,
                     {.parts = {{.name = "DX", .low = -SHIFT_ACROSS, .high = SHIFT_ACROSS},
                                {.name = "DY", .low = -SHIFT_ACROSS, .high = SHIFT_ACROSS},
                                {.name = "DZ", .low = -SHIFT_UP, .high = SHIFT_UP}}},
                     job->given,
                     "move by DX columns, DY rows and DZ heights (up); refused when a filled cell would leave the "
                     "object");
    // Written A:B, so 3:0 empties the cells of colour 3.
    AddOrderedOption(app, RECOLOUR_OPTION,
                     {.parts = {{.name = "A", .low = 0, .high = COLOUR_COUNT, .lowMeaning = "empty"},
                                {.name = "B", .low = 0, .high = COLOUR_COUNT, .lowMeaning = "empty"}},
                      .separator = ':',
                      .what = "colour numbers"},
                     job->given, "cells of colour A take colour B (0: empty)");
    return job;
}

}  // namespace

// With -o a folder, the single extension names each output after its input: WALK_2.3MP is written
// as WALK_2.3MP in that folder. As output is set, RunVerb refuses a run without -o.
const Verb TRANSFORM_VERB = {
    .name = "transform",
    .summary = "an object mirrored, turned, shifted and recoloured",
    .input = "IN.3MP",
    .output = "OUT",
    .extensions = {".3MP"},
    .description =
        "Writes the object with the transforms applied in the order given, to the whole\n"
        "object: x is the columns, y the rows, z the heights. The stored-only column\n"
        "and row keep their values.\n",
    .watch = {},
    .declare = Declare,
};

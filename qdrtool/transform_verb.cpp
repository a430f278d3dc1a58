// transform_verb.cpp -- qdrtool transform: an object mirrored, turned,
// shifted and recoloured, in the order the options are given.
#include <memory>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "common/text.h"
#include "model/object_model.h"
#include "model/object_transforms.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/object_input.h"
#include "qdrtool/verbs.h"

namespace {

// The largest offsets a shift may name: beyond them every cell would leave.
constexpr int SHIFT_ACROSS = MAX_BASE;
constexpr int SHIFT_UP = FLOOR_COUNT - 1;

// One transform of the command line.
struct Step {
    enum Kind { MIRROR, TURN, SHIFT, RECOLOUR } kind = MIRROR;
    Axis axis = Axis::X;
    int quarters = 0;  // clockwise
    int dx = 0, dy = 0, dz = 0;
    int from = 0, to = 0;
    std::string given;  // the option as given, for messages
};

// "-3" or "12": a whole number from low to high.
bool WholeNumber(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 4) return false;
    size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at == text.size()) return false;
    long number = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        number = number * 10 + (text[at] - '0');
    }
    if (text[0] == '-') number = -number;
    if (number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

// The parts of text between the separators.
std::vector<std::string> Parts(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string Bad(const std::string& option, const std::string& what, const std::string& given) {
    return option + " must be " + what + " (got " + QuotedForMessage(given) + ")";
}

Step MirrorStep(const std::string& value) {
    Step step;
    step.kind = Step::MIRROR;
    step.given = "--mirror " + value;
    const std::string axis = LowerCaseAscii(value);
    if (axis == "x")
        step.axis = Axis::X;
    else if (axis == "y")
        step.axis = Axis::Y;
    else if (axis == "z")
        step.axis = Axis::Z;
    else
        throw UsageError(Bad("--mirror", "x, y or z", value));
    return step;
}

Step TurnStep(const std::string& value) {
    Step step;
    step.kind = Step::TURN;
    step.given = "--rotate " + value;
    int degrees = 0;
    if (!WholeNumber(value, 90, 270, degrees) || degrees % 90 != 0)
        throw UsageError(Bad("--rotate", "90, 180 or 270", value));
    step.quarters = degrees / 90;
    return step;
}

Step ShiftStep(const std::string& value) {
    Step step;
    step.kind = Step::SHIFT;
    step.given = "--shift " + value;
    const std::vector<std::string> parts = Parts(value, ',');
    if (parts.size() != 3 || !WholeNumber(parts[0], -SHIFT_ACROSS, SHIFT_ACROSS, step.dx) ||
        !WholeNumber(parts[1], -SHIFT_ACROSS, SHIFT_ACROSS, step.dy) ||
        !WholeNumber(parts[2], -SHIFT_UP, SHIFT_UP, step.dz))
        throw UsageError(Bad("--shift", "DX,DY,DZ, whole numbers from -32 to 32 (DZ -27 to 27)", value));
    return step;
}

Step RecolourStep(const std::string& value) {
    Step step;
    step.kind = Step::RECOLOUR;
    step.given = "--recolour " + value;
    const std::vector<std::string> parts = Parts(value, ':');
    if (parts.size() != 2 || !WholeNumber(parts[0], 0, COLOUR_COUNT, step.from) ||
        !WholeNumber(parts[1], 0, COLOUR_COUNT, step.to))
        throw UsageError(Bad("--recolour", "A:B, colour numbers from 0 (empty) to 25", value));
    return step;
}

class TransformJob : public VerbJob {
public:
    CLI::App* app = nullptr;
    CLI::Option* mirrorOption = nullptr;
    CLI::Option* rotateOption = nullptr;
    CLI::Option* shiftOption = nullptr;
    CLI::Option* recolourOption = nullptr;
    std::vector<std::string> mirrors, rotations, shifts, recolours;
    std::vector<Step> steps;  // in the order given

    // The options in the order of the command line: the k-th --mirror there
    // is the k-th value of mirrors.
    void Prepare() override {
        size_t mirror = 0, rotation = 0, shift = 0, recolour = 0;
        for (const CLI::Option* option : app->parse_order()) {
            if (option == mirrorOption && mirror < mirrors.size()) steps.push_back(MirrorStep(mirrors[mirror++]));
            if (option == rotateOption && rotation < rotations.size()) steps.push_back(TurnStep(rotations[rotation++]));
            if (option == shiftOption && shift < shifts.size()) steps.push_back(ShiftStep(shifts[shift++]));
            if (option == recolourOption && recolour < recolours.size())
                steps.push_back(RecolourStep(recolours[recolour++]));
        }
    }

    std::vector<std::string> Extensions() const override { return {".3MP"}; }

    VerbResult Run(const std::string& in, const std::vector<std::string>& outputs) const override {
        const InputObject input = ReadInputObject(in);
        auto object = std::make_unique<ObjectModel>(*input.object);
        for (const Step& step : steps) Apply(*object, step, in);

        // The input's file, its colours kept, with the transformed base and cells.
        auto file = std::make_unique<ObjectFile>(*input.file);
        ToObjectFile(*object, *file);
        VerbResult result;
        result.guarded = {input.path};  // never written over its input
        result.files.push_back({{outputs[0], EncodeObjectFile(*file)},
                                std::to_string(file->baseX) + " x " + std::to_string(file->baseY) + " base, " +
                                    WithThousands(FilledCells(*object, CellExtent::Editable)) + " filled cells"});
        return result;
    }

private:
    static void Apply(ObjectModel& object, const Step& step, const std::string& in) {
        switch (step.kind) {
            case Step::MIRROR:
                MirrorObject(object, step.axis);
                break;
            case Step::TURN:
                for (int k = 0; k < step.quarters; ++k)
                    if (!TurnObject(object, Turn::CLOCKWISE))
                        throw InputError(in,
                                         step.given + ": the stored-only column and row do not fit the turned base");
                break;
            case Step::SHIFT:
                if (!ShiftObject(object, step.dx, step.dy, step.dz))
                    throw InputError(in, step.given + ": a filled cell would leave the object");
                break;
            case Step::RECOLOUR:
                RecolourObject(object, step.from, step.to);
                break;
        }
    }
};

std::unique_ptr<VerbJob> Declare(CLI::App& app) {
    auto job = std::make_unique<TransformJob>();
    job->app = &app;
    job->mirrorOption =
        app.add_option("--mirror", job->mirrors, "mirror the columns (x), the rows (y) or the heights (z); repeatable")
            ->type_name("x|y|z");
    job->rotateOption =
        app.add_option("--rotate", job->rotations,
                       "a turn clockwise as seen from above (the floor view), the base's sizes swapped; repeatable")
            ->type_name("90|180|270");
    job->shiftOption = app.add_option("--shift", job->shifts,
                                      "move by DX columns, DY rows and DZ heights (up); refused when a filled "
                                      "cell would leave the object; repeatable")
                           ->type_name("DX,DY,DZ");
    job->recolourOption =
        app.add_option("--recolour", job->recolours, "cells of colour A take colour B (0: empty); repeatable")
            ->type_name("A:B");
    for (CLI::Option* option : {job->mirrorOption, job->rotateOption, job->shiftOption, job->recolourOption})
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->expected(1)->allow_extra_args(false);
    return job;
}

}  // namespace

const Verb TRANSFORM_VERB = {"transform",
                             "an object mirrored, turned, shifted and recoloured",
                             "transform IN.3MP... -o OUT.3MP",
                             "Writes the object with the transforms applied in the order given, to the whole\n"
                             "object: x is the columns, y the rows, z the heights. The stored-only column\n"
                             "and row keep their values.\n",
                             true,
                             Declare};

// command_line.h -- declaring a qdrtool verb's options once (with CLI11), its
// help made of those declarations, and the two ways a verb fails.
//
// Conventions: `qdrtool VERB IN... [options] -o OUT`, options spelled out
// (`--angle 30` or `--angle=30`), messages on standard error as
// `qdrtool: VERB: FILE: reason`. Exit status 0 done, 1 bad input, 2 usage.
//
// Each option is declared by one call below: its name, its value's name, its
// help, its range and its default are given there and nowhere else. The help
// line, the check of the value (out of range is a usage error naming the
// option and its range) and the usage line all come from that call; the man
// page's option list is held to the help by the man_pages_name_the_options
// test.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int EXIT_DONE = 0;
constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;

// The command line does not fit the verb's usage: an unknown option, a
// missing value, a value out of its range, no input. The verb's usage is
// printed with the message.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The input is bad or cannot be used: printed as one line naming the file.
struct InputError : std::runtime_error {
    InputError(std::string fileName, const std::string& reason)
        : std::runtime_error(reason), file(std::move(fileName)) {}
    std::string file;
};

// A whole-number option `name VALUE_NAME` from low to high; `value` holds its
// default when called and the value given after parsing. The help reads
// "<help>, <low>..<high> (default <value>)"; defaultText, when given, stands
// for the default ("N: one row").
CLI::Option* AddWholeNumberOption(CLI::App& app, const std::string& name, const std::string& valueName, int& value,
                                  int low, int high, const std::string& help, const std::string& defaultText = "");

// An angle in degrees, a decimal number from 0 up to but not including 360
// (`22.5`); `value` holds its default when called and the angle given after
// parsing.
CLI::Option* AddAngleOption(CLI::App& app, const std::string& name, const std::string& valueName, double& value,
                            const std::string& help);

// A plain flag: `given` becomes true when it is on the command line.
CLI::Option* AddFlagOption(CLI::App& app, const std::string& name, bool& given, const std::string& help);

// An option that names a file or a word: `value` stays "" when not given.
CLI::Option* AddTextOption(CLI::App& app, const std::string& name, const std::string& valueName, std::string& value,
                           const std::string& help);

// A word from choices ("shaded", "classic"): `value` holds the default when
// called and the word given after parsing; any other word is a usage error
// naming the choices.
CLI::Option* AddChoiceOption(CLI::App& app, const std::string& name, const std::string& valueName, std::string& value,
                             const std::vector<std::string>& choices, const std::string& help);

// An option whose value may be left out (`--outline` or `--outline 202020`):
// `given` becomes true when it is on the command line, and `value` holds the
// text after it ("" when there is none). `check` returns "" for a text that
// is a value, else why not ("must be a colour RRGGBB (got ...)"). The next
// word is taken as the value only when it is one, so that in
// `--outline IN.3MP` the input stays an input; a value joined on with "="
// that is none is a usage error naming the option and the reason. The help
// shows the value's name in brackets.
CLI::Option* AddOptionalTextOption(CLI::App& app, const std::string& name, const std::string& valueName,
                                   std::string& value, bool& given, const std::string& help,
                                   const std::function<std::string(const std::string&)>& check);

// A whole number in the value of an ordered option (below): from low to
// high, in steps of `step` from low. A refusal says what low stands for when
// lowMeaning is given ("from 0 (empty) to 25").
struct ValuePart {
    std::string name = "";  // the part's name in the value's ("DX" of DX,DY,DZ)
    int low = 0;
    int high = 0;
    int step = 1;
    std::string lowMeaning = "";
};

// What an ordered option's value is: one word of `choices`, found without
// regard to case; or else whole numbers, one a part, between separators
// (`what` names them in a refusal). A value of one part whose step is more
// than 1 reads as the list of its values ("90|180|270").
struct ValueShape {
    std::vector<std::string> choices = {};
    std::vector<ValuePart> parts = {};
    char separator = ',';
    std::string what = "whole numbers";
};

// One value of an ordered option, as the command line gave it.
struct OrderedValue {
    std::string option = "";        // its option's name ("--shift")
    std::string text = "";          // as given ("1,-2,3")
    int choice = -1;                // a choice's place among the choices
    std::vector<int> numbers = {};  // whole numbers: one a part, in its range
};

// An option that may be given again and again, one value each time, of the
// shape given: `--mirror x --rotate 90 --mirror z`. Each value joins
// `values` as it is parsed, so the values of all the ordered options that
// share one list stand in the order of the command line. The value's name
// in the help (x|y|z, DX,DY,DZ), the check and the refusal, a usage error
// naming the option and the ranges ("--shift must be DX,DY,DZ, whole numbers
// from -32 to 32 (DZ -27 to 27) (got "33,0,0")"), all come from the shape;
// the help line ends in "; repeatable".
CLI::Option* AddOrderedOption(CLI::App& app, const std::string& name, const ValueShape& shape,
                              std::vector<OrderedValue>& values, const std::string& help);

// The message of a value out of range, for checks between options made after
// parsing ("--columns must be a whole number from 1 to 8 (got 9)").
std::string OutOfRangeMessage(const std::string& name, int low, int high, const std::string& given);

// Parses args against the options declared on app, which also holds the
// positional inputs. Throws UsageError with a short message: "unknown option
// --spin", "option --angle needs a value", "--angle must be a whole number
// from 0 to 359 (got "360")". Every word after "--" is an input, whatever it
// begins with.
void ParseVerbOptions(CLI::App& app, const std::vector<std::string>& args);

// True when args ask for the help: --help or -h before any "--".
bool AsksForHelp(const std::vector<std::string>& args);

// What a usage error prints, as git does: the message as
// "qdrtool: NAME: message", the usage lines (UsageLine), and where the whole
// help is, "see 'qdrtool NAME --help'".
std::string UsageErrorText(const std::string& name, const std::string& message, const std::string& usage);

// The option lines of a help text, two spaces in, every name of the option
// ("-q, --quiet"), the value names after the names and the help aligned:
// one line (or more, wrapped) an option, in the order declared.
std::string OptionLines(const CLI::App& app);

// The usage line: "usage: qdrtool " + head, then every option as `-o OUT`
// (required) or `[--angle A]` (by its short name when it has one: `[-q]`),
// wrapped under the head at 79 columns.
std::string UsageLine(const CLI::App& app, const std::string& head);

// An option that may come again and again, each time with one value, kept
// in the order given (`--animation walk=W --animation idle=I`).
CLI::Option* AddRepeatedTextOption(CLI::App& app, const std::string& name, const std::string& valueName,
                                   std::vector<std::string>& values, const std::string& help);

// command_line.cpp -- the option declarations over CLI11, their checks and
// the help made of them.
#include "qdrtool/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "common/ascii.h"
#include "common/text.h"

namespace {

// CLI11 keeps the help text we give; the range and the default are added
// here, so they are written once, beside the check.
std::string HelpWithDefault(const std::string& help, const std::string& defaultText) {
    return defaultText.empty() ? help : help + " (default " + defaultText + ")";
}

bool ParseWhole(const std::string& text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end != nullptr && *end == '\0' && errno == 0;
}

// CLI11 reports "NAME: reason"; our messages read "NAME reason".
std::string WithoutColon(const std::string& message) {
    const size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(0, colon) + " " + message.substr(colon + 2);
}

// The name an option is shown by: its short name when it has one ("-o").
std::string ShownName(const CLI::Option& option) {
    if (!option.get_snames().empty()) return "-" + option.get_snames().front();
    return "--" + option.get_lnames().front();
}

bool Listed(const CLI::Option& option) { return !option.get_positional() && option.get_group() != ""; }

// "must be a whole number from 0 to 359 (got "360")", the option's name left out.
std::string RangeReason(int low, int high, const std::string& given) {
    return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) + " (got " +
           QuotedForMessage(given) + ")";
}

}  // namespace

std::string OutOfRangeMessage(const std::string& name, int low, int high, const std::string& given) {
    return name + " " + RangeReason(low, high, given);
}

CLI::Option* AddWholeNumberOption(CLI::App& app, const std::string& name, const std::string& valueName, int& value,
                                  int low, int high, const std::string& help, const std::string& defaultText) {
    const std::string range = std::to_string(low) + ".." + std::to_string(high);
    // The validator's own description stays empty: CLI11 would add it to the value's name.
    CLI::Validator check(
        [low, high](std::string& text) {
            long number = 0;
            if (!ParseWhole(text, number) || number < low || number > high) return RangeReason(low, high, text);
            return std::string();
        },
        "");
    return app
        .add_option(name, value,
                    HelpWithDefault(help + ", " + range, defaultText.empty() ? std::to_string(value) : defaultText))
        ->type_name(valueName)
        ->check(check);
}

namespace {

// A decimal number of degrees: digits with at most one point among them
// (at most 3 before it and 30 after it: enough for any double's shortest
// form), from 0 up to but not including 360. strtod reads it; nothing else
// (signs, exponents, "nan", hexadecimal) is an angle.
bool ParseAngle(const std::string& text, double& angle) {
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point),
                      fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digits = [](const std::string& part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    if (whole.empty() && fraction.empty()) return false;
    if (!digits(whole) || !digits(fraction) || fraction.size() > 30 || whole.size() > 3) return false;
    angle = std::strtod(text.c_str(), nullptr);
    return angle >= 0 && angle < 360;
}

}  // namespace

CLI::Option* AddAngleOption(CLI::App& app, const std::string& name, const std::string& valueName, double& value,
                            const std::string& help) {
    CLI::Validator check(
        [](std::string& text) {
            double angle = 0;
            if (ParseAngle(text, angle)) return std::string();
            return "must be an angle in degrees from 0 up to (not including) 360 (got " + QuotedForMessage(text) + ")";
        },
        "");
    std::ostringstream shown;
    shown << value;
    return app.add_option(name, value, HelpWithDefault(help + ", degrees 0 <= A < 360", shown.str()))
        ->type_name(valueName)
        ->check(check);
}

CLI::Option* AddFlagOption(CLI::App& app, const std::string& name, bool& given, const std::string& help) {
    return app.add_flag(name, given, help);
}

CLI::Option* AddTextOption(CLI::App& app, const std::string& name, const std::string& valueName, std::string& value,
                           const std::string& help) {
    return app.add_option(name, value, help)->type_name(valueName);
}

CLI::Option* AddChoiceOption(CLI::App& app, const std::string& name, const std::string& valueName, std::string& value,
                             const std::vector<std::string>& choices, const std::string& help) {
    std::string listed;
    for (const std::string& choice : choices) listed += (listed.empty() ? "" : "|") + choice;
    CLI::Validator check(
        [choices, listed](std::string& text) {
            for (const std::string& choice : choices)
                if (text == choice) return std::string();
            return "must be one of " + listed + " (got " + QuotedForMessage(text) + ")";
        },
        "");
    return app.add_option(name, value, HelpWithDefault(help + ", " + listed, value))
        ->type_name(valueName)
        ->check(check);
}

namespace {

// "-3" or "12": a short whole number, a sign allowed, from low to high.
bool SmallWholeNumber(const std::string& text, int low, int high, int& value) {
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

// A shape read as a list of words: its choices, or the values of its one
// part when that part has a step. Empty for a value of parts.
std::vector<std::string> ListedValues(const ValueShape& shape) {
    if (!shape.choices.empty()) return shape.choices;
    std::vector<std::string> values;
    if (shape.parts.size() == 1 && shape.parts[0].step > 1)
        for (int v = shape.parts[0].low; v <= shape.parts[0].high; v += shape.parts[0].step)
            values.push_back(std::to_string(v));
    return values;
}

// The value's name in the help and the usage: "x|y|z", "DX,DY,DZ".
std::string ShapeName(const ValueShape& shape) {
    std::string name;
    const std::vector<std::string> listed = ListedValues(shape);
    if (!listed.empty()) {
        for (const std::string& word : listed) name += (name.empty() ? "" : "|") + word;
        return name;
    }
    for (const ValuePart& part : shape.parts) name += (name.empty() ? "" : std::string(1, shape.separator)) + part.name;
    return name;
}

// What a refused value must be: "x, y or z", or "DX,DY,DZ, whole numbers from
// -32 to 32 (DZ -27 to 27)", the ranges of the parts that differ from the
// first's in brackets.
std::string ShapeReason(const ValueShape& shape) {
    const std::vector<std::string> listed = ListedValues(shape);
    std::string words;
    for (size_t k = 0; k < listed.size(); ++k)
        words += (k == 0 ? "" : k + 1 == listed.size() ? " or " : ", ") + listed[k];
    if (!listed.empty()) return words;
    const ValuePart& first = shape.parts.front();
    std::string reason = ShapeName(shape) + ", " + shape.what + " from " + std::to_string(first.low) +
                         (first.lowMeaning.empty() ? "" : " (" + first.lowMeaning + ")") + " to " +
                         std::to_string(first.high);
    std::string others;
    for (const ValuePart& part : shape.parts)
        if (part.low != first.low || part.high != first.high)
            others += (others.empty() ? "" : ", ") + part.name + " " + std::to_string(part.low) + " to " +
                      std::to_string(part.high);
    return others.empty() ? reason : reason + " (" + others + ")";
}

// Reads text as a value of the shape into value's choice or numbers; false
// when it is none.
bool ReadShaped(const ValueShape& shape, const std::string& text, OrderedValue& value) {
    if (!shape.choices.empty()) {
        for (size_t k = 0; k < shape.choices.size(); ++k)
            if (LowerCaseAscii(text) == LowerCaseAscii(shape.choices[k])) {
                value.choice = static_cast<int>(k);
                return true;
            }
        return false;
    }
    const std::vector<std::string> parts = Parts(text, shape.separator);
    if (parts.size() != shape.parts.size()) return false;
    value.numbers.clear();
    for (size_t k = 0; k < parts.size(); ++k) {
        const ValuePart& part = shape.parts[k];
        int number = 0;
        if (!SmallWholeNumber(parts[k], part.low, part.high, number) || (number - part.low) % part.step != 0)
            return false;
        value.numbers.push_back(number);
    }
    return true;
}

}  // namespace

CLI::Option* AddOrderedOption(CLI::App& app, const std::string& name, const ValueShape& shape,
                              std::vector<OrderedValue>& values, const std::string& help) {
    CLI::Validator check(
        [shape](std::string& text) {
            OrderedValue value;
            if (ReadShaped(shape, text, value)) return std::string();
            return "must be " + ShapeReason(shape) + " (got " + QuotedForMessage(text) + ")";
        },
        "");
    // Run at each occurrence, once it is checked, so the list keeps the
    // command line's order across the options that share it.
    return app
        .add_option_function<std::string>(
            name,
            [name, shape, &values](const std::string& text) {
                OrderedValue value{.option = name, .text = text};
                ReadShaped(shape, text, value);
                values.push_back(std::move(value));
            },
            help + "; repeatable")
        ->type_name(ShapeName(shape))
        ->check(check)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->trigger_on_parse();
}

// The name of an optional value's check among the option's validators, where
// ParseVerbOptions finds it.
constexpr const char* OPTIONAL_VALUE_CHECK = "optional value";

CLI::Option* AddOptionalTextOption(CLI::App& app, const std::string& name, const std::string& valueName,
                                   std::string& value, bool& given, const std::string& help,
                                   const std::function<std::string(const std::string&)>& check) {
    // "" is the value left out.
    CLI::Validator validator([check](std::string& text) { return text.empty() ? std::string() : check(text); }, "",
                             OPTIONAL_VALUE_CHECK);
    return app
        .add_option_function<std::string>(
            name,
            [&value, &given](const std::string& text) {
                given = true;
                value = text;
            },
            help)
        ->expected(0, 1)
        ->type_name("[" + valueName + "]")
        ->check(validator);
}

void ParseVerbOptions(CLI::App& app, const std::vector<std::string>& args) {
    // Options we never declared are left over rather than thrown, so that the
    // message can name the first of them.
    app.allow_extras();
    app.set_help_flag();
    // Only the words before "--" are options; the rest stay as they are.
    const auto end = std::find(args.begin(), args.end(), std::string("--"));
    const std::vector<std::string> options(args.begin(), end), inputs(end, args.end());
    // A flag takes no value: "--crop=no" is no flag of ours, where CLI11
    // would read it as false.
    for (const std::string& arg : options) {
        const size_t equals = arg.find('=');
        if (arg.rfind("--", 0) != 0 || equals == std::string::npos) continue;
        const CLI::Option* option = app.get_option_no_throw(arg.substr(0, equals));
        if (option != nullptr && option->get_expected_max() == 0)
            throw UsageError("unknown option " + arg.substr(0, equals));
    }
    // CLI11 gives an option whose value may be left out the next word
    // whatever it is. Where that word is no value of it, the option goes
    // behind every other option instead, where nothing is left to take
    // (CLI11 never takes "--" as a value).
    std::vector<std::string> ordered, valueless;
    for (size_t k = 0; k < options.size(); ++k) {
        const CLI::Option* option = options[k].rfind("--", 0) == 0 ? app.get_option_no_throw(options[k]) : nullptr;
        if (option != nullptr && option->get_expected_min() == 0 && option->get_expected_max() == 1 &&
            k + 1 < options.size()) {
            std::string next = options[k + 1];
            const CLI::Validator* check = nullptr;
            try {
                check = const_cast<CLI::Option*>(option)->get_validator(OPTIONAL_VALUE_CHECK);
            } catch (const CLI::OptionNotFound&) {
            }
            if (check != nullptr && (next.empty() || !(*check)(next).empty())) {
                valueless.push_back(options[k]);
                continue;
            }
        }
        ordered.push_back(options[k]);
    }
    ordered.insert(ordered.end(), valueless.begin(), valueless.end());
    ordered.insert(ordered.end(), inputs.begin(), inputs.end());
    std::vector<std::string> reversed(ordered.rbegin(), ordered.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& error) {
        const std::string message = error.what();
        const std::string name = message.substr(0, message.find(':'));
        if (message.find("required") != std::string::npos && message.find("missing") != std::string::npos)
            throw UsageError("option " + name + " needs a value");
        throw UsageError("option " + name + " is given more than once");
    } catch (const CLI::ParseError& error) {
        throw UsageError(WithoutColon(error.what()));
    }
    // CLI11 keeps the "--" it met among the words left over.
    for (const std::string& left : app.remaining())
        if (left != "--") throw UsageError("unknown option " + left);
}

bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

std::string UsageErrorText(const std::string& name, const std::string& message, const std::string& usage) {
    return "qdrtool: " + name + ": " + message + "\n" + usage + "see 'qdrtool " + name + " --help'\n";
}

std::string OptionLines(const CLI::App& app) {
    struct Line {
        std::string left, help;
    };
    std::vector<Line> lines;
    size_t width = 0;
    for (const CLI::Option* option : app.get_options()) {
        if (!Listed(*option)) continue;
        std::string left;
        for (const std::string& name : option->get_snames()) left += (left.empty() ? "-" : ", -") + name;
        for (const std::string& name : option->get_lnames()) left += (left.empty() ? "--" : ", --") + name;
        if (!option->get_type_name().empty() && option->get_type_size() != 0) left += " " + option->get_type_name();
        width = std::max(width, left.size());
        lines.push_back({left, option->get_description()});
    }
    std::string text;
    for (const Line& line : lines) {
        // The help wrapped at 79 columns under its own first word.
        const size_t indent = 2 + width + 3;
        std::string row = "  " + line.left + std::string(width - line.left.size() + 3, ' ');
        size_t column = row.size();
        size_t start = 0;
        bool first = true;
        while (start < line.help.size()) {
            size_t end = line.help.find(' ', start);
            if (end == std::string::npos) end = line.help.size();
            const std::string word = line.help.substr(start, end - start);
            if (!first && column + 1 + word.size() > 79) {
                row += "\n" + std::string(indent, ' ');
                column = indent;
            } else if (!first) {
                row += " ";
                ++column;
            }
            row += word;
            column += word.size();
            first = false;
            start = end + 1;
        }
        text += row + "\n";
    }
    return text;
}

std::string UsageLine(const CLI::App& app, const std::string& head) {
    std::string text = "usage: qdrtool " + head;
    const size_t indent = std::string("usage: qdrtool ").size() + head.find(' ') + 1;
    size_t column = text.size();
    for (const CLI::Option* option : app.get_options()) {
        if (!Listed(*option) || ShownName(*option) == "-o") continue;
        std::string item = ShownName(*option);
        if (!option->get_type_name().empty() && option->get_type_size() != 0) item += " " + option->get_type_name();
        item = "[" + item + "]";
        if (column + 1 + item.size() > 79) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else {
            text += " ";
            ++column;
        }
        text += item;
        column += item.size();
    }
    return text + "\n";
}

CLI::Option* AddRepeatedTextOption(CLI::App& app, const std::string& name, const std::string& valueName,
                                   std::vector<std::string>& values, const std::string& help) {
    return app.add_option(name, values, help + " (again for more)")
        ->type_name(valueName)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

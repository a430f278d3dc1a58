// command_line.cpp -- the option declarations over CLI11, their checks and
// the help made of them.
#include "qdrtool/command_line.h"

#include <cerrno>
#include <cstdlib>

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

CLI::Option* AddDivisorOf360Option(CLI::App& app, const std::string& name, const std::string& valueName, int& value,
                                   const std::string& help) {
    CLI::Validator check(
        [](std::string& text) {
            long number = 0;
            if (!ParseWhole(text, number) || number < 1 || number > 360) return RangeReason(1, 360, text);
            if (360 % number != 0) return "must divide 360 (got " + std::to_string(number) + ")";
            return std::string();
        },
        "");
    return app.add_option(name, value, HelpWithDefault(help + ", a divisor of 360", std::to_string(value)))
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
    // A flag takes no value: "--crop=no" is no flag of ours, where CLI11
    // would read it as false.
    for (const std::string& arg : args) {
        const size_t equals = arg.find('=');
        if (arg.rfind("--", 0) != 0 || equals == std::string::npos) continue;
        const CLI::Option* option = app.get_option_no_throw(arg.substr(0, equals));
        if (option != nullptr && option->get_expected_max() == 0)
            throw UsageError("unknown option " + arg.substr(0, equals));
    }
    // CLI11 gives an option whose value may be left out the next word
    // whatever it is. Where that word is no value of it, the option goes
    // behind every word instead, where nothing is left to take.
    std::vector<std::string> ordered, valueless;
    for (size_t k = 0; k < args.size(); ++k) {
        const CLI::Option* option = args[k].rfind("--", 0) == 0 ? app.get_option_no_throw(args[k]) : nullptr;
        if (option != nullptr && option->get_expected_min() == 0 && option->get_expected_max() == 1 &&
            k + 1 < args.size()) {
            std::string next = args[k + 1];
            const CLI::Validator* check = nullptr;
            try {
                check = const_cast<CLI::Option*>(option)->get_validator(OPTIONAL_VALUE_CHECK);
            } catch (const CLI::OptionNotFound&) {
            }
            if (check != nullptr && (next.empty() || !(*check)(next).empty())) {
                valueless.push_back(args[k]);
                continue;
            }
        }
        ordered.push_back(args[k]);
    }
    ordered.insert(ordered.end(), valueless.begin(), valueless.end());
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
    const std::vector<std::string> left = app.remaining();
    if (!left.empty()) throw UsageError("unknown option " + left.front());
}

std::string OptionLines(const CLI::App& app) {
    struct Line {
        std::string left, help;
    };
    std::vector<Line> lines;
    size_t width = 0;
    for (const CLI::Option* option : app.get_options()) {
        if (!Listed(*option)) continue;
        std::string left = ShownName(*option);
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

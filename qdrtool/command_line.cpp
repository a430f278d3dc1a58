// command_line.cpp -- parsing a verb's options and checking their numbers.
#include "qdrtool/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/text.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool VerbArguments::Has(const std::string& flag) const { return Contains(flags, flag); }

std::string VerbArguments::Value(const std::string& option, const std::string& fallback) const {
    const auto found = values.find(option);
    return found == values.end() ? fallback : found->second;
}

VerbArguments ParseVerbArguments(const std::vector<std::string>& args, const VerbSyntax& syntax) {
    VerbArguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg.size() > 1 && arg[0] == '-') {
            std::string value;
            bool inlineValue = false;
            const size_t equals = arg.find('=');
            if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
                value = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
                inlineValue = true;
            }
            const bool isOutput = arg == "-o" || arg == "--output";
            if (isOutput || Contains(syntax.valueOptions, arg)) {
                if (!inlineValue) {
                    if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
                    value = args[++i];
                }
                if (isOutput) {
                    if (!parsed.output.empty()) throw UsageError("only one -o is allowed");
                    parsed.output = value;
                } else {
                    parsed.values[arg] = value;
                }
            } else if (Contains(syntax.flags, arg) && !inlineValue) {
                parsed.flags.push_back(arg);
            } else {
                throw UsageError("unknown option " + arg);
            }
        } else {
            parsed.inputs.push_back(arg);
        }
    }
    if (static_cast<int>(parsed.inputs.size()) < syntax.inputs) throw UsageError("no input file given");
    if (static_cast<int>(parsed.inputs.size()) > syntax.inputs) throw UsageError("too many files given");
    if (syntax.needsOutput && parsed.output.empty()) throw UsageError("no output file given (-o)");
    return parsed;
}

int WholeNumberIn(const std::string& text, int low, int high, const std::string& file, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0' || errno != 0 || value < low || value > high)
        throw InputError(file, what + " must be a whole number from " + std::to_string(low) + " to " +
                                   std::to_string(high) + " (got " + QuotedForMessage(text) + ")");
    return static_cast<int>(value);
}

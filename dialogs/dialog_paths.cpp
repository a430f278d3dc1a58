// dialog_paths.cpp -- defaults, field fitting and name comparison of the file dialogs.
#include "dialogs/dialog_paths.h"

#include <vector>

#include "common/ascii.h"
#include "common/text.h"
#include "objfile/file_browser.h"
#include "objfile/host_path.h"

namespace {

// The components of a name as one absolute list, letter case folded.
std::vector<std::string> AbsoluteComponents(const std::string& name, const std::string& place) {
    const std::string trimmed = TrimBlanks(name);
    std::vector<std::string> components;
    if (trimmed.empty() || !IsPathSeparator(trimmed.front())) components = PathComponents(place);
    for (const std::string& component : PathComponents(trimmed)) components.push_back(component);
    for (std::string& component : components) component = LowerCaseAscii(component);
    return components;
}

}  // namespace

std::string CurrentPlace() { return CurrentDrive() + CurrentDirectory(); }

std::string FitPathToField(const std::string& path, const std::string& place, size_t fieldLength) {
    if (path.size() <= fieldLength) return path;
    // A long current directory must not make the dialog unusable, so a name
    // below it is offered the short way, as the file system reads it alike.
    std::string prefix = place;
    if (prefix.empty() || !IsPathSeparator(prefix.back())) prefix += '\\';
    if (path.size() <= prefix.size()) return "";
    if (LowerCaseAscii(path.substr(0, prefix.size())) != LowerCaseAscii(prefix)) return "";
    const std::string relative = path.substr(prefix.size());
    return relative.size() <= fieldLength ? relative : "";
}

std::string DefaultPathInField(const std::string& place, const std::string& tail, size_t fieldLength) {
    // In the root directory place is "\" and the default shows two separators
    // before DATA, as the old program's did.
    const std::string fitted = FitPathToField(place + tail, place, fieldLength);
    if (!fitted.empty()) return fitted;
    return tail.substr(1);
}

std::string DirectoryOfPattern(const std::string& pattern) {
    const size_t last = pattern.rfind('\\');
    return last == std::string::npos ? std::string() : pattern.substr(0, last + 1);
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::string WithObjectExtension(const std::string& name) {
    const std::string last = FinalComponent(name);
    if (last.empty() || last.find('.') != std::string::npos) return name;
    return name + OBJECT_EXTENSION;
}

bool NamesSameFile(const std::string& a, const std::string& b, const std::string& place) {
    return AbsoluteComponents(a, place) == AbsoluteComponents(b, place);
}

// backend_list.cpp -- the backends and their options, declared once. The
// entries are those of this build: QUADERNA_BROWSER is set by the browser
// build (editor/CMakeLists.txt), whose program has the web backend alone.
#include "editor/backend_list.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#if QUADERNA_BROWSER
#include "editor/web_page.h"
#else
#include "editor/desktop_folder.h"
#include "editor/screenshot_folder.h"
#include "platform/console.h"
#include "platform/screenshots.h"
#include "platform/script/script_backend.h"
#include "platform/window/window_backend.h"
#endif

namespace {

#if QUADERNA_BROWSER

const BackendChoice BACKENDS[] = {
    {.name = "web", .options = {}, .usageNote = nullptr, .use = UseWebPage},
};

#else

// --- The options ---------------------------------------------------------------

Taken TakeScale(const EditorOption& option, CommandLine& line, const std::string& value) {
    char* end = nullptr;
    const long scale = std::strtol(value.c_str(), &end, 10);
    if (*end != '\0' || scale < MIN_SCALE || scale > MAX_SCALE) {
        std::fprintf(stderr, "quaderna: %s takes a whole number from %d to %d\n", option.name.c_str(), MIN_SCALE,
                     MAX_SCALE);
        return Taken::REFUSED;
    }
    line.window.scale = static_cast<int>(scale);
    return Taken::GO_ON;
}

// "auto|accelerated|software" for the usage, "auto, accelerated or software"
// for a refusal.
std::string RendererWords(const std::string& between, const std::string& last) {
    std::string words;
    const size_t count = std::size(RENDERER_CHOICE_WORDS);
    for (size_t i = 0; i < count; ++i)
        words += (i == 0 ? "" : i + 1 == count ? last : between) + std::string(RENDERER_CHOICE_WORDS[i]);
    return words;
}

Taken TakeRenderer(const EditorOption& option, CommandLine& line, const std::string& value) {
    if (ParseRendererChoice(value, line.window.renderer)) return Taken::GO_ON;
    std::fprintf(stderr, "quaderna: %s takes %s\n", option.name.c_str(), RendererWords(", ", " or ").c_str());
    return Taken::REFUSED;
}

// A flag: the member of the line it sets.
template <bool CommandLine::*flag>
Taken SetFlag(const EditorOption&, CommandLine& line, const std::string&) {
    line.*flag = true;
    return Taken::GO_ON;
}
template <bool WindowOptions::*flag>
Taken SetWindowFlag(const EditorOption&, CommandLine& line, const std::string&) {
    line.window.*flag = true;
    return Taken::GO_ON;
}

Taken TakeScript(const EditorOption&, CommandLine& line, const std::string& value) {
    line.scriptPath = value;
    return Taken::GO_ON;
}

// The window's, and --desktop, which the scripted display takes as well.
const EditorOption DESKTOP = {.name = "--desktop", .take = SetFlag<&CommandLine::desktop>};
const EditorOption WINDOW_OPTIONS[] = {
    {.name = "--scale", .valueName = "N", .take = TakeScale},
    {.name = "--fullscreen", .take = SetWindowFlag<&WindowOptions::fullscreen>},
    {.name = "--aspect", .take = SetWindowFlag<&WindowOptions::aspect>},
    {.name = "--renderer", .valueName = RendererWords("|", "|"), .take = TakeRenderer},
    {.name = "--verbose", .take = SetWindowFlag<&WindowOptions::verbose>},
    DESKTOP,
};
const EditorOption SCRIPT_OPTIONS[] = {
    {.name = "--script", .valueName = "FILE", .take = TakeScript, .choosesBackend = true},
    DESKTOP,
};

// --- The backends ------------------------------------------------------------

// Before either backend: with --desktop, the per-user folder becomes the
// working folder (so a script's name is found there), and screenshots go to
// the pictures folder.
bool EnterFolder(const CommandLine& line) {
    if (!line.desktop) return true;
    std::string reason;
    const DesktopEntry entry = EnterDesktopFolder(reason);
    if (entry != DesktopEntry::ENTERED) std::fprintf(stderr, "quaderna: %s\n", reason.c_str());
    // Without a font the start ends as it ends anywhere without one.
    if (entry == DesktopEntry::NO_FONT) RaiseError(ERROR_FILE_NOT_FOUND);
    if (entry == DesktopEntry::FAILED) return false;
    // The working folder is a hidden one: pictures go where pictures are.
    const ScreenshotPlace place = DesktopScreenshotPlace();
    SetScreenshotFolder(place.folder, place.shown);
    return true;
}

bool UseWindow(const CommandLine& line) {
    if (!EnterFolder(line)) return false;
    UseWindowBackend(line.window);
    return true;
}

bool UseScript(const CommandLine& line) {
    if (!EnterFolder(line)) return false;
    UseScriptBackend(line.scriptPath);
    return true;
}

const BackendChoice BACKENDS[] = {
    {.name = "window", .options = WINDOW_OPTIONS, .usageNote = nullptr, .use = UseWindow},
    {.name = "script", .options = SCRIPT_OPTIONS, .usageNote = "(FILE may be - for standard input)", .use = UseScript},
};

#endif

}  // namespace

std::span<const BackendChoice> BackendList() { return BACKENDS; }

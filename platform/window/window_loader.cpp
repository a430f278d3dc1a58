// window_loader.cpp -- the window backend until a window opens: then its
// module is loaded and takes over.
//
// Until the program sets the graphics mode it needs nothing of a window: the
// clock, the waits and the host questions are answered here as the window
// answers them with no window open. The first open loads the module
// (window_module.h), once its file is found whole (module_file.h); when it
// cannot be loaded, the open fails with the reason, which the program
// reports as it reports a missing display.
#include <dlfcn.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/backend.h"
#include "platform/kit/wall_clock.h"
#include "platform/mouse.h"
#include "platform/posix_host.h"
#include "platform/program_files.h"
#include "platform/window/module_file.h"
#include "platform/window/window_backend.h"
#include "platform/window/window_module.h"

namespace {

WindowOptions chosenOptions;

void SleepMicroseconds(long count) {
    if (count <= 0) return;
    timespec pause{count / 1000000, (count % 1000000) * 1000};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

// The module's file: beside the program, else in the installed tree's lib/.
// "" with the reason when neither is there.
std::string ModulePath(std::string& reason) {
    const std::filesystem::path directory = ProgramDirectory();
    if (directory.empty()) {
        reason = "cannot find the program's own folder, where its window module lies";
        return "";
    }
    const std::filesystem::path places[] = {
        directory / WINDOW_MODULE_FILE,
        (directory / WINDOW_MODULE_INSTALLED / WINDOW_MODULE_FILE).lexically_normal(),
    };
    std::error_code ignored;
    for (const std::filesystem::path& place : places)
        if (std::filesystem::is_regular_file(place, ignored)) return place.string();
    reason = std::string("no window module: ") + WINDOW_MODULE_FILE + " is neither beside the program nor in " +
             WINDOW_MODULE_INSTALLED + "/";
    return "";
}

// The module's backend, loaded once; nullptr with the reason (the dynamic
// loader's own, such as a missing SDL library).
const Backend* LoadModule(std::string& reason) {
    static const Backend* loaded = nullptr;
    if (loaded != nullptr) return loaded;
    const std::string path = ModulePath(reason);
    if (path.empty()) return nullptr;
    std::string shortage;
    if (!ModuleFileWhole(path, shortage)) {
        reason = "cannot load the window module: " + path + ": " + shortage;
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        reason = std::string("cannot load the window module: ") + (error != nullptr ? error : path);
        return nullptr;
    }
    // The version first: the entry of a module of another version may take
    // other arguments or give another table.
    auto version = reinterpret_cast<WindowModuleVersionEntry>(dlsym(module, WINDOW_MODULE_VERSION_ENTRY));
    auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, WINDOW_MODULE_ENTRY));
    if (version != nullptr && entry != nullptr && version() == WINDOW_MODULE_VERSION) loaded = entry(&chosenOptions);
    if (loaded == nullptr) reason = "the window module " + path + " belongs to another build of the program";
    return loaded;
}

// The graphics mode is set: from here on the module is the backend.
bool LoaderOpen(std::string& reason) {
    const Backend* window = LoadModule(reason);
    if (window == nullptr) return false;
    SelectBackend(*window);
    return window->openDisplay(reason);
}

void LoaderClose() {}
// No window, so no button is down and no key comes.
void LoaderPollMouse() { MouseDriverButtons(0); }
std::string LoaderReadKey() { return ""; }
void LoaderPointerMoved(int, int) {}
// As the window's clock: a short sleep per reading, so a busy wait on it does
// not take a whole processor.
float LoaderClock() {
    SleepMicroseconds(1000);
    return LocalClockSeconds();
}
void LoaderWait(int32_t count) { SleepMicroseconds(count); }
void LoaderAtExit() {}
void LoaderTitleChanged() {}

const Backend loaderBackend = {
    .openDisplay = LoaderOpen,
    .closeDisplay = LoaderClose,
    .pollMouse = LoaderPollMouse,
    .readKey = LoaderReadKey,
    .pointerMoved = LoaderPointerMoved,
    .clockSeconds = LoaderClock,
    .waitMicroseconds = LoaderWait,
    .driveRemovable = PosixDriveRemovable,
    .readConsoleKey = PosixReadConsoleKey,
    .atExit = LoaderAtExit,
    .titleChanged = LoaderTitleChanged,
};

}  // namespace

void UseWindowBackend(const WindowOptions& options) {
    chosenOptions = options;
    SelectBackend(loaderBackend);
}

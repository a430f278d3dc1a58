// screenshot.cpp -- writing F12's screenshot under the first free name.
#include "platform/kit/screenshot.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/ascii.h"
#include "platform/backend.h"
#include "platform/kit/png_snapshot.h"
#include "platform/screen.h"

namespace {

constexpr int LAST_NUMBER = 9999;

// The number of a name of the form SHOTnnnn.PNG in any case, else 0.
int NumberOf(const std::string& name) {
    const std::string upper = UpperCaseAscii(name);
    if (upper.size() != 12 || upper.compare(0, 4, "SHOT") != 0 || upper.compare(8, 4, ".PNG") != 0) return 0;
    int number = 0;
    for (int i = 4; i < 8; ++i) {
        if (upper[i] < '0' || upper[i] > '9') return 0;
        number = 10 * number + (upper[i] - '0');
    }
    return number;
}

std::vector<std::string> NamesInCurrentFolder() {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(".", error);
    if (error) return names;
    for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

std::string ScreenshotName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "SHOT%04d.PNG", number);
    return name;
}

int FirstFreeScreenshotNumber(const std::vector<std::string>& names) {
    std::vector<bool> taken(LAST_NUMBER + 1, false);
    for (const std::string& name : names) taken[NumberOf(name)] = true;
    for (int n = 1; n <= LAST_NUMBER; ++n)
        if (!taken[n]) return n;
    return 0;
}

ScreenshotResult TakeScreenshot() {
    // Taken first, so the file shows the moment of the key, however long the
    // search for a name takes.
    static uint8_t screen[SCREEN_BYTES];
    ComposeScreenWithPointer(screen);
    ScreenshotResult result;
    std::vector<std::string> names = NamesInCurrentFolder();
    for (;;) {
        const int number = FirstFreeScreenshotNumber(names);
        if (number == 0) {
            result.message = "no free name from " + ScreenshotName(1) + " to " + ScreenshotName(LAST_NUMBER);
            return result;
        }
        result.name = ScreenshotName(number);
        // Created only if it is still free: a file of that name that came in
        // after the listing is never overwritten, the next number is tried.
        const NewPngResult written = WriteNewScreenPng(result.name, screen, ColourTableBytes(), result.message);
        if (written == NewPngResult::WRITTEN) {
            result.written = true;
            result.message.clear();
            return result;
        }
        if (written == NewPngResult::FAILED) return result;
        names.push_back(result.name);
    }
}

std::string ScreenshotNotice(const ScreenshotResult& result) {
    if (result.written) return result.name + " written";
    return "No screenshot: " + result.message;
}

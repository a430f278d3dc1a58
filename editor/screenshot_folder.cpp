// screenshot_folder.cpp -- the pictures folder desktop mode's screenshots go to.
#include "editor/screenshot_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A path is far shorter; a longer answer is no path to trust.
constexpr size_t ANSWER_LIMIT = 4096;

// The folder as one spelling: no "." or "..", no "/" at its end.
std::string Tidy(const std::string& path) {
    std::string tidy = fs::path(path).lexically_normal().string();
    while (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
    return tidy;
}

// What `xdg-user-dir PICTURES` prints, without its line end; "" when the
// program is missing or fails. It reads nothing, so it gets no input, and
// its messages go where the editor's go.
std::string AskUserDirs() {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    char program[] = "xdg-user-dir";
    char which[] = "PICTURES";
    char* arguments[] = {program, which, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);

    std::string answer;
    bool tooLong = false;
    if (spawned == 0) {
        char buffer[512];
        for (;;) {
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            // Read to the end all the same, so the child never blocks on a full pipe.
            if (answer.size() + static_cast<size_t>(got) > ANSWER_LIMIT)
                tooLong = true;
            else
                answer.append(buffer, static_cast<size_t>(got));
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
    }
    close(pipeEnds[0]);
    if (tooLong) return "";
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
}

}  // namespace

std::string WithHomeAsTilde(const std::string& path, const std::string& home) {
    const std::string tidyHome = home.empty() ? "" : Tidy(home);
    // A home of "/" would make every path "~/...": no help to anyone.
    if (tidyHome.empty() || tidyHome == "/") return path;
    if (path == tidyHome) return "~";
    if (path.size() > tidyHome.size() && path.compare(0, tidyHome.size(), tidyHome) == 0 &&
        path[tidyHome.size()] == '/') {
        // Appended piece by piece: g++ 12 warns falsely about "~" + substr.
        std::string shown = "~";
        shown.append(path, tidyHome.size(), std::string::npos);
        return shown;
    }
    return path;
}

ScreenshotPlace PicturesScreenshotPlace(const std::string& home, const std::string& answer) {
    const std::string tidyHome = home.empty() ? "" : Tidy(home);
    std::string pictures;
    if (!answer.empty() && answer[0] == '/' && answer.find('\0') == std::string::npos && Tidy(answer) != tidyHome)
        pictures = Tidy(answer);
    else if (!tidyHome.empty() && tidyHome[0] == '/')
        pictures = (fs::path(tidyHome) / "Pictures").string();
    if (pictures.empty()) return {};
    const std::string folder = (fs::path(pictures) / "Quaderna").string();
    return {folder, WithHomeAsTilde(folder, tidyHome)};
}

ScreenshotPlace DesktopScreenshotPlace() {
    const char* home = std::getenv("HOME");
    return PicturesScreenshotPlace(home == nullptr ? "" : home, AskUserDirs());
}

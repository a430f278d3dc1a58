// posix_host.cpp -- the drive check and the console key on a POSIX machine.
#include "platform/posix_host.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Reads one line of a sysfs attribute; "" when it is not there.
std::string ReadAttribute(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    if (file) std::getline(file, line);
    return line;
}

}  // namespace

// The old check asked whether the start-up drive was a fixed disk. Here: does
// the file system of the current directory live on a block device that the
// kernel marks removable? A partition asks its whole disk. File systems
// without a block device (tmpfs, overlay) and RAM disks count as fixed.
bool PosixDriveRemovable() {
    struct stat info {};
    if (stat(".", &info) != 0) return false;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path device = "/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
    fs::path real = fs::canonical(device, error);
    if (error) return false;
    if (fs::exists(real / "partition", error)) real = real.parent_path();
    return ReadAttribute(real / "removable") == "1";
}

// The drive warning's answer: one key from the terminal, without waiting for
// Enter and without echo. No terminal (a pipe, a file, nothing) gives -1.
int PosixReadConsoleKey() {
    if (isatty(STDIN_FILENO) == 0) return -1;
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return -1;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char byte = 0;
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got == 1 ? byte : -1;
}

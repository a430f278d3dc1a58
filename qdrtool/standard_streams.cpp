// standard_streams.cpp -- standard input read once and kept, standard output
// written whole.
#include "qdrtool/standard_streams.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "objfile/host_path.h"
#include "qdrtool/command_line.h"

namespace {

// What has been read of standard input so far.
struct StandardInput {
    std::mutex mutex;
    std::vector<uint8_t> bytes;
    bool ended = false;    // the end of the input was met
    bool checked = false;  // the descriptor was looked at once
    std::string refusal;   // why it is not read, for every reader alike
};

StandardInput& TheInput() {
    static StandardInput input;
    return input;
}

// Reads on until `wanted` bytes are held or the input ends. A descriptor
// left non-blocking by whoever made it is waited on with poll, never spun on.
void ReadUpTo(StandardInput& input, size_t wanted) {
    constexpr size_t CHUNK = 64 * 1024;
    while (!input.ended && input.bytes.size() < wanted) {
        const size_t room = std::min(CHUNK, wanted - input.bytes.size());
        const size_t before = input.bytes.size();
        input.bytes.resize(before + room);
        const ssize_t got = read(STDIN_FILENO, input.bytes.data() + before, room);
        const int error = errno;
        input.bytes.resize(before + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got > 0) continue;
        if (got == 0) {
            input.ended = true;
            break;
        }
        if (error == EINTR) continue;
        if (error == EAGAIN) {
            pollfd wait = {STDIN_FILENO, POLLIN, 0};
            if (poll(&wait, 1, -1) >= 0 || errno == EINTR) continue;
        }
        input.refusal =
            "cannot read standard input: " + (error == EBADF ? std::string("it is closed") : FileErrorText(error));
        throw InputError(STANDARD_STREAM, input.refusal);
    }
}

}  // namespace

bool IsStandardStream(const std::string& name) { return name == STANDARD_STREAM; }

std::vector<uint8_t> ReadStandardInput(size_t limit) {
    StandardInput& input = TheInput();
    std::lock_guard<std::mutex> lock(input.mutex);
    if (!input.checked) {
        input.checked = true;
        // An object typed at a terminal is no object; waiting there would
        // only look like a hang.
        if (isatty(STDIN_FILENO) == 1)
            input.refusal = "standard input is a terminal: give the file through a pipe or with < FILE";
    }
    if (!input.refusal.empty()) throw InputError(STANDARD_STREAM, input.refusal);
    const size_t wanted = limit + 1 > limit ? limit + 1 : limit;
    ReadUpTo(input, wanted);
    const size_t held = std::min(input.bytes.size(), wanted);
    return std::vector<uint8_t>(input.bytes.begin(), input.bytes.begin() + static_cast<std::ptrdiff_t>(held));
}

bool WriteStandardOutput(const std::vector<uint8_t>& bytes, std::string& message) {
    std::fflush(stdout);  // the text said before it stays before it
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno == EAGAIN) {
            pollfd wait = {STDOUT_FILENO, POLLOUT, 0};
            if (poll(&wait, 1, -1) >= 0 || errno == EINTR) continue;
        }
        message = wrote < 0 ? (errno == EBADF ? std::string("standard output is closed") : FileErrorText(errno))
                            : "nothing could be written";
        return false;
    }
    return true;
}

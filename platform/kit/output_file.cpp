// output_file.cpp -- outputs opened without blocking on a FIFO, then written as usual.
#include "platform/kit/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FILE* OpenOutputFile(const std::string& path) {
    // O_NONBLOCK is for the open of a FIFO: without a reader it fails with
    // ENXIO instead of waiting. Regular files ignore it; a device may take
    // it as leave to skip a wait of its own (a serial line's carrier).
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    // Opened, the output is written as any other: a pipe's writes wait for
    // its reader rather than fail when it is full.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

std::string OutputOpenFailure(const std::string& path, int error) {
    // ENXIO is also a device without its hardware, or a socket.
    struct stat status {};
    if (error == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
        return "nothing reads that pipe";
    return std::strerror(error);
}

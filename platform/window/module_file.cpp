// module_file.cpp -- checks a module's ELF headers against its file's size before it is loaded.
#include "platform/window/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The ELF form of this machine, the only one dlopen loads here.
#if UINTPTR_MAX == UINT64_MAX
using FileHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char NATIVE_CLASS = ELFCLASS64;
#else
using FileHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char NATIVE_CLASS = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char NATIVE_DATA = ELFDATA2LSB;
#else
constexpr unsigned char NATIVE_DATA = ELFDATA2MSB;
#endif

// Closes the descriptor however the check ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

// Reads up to count bytes at offset; the number read (fewer at the end of
// the file), or -1 on an error.
ssize_t ReadAt(int fd, void* into, size_t count, uint64_t offset) {
    auto* bytes = static_cast<unsigned char*>(into);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// True when the bytes [offset, offset + length) lie within a file of size
// bytes. Never computes offset + length, which may overflow.
bool Within(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

std::string CutShort(uint64_t size, const std::string& what) {
    return "cut short: " + std::to_string(size) + " bytes, " + what;
}

}  // namespace

bool ModuleFileWhole(const std::string& path, std::string& reason) {
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat status {};
    if (file.fd < 0 || fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return true;
    const uint64_t size = static_cast<uint64_t>(status.st_size);

    FileHeader header{};
    const ssize_t headerBytes = ReadAt(file.fd, &header, sizeof header, 0);
    if (headerBytes < 0) return true;
    const bool elf = headerBytes >= EI_NIDENT && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0;
    if (!elf || header.e_ident[EI_CLASS] != NATIVE_CLASS || header.e_ident[EI_DATA] != NATIVE_DATA) return true;
    if (static_cast<size_t>(headerBytes) < sizeof header) {
        reason = CutShort(size, "less than its ELF header");
        return false;
    }

    if (header.e_phentsize != sizeof(ProgramHeader)) {
        reason = "its program headers are of " + std::to_string(header.e_phentsize) + " bytes, not " +
                 std::to_string(sizeof(ProgramHeader));
        return false;
    }
    // At most 65,535 headers of a few dozen bytes: the product cannot overflow.
    const uint64_t tableBytes = uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    if (!Within(header.e_phoff, tableBytes, size)) {
        reason = CutShort(size, "its program headers lie past that");
        return false;
    }
    std::vector<ProgramHeader> table(header.e_phnum);
    if (ReadAt(file.fd, table.data(), tableBytes, header.e_phoff) != static_cast<ssize_t>(tableBytes)) {
        reason = CutShort(size, "its program headers could not be read whole");
        return false;
    }

    for (const ProgramHeader& segment : table) {
        if (segment.p_type != PT_LOAD || Within(segment.p_offset, segment.p_filesz, size)) continue;
        if (segment.p_filesz > UINT64_MAX - segment.p_offset)
            reason = CutShort(size, "a segment names bytes past any file");
        else
            reason = CutShort(size, "its segments need " + std::to_string(segment.p_offset + segment.p_filesz));
        return false;
    }
    return true;
}

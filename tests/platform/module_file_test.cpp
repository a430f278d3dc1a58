// module_file_test.cpp -- the check that the window module's file holds all
// its ELF headers name, on small made-up ELF files: cut anywhere, the check
// refuses them before the dynamic loader would map pages they lack.
#include "platform/window/module_file.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/objfile/temp_directory.h"

namespace {

struct Segment {
    uint32_t type;
    uint64_t offset;
    uint64_t fileBytes;
};

// The bytes of a shared object of this machine: its ELF header, then the
// program headers of the segments, then filler up to fileBytes (at least
// the headers).
std::string ElfBytes(const std::vector<Segment>& segments, uint64_t fileBytes) {
    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_DYN;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof header;
    header.e_ehsize = sizeof header;
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = static_cast<uint16_t>(segments.size());
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (const Segment& s : segments) {
        Elf64_Phdr program{};
        program.p_type = s.type;
        program.p_offset = s.offset;
        program.p_filesz = s.fileBytes;
        program.p_memsz = s.fileBytes;
        program.p_align = 0x1000;
        bytes.append(reinterpret_cast<const char*>(&program), sizeof program);
    }
    if (bytes.size() < fileBytes) bytes.resize(fileBytes, '\x90');
    return bytes;
}

// A header whose field at offset is changed to value (of its own width).
template <typename T>
std::string WithField(std::string bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

struct Checked {
    bool whole;
    std::string reason;
};
Checked Check(const std::string& bytes) {
    TempDirectory folder;
    const std::string path = folder.path + "/quaderna-window.so";
    WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    Checked result{true, ""};
    result.whole = ModuleFileWhole(path, result.reason);
    return result;
}

// Two loaded segments, the second ending at byte 0x2400, and a note that
// names bytes the file does not hold (the loader maps only PT_LOAD).
const std::vector<Segment> SEGMENTS = {
    {PT_LOAD, 0, 0x1000}, {PT_LOAD, 0x1800, 0xc00}, {PT_NOTE, 0x100000, 0x20}, {PT_GNU_STACK, 0, 0}};
constexpr uint64_t SEGMENTS_END = 0x2400;

// The made-up files are of the form this machine loads, 64-bit little-endian.
class ModuleFile : public ::testing::Test {
protected:
    void SetUp() override {
        if (sizeof(void*) != 8 || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__)
            GTEST_SKIP() << "the made-up files are 64-bit little-endian ELF";
    }
};

}  // namespace

TEST_F(ModuleFile, AFileHoldingItsSegmentsWholeIsTaken) {
    // Anything after the last segment (symbols, debug sections) may be gone.
    for (const uint64_t size : {SEGMENTS_END, SEGMENTS_END + 1, uint64_t{0x10000}}) {
        const Checked checked = Check(ElfBytes(SEGMENTS, size));
        EXPECT_TRUE(checked.whole) << size << ": " << checked.reason;
    }
}

TEST_F(ModuleFile, AFileCutShortIsRefusedWithWhatItLacks) {
    const std::string whole = ElfBytes(SEGMENTS, SEGMENTS_END);
    const size_t tableEnd = sizeof(Elf64_Ehdr) + SEGMENTS.size() * sizeof(Elf64_Phdr);
    struct Case {
        size_t size;
        const char* reason;
    } cases[] = {
        {SEGMENTS_END - 1, "cut short: 9215 bytes, its segments need 9216"},
        {0x1800, "cut short: 6144 bytes, its segments need 9216"},
        {0x1000 - 1, "cut short: 4095 bytes, its segments need 4096"},
        {tableEnd, "cut short: 288 bytes, its segments need 4096"},
        {tableEnd - 1, "cut short: 287 bytes, its program headers lie past that"},
        {sizeof(Elf64_Ehdr), "cut short: 64 bytes, its program headers lie past that"},
        {sizeof(Elf64_Ehdr) - 1, "cut short: 63 bytes, less than its ELF header"},
        {EI_NIDENT, "cut short: 16 bytes, less than its ELF header"},
    };
    for (const Case& c : cases) {
        const Checked checked = Check(whole.substr(0, c.size));
        EXPECT_FALSE(checked.whole) << c.size;
        EXPECT_EQ(checked.reason, c.reason) << c.size;
    }
}

// Offsets and sizes near the top of their range must not wrap around into
// something that seems to fit.
TEST_F(ModuleFile, HugeOffsetsAndSizesAreRefusedWithoutOverflow) {
    const uint64_t top = UINT64_MAX;
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a segment whose end wraps", ElfBytes({{PT_LOAD, top - 0xff, 0x200}}, 0x1000),
         "cut short: 4096 bytes, a segment names bytes past any file"},
        {"a segment of all the bytes there are", ElfBytes({{PT_LOAD, 0x10, top}}, 0x1000),
         "cut short: 4096 bytes, a segment names bytes past any file"},
        {"a segment past the end", ElfBytes({{PT_LOAD, top, 0}}, 0x1000),
         "cut short: 4096 bytes, its segments need 18446744073709551615"},
        {"a program header table whose end wraps",
         WithField(ElfBytes(SEGMENTS, SEGMENTS_END), offsetof(Elf64_Ehdr, e_phoff), top - 0x10),
         "cut short: 9216 bytes, its program headers lie past that"},
        {"65,535 program headers",
         WithField(ElfBytes(SEGMENTS, SEGMENTS_END), offsetof(Elf64_Ehdr, e_phnum), uint16_t{0xffff}),
         "cut short: 9216 bytes, its program headers lie past that"},
        {"program headers of another size",
         WithField(ElfBytes(SEGMENTS, SEGMENTS_END), offsetof(Elf64_Ehdr, e_phentsize), uint16_t{0xffff}),
         "its program headers are of 65535 bytes, not 56"},
    };
    for (const Case& c : cases) {
        const Checked checked = Check(c.bytes);
        EXPECT_FALSE(checked.whole) << c.what;
        EXPECT_EQ(checked.reason, c.reason) << c.what;
    }
}

// What is no ELF file of this machine the dynamic loader refuses by reading
// its first bytes, never mapping them: it gives its own reason.
TEST_F(ModuleFile, WhatIsNoElfFileOfThisMachineIsLeftToTheLoader) {
    const std::string elf = ElfBytes(SEGMENTS, 0x100);  // cut short, were it checked
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"a few bytes", "not a module"},
        {"another class", WithField(elf, EI_CLASS, uint8_t{ELFCLASS32})},
        {"another byte order", WithField(elf, EI_DATA, uint8_t{ELFDATA2MSB})},
    };
    for (const Case& c : cases) {
        const Checked checked = Check(c.bytes);
        EXPECT_TRUE(checked.whole) << c.what;
        EXPECT_EQ(checked.reason, "") << c.what;
    }
    std::string reason;
    EXPECT_TRUE(ModuleFileWhole("/nonexistent-folder/quaderna-window.so", reason));
    EXPECT_EQ(reason, "");
}

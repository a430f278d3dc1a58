// fuzz_object_reader.cpp -- libFuzzer target for the .3MP checks and reader.
//
// Each input is tried three ways: as a file's whole content in memory, as a
// real file read through the file layer, and fitted to the length its header
// asks for, so that most inputs get past the length check into the cell and
// colour loops. Every sink call must stay inside the file's extent.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "objfile/object_format.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void Decode(const uint8_t* data, size_t size) {
    int16_t baseX = -1, baseY = -1;
    int cells = 0, lastColumn = 0, colours = 0;
    const ReadResult result = DecodeObjectBytes(
        data, size, baseX, baseY,
        [&](int x, int y, int z, uint8_t) {
            Check(x >= 0 && x <= baseX && y >= 0 && y <= baseY && z >= 0 && z < FLOOR_COUNT);
            Check(colours == 0);
            ++cells;
        },
        [&](int k, int blue, int green, int red) {
            Check(k == colours + 1 && blue <= 63 && green <= 63 && red <= 63);
            ++colours;
        },
        [&](int done) {
            Check(done == lastColumn + 1);
            lastColumn = done;
        });
    if (result == ReadResult::Loaded) {
        Check(baseX <= MAX_BASE && baseY <= MAX_BASE);
        Check(cells == FLOOR_COUNT * (baseX + 1) * (baseY + 1) && colours == COLOUR_COUNT);
        Check(lastColumn == baseX + 1);
    } else {
        Check(cells == 0 && colours == 0 && lastColumn == 0);
    }
}

// The same bytes through the file layer: an anonymous in-memory file, opened
// by its /proc name, so no directory is touched.
void ReadAsFile(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("fuzz-object", 0);
    if (fd < 0) return;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    int16_t baseX = -1, baseY = -1;
    int16_t checkX = -1, checkY = -1;
    const ReadOutcome read = ReadObjectFile(path, baseX, baseY, nullptr, nullptr, nullptr);
    const ReadOutcome checked = CheckObjectFile(path, checkX, checkY);
    Check(read.result == checked.result && baseX == checkX && baseY == checkY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Decode(data, size);
    ReadAsFile(data, size);
    if (size >= 2) {
        std::vector<uint8_t> fitted(data, data + size);
        fitted[0] = static_cast<uint8_t>(data[0] % (MAX_BASE + 1));
        fitted[1] = static_cast<uint8_t>(data[1] % (MAX_BASE + 1));
        fitted.resize(ObjectFileLength(fitted[0], fitted[1]), 0);
        Decode(fitted.data(), fitted.size());
    }
    return 0;
}

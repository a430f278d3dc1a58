// fuzz_vox_import.cpp -- libFuzzer target for qdrtool import, with a
// structure-aware mutator (tests/fuzz/vox_generator.h).
//
// Each input is a .vox file. The product's own reader and import run on it as
// the verb runs them, from a file to a file, and the result must be what the
// verb documents: an object file that the product's .3MP reader loads, of a
// base 8..32 with colour numbers 0..25 inside the base and nothing in the
// stored-only column and row, or one line naming the file and the reason,
// status 1 (InputError), with nothing written. Beside that, every voxel the
// reader places lies inside its merged box.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "formats/vox_format.h"
#include "objfile/object_file.h"
#include "qdrtool/command_line.h"
#include "qdrtool/output_files.h"
#include "qdrtool/vox_import.h"
#include "tests/fuzz/vox_generator.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition) std::abort();
}

// A folder of its own for the outputs, in memory where the system has it,
// removed when the run ends.
struct OutputFolderOfRun {
    std::string path;
    OutputFolderOfRun() {
        std::error_code ignored;
        const std::string base =
            fs::is_directory("/dev/shm", ignored) ? "/dev/shm" : fs::temp_directory_path().string();
        path = base + "/qdrtool-fuzz-XXXXXX";
        Check(mkdtemp(path.data()) != nullptr);
    }
    ~OutputFolderOfRun() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const std::string& OutputFolder() {
    static const OutputFolderOfRun folder;
    return folder.path;
}

bool FolderIsEmpty(const std::string& folder) { return fs::directory_iterator(folder) == fs::directory_iterator{}; }

void CheckScene(const uint8_t* data, size_t size) {
    VoxScene scene;
    std::string message;
    if (!DecodeVox(data, size, scene, message)) {
        Check(!message.empty() && message.find('\n') == std::string::npos);
        return;
    }
    Check(scene.sizeX >= 1 && scene.sizeY >= 1 && scene.sizeZ >= 1);
    Check(scene.sizeX <= VOX_MERGED_MAX_SIZE && scene.sizeY <= VOX_MERGED_MAX_SIZE &&
          scene.sizeZ <= VOX_MERGED_MAX_SIZE);
    ForEachPlacedVoxel(scene, [&](int x, int y, int z, uint8_t index) {
        Check(x >= 0 && y >= 0 && z >= 0 && x < scene.sizeX && y < scene.sizeY && z < scene.sizeZ && index != 0);
    });
}

// The object file the import wrote, through the product's reader, and its
// colours as written: 6-bit channels, which the reader would not reduce.
void CheckObject(const std::string& path) {
    auto object = std::make_unique<ObjectFile>();
    Check(LoadObjectFile(path, *object).result == ReadResult::Loaded);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Check(bytes.size() == ObjectFileLength(object->baseX, object->baseY));
    for (size_t at = bytes.size() - 3 * COLOUR_COUNT; at < bytes.size(); ++at)
        Check(static_cast<uint8_t>(bytes[at]) <= CHANNEL_MAX);
    Check(object->baseX >= MIN_BASE && object->baseX <= MAX_BASE && object->baseY >= MIN_BASE &&
          object->baseY <= MAX_BASE);
    for (int x = 0; x <= object->baseX; ++x)
        for (int y = 0; y <= object->baseY; ++y)
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                const int value = object->cells[x][y][floor];
                Check(value <= COLOUR_COUNT);
                Check(value == 0 || (x < object->baseX && y < object->baseY));
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckScene(data, size);

    // The input as a file the import opens by name: an anonymous file in memory.
    static const int fd = memfd_create("fuzz-vox", 0);
    Check(fd >= 0);
    Check(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    const std::string in = "/proc/self/fd/" + std::to_string(fd);
    const std::string out = OutputFolder() + "/OUT.3MP";
    // A quarter of the inputs with --reduce (Ward's method is the slow part),
    // chosen by the input so that a run repeats.
    const bool reduce = size > 0 && (data[size / 2] & 3) == 0;
    try {
        // As the verb does it: the object made, then written.
        const VoxImport made = ImportVox(in, reduce);
        WriteOutputFiles({{out, EncodeObjectFile(*made.object)}}, {in});
    } catch (const InputError& error) {
        const std::string line = error.what();
        Check(!line.empty() && line.find('\n') == std::string::npos);
        Check(error.file == in || error.file == out);
        Check(FolderIsEmpty(OutputFolder()));
        return 0;
    }
    CheckObject(out);
    fs::remove(out);
    Check(FolderIsEmpty(OutputFolder()));
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    vox_generator::Random random(seed);
    const std::string mutated = vox_generator::Mutate(data, size, maxSize, random);
    std::copy(mutated.begin(), mutated.end(), data);
    // Now and then libFuzzer's own byte changes on top, which know the
    // comparisons the reader made.
    if (random() % 8 == 0) return LLVMFuzzerMutate(data, mutated.size(), maxSize);
    return mutated.size();
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize,
                                            uint8_t* out, size_t maxSize, unsigned int seed) {
    vox_generator::Random random(seed);
    const std::string crossed = vox_generator::Cross(a, aSize, b, bSize, maxSize, random);
    std::copy(crossed.begin(), crossed.end(), out);
    return crossed.size();
}

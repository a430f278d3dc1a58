// fuzz_vox_import.cpp -- libFuzzer target for qdrtool import, with a
// structure-aware mutator (tests/fuzz/vox_generator.h).
//
// Each input is a .vox file. The product's own reader and import run on it as
// the verb runs them, from a file to files, and the result must be what the
// verb documents: an object file that the product's .3MP reader loads, of a
// base 8..32 with colour numbers 0..25 inside the base and nothing in the
// stored-only column and row, or one line naming the file and the reason,
// status 1 (InputError), with nothing written. Of an animated file, the same
// for all its frames at once, as --frames writes them: every frame's object
// loads, frame 0 is the default import's object and a frame past the last
// is the last one's; or one line and nothing written. Beside that, every
// voxel the reader places, in any frame, lies inside that frame's box.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Reads the scene and places a few of its frames; returns how many frames
// the file has, 0 when the reader refuses it.
int CheckScene(const uint8_t* data, size_t size) {
    VoxScene scene;
    std::string message;
    if (!ReadVoxScene(data, size, scene, message)) {
        Check(!message.empty() && message.find('\n') == std::string::npos);
        return 0;
    }
    const std::vector<int>& keyframes = scene.keyframes;
    Check(!keyframes.empty() && keyframes.front() == 0 && keyframes.back() <= VOX_LAST_FRAME);
    Check(std::adjacent_find(keyframes.begin(), keyframes.end(), std::greater_equal<int>()) == keyframes.end());
    // The first keyframes, the last, one frame between keyframes and one
    // past them all: every merge of them is checked, few enough to stay fast.
    std::vector<int> frames(keyframes.begin(), keyframes.begin() + std::min<size_t>(keyframes.size(), 3));
    frames.push_back(keyframes.back());
    frames.push_back(keyframes.back() + 1);
    if (keyframes.size() > 1 && keyframes[1] > 1) frames.push_back(keyframes[1] - 1);
    for (const int frame : frames) {
        if (!PlaceVoxFrame(scene, frame, message)) {
            Check(!message.empty() && message.find('\n') == std::string::npos);
            continue;
        }
        Check(scene.frame == frame);
        Check(scene.sizeX >= 1 && scene.sizeY >= 1 && scene.sizeZ >= 1);
        Check(scene.sizeX <= VOX_MERGED_MAX_SIZE && scene.sizeY <= VOX_MERGED_MAX_SIZE &&
              scene.sizeZ <= VOX_MERGED_MAX_SIZE);
        ForEachPlacedVoxel(scene, [&](int x, int y, int z, uint8_t index) {
            Check(x >= 0 && y >= 0 && z >= 0 && x < scene.sizeX && y < scene.sizeY && z < scene.sizeZ && index != 0);
        });
    }
    return keyframes.back() + 1;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The object file the import wrote, through the product's reader, and its
// colours as written: 6-bit channels, which the reader would not reduce.
void CheckObject(const std::string& path) {
    auto object = std::make_unique<ObjectFile>();
    Check(LoadObjectFile(path, *object).result == ReadResult::Loaded);
    const std::string bytes = ReadBytes(path);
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

// A refusal: one line, naming the input, and nothing left in the folder.
void CheckRefusal(const InputError& error, const std::string& in) {
    const std::string line = error.what();
    Check(!line.empty() && line.find('\n') == std::string::npos);
    Check(error.file == in || error.file.rfind(OutputFolder(), 0) == 0);
    Check(FolderIsEmpty(OutputFolder()));
}

// Every frame of an animated file, as import --frames makes and writes them,
// one file a keyframe (the frames that hold it are the same bytes); the
// object of frame 0 the default import made is the same file.
void CheckFrames(const std::string& in, bool reduce, int frames, const std::string& frameZero) {
    std::vector<FileContents> files;
    int next = 0;
    try {
        const VoxFramesImport made = ImportVoxFrames(in, reduce, [&](int first, int last, const ObjectFile& object) {
            Check(first == next && last >= first && last < frames);
            next = last + 1;
            files.push_back({OutputFolder() + "/OUT_" + std::to_string(first) + ".3MP", EncodeObjectFile(object)});
        });
        Check(made.frames == frames && next == frames);
        WriteOutputFiles(files, {in});
    } catch (const InputError& error) {
        CheckRefusal(error, in);
        return;
    }
    for (const FileContents& file : files) CheckObject(file.path);
    // Frame 0 made alone, with the colours of all frames, is the same object.
    Check(!frameZero.empty() && ReadBytes(files.front().path) == frameZero);
    // Past the last frame, the last keyframes hold.
    try {
        const VoxImport past = ImportVox(in, reduce, frames + 1);
        const std::vector<uint8_t> bytes = EncodeObjectFile(*past.object);
        Check(std::string(bytes.begin(), bytes.end()) == ReadBytes(files.back().path));
    } catch (const InputError&) {
        Check(false);  // the same frame was made above
    }
    for (const FileContents& file : files) fs::remove(file.path);
    Check(FolderIsEmpty(OutputFolder()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int frames = CheckScene(data, size);

    // The input as a file the import opens by name: an anonymous file in memory.
    static const int fd = memfd_create("fuzz-vox", 0);
    Check(fd >= 0);
    Check(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    const std::string in = "/proc/self/fd/" + std::to_string(fd);
    const std::string out = OutputFolder() + "/OUT.3MP";
    // A quarter of the inputs with --reduce (Ward's method is the slow part),
    // chosen by the input so that a run repeats.
    const bool reduce = size > 0 && (data[size / 2] & 3) == 0;
    std::string frameZero;
    try {
        // As the verb does it: the object made, then written.
        const VoxImport made = ImportVox(in, reduce);
        Check(made.frames == frames);
        WriteOutputFiles({{out, EncodeObjectFile(*made.object)}}, {in});
        CheckObject(out);
        frameZero = ReadBytes(out);
        fs::remove(out);
        Check(FolderIsEmpty(OutputFolder()));
    } catch (const InputError& error) {
        CheckRefusal(error, in);
    }
    if (frames > 1) CheckFrames(in, reduce, frames, frameZero);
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

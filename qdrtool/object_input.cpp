// object_input.cpp -- loading a .3MP file into an object and its palette.
#include "qdrtool/object_input.h"

#include <sys/stat.h>

#include <cerrno>

#include "model/startup_palette.h"
#include "objfile/file_access.h"
#include "objfile/host_path.h"
#include "objfile/object_file.h"
#include "objfile/object_format.h"
#include "qdrtool/command_line.h"
#include "qdrtool/standard_streams.h"

namespace {

// Why path could not be read: the reader's message, except for a link that
// leads round in a loop, which the system reports as an error of its own that
// the reader's texts lump with the disk's.
std::string ReadFailure(const std::string& path, const std::string& message) {
    std::string host;
    struct stat info;
    // lstat looks at the link itself and so succeeds where stat, which follows it, fails. errno is
    // read straight after that stat, as the last condition, so no other call can change it first.
    // A link to a missing file fails with another error and keeps the reader's message.
    if (FindHostPath(path, host) && lstat(host.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        stat(host.c_str(), &info) != 0 && errno == ELOOP)
        return "link loop";
    return message;
}

// Standard input as an object, with the checks of a file: more bytes than
// the largest object holds are no object either.
ReadOutcome DecodeStandardInput(ObjectFile& object) {
    const std::vector<uint8_t> bytes = ReadStandardInput(OBJECT_FILE_MAX_LENGTH);
    int16_t baseX = 0, baseY = 0;
    // Decoded into an object of its own, so that the caller's stays as it was when the bytes are
    // refused partway.
    auto decoded = std::make_unique<ObjectFile>();
    ObjectFile& target = *decoded;
    const ReadResult result = DecodeObjectBytes(
        bytes.data(), bytes.size(), baseX, baseY,
        [&target](int x, int y, int z, uint8_t value) { target.cells[x][y][z] = value; },
        [&target](int k, int blue, int green, int red) {
            // The decoder counts colours from 1 and the array from 0: colour 1 goes to colours[0].
            target.colours[k - 1] =
                Colour{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
        },
        nullptr);
    if (result == ReadResult::Loaded) {
        target.baseX = baseX;
        target.baseY = baseY;
        object = target;
    }
    // The message can stay empty for a wrong format, which ReadInputObject words itself.
    return {result, ""};
}

}  // namespace

InputObject ReadInputObject(const std::string& path) {
    auto file = std::make_unique<ObjectFile>();
    const ReadOutcome outcome = IsStandardStream(path) ? DecodeStandardInput(*file) : LoadObjectFile(path, *file);
    if (outcome.result == ReadResult::NotObjectFile)
        throw InputError(path, "not a .3MP object file (its size does not match its base)");
    if (outcome.result != ReadResult::Loaded) throw InputError(path, ReadFailure(path, outcome.message));

    InputObject input;
    input.path = path;
    // Worked out from the base rather than asked of the disk, so standard input has a size too;
    // the format check has already held the length to the base.
    input.fileSize = ObjectFileLength(file->baseX, file->baseY);
    input.object = std::make_unique<ObjectModel>();
    ToObjectModel(*file, *input.object);
    const std::array<Colour, 256> palette = ObjectPalette(file->colours);
    for (int e = 0; e < 256; ++e) input.palette[e] = ToRgb8(palette[e]);
    // Moved last, because the model and the palette above are still made from *file.
    input.file = std::move(file);
    return input;
}

std::vector<uint8_t> ReadInputFile(const std::string& path, size_t limit, const std::string& kind) {
    if (IsStandardStream(path)) {
        std::vector<uint8_t> bytes = ReadStandardInput(limit);
        // Exactly limit bytes are accepted. The message shifts the limit down to whole megabytes,
        // 1048576 to 1, so a limit below that would read as "over 0 MB".
        if (bytes.size() > limit)
            throw InputError(
                path, "standard input is too large for " + kind + " (over " + std::to_string(limit >> 20) + " MB)");
        return bytes;
    }
    std::vector<uint8_t> bytes;
    uint64_t length = 0;
    std::string message;
    // One byte more than the limit is enough to ask for: a longer file is refused by its length
    // below, never returned cut short.
    if (!ReadFileStart(path, limit + 1, bytes, length, message)) throw InputError(path, ReadFailure(path, message));
    if (length > limit)
        throw InputError(path, "the file is too large for " + kind + " (over " + std::to_string(limit >> 20) + " MB)");
    return bytes;
}

bool PeekObjectBase(const std::string& path, int& baseX, int& baseY) {
    if (IsStandardStream(path)) {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadStandardInput(OBJECT_FILE_MAX_LENGTH);
        } catch (const InputError&) {
            return false;  // reading it says why
        }
        // The size is tested first, since an input of no or one byte has no base to look at. baseX
        // and baseY are set only on success.
        if (bytes.size() < 2 || bytes[0] > MAX_BASE || bytes[1] > MAX_BASE ||
            bytes.size() != ObjectFileLength(bytes[0], bytes[1]))
            return false;
        baseX = bytes[0];
        baseY = bytes[1];
        return true;
    }
    int16_t x = 0, y = 0;
    if (CheckObjectFile(path, x, y).result != ReadResult::Loaded) return false;
    baseX = x;
    baseY = y;
    return true;
}

std::string FileStem(const std::string& path) {
    std::string name = FinalComponent(path);
    const size_t dot = name.rfind('.');
    // Only the last extension goes: "CAR.OLD.3MP" gives "CAR.OLD". A name whose only dot comes
    // first, such as ".3MP", is kept whole rather than cut to nothing.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

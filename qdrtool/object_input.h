// object_input.h -- reading the .3MP object a verb works on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/colour.h"
#include "model/object_model.h"
#include "objfile/object_file.h"

struct InputObject {
    std::string path;                     // as given on the command line
    uint64_t fileSize = 0;                // bytes
    std::unique_ptr<ObjectFile> file;     // as read, the colours with it
    std::unique_ptr<ObjectModel> object;  // the file's base and cells
    // The 256 entries as the editor shows them after loading the file.
    std::array<Rgb8, 256> palette = {};
};

// Reads path as the editor's load does (names found without regard to case,
// the same format check); "-" is standard input, checked alike. Throws InputError naming the file and the reason
// ("link loop" for a symbolic link that leads round in a loop, as outputs say).
InputObject ReadInputObject(const std::string& path);

// The base of the object in path, from its file's first two bytes, for an
// estimate made before the file is read ("-": standard input, which is read
// whole for it); false when the file is no object (its size does not match
// that base) or cannot be read.
bool PeekObjectBase(const std::string& path, int& baseX, int& baseY);

// The whole of another input file (a .vox model, a palette), found without
// regard to case, when it holds at most limit bytes; "-" is standard input,
// held to the same limit. Throws InputError naming the file: why it cannot
// be read, or that it is too large for a `kind` ("over N MB").
std::vector<uint8_t> ReadInputFile(const std::string& path, size_t limit, const std::string& kind);

// The file name without its folder and without its last extension ("CAR").
std::string FileStem(const std::string& path);

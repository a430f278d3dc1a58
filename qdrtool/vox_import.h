// vox_import.h -- making an object of a MagicaVoxel .vox file, as qdrtool
// import does; the verb and the fuzzer of the .vox reader call it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objfile/object_file.h"

// The object made of a file, and what was done to its colours.
struct VoxImport {
    std::unique_ptr<ObjectFile> object;
    uint64_t voxels = 0;      // the voxels placed, each placement counted
    bool reduced = false;     // more than 25 colours were merged by Ward's method
    int distinct = 0;         // the colour indices the model uses
    double largestError = 0;  // when reduced: the largest colour error, in 8-bit RGB
};

// Far more than any model an object can hold takes; a larger file is refused
// before it is read.
constexpr size_t VOX_FILE_LIMIT = 128u << 20;

// Reads the .vox file `in` (at most VOX_FILE_LIMIT) and makes the object of it: at
// most 32 x 32 x 28, a base padded to 8 x 8, colours mapped as the verb's help
// says; more than 25 colours need `reduce`. Throws InputError naming the file
// and the reason, one line. Memory stays below twice the file's size plus
// 32 MB; nothing is written.
VoxImport ImportVox(const std::string& in, bool reduce);

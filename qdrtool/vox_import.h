// vox_import.h -- making an object of a MagicaVoxel .vox file, as qdrtool
// import does; the verb and the fuzzer of the .vox reader call it.
#pragma once

#include <string>

// What the import did to the model's colours.
struct VoxImport {
    bool reduced = false;     // more than 25 colours were merged by Ward's method
    int distinct = 0;         // the colour indices the model uses
    double largestError = 0;  // when reduced: the largest colour error, in 8-bit RGB
};

// Reads the .vox file `in` (at most 128 MB), makes the object of it (at most
// 32 x 32 x 28, a base padded to 8 x 8, colours mapped as the verb's help
// says; more than 25 colours need `reduce`) and writes it to `out` safely
// (qdrtool/output_files.h). Throws InputError naming the file and the reason,
// one line; nothing is written then. Memory stays below twice the file's
// size plus 32 MB.
VoxImport ImportVoxFile(const std::string& in, const std::string& out, bool reduce);

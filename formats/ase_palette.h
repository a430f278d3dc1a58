// ase_palette.h -- Adobe Swatch Exchange palettes (.ase), which Photoshop,
// Illustrator, Lospec and many colour tools write: "ASEF", the version
// (1.0), the number of blocks, then the blocks, all numbers big-endian. A
// block is a type, its length and its data: a colour entry (a name in
// UTF-16, a colour model, its values as float32, a colour type), the start
// of a group (a name) or its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/colour.h"

struct AsePalette {
    // The RGB colour entries in the order of the file, those of groups among
    // them, each with its name.
    std::vector<Rgb8> colours;
    std::vector<std::u16string> names;  // one a colour, may be empty

    // What reading passed over (all 0 for a palette to write): colour entries
    // of the other models, the groups (a start block and an end block each),
    // and blocks of a type the format does not have.
    int cmyk = 0;
    int lab = 0;
    int grey = 0;
    int otherModels = 0;
    int groups = 0;
    int unknownBlocks = 0;
};

// The file's bytes: version 1.0 and one RGB colour entry a colour, its
// channels as float32 from 0 to 1 (channel / 255), of the colour type
// "normal" (a process colour), named by names (a name of at most 65,534
// units; none where names has no entry).
std::vector<uint8_t> EncodeAsePalette(const AsePalette& palette);

// Reads a file's bytes. Every RGB colour entry is a colour, inside a group
// or not, each value from 0 to 1 taken to the nearest of 0..255; entries
// of the other models, group blocks and blocks of another type are counted
// and passed over by their length. False with a one-line message for a file
// that is no version 1 swatch file, a block or value that breaks the format,
// a block count the file does not hold, or bytes after the last block.
bool DecodeAsePalette(const std::vector<uint8_t>& bytes, AsePalette& palette, std::string& message);

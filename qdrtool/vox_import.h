// vox_import.h -- making objects of a MagicaVoxel .vox file, one frame or
// every frame of an animation, as qdrtool import does; the verb and the
// fuzzer of the .vox reader call it.
//
// The colours are mapped once for the whole file, over the scenes of all its
// keyframes, so that every frame of an animation numbers its colours alike
// and has the same 25 colours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "objfile/object_file.h"

// The object made of one frame of a file, and what was done to its colours.
struct VoxImport {
    std::unique_ptr<ObjectFile> object;
    uint64_t voxels = 0;      // the voxels placed, each placement counted
    bool reduced = false;     // more than 25 colours were merged by Ward's method
    int distinct = 0;         // the colour indices the model uses (in all its frames)
    double largestError = 0;  // when reduced: the largest colour error, in 8-bit RGB
    int frames = 1;           // the file's frames, 0..frames - 1; 1 when it is not animated
};

// Far more than any model an object can hold takes; a larger file is refused
// before it is read.
constexpr size_t VOX_FILE_LIMIT = 128u << 20;

// Reads the .vox file `in` (at most VOX_FILE_LIMIT) and makes the object of its
// frame `frame` (0 or more; past the last frame its last keyframes hold): at
// most 32 x 32 x 28, a base padded to 8 x 8, colours mapped as the verb's help
// says; more than 25 colours need `reduce`. Throws InputError naming the file
// and the reason, one line; a frame of an animated file that cannot be made
// is named ("frame 3: ..."). Memory stays below twice the file's size plus
// 32 MB; nothing is written.
VoxImport ImportVox(const std::string& in, bool reduce, int frame = 0);

// The most frames ImportVoxFrames makes of one file.
constexpr int VOX_FRAME_FILE_LIMIT = 1000;

// How ImportVoxFrames made the frames' colours; frames is their count.
struct VoxFramesImport {
    bool reduced = false;
    int distinct = 0;
    double largestError = 0;
    int frames = 1;
};

// Makes every frame of `in`, 0..frames - 1, as ImportVox makes one, and
// calls take(first, last, object) for each keyframe in order: frames first to
// last are that object, a keyframe holding until the next. Throws InputError
// as ImportVox does, naming the first frame that cannot be made, and when the
// file has more than VOX_FRAME_FILE_LIMIT frames or its frames together place
// more than 64 million voxels; some frames may have been taken by then.
// Memory stays below twice the file's size plus 32 MB, besides what take keeps.
VoxFramesImport ImportVoxFrames(const std::string& in, bool reduce,
                                const std::function<void(int first, int last, const ObjectFile& object)>& take);

// The frames of `in` (1 or more), read as the import reads it. Throws
// InputError as ImportVox does when the file cannot be read.
int VoxFrameCount(const std::string& in);

// scene_draw_portable.cpp -- the scene renderer for any processor, in GCC's generic vectors (SSE2, NEON, ...).
#include <cstring>

#include "preview/scene_strips.h"

namespace scene_strips {

namespace {

using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words8 = uint16_t __attribute__((vector_size(16)));

Bytes16 Load16(const uint8_t* from) {
    Bytes16 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

void Store16(uint8_t* to, Bytes16 v) { std::memcpy(to, &v, sizeof v); }

// over where it is not 0, else under.
Bytes16 Over(Bytes16 under, Bytes16 over) { return (under & (Bytes16)(over == 0)) | over; }

// Byte b of vector v becomes byte v of vector b. Each pass interleaves the
// bytes of vector i with those of vector i + 8, which rotates the eight bits
// (vector, byte) of an element's place by one; four passes swap the halves.
void Transpose16(Bytes16 (&v)[BLOCK]) {
#pragma GCC unroll 4
    for (int pass = 0; pass < 4; ++pass) {
        Bytes16 t[BLOCK];
#pragma GCC unroll 8
        for (int i = 0; i < BLOCK / 2; ++i) {
            const Bytes16 a = v[i];
            const Bytes16 b = v[i + BLOCK / 2];
            t[2 * i] = __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
            t[2 * i + 1] = __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        }
#pragma GCC unroll 16
        for (int i = 0; i < BLOCK; ++i) v[i] = t[i];
    }
}

}  // namespace

void DrawPortable(const PreviewScene& scene, const CellWalk& walk, uint8_t* pixels) {
    BlendSpace space;
    uint8_t* const strips = space.Strips(scene);
    std::memset(strips, 0, STRIP_BYTES);

    // The strip offsets of all cells (StripOffset), by outer and inner index,
    // eight at a time in 16-bit lanes; then the cells by diagonals (Diagonal).
    // The lanes count modulo 65,536: a cell's p and q are 0..48 and 0..47
    // pixels, below 49 x 512 = 25,088 in fixed point, and the lanes past the
    // line's end are never read.
    const Words8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    const Words8 pLane = lane * static_cast<uint16_t>(walk.pInner);
    const Words8 qLane = lane * static_cast<uint16_t>(walk.qInner);
    uint16_t(&offsets)[MAX_BASE][MAX_BASE] = BlendSpace::Offsets(strips);
    for (int o = 0; o < walk.outerCount; ++o) {
        const int32_t p = walk.p + o * walk.pOuter;
        const int32_t q = walk.q + o * walk.qOuter;
        for (int i = 0; i < walk.innerCount; i += 8) {
            const Words8 top = (pLane + static_cast<uint16_t>(p + i * walk.pInner)) >> FRACTION_BITS;
            const Words8 column = (qLane + static_cast<uint16_t>(q + i * walk.qInner)) >> FRACTION_BITS;
            const Words8 start = column * STRIP_ROWS + top;
            std::memcpy(&offsets[o][i], &start, sizeof start);
        }
    }
    const int32_t cellStep = walk.cellOuter - walk.cellInner;
    for (int d = 0; d < DiagonalCount(walk); ++d) {
        const Diagonal diagonal = DiagonalOf(walk, d);
        const uint16_t* offset = &offsets[diagonal.outerFirst][d - diagonal.outerFirst];
        int32_t cell = walk.cell + diagonal.outerFirst * walk.cellOuter + (d - diagonal.outerFirst) * walk.cellInner;
        // Unrolled: a cell is a few instructions, and the loop's own took a
        // tenth of the time (measured).
#pragma GCC unroll 4
        for (int o = diagonal.outerFirst; o <= diagonal.outerLast; ++o, offset += MAX_BASE - 1, cell += cellStep) {
            assert(*offset == StripOffset(walk.p + o * walk.pOuter + (d - o) * walk.pInner,
                                          walk.q + o * walk.qOuter + (d - o) * walk.qInner));
            uint8_t* const strip = strips + *offset;
            const uint8_t* const voxels = scene.pixels[cell];
            Store16(strip, Over(Load16(strip), Load16(voxels)));
            Store16(strip + BLOCK, Over(Load16(strip + BLOCK), Load16(voxels + BLOCK)));
        }
    }

    for (int group = 0; group < STRIP_COLUMNS; group += BLOCK) {
        for (int block = 0; block < STRIP_ROWS; block += BLOCK) {
            Bytes16 v[BLOCK];
#pragma GCC unroll 16
            for (int j = 0; j < BLOCK; ++j) v[j] = Load16(strips + (group + j) * STRIP_ROWS + block);
            Transpose16(v);
#pragma GCC unroll 16
            for (int r = 0; r < BLOCK; ++r) {
                uint8_t* const row = pixels + (block + r) * ROW_LENGTH + STRIP_FIRST_COLUMN + group;
                Store16(row, Over(Load16(row), v[r]));
            }
        }
    }
}

}  // namespace scene_strips

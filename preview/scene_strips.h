// scene_strips.h -- what the scene renderers share: the column strips, the walk over the cells, the three draws.
//
// A cell's floors land in one screen column, floor k k rows below floor 0, so
// in a buffer that keeps each screen column's rows one after the other (the
// strips) a whole cell is one 32-byte write of its packed bytes, where the
// zero bytes (floors not drawn, and the padding) keep what is there. The cells
// are written back to front as the first renderer wrote them, later ones over
// earlier ones, and the strips are then turned into rows 16 x 16 bytes at a
// time and laid over the background copy where they are not 0. Used by
// preview_scene.cpp and the scene_draw_*.cpp files only.
#pragma once

#include <cassert>
#include <cstdint>

#include "preview/preview_layout.h"
#include "preview/scene_cells.h"
#include "preview/trig_tables.h"

namespace scene_strips {

constexpr int FRACTION_BITS = 9;
static_assert((1 << FRACTION_BITS) == TRIG_SCALE);

constexpr int ROW_LENGTH = PREVIEW_ROW_LENGTH;
constexpr int HEADER_BYTES = 4;  // two words before the pixels

// The strips hold screen columns 12..59 and rows 0..79, each column's rows
// consecutive: every pixel a frame can draw (rows 2..75, columns 12..58), and
// a cell's 32 bytes from its floor 0 (row 2..48) down fit in its column. The
// sizes are whole 16 x 16 blocks: three column groups, five row blocks.
constexpr int STRIP_FIRST_COLUMN = 12;
constexpr int STRIP_COLUMNS = 48;
constexpr int STRIP_ROWS = 80;
constexpr int STRIP_BYTES = STRIP_COLUMNS * STRIP_ROWS;
constexpr int BLOCK = 16;
static_assert(STRIP_COLUMNS % BLOCK == 0 && STRIP_ROWS % BLOCK == 0 && STRIP_BYTES % 64 == 0);
static_assert(SCENE_CELL_BYTES == 2 * BLOCK, "a cell is written as two 16-byte or one 32-byte piece");
// Laying a row block over the target touches rows 0..79, columns 12..59
// (with AVX-512 up to 75, its masked bytes unwritten): all inside the copied
// bytes.
static_assert(HEADER_BYTES + (STRIP_ROWS - 1) * ROW_LENGTH + STRIP_FIRST_COLUMN + 64 <= 2 * PREVIEW_COPY_WORDS);

// The cells of the drawn box in back-to-front order, as two nested loops
// (MakeWalk in preview_scene.cpp). p
// and q are the fixed-point row of a cell's floor 0 and its strip column,
// with the rounding half and the screen offsets added, so a shift gives each
// and neither goes negative.
struct CellWalk {
    int outerCount;
    int innerCount;
    int32_t p, q, cell;  // of the first cell
    int32_t pInner, qInner, cellInner;
    int32_t pOuter, qOuter, cellOuter;
};

// Only cells that share a screen column must keep the walk's order, and two
// cells of which one is ahead along x and the other ahead along y never do:
// they are |cos| + |sin| >= 512, a whole pixel, apart across the screen (the
// tables test checks this at every angle). So the renderers that read the
// strips back take the cells by the walk's other diagonals instead: diagonal
// d holds the cells of outer and inner index o and d - o, for d = 0, 1, ...
// Each cell still comes after every one behind it along both axes, and the
// cells of one diagonal never share a column, so a cell's nearest neighbours
// in its own column were written a whole diagonal before it, not just before,
// where reading them back would wait for the write.
struct Diagonal {
    int outerFirst;  // the cells of outer index outerFirst..outerLast
    int outerLast;
};

inline int DiagonalCount(const CellWalk& walk) { return walk.outerCount + walk.innerCount - 1; }

inline Diagonal DiagonalOf(const CellWalk& walk, int d) {
    return {d < walk.innerCount ? 0 : d - (walk.innerCount - 1), d < walk.outerCount ? d : walk.outerCount - 1};
}

// The strips and the table of the cells' strip offsets (outer index o, inner
// index i at o * MAX_BASE + i) of the renderers that blend, in one block of
// the stack placed a fixed distance past the scene's bytes modulo 4 KB.
// Where the strips fall against the scene in the low 12 address bits changed
// those renderers' time by up to a fifth (likely loads whose low address bits
// match an earlier store's, which wait for it); left to where the stack
// happens to start, the time changed from run to run. The distance is one of
// those measured best for both a full and a holed object.
struct BlendSpace {
    static constexpr int PAGE = 4096;
    static constexpr int DISTANCE = 2816;
    alignas(64) uint8_t bytes[PAGE + STRIP_BYTES + MAX_BASE * MAX_BASE * 2];

    uint8_t* Strips(const PreviewScene& scene) {
        const uintptr_t here = reinterpret_cast<uintptr_t>(bytes);
        const uintptr_t want = reinterpret_cast<uintptr_t>(scene.pixels) + DISTANCE;
        return bytes + ((want - here) % PAGE);
    }
    // Right after the strips.
    static uint16_t (&Offsets(uint8_t* strips))[MAX_BASE][MAX_BASE] {
        return *reinterpret_cast<uint16_t(*)[MAX_BASE][MAX_BASE]>(strips + STRIP_BYTES);
    }
};
static_assert(STRIP_BYTES % 64 == 0 && BlendSpace::DISTANCE % 64 == 0, "the strips and the table stay aligned");

// Where a cell's 32 bytes start in the strips.
inline int StripOffset(int32_t p, int32_t q) {
    const int top = p >> FRACTION_BITS;
    const int column = q >> FRACTION_BITS;
    assert(top >= 0 && top + SCENE_CELL_BYTES <= STRIP_ROWS && column >= 0 && column < STRIP_COLUMNS);
    return column * STRIP_ROWS + top;
}

// Each draws the scene's cells in the walk's order (AVX-512) or by its
// diagonals (the others) into zeroed strips and lays them over the 71 x 81
// pixels (header skipped) of a target that already holds the background copy.
// The frames are byte for byte the same.
//
// Plain C++ with GCC's generic vectors, for any processor.
void DrawPortable(const PreviewScene& scene, const CellWalk& walk, uint8_t* pixels);
// x86-64 with AVX2; call only where the processor has it.
void DrawAvx2(const PreviewScene& scene, const CellWalk& walk, uint8_t* pixels);
// x86-64 with AVX-512 F, BW and VL; call only where the processor has them.
void DrawAvx512(const PreviewScene& scene, const CellWalk& walk, uint8_t* pixels);

}  // namespace scene_strips

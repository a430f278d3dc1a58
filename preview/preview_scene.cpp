// preview_scene.cpp -- packs the object into a PreviewScene and draws frames from it through column strips.
//
// How a frame is drawn. A cell's floors land in one screen column, floor k
// k rows below floor 0, so in a buffer that keeps each screen column's rows
// one after the other (the strips) a whole cell is one 32-byte write of its
// packed bytes, where the zero bytes (floors not drawn, and the padding) keep
// what is there. The cells are written back to front as the first renderer wrote them,
// later ones over earlier ones, and the strips are then turned into rows 16 x
// 16 bytes at a time and laid over the background copy where they are not 0.
#include "preview/preview_scene.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "preview/preview_layout.h"
#include "preview/trig_tables.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define PREVIEW_SCENE_WIDE 1
#else
#define PREVIEW_SCENE_WIDE 0
#endif

namespace {

static_assert(FLOOR_COUNT == PREVIEW_LAYERS && FLOOR_COUNT <= SCENE_CELL_BYTES);
static_assert(SCENE_CELL_BYTES == 32, "a cell is written as two 16-byte or one 32-byte piece");

constexpr int FRACTION_BITS = 9;
constexpr int32_t HALF_PIXEL = 1 << (FRACTION_BITS - 1);
static_assert((1 << FRACTION_BITS) == TRIG_SCALE);

constexpr int ROW_LENGTH = PREVIEW_ROW_LENGTH;
constexpr int CENTRE_COLUMN = PREVIEW_ROW_LENGTH / 2;  // 35
constexpr int CENTRE_ROW = PREVIEW_VIEW_HEIGHT / 2;    // 52: ground row of the centre
constexpr int TOP_FLOOR_RISE = PREVIEW_LAYERS - 1;     // floor 0 is drawn 27 rows above the ground
constexpr int HEADER_BYTES = 4;                        // two words before the pixels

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
// Laying a row block over the target touches rows 0..79, columns 12..59
// (Wide: up to 75, its masked bytes unwritten): all inside the copied bytes.
static_assert(HEADER_BYTES + (STRIP_ROWS - 1) * ROW_LENGTH + STRIP_FIRST_COLUMN + 64 <= 2 * PREVIEW_COPY_WORDS);

// 0 in the packed bytes and the strips means "not drawn", so no drawn colour
// 1..127 may come out as palette entry 0.
static_assert(PREVIEW_COLOUR_OFFSET % 256 <= 128, "an offset of 129..255 would turn some colour into 0");

// Only 1..127, read as a signed byte, is drawn; 0 and 128..255 are empty.
bool IsDrawn(uint8_t byte) { return static_cast<int8_t>(byte) >= 1; }

// The cells of the drawn box in back-to-front order, as two nested loops. p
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

// How the two loops nest. The first renderer's run x outer, y inner, each the
// way the rows grow in the angle's quadrant. Only cells that share a screen
// column must keep their order, and two cells of which that order puts one
// ahead along x and the other ahead along y never do: they are |cos| + |sin|
// >= 512, a whole pixel, apart across the screen (the tables test checks this
// at every angle). So the loops may also nest the other way round, as long as
// each still runs its own way.
enum class Nesting {
    AsFirstRenderer,
    // The inner loop along the axis that moves faster across the screen, so
    // that a cell rarely reads back the bytes the one before it wrote.
    FasterAxisInner,
};

CellWalk MakeWalk(const PreviewScene& scene, int angle, Nesting nesting) {
    // The quadrants, boundaries in the earlier one:
    //   0..90: x up, y up      91..180: x up, y down
    //   181..270: x down, y down   271..359: x down, y up
    const bool xUp = angle <= 180;
    const bool yUp = angle <= 90 || angle > 270;
    const SceneSpan& xs = scene.drawnX;
    const SceneSpan& ys = scene.drawnY;
    const int firstX = xUp ? xs.first : xs.end - 1;
    const int firstY = yUp ? ys.first : ys.end - 1;
    const int stepX = xUp ? 1 : -1;
    const int stepY = yUp ? 1 : -1;

    const int32_t s = sinTable[angle];
    const int32_t c = cosTable[angle];
    // The centre is cell base div 2, as in the first renderer.
    const int32_t dx = firstX - scene.baseX / 2;
    const int32_t dy = firstY - scene.baseY / 2;
    const int32_t p = dx * s + dy * c + HALF_PIXEL + ((CENTRE_ROW - TOP_FLOOR_RISE) << FRACTION_BITS);
    const int32_t q = dx * c - dy * s + HALF_PIXEL + ((CENTRE_COLUMN - STRIP_FIRST_COLUMN) << FRACTION_BITS);
    const int32_t cell = firstY * MAX_BASE + firstX;
    const int32_t pStepX = stepX * s, qStepX = stepX * c, cellStepX = stepX;
    const int32_t pStepY = stepY * c, qStepY = -stepY * s, cellStepY = stepY * MAX_BASE;
    const int countX = xs.end - xs.first;
    const int countY = ys.end - ys.first;

    if (nesting == Nesting::FasterAxisInner && std::abs(c) >= std::abs(s)) {
        return {countY, countX, p, q, cell, pStepX, qStepX, cellStepX, pStepY, qStepY, cellStepY};
    }
    return {countX, countY, p, q, cell, pStepY, qStepY, cellStepY, pStepX, qStepX, cellStepX};
}

// Where a cell's 32 bytes start in the strips.
int StripOffset(int32_t p, int32_t q) {
    const int top = p >> FRACTION_BITS;
    const int column = q >> FRACTION_BITS;
    assert(top >= 0 && top + SCENE_CELL_BYTES <= STRIP_ROWS && column >= 0 && column < STRIP_COLUMNS);
    return column * STRIP_ROWS + top;
}

// ---- Portable: GCC's generic vectors (SSE2 on x86-64, NEON on arm64).

using Bytes16 = uint8_t __attribute__((vector_size(16)));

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

void DrawPortable(const PreviewScene& scene, const CellWalk walk, uint8_t* pixels) {
    alignas(64) uint8_t strips[STRIP_BYTES] = {};
    int32_t outerP = walk.p, outerQ = walk.q, outerCell = walk.cell;
    for (int o = 0; o < walk.outerCount; ++o) {
        int32_t p = outerP, q = outerQ, cell = outerCell;
        for (int i = 0; i < walk.innerCount; ++i) {
            uint8_t* const strip = strips + StripOffset(p, q);
            const uint8_t* const voxels = scene.pixels[cell];
            Store16(strip, Over(Load16(strip), Load16(voxels)));
            Store16(strip + BLOCK, Over(Load16(strip + BLOCK), Load16(voxels + BLOCK)));
            p += walk.pInner;
            q += walk.qInner;
            cell += walk.cellInner;
        }
        outerP += walk.pOuter;
        outerQ += walk.qOuter;
        outerCell += walk.cellOuter;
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

// ---- Wide: AVX-512 masked stores, which write only the non-zero bytes
// without reading the strips back, and 64-byte registers.

#if PREVIEW_SCENE_WIDE

#define WIDE_TARGET [[gnu::target("avx512f,avx512bw,avx512vl")]]

// Transpose16 in each 128-bit lane of 16 registers.
WIDE_TARGET inline void TransposeLanes(__m512i (&v)[BLOCK]) {
#pragma GCC unroll 4
    for (int pass = 0; pass < 4; ++pass) {
        __m512i t[BLOCK];
#pragma GCC unroll 8
        for (int i = 0; i < BLOCK / 2; ++i) {
            t[2 * i] = _mm512_unpacklo_epi8(v[i], v[i + BLOCK / 2]);
            t[2 * i + 1] = _mm512_unpackhi_epi8(v[i], v[i + BLOCK / 2]);
        }
#pragma GCC unroll 16
        for (int i = 0; i < BLOCK; ++i) v[i] = t[i];
    }
}

WIDE_TARGET void DrawWide(const PreviewScene& scene, const CellWalk walk, uint8_t* pixels) {
    alignas(64) uint8_t strips[STRIP_BYTES];
    for (int i = 0; i < STRIP_BYTES; i += 64) _mm512_store_si512(strips + i, _mm512_setzero_si512());

    // The strip offsets of a line's cells, 16 at a time (StripOffset). The
    // masked shifts because GCC 12 warns about the unmasked ones' undefined
    // operand.
    constexpr __mmask16 ALL = 0xFFFF;
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i pLane = _mm512_mullo_epi32(lane, _mm512_set1_epi32(walk.pInner));
    const __m512i qLane = _mm512_mullo_epi32(lane, _mm512_set1_epi32(walk.qInner));
    alignas(64) int32_t offsets[MAX_BASE];
    int32_t outerP = walk.p, outerQ = walk.q, outerCell = walk.cell;
    for (int o = 0; o < walk.outerCount; ++o) {
        for (int i = 0; i < walk.innerCount; i += 16) {
            const __m512i p = _mm512_add_epi32(pLane, _mm512_set1_epi32(outerP + i * walk.pInner));
            const __m512i q = _mm512_add_epi32(qLane, _mm512_set1_epi32(outerQ + i * walk.qInner));
            const __m512i top = _mm512_maskz_srai_epi32(ALL, p, FRACTION_BITS);
            const __m512i column = _mm512_maskz_srai_epi32(ALL, q, FRACTION_BITS);
            const __m512i start = _mm512_mullo_epi32(column, _mm512_set1_epi32(STRIP_ROWS));
            _mm512_store_si512(offsets + i, _mm512_add_epi32(start, top));
        }
        const uint8_t(*cell)[SCENE_CELL_BYTES] = scene.pixels + outerCell;
        for (int i = 0; i < walk.innerCount; ++i, cell += walk.cellInner) {
            assert(offsets[i] == StripOffset(outerP + i * walk.pInner, outerQ + i * walk.qInner));
            const __m256i voxels = _mm256_load_si256(reinterpret_cast<const __m256i*>(*cell));
            _mm256_mask_storeu_epi8(strips + offsets[i], _mm256_test_epi8_mask(voxels, voxels), voxels);
        }
        outerP += walk.pOuter;
        outerQ += walk.qOuter;
        outerCell += walk.cellOuter;
    }

    // A row block of all three column groups at once, one group to a lane;
    // lane 3 is left undefined and never stored.
    constexpr __mmask64 THREE_GROUPS = (__mmask64{1} << 48) - 1;
    for (int block = 0; block < STRIP_ROWS; block += BLOCK) {
        __m512i v[BLOCK];
#pragma GCC unroll 16
        for (int j = 0; j < BLOCK; ++j) {
            const uint8_t* const rows = strips + j * STRIP_ROWS + block;
            __m512i lanes = _mm512_castsi128_si512(_mm_load_si128(reinterpret_cast<const __m128i*>(rows)));
            lanes = _mm512_inserti32x4(lanes,
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(rows + BLOCK * STRIP_ROWS)), 1);
            lanes = _mm512_inserti32x4(
                lanes, _mm_load_si128(reinterpret_cast<const __m128i*>(rows + 2 * BLOCK * STRIP_ROWS)), 2);
            v[j] = lanes;
        }
        TransposeLanes(v);
#pragma GCC unroll 16
        for (int r = 0; r < BLOCK; ++r) {
            const __mmask64 drawn = _mm512_mask_test_epi8_mask(THREE_GROUPS, v[r], v[r]);
            _mm512_mask_storeu_epi8(pixels + (block + r) * ROW_LENGTH + STRIP_FIRST_COLUMN, drawn, v[r]);
        }
    }
}

bool WideAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
    }();
    return available;
}

#else

bool WideAvailable() { return false; }

#endif

}  // namespace

void PackPreviewScene(int baseX, int baseY, const int16_t (&cells)[CELL_STORE][CELL_STORE][FLOOR_COUNT],
                      PreviewScene& scene) {
    std::memset(scene.pixels, 0, sizeof scene.pixels);
    scene.drawnX = {0, 0};
    scene.drawnY = {0, 0};
    if (baseX < 1 || baseX > MAX_BASE || baseY < 1 || baseY > MAX_BASE) {
        scene.baseX = 0;
        scene.baseY = 0;
        return;
    }
    scene.baseX = baseX;
    scene.baseY = baseY;
    SceneSpan xs = {MAX_BASE, 0};
    SceneSpan ys = {MAX_BASE, 0};
    for (int x = 0; x < baseX; ++x) {
        for (int y = 0; y < baseY; ++y) {
            uint8_t* const voxels = scene.pixels[y * MAX_BASE + x];
            bool any = false;
            for (int floor = 0; floor < FLOOR_COUNT; ++floor) {
                const uint8_t value = static_cast<uint8_t>(cells[x][y][floor] & 0xFF);
                if (!IsDrawn(value)) continue;
                voxels[floor] = static_cast<uint8_t>(value + PREVIEW_COLOUR_OFFSET);
                any = true;
            }
            if (!any) continue;
            xs = {std::min(xs.first, x), std::max(xs.end, x + 1)};
            ys = {std::min(ys.first, y), std::max(ys.end, y + 1)};
        }
    }
    if (xs.end > 0) {
        scene.drawnX = xs;
        scene.drawnY = ys;
    }
}

bool SceneRendererAvailable(SceneRenderer renderer) { return renderer == SceneRenderer::Portable || WideAvailable(); }

void RenderPreviewSceneWith(SceneRenderer renderer, const PreviewScene& scene, int angle, const uint8_t* background,
                            uint8_t* target) {
    assert(angle >= 0 && angle < TRIG_TABLE_ENTRIES);
    assert(SceneRendererAvailable(renderer));
    std::memcpy(target, background, 2u * PREVIEW_COPY_WORDS);
    if (scene.drawnX.first == scene.drawnX.end) return;
    uint8_t* const pixels = target + HEADER_BYTES;
#if PREVIEW_SCENE_WIDE
    if (renderer == SceneRenderer::Wide) {
        // Its masked stores never read the strips, and consecutive writes to
        // one column measured faster than writes spread over the columns.
        DrawWide(scene, MakeWalk(scene, angle, Nesting::AsFirstRenderer), pixels);
        return;
    }
#else
    (void)renderer;  // only the portable one is built here
#endif
    DrawPortable(scene, MakeWalk(scene, angle, Nesting::FasterAxisInner), pixels);
}

void RenderPreviewScene(const PreviewScene& scene, int angle, const uint8_t* background, uint8_t* target) {
    RenderPreviewSceneWith(WideAvailable() ? SceneRenderer::Wide : SceneRenderer::Portable, scene, angle, background,
                           target);
}

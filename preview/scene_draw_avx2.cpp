// scene_draw_avx2.cpp -- the scene renderer for x86-64 with AVX2.
//
// As the portable renderer, with 32-byte registers: a blended cell is one
// read and one write, and a row block's first two column groups are turned
// together, one to a 128-bit lane. Built with the instructions enabled per
// function, so the rest of the program runs on any x86-64;
// RenderPreviewSceneWith calls it only where the processor has them. Other
// processors build nothing of it.
#if defined(__x86_64__)

#include <immintrin.h>

#include "preview/scene_strips.h"

namespace scene_strips {

namespace {

#define AVX2_TARGET [[gnu::target("avx2")]]

// The portable renderer's 16 x 16 byte transposition, in each 128-bit lane.
template <typename Vector, Vector (*Low)(Vector, Vector), Vector (*High)(Vector, Vector)>
AVX2_TARGET inline void TransposeLanes(Vector (&v)[BLOCK]) {
#pragma GCC unroll 4
    for (int pass = 0; pass < 4; ++pass) {
        Vector t[BLOCK];
#pragma GCC unroll 8
        for (int i = 0; i < BLOCK / 2; ++i) {
            t[2 * i] = Low(v[i], v[i + BLOCK / 2]);
            t[2 * i + 1] = High(v[i], v[i + BLOCK / 2]);
        }
#pragma GCC unroll 16
        for (int i = 0; i < BLOCK; ++i) v[i] = t[i];
    }
}

AVX2_TARGET inline __m128i Low128(__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); }
AVX2_TARGET inline __m128i High128(__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); }
AVX2_TARGET inline __m256i Low256(__m256i a, __m256i b) { return _mm256_unpacklo_epi8(a, b); }
AVX2_TARGET inline __m256i High256(__m256i a, __m256i b) { return _mm256_unpackhi_epi8(a, b); }

// over where it is not 0, else under.
AVX2_TARGET inline __m128i Over(__m128i under, __m128i over) {
    return _mm_blendv_epi8(over, under, _mm_cmpeq_epi8(over, _mm_setzero_si128()));
}
AVX2_TARGET inline __m256i Over(__m256i under, __m256i over) {
    return _mm256_blendv_epi8(over, under, _mm256_cmpeq_epi8(over, _mm256_setzero_si256()));
}

AVX2_TARGET inline __m128i Load16(const uint8_t* from) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}
AVX2_TARGET inline void Store16(uint8_t* to, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v); }
AVX2_TARGET inline __m256i Load32(const uint8_t* from) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}
AVX2_TARGET inline void Store32(uint8_t* to, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v); }

}  // namespace

AVX2_TARGET void DrawAvx2(const PreviewScene& scene, const CellWalk& walk, uint8_t* pixels) {
    BlendSpace space;
    uint8_t* const strips = space.Strips(scene);
    for (int i = 0; i < STRIP_BYTES; i += 32) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(strips + i), _mm256_setzero_si256());
    }

    // The strip offsets of all cells (StripOffset), by outer and inner index,
    // sixteen at a time in 16-bit lanes; then the cells by diagonals
    // (Diagonal). The lanes count modulo 65,536: a cell's p and q are 0..48
    // and 0..47 pixels, below 49 x 512 = 25,088 in fixed point, and the
    // lanes past the line's end are never read.
    const __m256i lane = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i pLane = _mm256_mullo_epi16(lane, _mm256_set1_epi16(static_cast<int16_t>(walk.pInner)));
    const __m256i qLane = _mm256_mullo_epi16(lane, _mm256_set1_epi16(static_cast<int16_t>(walk.qInner)));
    uint16_t(&offsets)[MAX_BASE][MAX_BASE] = BlendSpace::Offsets(strips);
    for (int o = 0; o < walk.outerCount; ++o) {
        const int32_t p = walk.p + o * walk.pOuter;
        const int32_t q = walk.q + o * walk.qOuter;
        for (int i = 0; i < walk.innerCount; i += 16) {
            const __m256i pFirst = _mm256_set1_epi16(static_cast<int16_t>(p + i * walk.pInner));
            const __m256i qFirst = _mm256_set1_epi16(static_cast<int16_t>(q + i * walk.qInner));
            const __m256i top = _mm256_srli_epi16(_mm256_add_epi16(pLane, pFirst), FRACTION_BITS);
            const __m256i column = _mm256_srli_epi16(_mm256_add_epi16(qLane, qFirst), FRACTION_BITS);
            const __m256i start = _mm256_mullo_epi16(column, _mm256_set1_epi16(STRIP_ROWS));
            _mm256_store_si256(reinterpret_cast<__m256i*>(&offsets[o][i]), _mm256_add_epi16(start, top));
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
            const __m256i voxels = _mm256_load_si256(reinterpret_cast<const __m256i*>(scene.pixels[cell]));
            Store32(strip, Over(Load32(strip), voxels));
        }
    }

    // A row block: groups 0 and 1 one to a lane, group 2 alone.
    for (int block = 0; block < STRIP_ROWS; block += BLOCK) {
        __m256i pair[BLOCK];
        __m128i third[BLOCK];
#pragma GCC unroll 16
        for (int j = 0; j < BLOCK; ++j) {
            const uint8_t* const rows = strips + j * STRIP_ROWS + block;
            pair[j] =
                _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(rows)), Load16(rows + BLOCK * STRIP_ROWS), 1);
            third[j] = Load16(rows + 2 * BLOCK * STRIP_ROWS);
        }
        TransposeLanes<__m256i, Low256, High256>(pair);
        TransposeLanes<__m128i, Low128, High128>(third);
#pragma GCC unroll 16
        for (int r = 0; r < BLOCK; ++r) {
            uint8_t* const row = pixels + (block + r) * ROW_LENGTH + STRIP_FIRST_COLUMN;
            Store32(row, Over(Load32(row), pair[r]));
            Store16(row + 2 * BLOCK, Over(Load16(row + 2 * BLOCK), third[r]));
        }
    }
}

}  // namespace scene_strips

#endif

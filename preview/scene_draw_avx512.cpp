// scene_draw_avx512.cpp -- the scene renderer for x86-64 with AVX-512 (F, BW and VL).
//
// Its masked stores write only the non-zero bytes of a cell without reading
// the strips back, and its 64-byte registers turn all three column groups of
// a row block at once.
//
// Built with the instructions enabled per function, so the rest of the
// program runs on any x86-64; RenderPreviewSceneWith calls it only where the
// processor has them. Other processors build nothing of it.
#if defined(__x86_64__)

#include <immintrin.h>

#include "preview/scene_strips.h"

namespace scene_strips {

namespace {

#define AVX512_TARGET [[gnu::target("avx512f,avx512bw,avx512vl")]]

// The portable renderer's 16 x 16 byte transposition in each 128-bit lane of
// 16 registers.
AVX512_TARGET inline void TransposeLanes(__m512i (&v)[BLOCK]) {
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

}  // namespace

AVX512_TARGET void DrawAvx512(const PreviewScene& scene, const CellWalk& walk, uint8_t* pixels) {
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

}  // namespace scene_strips

#endif

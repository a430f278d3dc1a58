// render_scene.h -- a renderer harness for the preview tests: exact-sized
// buffers for one base, a patterned background, and a guarded target.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "preview/trig_tables.h"
#include "tests/preview/reference_renderer.h"

// Everything the renderer reads and writes for one frame. The layer and flag
// buffers are exactly as large as the base needs, so a read past them is a
// heap overflow under the sanitizer build; the target carries guard bytes
// after the copied region, which the renderer must never touch.
struct RenderScene {
    static constexpr int IMAGE_BYTES = 2 * PREVIEW_COPY_WORDS;  // what a frame copies
    static constexpr int GUARD_BYTES = 256;
    static constexpr uint8_t GUARD = 0xA5;
    static constexpr uint8_t BACKGROUND = 3;  // never a drawn colour (those are 47..173)
    static constexpr int WIDTH = PREVIEW_ROW_LENGTH;
    static constexpr int HEIGHT = 81;

    int baseX;
    int baseY;
    int layerStride;
    std::vector<uint8_t> layers;
    std::vector<uint8_t> flags;
    std::vector<uint8_t> background;
    std::vector<uint8_t> target;
    PreviewParams params;
    // The start-up record points at a pair of stores; the scene's own exact
    // buffers replace them.
    static inline PreviewBuffers unusedBuffers;

    RenderScene(int sizeX, int sizeY)
        : baseX(sizeX),
          baseY(sizeY),
          layerStride((sizeX + 1) * (sizeY + 1)),
          layers(static_cast<size_t>(PREVIEW_LAYERS) * layerStride),
          flags(static_cast<size_t>(sizeX) * sizeY),
          background(IMAGE_BYTES, BACKGROUND),
          target(IMAGE_BYTES + GUARD_BYTES, GUARD) {
        BuildTrigTables();
        background[0] = WIDTH;  // header words, little-endian: 71 x 81
        background[1] = 0;
        background[2] = HEIGHT;
        background[3] = 0;
        params = StartupPreviewParams(background.data(), target.data(), unusedBuffers);
        params.layerBuffer = layers.data();
        params.columnFlags = flags.data();
        params.baseX = static_cast<int16_t>(sizeX);
        params.baseY = static_cast<int16_t>(sizeY);
    }

    // Sets voxel (x, y) on layer f and raises the column's flag.
    void Set(int x, int y, int f, uint8_t value) {
        layers[f * layerStride + y * baseX + x] = value;
        flags[y * baseX + x] = 1;
    }
    void FillAll(uint8_t value) {
        for (int x = 0; x < baseX; ++x)
            for (int y = 0; y < baseY; ++y)
                for (int f = 0; f < PREVIEW_LAYERS; ++f) Set(x, y, f, value);
    }

    void Render(int angle) {
        params.angle = static_cast<int16_t>(angle);
        PreviewRenderer(params);
    }

    uint8_t Pixel(int row, int column) const { return target[4 + row * WIDTH + column]; }
    bool Drawn(int row, int column) const { return Pixel(row, column) != BACKGROUND; }
    // The copied region equals the background: nothing was drawn.
    bool Untouched() const { return std::memcmp(target.data(), background.data(), IMAGE_BYTES) == 0; }
    bool GuardIntact() const {
        for (int i = IMAGE_BYTES; i < IMAGE_BYTES + GUARD_BYTES; ++i)
            if (target[i] != GUARD) return false;
        return true;
    }
};

// Tables of 360 equal entries, for projections chosen by the test.
struct FixedTables {
    int32_t sine[TRIG_TABLE_ENTRIES];
    int32_t cosine[TRIG_TABLE_ENTRIES];
    FixedTables(int32_t s, int32_t c) {
        for (int i = 0; i < TRIG_TABLE_ENTRIES; ++i) {
            sine[i] = s;
            cosine[i] = c;
        }
    }
    void Use(PreviewParams& params) const {
        params.sinTable = sine;
        params.cosTable = cosine;
    }
};

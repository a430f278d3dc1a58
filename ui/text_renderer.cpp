// text_renderer.cpp -- the font file, PrintText and TextRoutine.
#include "ui/text_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/mouse.h"
#include "ui/image_stores.h"

TextParams textParams = {};
uint8_t FontImage[FONT_IMAGE_BYTES] = {};

namespace {

char textBuffer[80];
TextWatcher textWatcher = nullptr;

}  // namespace

void LoadFont(const std::string& fallbackFolder) {
    // The current directory's font first, as always; an installed program
    // also finds the one it was installed with.
    FILE* file = std::fopen("QUADERNA.BFT", "rb");
    if (file == nullptr && !fallbackFolder.empty()) file = std::fopen((fallbackFolder + "QUADERNA.BFT").c_str(), "rb");
    if (file == nullptr) RaiseError(ERROR_FILE_NOT_FOUND);
    uint8_t header[FONT_LOAD_HEADER_BYTES];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) {
        std::fclose(file);
        RaiseError(ERROR_READ_PAST_END);
    }
    // The load header's last word counts the data bytes; more than the store
    // holds would overrun it, so such a file counts as damaged.
    const size_t count = header[5] | (header[6] << 8);
    if (count > sizeof FontImage) {
        std::fclose(file);
        RaiseError(ERROR_READ_PAST_END);
    }
    const size_t got = std::fread(FontImage, 1, count, file);
    std::fclose(file);
    if (got != count) RaiseError(ERROR_READ_PAST_END);
}

void InitTextParams() {
    textParams.backdropImage = &BackgroundImage;
    textParams.fontImage = FontImage;
    textParams.glyphWidth = FONT_GLYPH_WIDTH;
    textParams.glyphHeight = FONT_GLYPH_HEIGHT;
    textParams.textBuffer = textBuffer;
}

void SetTextBackdrop(ScreenImage& image) { textParams.backdropImage = &image; }

void SetTextWatcher(TextWatcher watcher) { textWatcher = watcher; }

void PrintText(int x, int y, const std::string& text, int colour) {
    if (textWatcher != nullptr) textWatcher(x, y, text, colour);
    // The buffer holds 80 characters with the end mark, so 79 are drawn at most.
    const size_t length = std::min<size_t>(text.size(), 79);
    std::memcpy(textBuffer, text.data(), length);
    textBuffer[length] = TEXT_END;
    textParams.textBuffer = textBuffer;
    textParams.textX = static_cast<int16_t>(x);
    textParams.textRow = static_cast<int16_t>(y + 1);
    textParams.textColour = static_cast<int16_t>(colour);
    ConsumeButtons();
    TextRoutine(textParams);
}

void TextRoutine(TextParams& params) {
    const int width = params.glyphWidth;
    const int height = params.glyphHeight;
    const int stride = FONT_CELLS_PER_BAND * width + 1;  // 105 bytes a font row
    const int bandSize = height * stride;
    // Positions count from 1, so the first cell starts at column x - 1.
    const long rowOffset = static_cast<long>(SCREEN_WIDTH) * (params.textRow - 1);
    uint8_t* screen = Framebuffer();
    const ScreenImage& backdrop = *params.backdropImage;
    const uint8_t colour = static_cast<uint8_t>(params.textColour & 0xFF);
    for (int k = 0; k < 80 && params.textBuffer[k] != TEXT_END; ++k) {
        int band, cell;
        if (!FontCellOf(static_cast<uint8_t>(params.textBuffer[k]), band, cell)) continue;
        const int glyph = 4 + band * bandSize + cell * width;
        const long start = rowOffset + (params.textX - 1) + static_cast<long>(k) * width;
        for (int r = 0; r < height; ++r) {
            for (int col = 0; col < width; ++col) {
                const long q = start + SCREEN_WIDTH * r + col;
                // The routine works on byte offsets alone; an offset off the
                // framebuffer or past the backdrop is dropped, not written.
                if (q < 0 || q >= SCREEN_BYTES) continue;
                const int fontIndex = glyph + r * stride + col;
                const uint8_t v = fontIndex < FONT_IMAGE_BYTES ? params.fontImage[fontIndex] : 0;
                if (v >= 1 && v <= 127) {
                    screen[q] = colour;
                } else if (backdrop.bytes != nullptr && 4 + q < backdrop.capacity) {
                    screen[q] = backdrop.bytes[4 + q];
                }
            }
        }
    }
}

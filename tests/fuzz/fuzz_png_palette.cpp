// fuzz_png_palette.cpp -- libFuzzer target for the PNG palette reader that
// palette --apply uses, libpng underneath: any bytes are an image of at most
// 25 opaque colours, which the writer writes as a strip that the reader
// then reads back the same, or a refusal of one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/png_palette.h"

namespace {

constexpr size_t LIMIT = 25;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    PngPalette palette;
    std::string message;
    if (!DecodePngPalette(bytes, LIMIT, palette, message)) {
        Check(!message.empty() && message.find('\n') == std::string::npos);
        Check(palette.colours.empty());
        return 0;
    }
    Check(palette.colours.size() <= LIMIT);
    if (palette.colours.empty()) return 0;
    std::vector<uint8_t> strip;
    Check(EncodePngPalette(palette.colours, strip, message));
    PngPalette again;
    Check(DecodePngPalette(strip, LIMIT, again, message));
    Check(again.strip && again.partlyOpaque == 0 && again.colours == palette.colours);
    return 0;
}

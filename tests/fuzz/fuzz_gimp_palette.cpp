// fuzz_gimp_palette.cpp -- libFuzzer target for the GIMP palette reader that
// palette --apply uses: any text is a palette, which its writer writes and
// the reader then reads back the same, or a refusal naming its line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/gimp_palette.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Same(const GimpPalette& a, const GimpPalette& b) {
    if (a.name != b.name || a.columns != b.columns || a.names != b.names || a.colours.size() != b.colours.size() ||
        a.rgba != b.rgba || a.alphas != b.alphas)
        return false;
    for (size_t i = 0; i < a.colours.size(); ++i)
        if (!(a.colours[i] == b.colours[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GimpPalette palette;
    std::string message;
    if (!DecodeGimpPalette(text, palette, message)) {
        Check(message.rfind("line ", 0) == 0 && message.find('\n') == std::string::npos);
        return 0;
    }
    Check(palette.colours.size() == palette.names.size());
    Check(palette.alphas.size() == (palette.rgba ? palette.colours.size() : 0));
    Check(palette.columns >= 0 && palette.columns <= 255);
    // Names that hold no line break come back as they were read.
    bool plain = palette.name.find_first_of("\r\n") == std::string::npos;
    for (const std::string& name : palette.names) plain = plain && name.find_first_of("\r\n") == std::string::npos;
    if (!plain) return 0;
    GimpPalette again;
    Check(DecodeGimpPalette(EncodeGimpPalette(palette), again, message));
    Check(Same(palette, again));
    return 0;
}

// fuzz_jasc_palette.cpp -- libFuzzer target for the JASC-PAL reader that
// palette --apply uses: any text is a palette of as many colours as it
// announces, which its writer writes and the reader then reads back the
// same, or a refusal naming its line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/jasc_palette.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Rgb8> colours;
    std::string message;
    if (!DecodeJascPalette(text, colours, message)) {
        Check(message.rfind("line ", 0) == 0 && message.find('\n') == std::string::npos);
        Check(colours.empty());
        return 0;
    }
    // Every colour takes a line of at least five characters.
    Check(colours.size() <= 65535 && colours.size() <= size / 5);
    std::vector<Rgb8> again;
    Check(DecodeJascPalette(EncodeJascPalette(colours), again, message));
    Check(again == colours);
    return 0;
}

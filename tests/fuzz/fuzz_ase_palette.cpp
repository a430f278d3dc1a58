// fuzz_ase_palette.cpp -- libFuzzer target for the Adobe Swatch Exchange
// reader that palette --apply uses: any bytes are a palette, whose RGB
// colours and names its writer writes and the reader then reads back the
// same (with nothing left to skip), or a refusal of one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/ase_palette.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    AsePalette palette;
    std::string message;
    if (!DecodeAsePalette(bytes, palette, message)) {
        Check(!message.empty() && message.find('\n') == std::string::npos);
        Check(palette.colours.empty() && palette.names.empty());
        return 0;
    }
    Check(palette.colours.size() == palette.names.size());
    const int skipped =
        palette.cmyk + palette.lab + palette.grey + palette.otherModels + palette.groups + palette.unknownBlocks;
    Check(skipped >= 0 && palette.colours.size() + static_cast<size_t>(skipped) <= (size - 12) / 6);
    AsePalette again;
    Check(DecodeAsePalette(EncodeAsePalette(palette), again, message));
    Check(again.colours == palette.colours && again.names == palette.names);
    Check(again.cmyk + again.lab + again.grey + again.otherModels + again.groups + again.unknownBlocks == 0);
    return 0;
}

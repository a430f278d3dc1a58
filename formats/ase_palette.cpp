// ase_palette.cpp -- writing and strictly reading Adobe Swatch Exchange
// palettes.
#include "formats/ase_palette.h"

#include <bit>
#include <cmath>

namespace {

// Turns a palette into swatch exchange bytes and back. EncodeAsePalette appends a 12-byte head and
// one block a colour through the big-endian Put helpers. DecodeAsePalette checks the head, then
// walks the blocks by their stated lengths, so a block it has no use for is counted or ignored and
// stepped over. The Get helpers check no bounds, so the decoder must test the remaining bytes
// before it calls them. A failure at any point gives an empty palette and a message.
constexpr uint16_t COLOUR_ENTRY = 0x0001;
constexpr uint16_t GROUP_START = 0xC001;
constexpr uint16_t GROUP_END = 0xC002;
constexpr uint16_t NORMAL_COLOUR = 2;  // the colour type: 0 global, 1 spot, 2 normal

// The head: "ASEF", the version's two numbers, the block count.
constexpr size_t HEAD_BYTES = 12;
// A block's type and length.
constexpr size_t BLOCK_HEAD_BYTES = 6;

// Big-endian numbers appended to bytes.
void Put16(std::vector<uint8_t>& bytes, uint32_t value) {
    // The casts keep eight bits each, so bits above the low 16 are dropped; 0xC001 becomes C0,
    // then 01.
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}
void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    Put16(bytes, value >> 16);
    Put16(bytes, value & 0xFFFF);
}

// Big-endian numbers read at an offset the caller has checked.
uint32_t Get16(const std::vector<uint8_t>& bytes, size_t at) { return uint32_t{bytes[at]} << 8 | bytes[at + 1]; }
// Get16 returns 32 unsigned bits, so the shift by 16 loses nothing and meets no sign bit.
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) { return Get16(bytes, at) << 16 | Get16(bytes, at + 2); }

// Aseprite's own sprite files (.ase too) carry 0xA5E0, little-endian, at
// byte 4.
bool IsAsepriteSprite(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 6 && bytes[4] == 0xE0 && bytes[5] == 0xA5;
}

// The model's four characters without regard to case ("Gray", "RGB ").
std::string Model(const std::vector<uint8_t>& bytes, size_t at) {
    std::string model;
    for (size_t i = 0; i < 4; ++i) {
        const char c = static_cast<char>(bytes[at + i]);
        // Folds ASCII letters only and keeps the padding: "Lab " becomes "LAB ", so comparisons
        // must include the trailing space.
        model += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return model;
}

}  // namespace

std::vector<uint8_t> EncodeAsePalette(const AsePalette& palette) {
    std::vector<uint8_t> bytes = {'A', 'S', 'E', 'F'};
    Put16(bytes, 1);
    Put16(bytes, 0);
    Put32(bytes, static_cast<uint32_t>(palette.colours.size()));
    for (size_t i = 0; i < palette.colours.size(); ++i) {
        // names may be shorter than colours; a colour without an entry gets an empty name, stored
        // as a lone 0 unit.
        const std::u16string name = i < palette.names.size() ? palette.names[i] : std::u16string();
        const Rgb8& colour = palette.colours[i];
        // The length written next leaves out the block's own six head bytes. For the name "Red" it
        // is 2 + 8 + 4 + 12 + 2 = 28.
        Put16(bytes, COLOUR_ENTRY);
        // The name's units and its ending 0, the model, three values, the type.
        Put32(bytes, static_cast<uint32_t>(2 + 2 * (name.size() + 1) + 4 + 3 * 4 + 2));
        // The closing 0 is counted, hence the limit of 65,534 units: one more would wrap this
        // 16-bit count to 0.
        Put16(bytes, static_cast<uint32_t>(name.size() + 1));
        for (char16_t unit : name) Put16(bytes, unit);
        Put16(bytes, 0);
        for (char c : std::string("RGB ")) bytes.push_back(static_cast<uint8_t>(c));
        // The float's bit pattern is sent as an integer to get big-endian order; channel 255 is
        // 1.0f, written 3F 80 00 00.
        for (uint8_t channel : {colour.red, colour.green, colour.blue})
            Put32(bytes, std::bit_cast<uint32_t>(static_cast<float>(channel) / 255.0f));
        Put16(bytes, NORMAL_COLOUR);
    }
    return bytes;
}

bool DecodeAsePalette(const std::vector<uint8_t>& bytes, AsePalette& palette, std::string& message) {
    palette = AsePalette{};
    // Drops the colours collected so far, so a caller never receives half a palette, and returns
    // false so that a check can end with return fail(...).
    auto fail = [&](const std::string& why) {
        palette = AsePalette{};
        message = why;
        return false;
    };
    if (bytes.size() < 4 || bytes[0] != 'A' || bytes[1] != 'S' || bytes[2] != 'E' || bytes[3] != 'F') {
        if (IsAsepriteSprite(bytes))
            return fail("an Aseprite sprite, not an Adobe Swatch Exchange palette (which begins with \"ASEF\")");
        return fail("an Adobe Swatch Exchange palette begins with \"ASEF\"");
    }
    if (bytes.size() < HEAD_BYTES) return fail("the file ends inside its head");
    const uint32_t major = Get16(bytes, 4), minor = Get16(bytes, 6);
    if (major != 1)
        return fail("version " + std::to_string(major) + "." + std::to_string(minor) + ": only version 1 is read");
    const uint32_t count = Get32(bytes, 8);
    // Each block takes at least six bytes, so a 30-byte file can hold (30 - 12) / 6 = 3 at most.
    // Dividing avoids the overflow that multiplying a huge count could cause.
    if (count > (bytes.size() - HEAD_BYTES) / BLOCK_HEAD_BYTES)
        return fail("the file is too short for the " + std::to_string(count) + " blocks it announces");

    size_t at = HEAD_BYTES;
    for (uint32_t k = 1; k <= count; ++k) {
        // Kept for the messages, because at moves to the next block before the contents are
        // examined.
        const size_t blockAt = at;
        auto failHere = [&](const std::string& why) {
            return fail("block " + std::to_string(k) + " (at byte " + std::to_string(blockAt) + "): " + why);
        };
        if (bytes.size() - at < BLOCK_HEAD_BYTES)
            return fail("the file ends after " + std::to_string(k - 1) + " of the " + std::to_string(count) +
                        " blocks it announces");
        const uint32_t type = Get16(bytes, at), length = Get32(bytes, at + 2);
        const size_t start = at + BLOCK_HEAD_BYTES;
        // Compared with the bytes left, not as start + length, so that a huge length cannot wrap
        // round and pass.
        if (length > bytes.size() - start) return failHere("its length runs past the end of the file");
        const size_t end = start + length;
        // Set before the type is looked at, so every continue below lands on the next block.
        at = end;
        if (type == GROUP_START) {
            ++palette.groups;
            continue;
        }
        if (type == GROUP_END) continue;
        if (type != COLOUR_ENTRY) {
            ++palette.unknownBlocks;
            continue;
        }
        // A colour entry: the name's length in units, its ending 0 counted.
        if (length < 2) return failHere("a colour entry too short for its name");
        const size_t units = Get16(bytes, start);
        if (2 * units > end - start - 2) return failHere("the name runs past the end of its block");
        std::u16string name;
        for (size_t u = 0; u < units; ++u) name += static_cast<char16_t>(Get16(bytes, start + 2 + 2 * u));
        // A count of 0 is taken as an empty name without a terminator; otherwise the last unit
        // must be 0 and is removed.
        if (units > 0) {
            if (name.back() != 0) return failHere("the name is not ended by a 0");
            name.pop_back();
        }
        size_t p = start + 2 + 2 * units;
        if (end - p < 4) return failHere("a colour entry without its colour model");
        const std::string model = Model(bytes, p);
        p += 4;
        size_t values = 0;
        if (model == "RGB ")
            values = 3;
        else if (model == "CMYK")
            values = 4;
        else if (model == "LAB ")
            values = 3;
        else if (model == "GRAY")
            values = 1;
        // The size of an unknown model's values is not known either, so such an entry is counted
        // without checking the rest of it.
        if (values == 0) {
            ++palette.otherModels;
            continue;
        }
        // A lower bound: RGB needs 14 bytes here, CMYK 18 and grey 6. Extra bytes are tolerated,
        // as at already points past the block.
        if (end - p < 4 * values + 2) return failHere("a colour entry too short for its values and type");
        if (model == "CMYK") ++palette.cmyk;
        if (model == "LAB ") ++palette.lab;
        if (model == "GRAY") ++palette.grey;
        if (model != "RGB ") continue;
        uint8_t channels[3] = {};
        for (size_t c = 0; c < 3; ++c) {
            const float value = std::bit_cast<float>(Get32(bytes, p + 4 * c));
            // Written as a negation so that NaN, which fails both comparisons, is refused as well.
            if (!(value >= 0.0f && value <= 1.0f)) return failHere("an RGB value out of 0..1");
            // Rounds to nearest, halves upward: 0.5 gives 127.5 and so 128. Truncating could turn
            // a written channel into the one below it.
            channels[c] = static_cast<uint8_t>(std::lround(static_cast<double>(value) * 255.0));
        }
        // Colour and name are added together, after the last check, which keeps the two vectors in
        // step.
        palette.colours.push_back(Rgb8{channels[0], channels[1], channels[2]});
        palette.names.push_back(std::move(name));
    }
    if (at != bytes.size())
        return fail(std::to_string(bytes.size() - at) + (bytes.size() - at == 1 ? " byte follows" : " bytes follow") +
                    " the last of the " + std::to_string(count) + " blocks the file announces");
    return true;
}

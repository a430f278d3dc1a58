// object_format.cpp -- the .3MP checks, decoding and encoding.
#include "objfile/object_format.h"

#include <vector>

#include "common/byte_io.h"
#include "objfile/file_access.h"

namespace {

// The three checks on a header and the file's length. They all run, and the
// header bytes are kept even when the file fails: the load dialog shows an
// empty object of the read size afterwards, as the old editor did.
bool PassesChecks(const ByteReader& header, uint64_t length, int16_t& baseX, int16_t& baseY) {
    bool valid = true;
    baseX = ByteAt(header, 0);
    if (baseX > MAX_BASE) valid = false;
    baseY = ByteAt(header, 1);
    if (baseY > MAX_BASE) valid = false;
    if (length != ObjectFileLength(baseX, baseY)) valid = false;
    return valid;
}

uint8_t ReduceChannel(uint8_t value) { return value > CHANNEL_MAX ? CHANNEL_MAX : value; }

}  // namespace

ReadResult DecodeObjectBytes(const uint8_t* data, size_t size, int16_t& baseX, int16_t& baseY, const CellPut& cellPut,
                             const ColourPut& colourPut, const ColumnDone& columnDone) {
    ByteReader reader = MakeByteReader(data, size);
    if (!PassesChecks(reader, size, baseX, baseY)) return ReadResult::NotObjectFile;
    // The length check guarantees every byte below is there.
    reader.position = 2;
    for (int x = 0; x <= baseX; ++x) {
        for (int y = 0; y <= baseY; ++y) {
            for (int z = 0; z < FLOOR_COUNT; ++z) {
                const uint8_t value = ReadByte(reader);
                if (cellPut) cellPut(x, y, z, value);
            }
        }
        if (columnDone) columnDone(x + 1);
    }
    for (int k = 1; k <= COLOUR_COUNT; ++k) {
        // Converted files may carry 8-bit channels; the display has 6 bits.
        const uint8_t blue = ReduceChannel(ReadByte(reader));
        const uint8_t green = ReduceChannel(ReadByte(reader));
        const uint8_t red = ReduceChannel(ReadByte(reader));
        if (colourPut) colourPut(k, blue, green, red);
    }
    return ReadResult::Loaded;
}

ReadOutcome CheckObjectFile(const std::string& path, int16_t& baseX, int16_t& baseY) {
    ReadOutcome outcome;
    std::vector<uint8_t> header;
    uint64_t length = 0;
    if (!ReadFileStart(path, 2, header, length, outcome.message)) return outcome;
    const ByteReader reader = MakeByteReader(header.data(), header.size());
    outcome.result = PassesChecks(reader, length, baseX, baseY) ? ReadResult::Loaded : ReadResult::NotObjectFile;
    return outcome;
}

ReadOutcome ReadObjectFile(const std::string& path, int16_t& baseX, int16_t& baseY, const CellPut& cellPut,
                           const ColourPut& colourPut, const ColumnDone& columnDone) {
    ReadOutcome outcome;
    std::vector<uint8_t> bytes;
    uint64_t length = 0;
    // No valid file is longer than 32 x 32; a longer one is only looked at for
    // its header and fails the length check.
    if (!ReadFileStart(path, OBJECT_FILE_MAX_LENGTH, bytes, length, outcome.message)) return outcome;
    if (length != bytes.size()) {
        const ByteReader reader = MakeByteReader(bytes.data(), bytes.size());
        PassesChecks(reader, length, baseX, baseY);
        outcome.result = ReadResult::NotObjectFile;
        return outcome;
    }
    outcome.result = DecodeObjectBytes(bytes.data(), bytes.size(), baseX, baseY, cellPut, colourPut, columnDone);
    return outcome;
}

std::vector<uint8_t> EncodeObjectBytes(int baseX, int baseY, const CellAt& cellAt, const ColourAt& colourAt,
                                       const ColumnDone& columnDone) {
    ByteWriter writer;
    writer.bytes.reserve(ObjectFileLength(baseX, baseY));
    WriteByte(writer, static_cast<uint8_t>(baseX));
    WriteByte(writer, static_cast<uint8_t>(baseY));
    for (int x = 0; x <= baseX; ++x) {
        for (int y = 0; y <= baseY; ++y) {
            for (int z = 0; z < FLOOR_COUNT; ++z) WriteByte(writer, cellAt ? cellAt(x, y, z) : 0);
        }
        if (columnDone) columnDone(x + 1);
    }
    for (int k = 1; k <= COLOUR_COUNT; ++k) {
        const Colour colour = colourAt ? colourAt(k) : Colour{0, 0, 0};
        WriteByte(writer, colour.blue);
        WriteByte(writer, colour.green);
        WriteByte(writer, colour.red);
    }
    return writer.bytes;
}

WriteOutcome WriteObjectFile(const std::string& path, int baseX, int baseY, const CellAt& cellAt,
                             const ColourAt& colourAt, const ColumnDone& columnDone) {
    WriteOutcome outcome;
    if (baseX < 0 || baseX > MAX_BASE || baseY < 0 || baseY > MAX_BASE) {
        outcome.message = "object is too big";
        return outcome;
    }
    const std::vector<uint8_t> bytes = EncodeObjectBytes(baseX, baseY, cellAt, colourAt, columnDone);
    if (ReplaceFileContents(path, bytes, outcome.message)) {
        outcome.result = WriteResult::Written;
        outcome.message.clear();
    }
    return outcome;
}

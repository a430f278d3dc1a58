// byte_io.h -- the one little-endian byte reader and writer of the file formats.
//
// The object formats (.3MP and the legacy .QDR) are sequences of single
// unsigned bytes; .vox counts and sizes are 32-bit words. Every field wider
// than a byte is read and written here, low byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads from a byte buffer that the caller owns. Reading past the end never
// touches memory outside the buffer: it gives `missing` and sets `overrun`.
struct ByteReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool overrun = false;
};

inline ByteReader MakeByteReader(const uint8_t* data, size_t size) {
    ByteReader reader;
    reader.data = data;
    reader.size = size;
    return reader;
}

// The byte at an explicit position, or `missing` past the end (no overrun mark).
inline uint8_t ByteAt(const ByteReader& reader, size_t position, uint8_t missing = 0) {
    return position < reader.size ? reader.data[position] : missing;
}

// The next byte; past the end 0 and `overrun` set.
inline uint8_t ReadByte(ByteReader& reader) {
    if (reader.position >= reader.size) {
        reader.overrun = true;
        return 0;
    }
    return reader.data[reader.position++];
}

// The next two bytes as a little-endian 16-bit value.
inline uint16_t ReadU16(ByteReader& reader) {
    const uint16_t low = ReadByte(reader);
    const uint16_t high = ReadByte(reader);
    return static_cast<uint16_t>(low | (high << 8));
}

// The next four bytes as a little-endian 32-bit value.
inline uint32_t ReadU32(ByteReader& reader) {
    const uint32_t low = ReadU16(reader);
    const uint32_t high = ReadU16(reader);
    return low | (high << 16);
}

// True when count more bytes are there to read.
inline bool Remains(const ByteReader& reader, size_t count) {
    return reader.position <= reader.size && reader.size - reader.position >= count;
}

// Appends to a growing byte buffer.
struct ByteWriter {
    std::vector<uint8_t> bytes;
};

inline void WriteByte(ByteWriter& writer, uint8_t value) { writer.bytes.push_back(value); }

inline void WriteU16(ByteWriter& writer, uint16_t value) {
    writer.bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    writer.bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void WriteU32(ByteWriter& writer, uint32_t value) {
    WriteU16(writer, static_cast<uint16_t>(value & 0xFFFF));
    WriteU16(writer, static_cast<uint16_t>(value >> 16));
}

// Overwrites four bytes at position (already written) with value.
inline void PatchU32(ByteWriter& writer, size_t position, uint32_t value) {
    for (int i = 0; i < 4; ++i) writer.bytes[position + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

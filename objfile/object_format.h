// object_format.h -- the .3MP object file: its checks, its reader and its writer.
//
// Layout (every field one unsigned byte, no signature, no padding):
//   0                 baseX, 0..32; the file holds columns x = 0 .. baseX
//   1                 baseY, 0..32; the file holds rows    y = 0 .. baseY
//   2                 cells: x outermost (0..baseX), then y (0..baseY), then
//                     floor z innermost (0..27, 0 the top, 27 the ground);
//                     cell (x, y, z) at 2 + 28 * (x * (baseY + 1) + y) + z
//   2 + 28(bx+1)(by+1) 25 colours 1..25, three bytes each: blue, green, red,
//                     6-bit intensities (0..63; a reader takes larger as 63)
//   Length: 28 * (baseX + 1) * (baseY + 1) + 77 bytes (8 x 8: 2,345; 32 x 32:
//   30,569; 0 x 0: 105).
//
// Callers: the editor's load and save dialogs, qdrlink, the sample generator
// and objfile/object_file.h. Paths are in the program's form
// (objfile/host_path.h). Nothing here ends the program or touches the screen:
// file-system failures come back as results with a short message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/colour.h"
#include "model/object_model.h"

// The length of a valid file for this base, in bytes.
constexpr uint64_t ObjectFileLength(int baseX, int baseY) {
    return 28ULL * static_cast<uint64_t>(baseX + 1) * static_cast<uint64_t>(baseY + 1) + 77ULL;
}
constexpr uint64_t OBJECT_FILE_MAX_LENGTH = ObjectFileLength(MAX_BASE, MAX_BASE);

// Loaded: the file passed the three checks (and, for a read, was delivered).
// NotObjectFile: it failed a check ("malfunction: no qdr format !!!").
// Unreadable: the file system failed; the outcome's message says why.
enum class ReadResult { Loaded, NotObjectFile, Unreadable };
struct ReadOutcome {
    ReadResult result = ReadResult::Unreadable;
    std::string message;  // empty unless Unreadable, e.g. "file not found"
};

enum class WriteResult { Written, Failed };
struct WriteOutcome {
    WriteResult result = WriteResult::Failed;
    std::string message;  // empty unless Failed, e.g. "path not found", "disk full"
};

// Sinks of the reader: where the caller keeps the object.
using CellPut = std::function<void(int x, int y, int z, uint8_t value)>;
using ColourPut = std::function<void(int k, int blue, int green, int red)>;  // k 1..25, each 0..63
// Progress, after each whole x column: columnsDone runs 1 .. baseX + 1. The
// last call comes before the first colour. An empty function is not called.
using ColumnDone = std::function<void(int columnsDone)>;
// Sources of the writer.
using CellAt = std::function<uint8_t(int x, int y, int z)>;
using ColourAt = std::function<Colour(int k)>;  // k 1..25, bytes written as given

// The three checks, all run in this order: baseX > 32, baseY > 32, and the
// length differing from ObjectFileLength(baseX, baseY). baseX and baseY get
// the header bytes (0 for a byte the file does not have, so a file of 0 or
// 1 bytes simply fails); nothing else is touched. Lets a dialog test a file
// before it clears anything. Unreadable leaves baseX and baseY unchanged.
ReadOutcome CheckObjectFile(const std::string& path, int16_t& baseX, int16_t& baseY);

// Checks as above, then delivers every cell of columns 0..baseX, rows
// 0..baseY, floors 0..27 in file order (byte values as stored, even above
// 25), calling columnDone after each column, then the 25 colours reduced to
// 63. The whole file is in memory before the first sink call, so a file that
// fails to read delivers nothing. On NotObjectFile only baseX and baseY
// changed; on Unreadable nothing did.
ReadOutcome ReadObjectFile(const std::string& path, int16_t& baseX, int16_t& baseY, const CellPut& cellPut,
                           const ColourPut& colourPut, const ColumnDone& columnDone);

// The same over bytes already in memory (a file's whole content); for
// programs that keep objects in archives, and for the fuzz test.
ReadResult DecodeObjectBytes(const uint8_t* data, size_t size, int16_t& baseX, int16_t& baseY, const CellPut& cellPut,
                             const ColourPut& colourPut, const ColumnDone& columnDone);

// The bytes of a file: baseX, baseY, the cells of columns 0..baseX, rows
// 0..baseY, floors 0..27 from cellAt (columnDone after each column) and the 25
// colours from colourAt. baseX and baseY must be 0..32.
std::vector<uint8_t> EncodeObjectBytes(int baseX, int baseY, const CellAt& cellAt, const ColourAt& colourAt,
                                       const ColumnDone& columnDone);

// Writes baseX, baseY, the cells of columns 0..baseX, rows 0..baseY, floors
// 0..27 from cellAt (columnDone after each column) and the 25 colours from
// colourAt, then replaces the file safely (objfile/file_access.h): a failed
// write leaves the old file as it was. baseX and baseY must be 0..32.
WriteOutcome WriteObjectFile(const std::string& path, int baseX, int baseY, const CellAt& cellAt,
                             const ColourAt& colourAt, const ColumnDone& columnDone);

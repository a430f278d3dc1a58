// png_scanlines.h -- the data a PNG's compressed stream holds: each row of
// the image behind the byte that names its filter: all rows filtered None or
// Up, or each with the filter libpng's heuristic picks; and the test of a
// scaled image that picks between them.
#pragma once

#include <cstddef>
#include <cstdint>

// PNG's filter types (the byte in front of each scanline).
enum class RowFilter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// The size of the scanlines of `height` rows of rowBytes bytes: one filter
// byte more a row. The caller has checked that it fits in size_t.
inline size_t ScanlineBytes(size_t rowBytes, size_t height) { return height * (rowBytes + 1); }

// Writes the scanlines of `height` rows of rowBytes bytes each (rows,
// contiguous, top row first) into out, ScanlineBytes(rowBytes, height)
// bytes, every row with `filter`, None or Up. Up takes the byte above from the row
// before, and from zeros for the top row, as PNG decoders do.
void WriteScanlines(const uint8_t* rows, size_t rowBytes, size_t height, RowFilter filter, uint8_t* out);

// Writes the scanlines as WriteScanlines does, each row with the filter
// whose bytes, read as signed, add up to the least magnitude (libpng's
// heuristic; the lower type on a tie); Sub, Average and Paeth take the byte
// to the left from bytesPerPixel bytes before, 0 at the row's start.
void WriteChosenScanlines(const uint8_t* rows, size_t rowBytes, size_t height, size_t bytesPerPixel, uint8_t* out);

// The same in place, as FilterRowsInPlace.
void FilterChosenRowsInPlace(uint8_t* buffer, size_t rowBytes, size_t height, size_t bytesPerPixel);

// The same scanlines made in place: buffer holds the `height` rows at its
// start and has room for ScanlineBytes(rowBytes, height) bytes, which it
// holds afterwards. Saves the copy of WriteScanlines, and with it a second
// image's worth of fresh memory to fault in.
// None or Up, as WriteScanlines.
void FilterRowsInPlace(uint8_t* buffer, size_t rowBytes, size_t height, RowFilter filter);

// True when at least half the rows that hold any non-zero byte are the same
// as the row above them: an image drawn at a scale of 2 or more, whose
// rows come in runs of equal ones.
bool RowsMostlyRepeat(const uint8_t* rows, size_t rowBytes, size_t height);

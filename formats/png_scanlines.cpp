// png_scanlines.cpp -- filtering an image's rows into PNG scanlines.
#include "formats/png_scanlines.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Sixteen bytes subtracted at once: GCC and Clang give such vectors SIMD
// arithmetic wrapping per byte, where the plain loop is left unvectorised at
// -O2 and takes ten times as long on a sheet.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

void UpRow(const uint8_t* row, const uint8_t* above, size_t count, uint8_t* out) {
    size_t i = 0;
    for (; i + sizeof(Bytes16) <= count; i += sizeof(Bytes16)) {
        Bytes16 value, previous;
        std::memcpy(&value, row + i, sizeof value);
        std::memcpy(&previous, above + i, sizeof previous);
        value -= previous;
        std::memcpy(out + i, &value, sizeof value);
    }
    for (; i < count; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

// UpRow where out is row + shift, shift >= 1, above the row before it: the
// bytes are taken from the end, each block read before it is written, so
// every byte of the row is read before its place is written over.
void UpRowShifted(uint8_t* row, const uint8_t* above, size_t count, size_t shift) {
    uint8_t* const out = row + shift;
    size_t i = count;
    for (; i % sizeof(Bytes16) != 0; --i) out[i - 1] = static_cast<uint8_t>(row[i - 1] - above[i - 1]);
    while (i > 0) {
        i -= sizeof(Bytes16);
        Bytes16 value, previous;
        std::memcpy(&value, row + i, sizeof value);
        std::memcpy(&previous, above + i, sizeof previous);
        value -= previous;
        std::memcpy(out + i, &value, sizeof value);
    }
}

// The magnitude of a filtered byte read as signed, as libpng adds them up.
unsigned Magnitude(uint8_t byte) { return byte < 128 ? byte : 256u - byte; }

uint8_t PaethPredictor(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left), toAbove = std::abs(estimate - above),
              toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// Row filtered with F into out; above is a row of zeros for the top row.
// Returns the sum of the magnitudes. One loop a filter: with the filter
// chosen inside the loop, this took twice as long.
template <RowFilter F>
uint64_t FilterRowAs(const uint8_t* row, const uint8_t* above, size_t count, size_t bpp, uint8_t* out) {
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t left = i >= bpp ? row[i - bpp] : 0;
        uint8_t predicted = 0;
        if constexpr (F == RowFilter::Sub) predicted = left;
        if constexpr (F == RowFilter::Up) predicted = above[i];
        if constexpr (F == RowFilter::Average) predicted = static_cast<uint8_t>((left + above[i]) / 2);
        if constexpr (F == RowFilter::Paeth) predicted = PaethPredictor(left, above[i], i >= bpp ? above[i - bpp] : 0);
        out[i] = static_cast<uint8_t>(row[i] - predicted);
        sum += Magnitude(out[i]);
    }
    return sum;
}

uint64_t FilterRow(RowFilter filter, const uint8_t* row, const uint8_t* above, size_t count, size_t bpp, uint8_t* out) {
    switch (filter) {
        case RowFilter::None:
            return FilterRowAs<RowFilter::None>(row, above, count, bpp, out);
        case RowFilter::Sub:
            return FilterRowAs<RowFilter::Sub>(row, above, count, bpp, out);
        case RowFilter::Up:
            return FilterRowAs<RowFilter::Up>(row, above, count, bpp, out);
        case RowFilter::Average:
            return FilterRowAs<RowFilter::Average>(row, above, count, bpp, out);
        case RowFilter::Paeth:
            return FilterRowAs<RowFilter::Paeth>(row, above, count, bpp, out);
    }
    return 0;
}

}  // namespace

// Row filtered with the filter of least sum into `best` (rowBytes), whose
// type it returns; `candidate` is rowBytes of room to try the others in.
RowFilter ChooseRowFilter(const uint8_t* row, const uint8_t* above, size_t rowBytes, size_t bytesPerPixel,
                          uint8_t* best, uint8_t* candidate) {
    RowFilter chosen = RowFilter::None;
    uint64_t least = FilterRow(RowFilter::None, row, above, rowBytes, bytesPerPixel, best);
    for (RowFilter filter : {RowFilter::Sub, RowFilter::Up, RowFilter::Average, RowFilter::Paeth}) {
        const uint64_t sum = FilterRow(filter, row, above, rowBytes, bytesPerPixel, candidate);
        if (sum >= least) continue;
        least = sum;
        chosen = filter;
        std::memcpy(best, candidate, rowBytes);
    }
    return chosen;
}

void WriteChosenScanlines(const uint8_t* rows, size_t rowBytes, size_t height, size_t bytesPerPixel, uint8_t* out) {
    const std::vector<uint8_t> zeros(rowBytes, 0);
    std::vector<uint8_t> candidate(rowBytes);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* const row = rows + y * rowBytes;
        uint8_t* const line = out + y * (rowBytes + 1);
        line[0] = static_cast<uint8_t>(ChooseRowFilter(row, y > 0 ? row - rowBytes : zeros.data(), rowBytes,
                                                       bytesPerPixel, line + 1, candidate.data()));
    }
}

void FilterChosenRowsInPlace(uint8_t* buffer, size_t rowBytes, size_t height, size_t bytesPerPixel) {
    // From the bottom up, as FilterRowsInPlace: the row is filtered aside
    // and then put in its place, over itself and the rows done.
    const std::vector<uint8_t> zeros(rowBytes, 0);
    std::vector<uint8_t> best(rowBytes), candidate(rowBytes);
    for (size_t y = height; y-- > 0;) {
        uint8_t* const row = buffer + y * rowBytes;
        const RowFilter filter = ChooseRowFilter(row, y > 0 ? row - rowBytes : zeros.data(), rowBytes, bytesPerPixel,
                                                 best.data(), candidate.data());
        std::memcpy(row + y + 1, best.data(), rowBytes);
        row[y] = static_cast<uint8_t>(filter);
    }
}

void WriteScanlines(const uint8_t* rows, size_t rowBytes, size_t height, RowFilter filter, uint8_t* out) {
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* const row = rows + y * rowBytes;
        uint8_t* const line = out + y * (rowBytes + 1);
        line[0] = static_cast<uint8_t>(filter);
        // The top row has zeros above it: Up leaves it as it is.
        if (filter == RowFilter::None || y == 0)
            std::memcpy(line + 1, row, rowBytes);
        else
            UpRow(row, row - rowBytes, rowBytes, line + 1);
    }
}

void FilterRowsInPlace(uint8_t* buffer, size_t rowBytes, size_t height, RowFilter filter) {
    // Row y moves y + 1 bytes on, over itself and the rows below it, which
    // are done by then; from the bottom up, the rows above it, Up's input,
    // are still where they were.
    for (size_t y = height; y-- > 0;) {
        uint8_t* const row = buffer + y * rowBytes;
        if (filter == RowFilter::None || y == 0)
            std::memmove(row + y + 1, row, rowBytes);
        else
            UpRowShifted(row, row - rowBytes, rowBytes, y + 1);
        row[y] = static_cast<uint8_t>(filter);
    }
}

bool RowsMostlyRepeat(const uint8_t* rows, size_t rowBytes, size_t height) {
    size_t holding = 0, repeated = 0;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* const row = rows + y * rowBytes;
        // A row of zeros (transparent, or index 0) repeats in any image. It
        // is one when its first byte is 0 and each byte equals the next
        // (memcmp's speed, where a loop over the bytes takes a millisecond
        // on a sheet).
        if (row[0] == 0 && std::memcmp(row, row + 1, rowBytes - 1) == 0) continue;
        ++holding;
        if (y > 0 && std::memcmp(row, row - rowBytes, rowBytes) == 0) ++repeated;
    }
    return holding > 0 && 2 * repeated >= holding;
}

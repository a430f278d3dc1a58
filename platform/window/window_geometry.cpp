// window_geometry.cpp -- the image's rectangle in a window and the pointer
// mapping, in exact integer arithmetic.
#include "platform/window/window_geometry.h"

#include <algorithm>
#include <cstdint>

#include "platform/screen.h"

namespace {

constexpr int ASPECT_HEIGHT = 240;  // 320 x 240 is 4:3
constexpr int DRIVER_COLUMNS = 2 * SCREEN_WIDTH;
constexpr int DRIVER_ROWS = SCREEN_HEIGHT;

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

bool Usable(const WindowMapping& m) {
    return m.window.width > 0 && m.window.height > 0 && m.output.width > 0 && m.output.height > 0 &&
           m.image.width > 0 && m.image.height > 0;
}

// One axis of the mapping. The image starts at output pixel `start`, spans
// `span` output pixels and holds `units` driver units; `window` window
// coordinates cover `output` output pixels. Window coordinate k stands at
// output pixel k * output / window, so it lies in unit
// floor((k * output / window - start) * units / span).
struct Axis {
    int64_t window, output, start, span, units;

    int64_t UnitAt(int64_t k) const { return FloorDiv((k * output - start * window) * units, window * span); }
    // The first window coordinate that lies in unit u or beyond.
    int64_t FirstCoordinateOf(int64_t u) const {
        return CeilDiv(u * window * span + start * window * units, units * output);
    }
    int64_t CoordinateFor(int64_t u) const {
        const int64_t middle = FloorDiv((2 * u + 1) * window * span + 2 * start * window * units, 2 * units * output);
        const int64_t first = FirstCoordinateOf(u);
        const int64_t next = FirstCoordinateOf(u + 1);
        return first < next ? std::clamp(middle, first, next - 1) : middle;
    }
};

Axis XAxis(const WindowMapping& m) {
    return {m.window.width, m.output.width, m.image.x, m.image.width, DRIVER_COLUMNS};
}
Axis YAxis(const WindowMapping& m) {
    return {m.window.height, m.output.height, m.image.y, m.image.height, DRIVER_ROWS};
}

}  // namespace

PixelSize ShownProportions(bool aspect) { return {SCREEN_WIDTH, aspect ? ASPECT_HEIGHT : SCREEN_HEIGHT}; }

PixelSize WindowSizeAtScale(int scale, bool aspect) {
    const PixelSize shape = ShownProportions(aspect);
    return {shape.width * scale, shape.height * scale};
}

int FittingScale(int wanted, bool aspect, PixelSize usable) {
    const PixelSize shape = ShownProportions(aspect);
    if (usable.width < shape.width || usable.height < shape.height) return wanted;
    return std::max(1, std::min({wanted, usable.width / shape.width, usable.height / shape.height}));
}

PixelRect ImageRect(PixelSize output, bool aspect) {
    if (output.width <= 0 || output.height <= 0) return {0, 0, 0, 0};
    const PixelSize shape = ShownProportions(aspect);
    // Wider than the proportions: full height, bars left and right.
    int64_t width = output.width, height = output.height;
    if (int64_t{output.width} * shape.height > int64_t{output.height} * shape.width)
        width = int64_t{output.height} * shape.width / shape.height;
    else
        height = int64_t{output.width} * shape.height / shape.width;
    width = std::max<int64_t>(width, 1);
    height = std::max<int64_t>(height, 1);
    return {static_cast<int>((output.width - width) / 2), static_cast<int>((output.height - height) / 2),
            static_cast<int>(width), static_cast<int>(height)};
}

bool IsWholeMultiple(const PixelRect& rect) {
    return rect.width > 0 && rect.height > 0 && rect.width % SCREEN_WIDTH == 0 && rect.height % SCREEN_HEIGHT == 0;
}

PixelSize SharpStepFactors(const PixelRect& rect, int limit) {
    const int x = static_cast<int>(CeilDiv(std::max(rect.width, 1), SCREEN_WIDTH));
    const int y = static_cast<int>(CeilDiv(std::max(rect.height, 1), SCREEN_HEIGHT));
    return {std::clamp(x, 1, limit), std::clamp(y, 1, limit)};
}

bool WindowToDriver(const WindowMapping& mapping, int windowX, int windowY, int& driverX, int& driverY) {
    if (!Usable(mapping)) return false;
    driverX = static_cast<int>(std::clamp<int64_t>(XAxis(mapping).UnitAt(windowX), 0, DRIVER_COLUMNS - 1));
    driverY = static_cast<int>(std::clamp<int64_t>(YAxis(mapping).UnitAt(windowY), 0, DRIVER_ROWS - 1));
    return true;
}

bool DriverToWindow(const WindowMapping& mapping, int driverX, int driverY, int& windowX, int& windowY) {
    if (!Usable(mapping)) return false;
    windowX = static_cast<int>(XAxis(mapping).CoordinateFor(std::clamp(driverX, 0, DRIVER_COLUMNS - 1)));
    windowY = static_cast<int>(YAxis(mapping).CoordinateFor(std::clamp(driverY, 0, DRIVER_ROWS - 1)));
    return true;
}

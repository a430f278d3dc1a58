// window_present.cpp -- the framebuffer presented in the window.
//
// It presents in one of two ways (renderer_choice.h): through the accelerated
// renderer, or through SDL's software renderer straight into the window
// surface, which is far cheaper where OpenGL itself is drawn in software.
// Both draw the same pixels. Where the window is not a whole multiple of the
// image, the image is enlarged by whole factors first and then smoothed to
// its size, so its pixels stay sharp and even (window_geometry.h).
#include "platform/window/window_present.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/kit/present_colours.h"
#include "platform/screen.h"
#include "platform/window/screen_changes.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_state.h"

namespace {

// Presents are at least this far apart: about 60 a second. Just under the
// 16 ms of one fade step or preview frame, so each of those gets a present of
// its own at the start of its wait, never one that runs over the wait's end.
constexpr std::chrono::microseconds PRESENT_INTERVAL{15000};
// The sharp step enlarges by at most this factor in each direction
// (2560 x 1600, 16 MB); larger windows smooth up from there.
constexpr int SHARP_FACTOR_LIMIT = 8;

// When the program started, for the first present's time in --verbose.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

// The module's one state (window_state.h), by its short name here.
WindowState& state = windowState;

// The target of the sharp step, made anew when the image's size changes.
// Null where the renderer has no render targets; the image is then copied
// straight to its size.
SDL_Texture* SharpTexture(const PixelRect& image) {
    const PixelSize factors = SharpStepFactors(image, SHARP_FACTOR_LIMIT);
    const PixelSize size{SCREEN_WIDTH * factors.width, SCREEN_HEIGHT * factors.height};
    if (state.sharpTexture != nullptr && size.width == state.sharpSize.width && size.height == state.sharpSize.height)
        return state.sharpTexture;
    if (state.sharpTexture != nullptr) SDL_DestroyTexture(state.sharpTexture);
    state.sharpTexture =
        SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    state.sharpSize = size;
    if (state.sharpTexture != nullptr) {
        SDL_SetTextureScaleMode(state.sharpTexture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(state.sharpTexture, SDL_BLENDMODE_NONE);  // opaque: copied, not blended
    }
    return state.sharpTexture;
}

void ReportFirstPresent() {
    state.presentedOnce = true;
    if (!state.options.verbose) return;
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - programStart;
    std::fprintf(stderr, "quaderna: first present %.1f ms after start\n", since.count());
}

void PresentDone() {
    state.needsPresent = false;
    state.lastPresent = std::chrono::steady_clock::now();
    if (!state.presentedOnce) ReportFirstPresent();
}

bool SameMapping(const WindowMapping& a, const WindowMapping& b) {
    const auto same = [](const PixelSize& p, const PixelSize& q) { return p.width == q.width && p.height == q.height; };
    return same(a.window, b.window) && same(a.output, b.output) && a.image.x == b.image.x && a.image.y == b.image.y &&
           a.image.width == b.image.width && a.image.height == b.image.height;
}

// The rows first .. first + count - 1 of the composed screen into the
// streaming texture.
void StreamRows(const PresentColours& colours, int first, int count) {
    const SDL_Rect rows{0, first, SCREEN_WIDTH, count};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(state.texture, &rows, &pixels, &pitch) != 0) return;
    ConvertScreenRows(state.composed, colours, first, count, static_cast<uint32_t*>(pixels),
                      pitch / static_cast<int>(sizeof(uint32_t)));
    SDL_UnlockTexture(state.texture);
}

// The whole window: the bars, the image, and a present of all of it, after
// the screen's rows first .. first + count - 1 went into the texture.
void PresentWhole(const PresentColours& colours, const WindowMapping& mapping, int first, int count) {
    StreamRows(colours, first, count);
    const PixelRect& image = mapping.image;
    const SDL_Rect target{image.x, image.y, image.width, image.height};
    // The bars around the image; an image that fills the output needs none
    // (the software renderer would otherwise clear every pixel twice).
    if (image.width != mapping.output.width || image.height != mapping.output.height) {
        SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
        SDL_RenderClear(state.renderer);
    }
    SDL_Texture* sharp = IsWholeMultiple(image) ? nullptr : SharpTexture(image);
    if (sharp != nullptr && SDL_SetRenderTarget(state.renderer, sharp) == 0) {
        SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
        SDL_SetRenderTarget(state.renderer, nullptr);
        SDL_RenderCopy(state.renderer, sharp, nullptr, &target);
    } else {
        SDL_RenderCopy(state.renderer, state.texture, nullptr, &target);
    }
    SDL_RenderPresent(state.renderer);
}

// Only the changed rectangles, on the software path: they are drawn into the
// window surface and only they go to the screen. Each pixel comes out as the
// whole present makes it. With whole factors each screen pixel is copied to
// its own window pixels. Through the sharp step, the changes are enlarged as
// in a whole present; the smoothing then runs over whole columns where the
// image is as wide as the sharp one (only its height is smoothed, as with
// --aspect), over whole rows where it is as high, else over all of it, since
// a smoothing of part of an axis places its samples differently. False when
// the surface cannot take it; the caller presents whole.
bool PresentChangedOnSurface(const PresentColours& colours, const WindowMapping& mapping, const PixelRect* changed,
                             int count) {
    const PixelRect& image = mapping.image;
    const PixelSize screen{SCREEN_WIDTH, SCREEN_HEIGHT};
    SDL_Texture* sharp = nullptr;
    if (!IsWholeMultiple(image)) {
        sharp = SharpTexture(image);
        if (sharp == nullptr || SDL_SetRenderTarget(state.renderer, sharp) != 0) return false;
    }
    const PixelRect sharpRect{0, 0, state.sharpSize.width, state.sharpSize.height};
    PixelRect enlarged[MAX_CHANGED_RECTS];
    SDL_Rect sent[MAX_CHANGED_RECTS];
    for (int i = 0; i < count; ++i) {
        const PixelRect& r = changed[i];
        StreamRows(colours, r.y, r.height);
        const SDL_Rect source{r.x, r.y, r.width, r.height};
        enlarged[i] = ScaledRect(r, screen, sharp != nullptr ? sharpRect : image, 0);
        const SDL_Rect target{enlarged[i].x, enlarged[i].y, enlarged[i].width, enlarged[i].height};
        SDL_RenderCopy(state.renderer, state.texture, &source, &target);
        // Smoothing spreads each sharp pixel over its neighbours' window pixels.
        const PixelRect out = sharp != nullptr ? ScaledRect(enlarged[i], state.sharpSize, image, 2) : enlarged[i];
        sent[i] = {out.x, out.y, out.width, out.height};
    }
    if (sharp != nullptr) {
        SDL_SetRenderTarget(state.renderer, nullptr);
        const bool columns = state.sharpSize.width == image.width;
        const bool rows = state.sharpSize.height == image.height;
        for (int i = 0; i < ((columns || rows) ? count : 1); ++i) {
            const PixelRect& e = enlarged[i];
            SDL_Rect from{0, 0, state.sharpSize.width, state.sharpSize.height};
            SDL_Rect to{image.x, image.y, image.width, image.height};
            if (columns) {
                from = {e.x, 0, e.width, state.sharpSize.height};
                to = {image.x + e.x, image.y, e.width, image.height};
            } else if (rows) {
                from = {0, e.y, state.sharpSize.width, e.height};
                to = {image.x, image.y + e.y, image.width, e.height};
            }
            SDL_RenderCopy(state.renderer, sharp, &from, &to);
        }
    }
    SDL_RenderFlush(state.renderer);
    return SDL_UpdateWindowSurfaceRects(state.window, sent, count) == 0;
}

}  // namespace

// The sizes that place the image now: the window in window coordinates, the
// renderer's output in real pixels (more of them on a high-density screen).
WindowMapping CurrentMapping() {
    WindowMapping mapping{};
    SDL_GetWindowSize(state.window, &mapping.window.width, &mapping.window.height);
    if (SDL_GetRendererOutputSize(state.renderer, &mapping.output.width, &mapping.output.height) != 0)
        mapping.output = mapping.window;
    mapping.image = ImageRect(mapping.output, state.options.aspect);
    return mapping;
}

void Present() {
    ComposeScreenWithPointer(state.composed);
    const uint8_t* table = ColourTableBytes();
    const PresentColours colours = PresentColoursOf(table, PixelOrder::ARGB);
    const WindowMapping mapping = CurrentMapping();
    // A colour change recolours every pixel of its entry, wherever they are.
    const bool whole = state.wholePresentDue || !SameMapping(mapping, state.shownMapping) ||
                       std::memcmp(table, state.shownColours, sizeof state.shownColours) != 0;
    PixelRect changed[MAX_CHANGED_RECTS];
    const int count = whole ? 0 : ChangedRects(state.shown, state.composed, changed);
    if (whole) {
        PresentWhole(colours, mapping, 0, SCREEN_HEIGHT);
    } else if (count > 0 && state.software) {
        if (!PresentChangedOnSurface(colours, mapping, changed, count))
            PresentWhole(colours, mapping, 0, SCREEN_HEIGHT);
    } else if (count > 0) {
        // The accelerated renderer draws every present whole; only the
        // texture's changed rows are sent to it.
        const int last = changed[count - 1].y + changed[count - 1].height;
        PresentWhole(colours, mapping, changed[0].y, last - changed[0].y);
    }
    std::memcpy(state.shown, state.composed, sizeof state.shown);
    std::memcpy(state.shownColours, table, sizeof state.shownColours);
    state.shownMapping = mapping;
    state.wholePresentDue = false;
    PresentDone();
}

// Microseconds until a present is allowed again (0: now).
long long MicrosecondsUntilPresent() {
    auto since = std::chrono::steady_clock::now() - state.lastPresent;
    if (since >= PRESENT_INTERVAL) return 0;
    return std::chrono::duration_cast<std::chrono::microseconds>(PRESENT_INTERVAL - since).count();
}

void PresentIfDue() {
    if (state.needsPresent && MicrosecondsUntilPresent() == 0) Present();
}

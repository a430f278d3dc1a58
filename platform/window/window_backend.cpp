// window_backend.cpp -- the window backend: the 320 x 200 screen in an SDL2 window.
//
// This is the one file of the program that knows SDL. It presents the shared
// framebuffer and colour table scaled into a window, turns SDL's events into
// the plain data the platform layer takes (driver units, button bits, the key
// strings of ReadKey), and gives the clock and the waits their Linux form.
// The drive check and the Y/N answer on the console are the POSIX host's
// (posix_host.cpp).
//
// It presents in one of two ways (renderer_choice.h): through the accelerated
// renderer, or through SDL's software renderer straight into the window
// surface, which is far cheaper where OpenGL itself is drawn in software.
// Both draw the same pixels. Where the window is not a whole multiple of the
// image, the image is enlarged by whole factors first and then smoothed to
// its size, so its pixels stay sharp and even (window_geometry.h).
//
// The program never waits for input: it polls the mouse and the keyboard in
// tight loops and busy-waits on the clock, as it did on its old machine. So
// the polls here are where the idle time goes: a poll with nothing to do
// sleeps in SDL_WaitEventTimeout until the next event (or about 20 ms), and a
// clock reading sleeps a millisecond first. The screen is presented from
// those same calls, at most about 60 times a second and only when something
// changed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/input_queue.h"
#include "platform/kit/key_rules.h"
#include "platform/kit/present_colours.h"
#include "platform/kit/screenshot.h"
#include "platform/kit/typed_text.h"
#include "platform/kit/wall_clock.h"
#include "platform/mouse.h"
#include "platform/posix_host.h"
#include "platform/screen.h"
#include "platform/window/renderer_choice.h"
#include "platform/window/screen_changes.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_module.h"
#include "platform/window/window_options.h"

namespace {

// An idle poll sleeps at most this long for an event.
constexpr long long IDLE_WAIT_MS = 20;
// Presents are at least this far apart: about 60 a second. Just under the
// 16 ms of one fade step or preview frame, so each of those gets a present of
// its own at the start of its wait, never one that runs over the wait's end.
constexpr std::chrono::microseconds PRESENT_INTERVAL{15000};
// The motion event that our own warp causes is recognised for this long.
constexpr Uint64 WARP_ECHO_MS = 250;
// The sharp step enlarges by at most this factor in each direction
// (2560 x 1600, 16 MB); larger windows smooth up from there.
constexpr int SHARP_FACTOR_LIMIT = 8;
// A screenshot's name (or why there is none) shows in the title this long.
constexpr Uint64 NOTICE_MS = 2000;

// When the program started, for the first present's time in --verbose.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

struct WindowState {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;       // the 320 x 200 image, streamed each present
    SDL_Texture* sharpTexture = nullptr;  // the image enlarged by whole factors
    PixelSize sharpSize{0, 0};
    bool fullscreen = false;
    bool presentedOnce = false;
    Uint64 noticeEnd = 0;  // while a screenshot notice is in the title: when it goes

    InputQueue input;            // keys and buttons between the program's polls
    bool pointerMotion = false;  // a motion event came in this pump

    bool warpPending = false;  // we warped the system pointer...
    int warpX = 0, warpY = 0;  // ...to this window position
    Uint64 warpTicks = 0;

    bool needsPresent = false;
    std::chrono::steady_clock::time_point lastPresent;
    uint8_t composed[SCREEN_BYTES];

    // What the window shows, so a present can take only what changed. A whole
    // present is due after anything that may have touched the window's
    // pixels otherwise (its opening, a window event, full screen).
    bool software = false;  // the software renderer on the window surface
    bool wholePresentDue = true;
    uint8_t shown[SCREEN_BYTES];
    uint8_t shownColours[3 * 256];
    WindowMapping shownMapping{};
};
WindowState state;

// --- Presenting ------------------------------------------------------------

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

// --- Mouse -------------------------------------------------------------------

// Maps a window position to driver units: each screen pixel has two driver
// columns, as the old driver had.
void FeedPointerPosition(int windowX, int windowY) {
    int x = 0, y = 0;
    if (!WindowToDriver(CurrentMapping(), windowX, windowY, x, y)) return;
    if (x != MouseDriverX() || y != MouseDriverY()) {
        MouseDriverMoved(x, y);
        // The pointer is drawn into the image, so a visible one needs a present.
        if (MouseVisibility() == 0) state.needsPresent = true;
    }
}

// Called after a pump that saw motion. SDL hands motion events to us already
// scaled to whole logical pixels, which loses the half-pixel driver column,
// so the position is read from the window coordinates instead.
void TakePointerMotion() {
    if (!state.pointerMotion) return;
    state.pointerMotion = false;
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    if (state.warpPending) {
        bool fresh = SDL_GetTicks64() - state.warpTicks <= WARP_ECHO_MS;
        if (fresh && windowX == state.warpX && windowY == state.warpY) {
            // The echo of our own warp: the window position rounds, so mapping
            // it back could land one driver unit beside the exact value the
            // program set. Keep the program's value.
            state.warpPending = false;
            return;
        }
        if (!fresh) state.warpPending = false;
    }
    FeedPointerPosition(windowX, windowY);
}

int ButtonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;  // the old driver had two buttons; the middle one is not seen
}

// --- Keyboard ----------------------------------------------------------------

void PushKey(const std::string& key) { state.input.PushKey(key); }

void ToggleFullscreen() {
    state.fullscreen = !state.fullscreen;
    SDL_SetWindowFullscreen(state.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state.needsPresent = true;
    state.wholePresentDue = true;
}

// SDL's X11 driver converts the title through the C library's character
// locale, which is "C" (SDL puts it back after opening the input method): a
// title beyond ASCII, such as the editor's dash, would not reach the window
// manager. So a UTF-8 locale is in force for that one call.
// An ASCII title goes through as it is, so the window keeps a plain WM_NAME
// that every tool reads.
void ShowTitle(const std::string& title) {
    if (state.window == nullptr) return;
    const bool ascii = std::all_of(title.begin(), title.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        SDL_SetWindowTitle(state.window, title.c_str());
        return;
    }
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    SDL_SetWindowTitle(state.window, title.c_str());
    std::setlocale(LC_CTYPE, previous.c_str());
}

// F12: the file is written at the key press; its name, or why there is none,
// stands in the title for two seconds instead of the program's title.
void Screenshot() {
    // A motion that came in the same pump as the key is taken first, so the
    // pointer is where the user sees it.
    TakePointerMotion();
    const ScreenshotResult shot = TakeScreenshot();
    ShowTitle(ScreenshotNotice(shot));
    state.noticeEnd = std::max<Uint64>(SDL_GetTicks64() + NOTICE_MS, 1);
}

void EndNoticeWhenDue() {
    if (state.noticeEnd == 0 || SDL_GetTicks64() < state.noticeEnd) return;
    state.noticeEnd = 0;
    ShowTitle(DisplayTitle());
}

// The keys that type no text, by the key rules. Repeats count, as the old
// keyboard's typematic repeat did; full screen and screenshots do not repeat.
void KeyDown(const SDL_Keysym& key, bool repeat) {
    const KeyAction action = ActionOfKey(KeyPressOf(key));
    switch (action.meaning) {
        case KeyMeaning::Key:
            PushKey(action.value);
            break;
        case KeyMeaning::FullScreen:
            if (!repeat) ToggleFullscreen();
            break;
        case KeyMeaning::Screenshot:
            if (!repeat) Screenshot();
            break;
        case KeyMeaning::None:
            break;
    }
}

// Typed text, in UTF-8. The program knows ASCII and, from the old code page
// 437, the German letters; anything else has no code there and is dropped,
// and a broken sequence types nothing.
void TextTyped(const char* text) {
    const std::string_view typed(text);
    for (size_t i = 0; i < typed.size();) {
        const int code = ProgramCharacter(NextCodePoint(typed, i));
        if (code >= 0) state.input.PushKey(std::string(1, static_cast<char>(code)));
    }
}

// --- Events --------------------------------------------------------------------

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window is a request, not an order: it reaches the
            // program as Esc, so the quit dialog asks first. It is never dropped.
            state.input.PushKeyAlways(KEY_ESC);
            break;
        case SDL_KEYDOWN:
            KeyDown(event.key.keysym, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            TextTyped(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            state.pointerMotion = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            state.input.Press(ButtonBit(event.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            state.input.Release(ButtonBit(event.button.button));
            break;
        case SDL_WINDOWEVENT:
            // A release that happens in another window never reaches us; a
            // button left held would keep the program painting (and spinning).
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state.input.ReleaseAll();
            // Shown again, resized, uncovered: the window's contents are gone.
            state.needsPresent = true;
            state.wholePresentDue = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            state.needsPresent = true;
            state.wholePresentDue = true;
            break;
        default:
            break;
    }
}

// One round of the backend's duties: take what was drawn, read the events,
// present when due. When mayWait and the program has nothing to react to, it
// first sleeps until the next event (or about 20 ms): this is where an idle
// program's loop spends its time.
void Service(bool mayWait) {
    if (state.window == nullptr) return;
    bool drawn = TakeDisplayChanged();
    if (drawn) state.needsPresent = true;
    SDL_Event event;
    if (mayWait && !drawn && state.input.Idle()) {
        long long timeout = IDLE_WAIT_MS;
        if (state.needsPresent) timeout = std::min(timeout, (MicrosecondsUntilPresent() + 999) / 1000);
        if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) HandleEvent(event);
    }
    while (SDL_PollEvent(&event)) HandleEvent(event);
    TakePointerMotion();
    EndNoticeWhenDue();
    PresentIfDue();
}

// --- The backend's functions -------------------------------------------------

// Without a Wayland compositor (WAYLAND_DISPLAY unset) SDL still tries its
// Wayland driver when X11 is not there, and libwayland prints a line of its
// own about XDG_RUNTIME_DIR. Leave that driver out of the list then; a user
// who names drivers in SDL_VIDEODRIVER gets exactly those.
void SkipWaylandWithoutCompositor() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* compositor = std::getenv("WAYLAND_DISPLAY");
    if ((asked != nullptr && *asked != '\0') || (compositor != nullptr && *compositor != '\0')) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "wayland") continue;
        drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The OpenGL renderer's own name (GL_RENDERER), "" for renderers of another kind.
std::string GlRendererName() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(state.renderer, &info) != 0 || info.name == nullptr) return "";
    const std::string kind = info.name;
    if (kind != "opengl" && kind != "opengles2") return "";
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

int SoftwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr && std::string(info.name) == "software")
            return i;
    }
    return -1;
}

// Closes what OpenWindowAndRenderer opened, leaving SDL's video running.
void CloseRendererAndWindow() {
    if (state.sharpTexture != nullptr) SDL_DestroyTexture(state.sharpTexture);
    if (state.texture != nullptr) SDL_DestroyTexture(state.texture);
    if (state.renderer != nullptr) SDL_DestroyRenderer(state.renderer);
    if (state.window != nullptr) SDL_DestroyWindow(state.window);
    state.sharpTexture = nullptr;
    state.sharpSize = {0, 0};
    state.texture = nullptr;
    state.renderer = nullptr;
    state.window = nullptr;
}

void CloseWindow() {
    CloseRendererAndWindow();
    state.noticeEnd = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Opens the window and its renderer, one way or the other; false with SDL's
// reason, with nothing left open.
bool OpenWindowAndRenderer(bool software, std::string& reason) {
    const PixelSize shape = ShownProportions(state.options.aspect);
    int scale = std::clamp(state.options.scale, MIN_SCALE, MAX_SCALE);
    // A window larger than the screen would hang over its edges, where the
    // pointer cannot go (nor be warped to); take the largest scale that fits.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = FittingScale(scale, state.options.aspect, {usable.w, usable.h});
    const PixelSize size = WindowSizeAtScale(scale, state.options.aspect);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made for OpenGL from the start, so the renderer need not make it anew.
    if (!software) flags |= SDL_WINDOW_OPENGL;
    state.window = SDL_CreateWindow(DisplayTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                    size.height, flags);
    ShowTitle(DisplayTitle());  // through the UTF-8 locale, as every title
    if (state.window != nullptr && software) {
        // The window surface in the X server's own memory, not an OpenGL
        // texture that SDL would otherwise put behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const int index = SoftwareDriverIndex();
        if (index >= 0)
            state.renderer = SDL_CreateRenderer(state.window, index, SDL_RENDERER_SOFTWARE);
        else
            SDL_SetError("SDL has no software renderer");
    } else if (state.window != nullptr) {
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (state.renderer != nullptr) {
        state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    if (state.texture == nullptr) {
        reason = SDL_GetError();
        CloseRendererAndWindow();
        return false;
    }
    SDL_SetTextureScaleMode(state.texture, SDL_ScaleModeNearest);
    // Every pixel is opaque, so the texture is copied, not blended: the same
    // pixels for less work.
    SDL_SetTextureBlendMode(state.texture, SDL_BLENDMODE_NONE);
    SDL_SetWindowMinimumSize(state.window, shape.width, shape.height);
    state.software = software;
    state.wholePresentDue = true;
    return true;
}

// "opengl on llvmpipe (LLVM 15.0.6, 256 bits)": the accelerated renderer and
// what draws behind it.
std::string AcceleratedName() {
    SDL_RendererInfo info{};
    const std::string kind =
        SDL_GetRendererInfo(state.renderer, &info) == 0 && info.name != nullptr ? info.name : "unknown";
    const std::string gl = GlRendererName();
    return gl.empty() ? kind : kind + " on " + gl;
}

// Opens the accelerated renderer and keeps it when a GPU draws behind it:
// "" then, else why not, with nothing left open.
std::string TryAccelerated() {
    std::string failure;
    if (!OpenWindowAndRenderer(false, failure)) return "no accelerated renderer: " + failure;
    const std::string gl = GlRendererName();
    if (!IsSoftwareRasterizer(gl)) return "";
    CloseRendererAndWindow();
    return "OpenGL is " + gl + ", a software rasterizer";
}

// The accelerated renderer where the GPU driver is real, else the software
// one; what was chosen and why goes to --verbose.
bool OpenPresentation(std::string& reason) {
    bool software = state.options.renderer == RendererChoice::SOFTWARE;
    std::string why = "asked for";
    if (state.options.renderer == RendererChoice::AUTOMATIC) {
        why = ReasonForSoftwareOnly();
        if (why.empty()) why = TryAccelerated();
        software = !why.empty();
        why = "chosen automatically" + (software ? ": " + why : "");
    }
    if (state.window == nullptr && !OpenWindowAndRenderer(software, reason)) return false;
    if (!state.options.verbose) return true;
    if (software)
        std::fprintf(stderr, "quaderna: renderer software, on the window surface (%s)\n", why.c_str());
    else
        std::fprintf(stderr, "quaderna: renderer accelerated, %s (%s)\n", AcceleratedName().c_str(), why.c_str());
    return true;
}

bool WindowOpen(std::string& reason) {
    if (state.window != nullptr) {  // already open: the caller clears the screen next
        state.needsPresent = true;
        state.wholePresentDue = true;
        return true;
    }
    // Ctrl+C and kill must end the program as they always did, not turn into
    // an Esc key through SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SkipWaylandWithoutCompositor();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    // With no display SDL quietly settles on a driver that shows nothing.
    // Only a user who asked for such a driver by name gets it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked == nullptr || *asked == '\0') && driver != nullptr &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reason = "no display available";
        return false;
    }
    state.fullscreen = state.options.fullscreen;
    if (!OpenPresentation(reason)) {
        CloseWindow();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // our own pointer is drawn into the image
    SDL_StartTextInput();
    state.input.Clear();
    state.pointerMotion = false;
    state.warpPending = false;
    Present();
    return true;
}

void WindowClose() { CloseWindow(); }

void WindowPollMouse() {
    Service(true);
    // A click shorter than the gap between two reads still shows as pressed
    // in one read; the release shows in the next.
    MouseDriverButtons(state.input.TakeButtons());
}

std::string WindowReadKey() {
    Service(true);
    return state.input.TakeKey();
}

void WindowPointerMoved(int x, int y) {
    if (state.window == nullptr) return;
    // A position inside the driver unit's area, so it maps back to the same
    // unit wherever the unit is at least one window coordinate wide.
    int windowX = 0, windowY = 0;
    if (!DriverToWindow(CurrentMapping(), x, y, windowX, windowY)) return;
    state.warpPending = true;
    state.warpX = windowX;
    state.warpY = windowY;
    state.warpTicks = SDL_GetTicks64();
    SDL_WarpMouseInWindow(state.window, windowX, windowY);
    state.needsPresent = true;
}

void SleepMicroseconds(long count) {
    if (count <= 0) return;
    timespec pause{count / 1000000, (count % 1000000) * 1000};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

float WindowClockSeconds() {
    // The program busy-waits on this clock; a short sleep per reading keeps
    // such a wait from taking a whole processor, and the pump keeps the
    // window alive meanwhile.
    SleepMicroseconds(1000);
    Service(false);
    return LocalClockSeconds();
}

void WindowWaitMicroseconds(int32_t count) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::microseconds(std::max<int32_t>(count, 0));
    for (;;) {
        Service(false);
        long long remaining = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now()).count();
        if (remaining <= 0) return;
        if (state.window == nullptr) {
            SleepMicroseconds(remaining);
            return;
        }
        // Sleep in SDL so events (and a due present) end the sleep early;
        // the last fraction of a millisecond is slept plainly.
        long long sleepUs = remaining;
        if (state.needsPresent) sleepUs = std::min(sleepUs, MicrosecondsUntilPresent());
        if (sleepUs >= 1000) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(sleepUs / 1000))) HandleEvent(event);
        } else {
            SleepMicroseconds(std::max<long long>(sleepUs, 100));
        }
    }
}

void WindowAtExit() { CloseWindow(); }

// A screenshot notice keeps the title until it ends; the new title shows then.
void WindowTitleChanged() {
    if (state.window != nullptr && state.noticeEnd == 0) ShowTitle(DisplayTitle());
}

const Backend windowBackend = {
    .openDisplay = WindowOpen,
    .closeDisplay = WindowClose,
    .pollMouse = WindowPollMouse,
    .readKey = WindowReadKey,
    .pointerMoved = WindowPointerMoved,
    .clockSeconds = WindowClockSeconds,
    .waitMicroseconds = WindowWaitMicroseconds,
    .driveRemovable = PosixDriveRemovable,
    .readConsoleKey = PosixReadConsoleKey,
    .atExit = WindowAtExit,
    .titleChanged = WindowTitleChanged,
};

}  // namespace

unsigned QuadernaWindowModuleVersion() { return WINDOW_MODULE_VERSION; }

const Backend* QuadernaWindowBackend(const WindowOptions* options) {
    state.options = *options;
    return &windowBackend;
}

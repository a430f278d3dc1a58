// window_open.cpp -- the window opened and closed: SDL's video, the renderer
// chosen, the window and its texture, and its title.
#include "platform/window/window_open.h"

#include <SDL.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/window/renderer_choice.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_options.h"
#include "platform/window/window_present.h"
#include "platform/window/window_state.h"

namespace {

// The module's one state (window_state.h), by its short name here.
WindowState& state = windowState;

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

}  // namespace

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

void CloseWindow() {
    CloseRendererAndWindow();
    state.noticeEnd = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OpenWindow(std::string& reason) {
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

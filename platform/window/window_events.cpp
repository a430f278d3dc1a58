// window_events.cpp -- SDL's events turned into the plain data the platform
// layer takes: driver units, button bits, the key strings of ReadKey and
// typed text, and the window's own keys (full screen, screenshots).
#include "platform/window/window_events.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/key_rules.h"
#include "platform/kit/screenshot.h"
#include "platform/kit/typed_text.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_open.h"
#include "platform/window/window_present.h"
#include "platform/window/window_state.h"

namespace {

// An idle poll sleeps at most this long for an event.
constexpr long long IDLE_WAIT_MS = 20;
// The motion event that our own warp causes is recognised for this long.
constexpr Uint64 WARP_ECHO_MS = 250;
// A screenshot's name (or why there is none) shows in the title this long.
constexpr Uint64 NOTICE_MS = 2000;

// The module's one state (window_state.h), by its short name here.
WindowState& state = windowState;

// --- The pointer and the buttons ------------------------------------------------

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

// --- The keys ------------------------------------------------------------------

void PushKey(const std::string& key) { state.input.PushKey(key); }

void ToggleFullscreen() {
    state.fullscreen = !state.fullscreen;
    SDL_SetWindowFullscreen(state.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state.needsPresent = true;
    state.wholePresentDue = true;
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

}  // namespace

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

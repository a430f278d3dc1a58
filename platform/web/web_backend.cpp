// web_backend.cpp -- the web backend: the 320 x 200 screen on a canvas of a web page.
//
// This is the one file of the program that knows emscripten. It presents the
// shared framebuffer through the colour table on the page's canvas (id
// "screen", a backing store of exactly 320 x 200 that the page scales), and
// turns the DOM's key and mouse events into the plain data the platform
// layer takes, by the rules of web_input.h. The page itself (web/) lays the
// canvas out, keeps the files and shows the end.
//
// The program never waits for input: it polls in tight loops and busy-waits
// on the clock. In a browser nothing reaches the page, not even what was
// drawn, until the program gives control back. Built with ASYNCIFY, a poll
// can do that in the middle of any loop, and the loop carries on where it
// was when the browser is done. So every poll, clock reading and wait is a
// place to yield. A program that polls twice in a row with nothing done in
// between (nothing drawn, no clock read, no wait, no input) can only go on
// when input comes: that poll sleeps until the next DOM event reaches the
// page, so an idle tab costs nothing between events. A program that turns or
// fades waits on the clock, and sleeps there; a busy one yields at least
// about 60 times a second, so the page stays responsive. What was drawn is
// presented in the browser's next animation frame, at most once a frame.
#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/input_queue.h"
#include "platform/kit/present_colours.h"
#include "platform/kit/wall_clock.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/web/web_input.h"

namespace {

// A poll that waits for input wakes after this long even when none came.
// No loop of the program needs it; it only bounds the cost of a loop that
// counted its polls instead of reading the clock.
constexpr int IDLE_WAKE_MS = 1000;
// A press wakes a waiting poll this much later, unless its release does first.
constexpr int CLICK_SETTLE_MS = 10;
// A program that is busy (a button held, keys waiting, a loop on the clock)
// still yields when this much time has passed since the last yield.
constexpr double BUSY_YIELD_MS = 16.0;

struct WebState {
    WebOptions options;
    bool open = false;       // the graphics mode is set: the canvas shows the screen
    bool listening = false;  // the event callbacks are registered
    // The program drew, read the clock or waited since its last poll.
    bool actedSincePoll = false;
    int quietPolls = 0;         // polls in a row with nothing to react to and nothing done between
    bool framePending = false;  // a present waits for the next animation frame

    InputQueue input;  // keys and buttons between the program's polls

    double lastYield = 0;      // emscripten_get_now() after the last yield, in ms
    std::string offered;       // the file the page was last told of...
    std::string offeredStamp;  // ...and its inode, time and size then
    uint8_t composed[SCREEN_BYTES];
    uint32_t rgba[SCREEN_BYTES];  // the canvas's pixels, bytes red, green, blue, alpha
};
WebState state;

// --- The page ------------------------------------------------------------------

// True when the page has the canvas and its 2D context; the context is kept
// for the presents.
EM_JS(int, OpenCanvas, (int width, int height), {
    const canvas = document.getElementById('screen');
    const context = canvas && canvas.getContext('2d', {alpha : false});
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    Module.quadernaScreen = context;
    return 1;
});

// Asks the browser to present in its next animation frame.
EM_JS(void, RequestFrame, (), {
    Module.quadernaFrame = requestAnimationFrame(function() {
        Module.quadernaFrame = 0;
        _QuadernaPresentFrame();
    });
});

// Drops a requested frame that has not come yet (at the end).
EM_JS(void, CancelFrame, (), {
    if (Module.quadernaFrame) cancelAnimationFrame(Module.quadernaFrame);
    Module.quadernaFrame = 0;
});

// Gives control to the browser until an event handler calls WakeProgram, or
// ms milliseconds have passed.
EM_ASYNC_JS(void, AwaitEvent, (int ms), {
    await new Promise(function(resolve) {
        const wake = function() {
            clearTimeout(timer);
            Module.quadernaWake = null;
            resolve();
        };
        const timer = setTimeout(wake, ms);
        Module.quadernaWake = wake;
    });
});

EM_JS(void, WakeProgram, (), {
    if (Module.quadernaWake) Module.quadernaWake();
});

// WakeProgram ms milliseconds from now. A wait that has ended meanwhile is
// not woken: the next one may be, which only costs it one more round.
EM_JS(void, WakeProgramAfter, (int ms), {
    setTimeout(
        function() {
            if (Module.quadernaWake) Module.quadernaWake();
        },
        ms);
});

EM_JS(void, PutCanvasPixels, (const uint8_t* rgba, int width, int height), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.quadernaScreen.putImageData(new ImageData(pixels, width, height), 0, 0);
});

// The canvas element's box in CSS pixels: left, top, width, height.
EM_JS(void, CanvasBox, (double* box), {
    const r = document.getElementById('screen').getBoundingClientRect();
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
});

EM_JS(void, ToggleFullScreen, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else {
        document.getElementById('screen-area').requestFullscreen();
    }
});

EM_JS(void, ShowTitle, (const char* title), { document.title = UTF8ToString(title); });

// The page's hooks, each only when the page has set it.
EM_JS(void, OfferObject, (const char* path), {
    if (Module.quadernaOffer) Module.quadernaOffer(UTF8ToString(path));
});
EM_JS(void, TellProgramEnded, (), {
    if (Module.quadernaEnded) Module.quadernaEnded();
});

// --- Presenting ------------------------------------------------------------------

void Present() {
    ComposeScreenWithPointer(state.composed);
    const PresentColours colours = PresentColoursOf(ColourTableBytes(), PixelOrder::RGBA);
    ConvertScreenRows(state.composed, colours, 0, SCREEN_HEIGHT, state.rgba, SCREEN_WIDTH);
    PutCanvasPixels(reinterpret_cast<const uint8_t*>(state.rgba), SCREEN_WIDTH, SCREEN_HEIGHT);
}

// Each new file and each rewrite of it has a new stamp: a save writes a new
// file (a new inode) and renames it over the old one.
std::string FileStamp(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return "";
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_size);
}

// Tells the page when the object file last loaded or saved is another one or
// was written again: its Download button offers it, and the page then keeps
// DATA/ in the browser's storage. So every save is stored.
void OfferCurrentObject() {
    if (state.options.offeredObject == nullptr) return;
    const std::string path = state.options.offeredObject();
    const std::string stamp = FileStamp(path);
    if (path == state.offered && stamp == state.offeredStamp) return;
    state.offered = path;
    state.offeredStamp = stamp;
    OfferObject(path.c_str());
}

// Presents in the next animation frame when something was drawn; true then.
bool TakeDrawing() {
    if (!state.open || !TakeDisplayChanged()) return false;
    if (!state.framePending) RequestFrame();
    state.framePending = true;
    return true;
}

// Gives control to the browser for about ms milliseconds (0: just long enough
// for it to handle what is waiting).
void Yield(int ms) {
    TakeDrawing();
    OfferCurrentObject();
    emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
    state.lastYield = emscripten_get_now();
}

// One poll's duty. The second poll in a row that finds nothing to react to,
// with nothing done since the one before, sleeps until an event comes; any
// other yields only when the program has not for a while. The preview's loop
// polls twice and then draws and waits on the clock, so it never sleeps here.
void Poll() {
    if (!state.open) return;
    const bool drew = TakeDrawing();
    const bool quiet = state.input.Idle() && !drew && !state.actedSincePoll;
    state.actedSincePoll = false;
    state.quietPolls = quiet ? std::min(state.quietPolls + 1, 2) : 0;
    if (state.quietPolls >= 2) {
        OfferCurrentObject();
        AwaitEvent(IDLE_WAKE_MS);
        state.lastYield = emscripten_get_now();
    } else if (emscripten_get_now() - state.lastYield >= BUSY_YIELD_MS) {
        Yield(0);
    }
}

// --- Events (called by the browser while the program sleeps) -----------------
// Each one wakes a poll that waits for input.

// True suppresses the browser's own action for the key (F1's help, F5's
// reload, Tab's focus move, Space's scrolling).
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const DomKey key{event->key,           event->code,        event->ctrlKey != 0,
                     event->shiftKey != 0, event->altKey != 0, event->metaKey != 0};
    const WebKeyAction action = ActionOfDomKey(key);
    switch (action.kind) {
        case WebKeyKind::Key:
            // Repeats count, as the old keyboard's typematic repeat did.
            state.input.PushKey(action.value);
            WakeProgram();
            return EM_TRUE;
        case WebKeyKind::FullScreen:
            if (event->repeat == 0) ToggleFullScreen();
            return EM_TRUE;
        case WebKeyKind::Unused:
            break;
    }
    return EM_FALSE;
}

// The pointer follows the mouse over the whole page, held to the canvas's
// edges, as the window's pointer is held to the image over its bars.
void FeedPointer(long clientX, long clientY) {
    double box[4] = {0, 0, 0, 0};
    CanvasBox(box);
    const DriverPoint point =
        DriverPointOfCss(static_cast<double>(clientX) - box[0], static_cast<double>(clientY) - box[1], box[2], box[3]);
    MouseDriverMoved(point.x, point.y);
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
    FeedPointer(event->clientX, event->clientY);
    WakeProgram();
    return EM_FALSE;
}

// Presses count on the screen's area only, the canvas and its letterbox (the
// page's buttons are not the editor's); suppressing their default keeps the
// browser from selecting or dragging.
EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
    FeedPointer(event->clientX, event->clientY);
    const int bit = ButtonBitOfDomButton(event->button);
    state.input.Press(bit);
    // The program acts on a press at once, and a window it opens may take a
    // button still held as the click that closes it. A quick click, whose
    // release follows within CLICK_SETTLE_MS, reaches the program as press
    // and release in two reads, as the scripted display's click does.
    WakeProgramAfter(CLICK_SETTLE_MS);
    return EM_TRUE;
}

// Releases count anywhere, so a button let go beside the canvas is not left held.
EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void*) {
    state.input.Release(ButtonBitOfDomButton(event->button));
    WakeProgram();
    return EM_FALSE;
}

// A release in another window never reaches the page; a button left held
// would keep the program painting.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    state.input.ReleaseAll();
    WakeProgram();
    return EM_FALSE;
}

void Listen() {
    if (state.listening) return;
    state.listening = true;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouseMove);
    emscripten_set_mousedown_callback("#screen-area", nullptr, EM_FALSE, OnMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouseUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
}

// --- The backend's functions -------------------------------------------------

bool WebOpen(std::string& reason) {
    if (!OpenCanvas(SCREEN_WIDTH, SCREEN_HEIGHT)) {
        reason = "the page has no canvas \"screen\" to draw on";
        return false;
    }
    Listen();
    state.open = true;
    state.input.Clear();
    state.lastYield = emscripten_get_now();
    state.actedSincePoll = false;
    state.quietPolls = 0;
    MarkDisplayChanged();
    return true;
}

// Shows at once what is still to be presented, for a canvas that stays as
// it was from now on.
void PresentNow() {
    CancelFrame();
    if (TakeDisplayChanged() || state.framePending) Present();
    state.framePending = false;
}

// The canvas keeps its last picture; the page shows the end over it.
void WebClose() {
    if (state.open) PresentNow();
    state.open = false;
}

void WebPollMouse() {
    Poll();
    // A click shorter than the gap between two reads still shows as pressed
    // in one read; the release shows in the next.
    MouseDriverButtons(state.input.TakeButtons());
}

std::string WebReadKey() {
    Poll();
    return state.input.TakeKey();
}

// A page cannot move the system's pointer; the program's own pointer is
// drawn where the driver now has it, until the mouse moves again.
void WebPointerMoved(int, int) {}

float WebClockSeconds() {
    // The program busy-waits on this clock; each reading gives the browser
    // a millisecond, which keeps such a wait from taking a whole processor.
    state.actedSincePoll = true;
    if (state.open) Yield(1);
    return LocalClockSeconds();
}

void WebWaitMicroseconds(int32_t count) {
    state.actedSincePoll = true;
    const double end = emscripten_get_now() + std::max<int32_t>(count, 0) / 1000.0;
    for (;;) {
        const double remaining = end - emscripten_get_now();
        if (remaining <= 0) return;
        Yield(static_cast<int>(std::ceil(remaining)));
    }
}

// A page runs from no drive, and has no terminal to answer on.
bool WebDriveRemovable() { return false; }
int WebReadConsoleKey() { return -1; }

void WebAtExit() {
    if (state.open) PresentNow();
    emscripten_html5_remove_all_event_listeners();
    state.listening = false;
    state.open = false;
    TellProgramEnded();
}

void WebTitleChanged() { ShowTitle(DisplayTitle().c_str()); }

const Backend webBackend = {
    .openDisplay = WebOpen,
    .closeDisplay = WebClose,
    .pollMouse = WebPollMouse,
    .readKey = WebReadKey,
    .pointerMoved = WebPointerMoved,
    .clockSeconds = WebClockSeconds,
    .waitMicroseconds = WebWaitMicroseconds,
    .driveRemovable = WebDriveRemovable,
    .readConsoleKey = WebReadConsoleKey,
    .atExit = WebAtExit,
    .titleChanged = WebTitleChanged,
};

}  // namespace

// The animation frame's present (RequestFrame). The browser calls it while
// the program sleeps, so the framebuffer holds a whole picture.
extern "C" EMSCRIPTEN_KEEPALIVE void QuadernaPresentFrame() {
    state.framePending = false;
    if (state.open) Present();
}

void UseWebBackend(const WebOptions& options) {
    SelectBackend(webBackend);
    state.options = options;
}

// platform.h -- everything the editor asks of its platform: display, colours,
// drawing, images, mouse driver, keyboard, clock, waits, console and the end.
//
// This is the one header through which code outside the platform layer talks
// to the machine. It holds plain functions and plain types only; no SDL type
// or include appears here. Two backends stand behind it (a window and a
// scripted virtual display, chosen once by SelectBackend); the drawing, image
// and colour code is the same for both.
#pragma once

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Logical screen: 320 x 200, one byte a pixel, pixel (x, y) at byte 320*y + x.
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

enum ScreenMode { MODE_TEXT = 0, MODE_GRAPHICS_320 = 1, MODE_GRAPHICS_640 = 2 };

// Run-time error numbers that reach the program's error handler.
constexpr int ERROR_ILLEGAL_CALL = 5;     // no display, or a capture/put off the screen
constexpr int ERROR_OUT_OF_MEMORY = 7;
constexpr int ERROR_FILE_NOT_FOUND = 53;
constexpr int ERROR_FILE_OPEN = 55;
constexpr int ERROR_READ_PAST_END = 62;

// ---------------------------------------------------------------------------
// Colour tables: 256 entries of red, green, blue, 6 bits each (0..63). Entry i
// at bytes 3i, 3i+1, 3i+2. Stores are 770 bytes, of which 768 are used.
constexpr int COLOUR_TABLE_BYTES = 770;
struct ColourTable {
    uint8_t rgb[COLOUR_TABLE_BYTES];
};

// Packed colour: blue * 65536 + green * 256 + red, each channel 0..63.
inline int32_t PackColour(int blue, int green, int red) { return blue * 65536 + green * 256 + red; }

// The 6-bit channel as the 8 bits a modern display takes: (c * 255 + 31) / 63,
// so 0 stays 0 and 63 becomes 255. The one place this conversion lives.
inline uint8_t Channel6To8(int c) { return static_cast<uint8_t>((c * 255 + 31) / 63); }

// ---------------------------------------------------------------------------
// ScreenImage: a captured rectangle. Two 16-bit header words (width, height),
// then the pixels row by row, one byte each: pixel (c, r) is byte 4 + r*width + c.
// A store is a byte array of the capacity the program allocated for it.
struct ScreenImage {
    uint8_t* bytes;     // header followed by pixels
    int32_t capacity;   // bytes available in the store
};
inline int ImageWidth(const ScreenImage& image) { return image.bytes[0] | (image.bytes[1] << 8); }
inline int ImageHeight(const ScreenImage& image) { return image.bytes[2] | (image.bytes[3] << 8); }

enum PutAction { PUT_COPY = 0, PUT_INVERT = 1 };

// PointerShape: words 0..15 the screen mask (AND), 16..31 the pointer mask
// (XOR), one word a row from the top, bit 15 the leftmost of 16 pixels.
struct PointerShape {
    uint16_t words[32];
};

// ---------------------------------------------------------------------------
// Mouse state, editor-wide: x in driver units 0..639 (the pixel column is x/2,
// a real number), y 0..199, buttons as bits (1 left, 2 right, 3 both).
struct MouseState {
    int16_t x;
    int16_t y;
    int16_t buttons;
};
extern MouseState mouseState;

// Mouse driver function numbers for MouseCall.
constexpr int MOUSE_RESET = 0;
constexpr int MOUSE_SHOW = 1;
constexpr int MOUSE_HIDE = 2;
constexpr int MOUSE_READ = 3;
constexpr int MOUSE_SET_POSITION = 4;
constexpr int MOUSE_SET_POINTER = 9;

// ---------------------------------------------------------------------------
// Backends. Called once, first, by the program's entry point.
enum BackendKind { BACKEND_WINDOW, BACKEND_SCRIPT };
struct WindowOptions {
    int scale = 3;          // integer scale of the 320 x 200 image
    bool fullscreen = false;
};
// The window backend takes its options; the script backend reads the script
// at scriptPath ("-" for standard input). A script that cannot be read or holds
// an unknown command prints a message naming the line and ends with status 2.
void SelectBackend(BackendKind kind, const WindowOptions& options, const std::string& scriptPath);

// ---------------------------------------------------------------------------
// Display mode and text screen.
// MODE_GRAPHICS_320: every pixel 0 and the standard default colour table of the
// 256-colour mode; raises error 5 when no display can be opened.
void SetScreenMode(int mode);
int CurrentScreenMode();
void SetTextSize(int columns, int rows);
// Writes at the text cursor: standard output once the text screen is active.
void ConsolePrint(const std::string& text, bool lineEnd);
void ConsolePrint(int number, bool lineEnd);  // " 12 ": a blank for the sign, one after

// ---------------------------------------------------------------------------
// Colour table of the display. A change shows at the next present.
void SetPaletteEntry(int index, int32_t packed);
void ReadColourTable(ColourTable& table);
void WriteColourTable(const ColourTable& table);
struct ColourEntry {
    int red, green, blue;
};
ColourEntry ReadColourEntry(int index);

// ---------------------------------------------------------------------------
// Drawing on the 320 x 200 framebuffer. Lines and boxes are clipped; captures
// and puts must lie wholly on the screen (else error 5).
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);
int ReadPixel(int x, int y);
void CaptureRect(int x1, int y1, int x2, int y2, ScreenImage& store);
void PutImage(int x, int y, const ScreenImage& image, int action);
// Stroke commands: "B" (move without drawing), "M x,y" (absolute or, with a
// leading sign on x, relative), "C n" (colour). See ui/strokes.cpp.
void DrawStrokes(const std::string& commands);

// The framebuffer itself, for the direct writers (text renderer): 64000 bytes.
uint8_t* Framebuffer();

// ---------------------------------------------------------------------------
// Mouse driver: one call, four values by reference (function, b, c, d), which
// receive the driver's results in the same order. MOUSE_READ gives buttons in
// b, x in c, y in d; MOUSE_SET_POSITION takes x in c and y in d.
// MOUSE_SET_POINTER carries a shape, so it has its own call, SetPointer.
void MouseCall(int16_t& function, int16_t& b, int16_t& c, int16_t& d);
void MouseCall(int function);  // for the functions that pass no values
void SetPointer(const PointerShape& shape, int hotX, int hotY);  // MOUSE_SET_POINTER
void SetMousePosition(int x, int y);                             // MOUSE_SET_POSITION
int MouseVisibility();  // the driver's counter: -1 after reset, 0 while shown

// ---------------------------------------------------------------------------
// Keyboard: never waits. "" when no key waits, one character, or character 0
// followed by the scan code for an extended key. The key is consumed.
std::string ReadKey();

// ---------------------------------------------------------------------------
// Clock and waits.
float ClockSeconds();                 // seconds since midnight; 0 again at midnight
void WaitMicroseconds(int32_t count); // blocks (sleeps) for count microseconds

// ---------------------------------------------------------------------------
// Errors and the end of the program.
using ErrorHandler = void (*)(int code);
void InstallErrorHandler(ErrorHandler handler);
[[noreturn]] void RaiseError(int code);   // reaches the installed handler, never returns
[[noreturn]] void EndProgram();           // closes what is open and ends, status 0
[[noreturn]] void EndProgramWithStatus(int status);

// ---------------------------------------------------------------------------
// Editor routines over these services.
void PollMouse();       // MOUSE_READ into mouseState
void PauseShort();      // waits 0.2 seconds by the clock
void WaitKeyOrClick();  // show pointer, wait for a key or button, hide pointer

// ---------------------------------------------------------------------------
// Hooks for the scripted display's "state" report: the editor registers a
// function that writes its own fields (as JSON members, without braces).
using StateReporter = std::string (*)();
void SetStateReporter(StateReporter reporter);

// The start-up drive check asks this: true when the start-up drive is not a
// fixed disk (a removable block device, or "drive removable" in a script).
bool StartupDriveRemovable();
// One key typed on the text screen, waiting for it: the character code, or -1
// when no key can come (no terminal). A script answers from its own keys.
int ReadConsoleKey();

// Names a pointer shape for the scripted display's "state" report ("arrow",
// "up", "down"); a shape never named reports as "custom".
void NamePointerShape(const PointerShape& shape, const char* name);

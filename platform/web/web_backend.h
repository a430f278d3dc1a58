// web_backend.h -- choosing the web backend: the screen on a canvas of a web page.
//
// Only the browser build (emscripten) has this backend (the platform_web
// library); the page around it is web/. The canvas is the page's element
// with id "screen", inside the element "screen-area" (the canvas and its
// letterbox), which takes the presses and goes full screen.
#pragma once

#include <string>

struct WebOptions {
    // The path in the page's file system of the object the page's Download
    // button offers (the one last loaded or saved), "" for none. Asked each
    // time the program yields to the browser; the page hears of it when the
    // path changes or the file is written again, and then stores DATA/.
    std::string (*offeredObject)() = nullptr;
};

// Makes the web page the active backend. Its input is listened to from the
// moment the program sets the graphics mode.
void UseWebBackend(const WebOptions& options);

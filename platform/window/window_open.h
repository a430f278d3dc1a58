// window_open.h -- opening and closing the window, and its title.
//
// The opening starts SDL's video (leaving its Wayland driver out where no
// compositor runs), refuses the drivers that show nothing unless asked for
// by name, and opens the window with the renderer chosen by --renderer or,
// for auto, by renderer_choice.h: the accelerated one where a GPU draws
// behind it, else the software renderer on the window surface.
#pragma once

#include <string>

// The backend's openDisplay: opens the window and its renderer at the
// options' scale (the largest that fits the screen), presents it once and
// says on standard error, with --verbose, which renderer it took and why.
// Already open, it only asks for a whole present. False with SDL's reason
// (or "no display available"), with nothing left open.
bool OpenWindow(std::string& reason);

// Closes the window, its renderer and SDL's video; nothing when none is open.
void CloseWindow();

// The window's title, beyond ASCII too; nothing while no window is open.
void ShowTitle(const std::string& title);

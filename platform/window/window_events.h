// window_events.h -- the window's events: SDL's queue read into the input
// the program's polls take, the pointer mapped to driver units, Alt+Enter's
// full screen and F12's screenshot with its notice in the title.
#pragma once

#include <SDL.h>

// One event into the input queue and the window's state.
void HandleEvent(const SDL_Event& event);

// One round of the backend's duties: take what was drawn, read the events,
// present when due. When mayWait and the program has nothing to react to, it
// first sleeps until the next event (or about 20 ms): this is where an idle
// program's loop spends its time. Nothing while no window is open.
void Service(bool mayWait);

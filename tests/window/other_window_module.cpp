// other_window_module.cpp -- a window module of another build: of another
// interface version (or, built with WITHOUT_VERSION, of none, as before the
// versions), with an entry that must never be called. The loader must refuse
// it before it asks for the backend; a call ends the program at once.
#include <cstdlib>

#include "platform/window/window_module.h"

#ifndef WITHOUT_VERSION
unsigned QuadernaWindowModuleVersion() { return WINDOW_MODULE_VERSION + 1; }
#endif

const Backend* QuadernaWindowModuleBackend(const WindowOptions*) { std::abort(); }

// base_setup.h -- F4: a new, empty object of a typed base size.
#pragma once

// Asks "Base:  X(  ) Y(  )" on the prompt line; each size must be 8..32. On
// success empties the whole cell store and draws a fresh editing screen (the
// object's colours and currentFileName stay as they are, but the new object
// is not that file's: objectOwnsFileName is false); on a refused size shows
// its message until a key or click and changes nothing. Called with the
// pointer hidden. True when it made the new object.
bool RunSetup();

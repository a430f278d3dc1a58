// digit_patterns.h -- the pixels the ten stroke digits must draw, for the tests
// that draw them and those that read numbers off the screen.
#pragma once

// Rows 0..6 of the 4 x 7 cell from the top, "#" drawn and "." not.
inline const char* const DIGIT_PATTERNS[10] = {
    ".... ..#. .#.# .#.# .#.# .#.# ..#.", ".... ..#. .##. ..#. ..#. ..#. ..#.", ".... .### ...# ...# ..#. .#.. .###",
    ".... .##. ...# .### ...# ...# .##.", ".... .#.# .#.# .### ...# ...# ...#", ".... .### .#.. .### ...# ...# .###",
    ".... ...# ..#. .##. .#.# .#.# ..#.", ".... .### ...# ..#. ..#. ..#. ..#.", ".... ..#. .#.# ..#. .#.# .#.# ..#.",
    ".... .### .#.# .### ...# ...# .##.",
};

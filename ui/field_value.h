// field_value.h -- the value of a typed field: its leading decimal number.
#pragma once

#include <string>

// The decimal number the text begins with, leading blanks ignored: an optional
// sign, digits, an optional fraction ("1.5", "-1", ".5"). 0 when the text
// begins with none, so an empty or cancelled field reads 0.
double FieldNumber(const std::string& text);

// A real value to the nearest integer, halves to the even neighbour
// (7.5 -> 8, 8.5 -> 8, -0.5 -> 0).
int RoundHalfEven(double value);

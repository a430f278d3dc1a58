// state_report.h -- what the program tells the scripted display's "state" report.
//
// The window and the web backends ignore both; they cost nothing there.
#pragma once

#include <string>

#include "platform/mouse.h"

// The editor registers a function that writes its own fields (as JSON
// members, without braces); the report puts them first.
using StateReporter = std::string (*)();
void SetStateReporter(StateReporter reporter);

// Names a pointer shape for the report ("arrow", "up", "down"); a shape never
// named reports as "custom". At most eight names are kept.
void NamePointerShape(const PointerShape& shape, const char* name);

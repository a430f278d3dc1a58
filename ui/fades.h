// fades.h -- the colour fades at start and end, and the two tables they use.
#pragma once

#include "platform/colours.h"

extern ColourTable SavedPalette;  // the editor's colours, read once at start-up
extern ColourTable WorkPalette;   // what the fades compute; all black until FadeIn

// 63 steps of 16 ms: every channel stays black until step 63 - S and then
// climbs by one a step, so all arrive at SavedPalette together.
void FadeIn();
// 63 steps from SavedPalette (not from the display) down to black.
void FadeOut();

// One step s (1..63) of each fade on a table, for FadeIn and FadeOut.
void FadeInStep(ColourTable& work, const ColourTable& saved, int s);
void FadeOutStep(ColourTable& work, const ColourTable& saved, int s);

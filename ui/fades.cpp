// fades.cpp -- FadeIn and FadeOut over the whole colour table.
#include "ui/fades.h"

#include "platform/clock.h"

// Each fade recomputes WorkPalette from SavedPalette for its step number, writes it out and waits,
// so SavedPalette must be filled before either fade runs.
ColourTable SavedPalette = {};
ColourTable WorkPalette = {};

namespace {
constexpr int FADE_STEPS = 63;
constexpr int FADE_STEP_MICROSECONDS = 16000;
}  // namespace

void FadeInStep(ColourTable& work, const ColourTable& saved, int s) {
    for (int i = 0; i < 768; ++i) {
        const int target = saved.rgb[i];
        // A channel already at its target is left alone, so a fade in needs a darker table to
        // start from. With target 40, step 23 gives 0, step 24 gives 1 and step 63 gives 40.
        if (work.rgb[i] < target) {
            const int value = s + target - FADE_STEPS;
            work.rgb[i] = static_cast<uint8_t>(value < 0 ? 0 : value);
        }
    }
}

void FadeOutStep(ColourTable& work, const ColourTable& saved, int s) {
    for (int i = 0; i < 768; ++i) {
        // A saved 40 gives 39 at step 1 and stays at 0 from step 40 on.
        const int value = saved.rgb[i] - s;
        work.rgb[i] = static_cast<uint8_t>(value < 0 ? 0 : value);
    }
}

void FadeIn() {
    for (int s = 1; s <= FADE_STEPS; ++s) {
        FadeInStep(WorkPalette, SavedPalette, s);
        WriteColourTable(WorkPalette);
        WaitMicroseconds(FADE_STEP_MICROSECONDS);
    }
}

void FadeOut() {
    for (int s = 1; s <= FADE_STEPS; ++s) {
        FadeOutStep(WorkPalette, SavedPalette, s);
        WriteColourTable(WorkPalette);
        WaitMicroseconds(FADE_STEP_MICROSECONDS);
    }
}

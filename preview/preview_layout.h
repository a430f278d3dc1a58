// preview_layout.h -- the fixed numbers of the turning preview: its layers,
// the box it draws into and the palette offset of its colours.
#pragma once

constexpr int PREVIEW_LAYERS = 28;         // layer 0 the ground, 27 the top
constexpr int PREVIEW_COLOUR_OFFSET = 46;  // colour n is drawn with palette entry n + 46
constexpr int PREVIEW_COPY_WORDS = 3000;   // 16-bit words of background copied per frame
constexpr int PREVIEW_ROW_LENGTH = 71;     // bytes per target row; twice the centre column
constexpr int PREVIEW_VIEW_HEIGHT = 105;   // half of it (52) is the ground row of the centre
// Bytes of the box image a frame is drawn into (and copied from): the header
// words and 71 x 81 pixels, and the 245 bytes after them the copy also takes.
constexpr int PREVIEW_TARGET_BYTES = 2 * PREVIEW_COPY_WORDS;

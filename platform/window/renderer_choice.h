// renderer_choice.h -- which way the window presents: the accelerated
// renderer, or SDL's software renderer on the window surface.
//
// A software rasterizer behind OpenGL (Mesa's llvmpipe on a machine without
// a GPU driver, in a VM, on a remote desktop) costs several times what
// drawing into the window surface directly costs, so the automatic choice
// keeps OpenGL for real GPU drivers. The window backend asks these; they
// touch neither SDL nor the display.
#pragma once

#include <string>

enum class RendererChoice { AUTOMATIC, ACCELERATED, SOFTWARE };

// The words --renderer takes, in the order of RendererChoice: "auto",
// "accelerated", "software".
inline constexpr const char* RENDERER_CHOICE_WORDS[] = {"auto", "accelerated", "software"};

// One of RENDERER_CHOICE_WORDS, exactly; false for anything else.
bool ParseRendererChoice(const std::string& text, RendererChoice& choice);

// True when the OpenGL renderer's name (GL_RENDERER) is a software
// rasterizer: llvmpipe, softpipe, swrast ("Software Rasterizer"), or the
// basic render driver that Windows gives a machine without a GPU.
bool IsSoftwareRasterizer(const std::string& glRenderer);

// Why OpenGL cannot run on a GPU here, found without starting it: Mesa is
// told to draw in software (LIBGL_ALWAYS_SOFTWARE), or the machine has no
// GPU device node that draws (/dev/dri/renderD*, /dev/nvidiactl, /dev/dxg).
// "" when a GPU may be there, so the renderer has to be tried: where it then
// names a software rasterizer, the software path is taken all the same, but
// the rasterizer's threads and memory stay with the process.
std::string ReasonForSoftwareOnly();

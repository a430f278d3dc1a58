// renderer_choice_test.cpp -- --renderer's words and which OpenGL renderers
// count as software rasterizers.
#include "platform/window/renderer_choice.h"

#include <gtest/gtest.h>

// The match is exact: a capital letter, a trailing space or an empty text is refused. After a
// refusal the choice must still be AUTOMATIC, the value it is given afresh for each case.
TEST(RendererChoice, TheThreeWordsAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
        RendererChoice choice;
    } cases[] = {
        {"auto", true, RendererChoice::AUTOMATIC},       {"accelerated", true, RendererChoice::ACCELERATED},
        {"software", true, RendererChoice::SOFTWARE},    {"Software", false, RendererChoice::AUTOMATIC},
        {"", false, RendererChoice::AUTOMATIC},          {"opengl", false, RendererChoice::AUTOMATIC},
        {"software ", false, RendererChoice::AUTOMATIC},
    };
    for (const Case& c : cases) {
        RendererChoice choice = RendererChoice::AUTOMATIC;
        EXPECT_EQ(ParseRendererChoice(c.text, choice), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(choice, c.choice) << '"' << c.text << '"';
    }
}

// The word LLVM alone does not mark a software rasterizer: the Radeon and SVGA3D names contain it
// and must count as hardware, while "llvmpipe" must not.
TEST(RendererChoice, SoftwareRasterizersAreKnownByName) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"SVGA3D; build: RELEASE; LLVM;", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, MesaToldToDrawInSoftwareNeedsNoProbe) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_EQ(ReasonForSoftwareOnly(), "LIBGL_ALWAYS_SOFTWARE is set");
    setenv("LIBGL_ALWAYS_SOFTWARE", "true", 1);
    EXPECT_EQ(ReasonForSoftwareOnly(), "LIBGL_ALWAYS_SOFTWARE is set");
    // Off again: the answer is the machine's own (a device node or none).
    setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    // The answer has to follow the variable within one process: after two calls that reported it
    // as set, "0" must count as off, so a remembered first answer would fail here.
    const std::string off = ReasonForSoftwareOnly();
    EXPECT_TRUE(off.empty() || off == "no GPU device") << off;
    // The environment belongs to the whole test process, so the variable is removed for the tests
    // that follow. The checks above use EXPECT, which carries on after a failure, so this line is
    // still reached.
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
}
